#include "links/BroadcastCU.h"

BroadcastCU::BroadcastCU(QObject *parent) : QObject(parent) {}

