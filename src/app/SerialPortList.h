#pragma once
#include <QList>
#include <QSerialPortInfo>

// The computer's serial ports, enumerated when first needed and then kept: asking the platform
// takes about 16 ms, and start-up and the port pop-up used to ask several times over.
namespace SerialPortList {

// The kept list; enumerated on the first call.
const QList<QSerialPortInfo> &ports();
// Enumerates again (the port pop-up is filled, so a newly plugged adapter appears).
void refresh();
// How often the platform was asked in this run.
int enumerations();

} // namespace SerialPortList
