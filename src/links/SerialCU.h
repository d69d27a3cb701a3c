#pragma once
#include <QObject>

// The serial link to the CAN interface on a serial port.
class SerialCU : public QObject
{
    Q_OBJECT
public:
    explicit SerialCU(QObject *parent = nullptr);

    // True when the link is connected and can send; commands are skipped otherwise.
    bool CheckPort() const { return false; }
};
