#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The storage devices of a CS3 whose folders may hold loco pictures, read from the central's
// answer to "/app/api/devs": a JSON array with one object per device. Devices of type 65280
// with a name and a path count; the path is the mount point of the device's first partition,
// else its device path, else its "path".
struct IconDevice
{
    QString name;
    QString keyPath;
};

struct IconDevicesAnswer
{
    enum class Outcome {
        Devices,     // a device list (possibly empty)
        ErrorAnswer, // nothing came, or the central answered with an "error" member
        Malformed,   // not JSON, or not a device list
    };
    Outcome outcome = Outcome::ErrorAnswer;
    QList<IconDevice> devices; // in the answer's order, repeats included
    QString problem;           // what was wrong with a malformed answer
};

IconDevicesAnswer parseIconDevices(const QByteArray &body);
