#include "links/EthernetCU.h"

EthernetCU::EthernetCU(QObject *parent) : QObject(parent) {}

