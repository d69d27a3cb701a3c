#pragma once
#include <QString>
#include <QStringList>

// The special functions window's own texts in one user-interface language (codes 1 to 9 and
// 11; every other code gives English). Accented letters come from the special-character table.
struct SpecialsTexts
{
    QString title;
    QString protocolsLabel;   // heading of the track-protocol boxes
    QString devicesLabel;     // heading of the device list
    QString pingCaption;
    QString pingHelp;
    QString statusCaption;    // the measured-values button
    QString statusHelp;
    QString pollRateHelp;
    QString copyGraphic;      // contextual-menu command
    QString autoPing;         // caption of the automatic-ping box

    static SpecialsTexts For(qint64 language);
    // Headings of the device list's 15 columns: UID, type, name, serial number, version,
    // channels, count, then "Status 1" to "Status 8".
    static QStringList Headings(qint64 language);
};
