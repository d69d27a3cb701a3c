#include "links/SerialCU.h"

SerialCU::SerialCU(QObject *parent) : QObject(parent) {}

