#pragma once
#include <QString>

// The setup window's own texts in one language (the shared ones come from the text catalogue).
struct SetupWindowTexts
{
    QString unit, protocol, port, outgoing, incoming, ip, ipHint, connect, disconnect, autoStart;
    QString baud, dataBits, parity, stopBits;
    QString ctsCaption, ctsTag, breakCaption, breakTag, leaveDtrCaption, leaveDtrTag, dtrCaption,
        dtrTag;
    // The ping list's second heading (the first is "Ping-UID" in every language, the third the
    // shared device-identifier word).
    QString pingType;
};

// Codes without texts of their own (0, 10, 12 and above, negative) give English.
SetupWindowTexts setupWindowTexts(qint64 language);

// The adapter pop-up's fixed rows 0 (rescan) and 2 (no device chosen).
QString adapterRescanText(qint64 language);
QString adapterNoneText(qint64 language);

// Why Connect refuses what the fields hold (a message box): an address that is neither an IPv4
// address nor a host name, a port that is no number from 1 to 65535.
QString addressProblemText(qint64 language, const QString &address);
QString portProblemText(qint64 language, const QString &port);
