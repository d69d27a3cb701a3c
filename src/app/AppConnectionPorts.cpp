// The computer's serial ports, network cards and host name, as the links and the setup window
// list them. The serial ports come from one kept list (SerialPortList); the rest asks the
// platform on every call.
#include "app/App.h"
#include "app/SerialPortList.h"

#include "platform/NetworkCards.h"

#include <QSerialPortInfo>

#include <unistd.h>

namespace SerialPortList {
namespace {
QList<QSerialPortInfo> gPorts;
bool gKnown = false;
int gEnumerations = 0;
} // namespace

const QList<QSerialPortInfo> &ports()
{
    if (!gKnown)
        refresh();
    return gPorts;
}

void refresh()
{
    gPorts = QSerialPortInfo::availablePorts();
    gKnown = true;
    ++gEnumerations;
    App::get().gComPortCount = gPorts.size();
}

int enumerations() { return gEnumerations; }

} // namespace SerialPortList

qint64 AppConnection::AnzahlComPorts() const { return SerialPortList::ports().size(); }

QString AppConnection::NameComPort(qint64 index) const
{
    const QList<QSerialPortInfo> &ports = SerialPortList::ports();
    if (index < 0 || index >= ports.size())
        return QString();
    return ports.at(index).portName();
}

qint64 AppConnection::AnzahlNetworkCards() const { return platform::networkCardCount(); }

QString AppConnection::GetEthernetCardName(qint64 index) const
{
    const App &app = App::get();
    if (index < 0)
        return app.LanguageStringNoPortSelected();
    if (index == 0)
        return app.LanguageStringEthernetBuiltIn();
    return app.LanguageStringEthernetCardNr() + QString::number(index);
}

QString AppConnection::GetEthernetCardIPAddr(qint64 index) const
{
    if (index < 0 || index >= AnzahlNetworkCards())
        return QString();
    return platform::networkCardAddress(index);
}

QString AppConnection::GetEthernetCardSystemName(qint64 index) const
{
    return platform::networkCardName(index);
}

void AppConnection::MatchStoredDevicesByName()
{
    App &app = App::get();
    if (const qint64 card = platform::networkCardIndex(app.gEthernetCardName); card >= 0)
        app.gEthernetCard = card;
    // The ports are looked at only for the serial interface: enumerating them is slow, and
    // the port is matched again whenever the serial interface is chosen.
    if (app.gDevice != 9)
        return;
    const QList<QSerialPortInfo> &ports = SerialPortList::ports();
    for (qsizetype k = 0; k < ports.size(); ++k) {
        if (!app.gComPortName.isEmpty()
            && (ports.at(k).portName() == app.gComPortName || ports.at(k).systemLocation() == app.gComPortName)) {
            app.gComPort = k;
            break;
        }
    }
}

QString AppConnection::GetComputerName() const
{
    char buffer[1024] = {};
    if (gethostname(buffer, sizeof buffer) != 0)
        return QString();
    // A name that filled the buffer may lack its end mark.
    buffer[sizeof buffer - 1] = '\0';
    return QString::fromLocal8Bit(buffer);
}
