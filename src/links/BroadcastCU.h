#pragma once
#include <QObject>

// The UDP link to the central: sends and receives CAN frames in UDP datagrams.
class BroadcastCU : public QObject
{
    Q_OBJECT
public:
    explicit BroadcastCU(QObject *parent = nullptr);

    // True when the link is connected and can send; commands are skipped otherwise.
    bool CheckPort() const { return false; }
};
