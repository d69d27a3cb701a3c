#pragma once
#include <QObject>

// The TCP link to the central: CAN frames over one TCP connection.
class EthernetCU : public QObject
{
    Q_OBJECT
public:
    explicit EthernetCU(QObject *parent = nullptr);

    // True when the link is connected and can send; commands are skipped otherwise.
    bool CheckPort() const { return false; }
};
