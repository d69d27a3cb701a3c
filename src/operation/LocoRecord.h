#pragma once
#include <QList>
#include <QString>

#include <optional>

// A loco as a loco list describes it, handed to a loco control window ("Show in loco window"):
// the window of that UID is found or opened and filled from it.
struct LocoControlRecord
{
    struct Function
    {
        qint64 typ = 0;   // function icon value ("typ"); 0 assigns nothing
        qint64 dauer = 0; // seconds a timed function stays on ("dauer")
        qint64 fs = 0;    // memory route it calls ("fs")
    };

    qint64 uid = -1;
    qint64 sid = -1;
    QString name;
    QString icon;               // picture name on the central's web server, without ".png"
    QList<Function> functions;  // F0 upward; at most the first 32 are used
    // The game-world supplies: set for mfx locos only (UID 0x4000..0x7FFF); empty leaves the
    // window's setting as it was.
    std::optional<bool> fuelHandling;

    // A cell read as a number the way the loco list keeps them: the leading integer, 0 for an
    // empty or non-numeric cell.
    static qint64 Number(const QString &cell);
    // The supply setting of an mfx loco from its game-world mode cell: on for a number above 0.
    static bool FuelHandlingFromMode(const QString &cell) { return Number(cell) > 0; }
};
