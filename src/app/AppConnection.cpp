#include "app/App.h"

#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "tools/TrafficLog.h"

#include <QDate>
#include <QLocale>
#include <QSerialPortInfo>
#include <QTime>

AppConnection::AppConnection() = default;
AppConnection::~AppConnection() = default;

TrafficLog &AppConnection::trafficLog()
{
    if (!pTrafficLog)
        pTrafficLog = std::make_unique<TrafficLog>();
    return *pTrafficLog;
}

qint64 AppConnection::gmTranslateBaudrate(qint64 index)
{
    static constexpr qint64 kRates[] = {300,    600,    1200,   1800,   2400,    3600,   4800,
                                        7200,   9600,   14400,  19200,  28800,   38400,  57600,
                                        115200, 230400, 460800, 500000, 921600, 1250000, 1843200};
    if (index >= 0 && index <= 20)
        return kRates[index];
    return index >= 150 ? index : -1;
}

void AppConnection::ReserveBroadcastSocketsInRAM()
{
    App &app = App::get();
    InstallReplyHooks();
    if (!app.gBroadcastOutDevice) {
        app.gBroadcastOutDevice = new BroadcastCU(&app);
        app.gBroadcastOutDevice->RegisterNodeAnswers();
    }
    if (!app.gBroadcastInDevice)
        app.gBroadcastInDevice = new BroadcastCU(&app);
}

void AppConnection::ReserveEthernetTCPSocketsInRAM()
{
    App &app = App::get();
    InstallReplyHooks();
    if (!app.gEthernetDevice) {
        app.gEthernetDevice = new EthernetCU(&app);
        app.gEthernetDevice->RegisterNodeAnswers();
    }
}

void AppConnection::ReserveSerialDeviceInRAM()
{
    App &app = App::get();
    InstallReplyHooks();
    if (!app.gSerialDevice) {
        app.gSerialDevice = new SerialCU(&app);
        app.gSerialDevice->RegisterNodeAnswers();
    }
    // gComPortCount follows each enumeration of the ports (SerialPortList); the ports are
    // enumerated here only when the serial interface is the one in use.
    if (app.gSerialDevice && app.gDevice == 9)
        app.gComPortCount = AnzahlComPorts();
}

void AppConnection::SetTheSerialPortAccordingToGlobalProperties()
{
    App &app = App::get();
    SerialCU *serial = app.gSerialDevice;
    if (!serial)
        return;
    // The stored name finds the port even when the system's list has changed since it was
    // stored; the stored position serves only when the name is not found.
    if (!serial->SetPortByName(app.gComPortName)) {
        if (app.gComPort < 0 || app.gComPort >= AnzahlComPorts())
            return;
        serial->SetPort(app.gComPort);
    }
    serial->InitAnyPort(app.gComBaud, app.gComBits, app.gComParity, app.gComStop, app.gDevice);
    // A port that failed to open sends nothing, the boot command included.
    if (app.gDevice == 9 && app.gSyntaxCS2AutomaticBootAfterInit && serial->IsOpened())
        serial->DeviceBootAllCCSchnitte2();
}

namespace {

// " - " + long time + " " + short date + " - " + the central's address.
QString reportTail()
{
    const QLocale locale = QLocale::system();
    return QStringLiteral(" - ") + locale.toString(QTime::currentTime(), QLocale::LongFormat)
           + QLatin1Char(' ') + locale.toString(QDate::currentDate(), QLocale::ShortFormat)
           + QStringLiteral(" - ") + App::get().gEthernetAddr;
}

// Both UDP links that the settings use are bound.
bool udpLinksInUseBound()
{
    const App &app = App::get();
    if (app.gBroadcastUsePortOut && !(app.gBroadcastOutDevice && app.gBroadcastOutDevice->IsConnected()))
        return false;
    return !app.gBroadcastUsePortIn || (app.gBroadcastInDevice && app.gBroadcastInDevice->IsConnected());
}

} // namespace

void AppConnection::ShowConnectionResult(bool connected, qint64 port)
{
    App &app = App::get();
    if (!connected) {
        ShowEthernetStatusInSetupWindow(false);
        return;
    }
    if (app.gEthernetProtocol != 1 || udpLinksInUseBound())
        ShowEthernetStatusInSetupWindow(true);
    QString protocol = QStringLiteral("unknown protocol");
    if (app.gEthernetProtocol == 0)
        protocol = QStringLiteral("TCP/IP, Port ") + QString::number(port);
    else if (app.gEthernetProtocol == 1)
        protocol = QStringLiteral("UDP, Port ") + QString::number(port);
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("connected - ") + protocol + reportTail());
}

void AppConnection::ShowDisconnectionResult(bool regular, qint64 port)
{
    App &app = App::get();
    QString protocol = QStringLiteral("unknown protocol");
    if (app.gEthernetProtocol == 0)
        protocol = QStringLiteral("TCP/IP");
    else if (app.gEthernetProtocol == 1)
        protocol = QStringLiteral("UDP");
    QString text;
    if (regular)
        text = app.gLanguage == 1   ? QStringLiteral("interrompre")
               : app.gLanguage == 2 ? QStringLiteral("getrennt")
                                    : QStringLiteral("disconnected");
    else
        text = app.gLanguage == 1   ? QStringLiteral("erreur - interrompre")
               : app.gLanguage == 2 ? QStringLiteral("ein Fehler trat auf")
                                    : QStringLiteral("an error occured");
    if (setupStatusLine)
        setupStatusLine(text, regular ? QColor(0, 0, 0) : QColor(200, 2, 11));
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("disconnected ") + protocol
                                       + QStringLiteral(", ") + QString::number(port) + reportTail());
}

void AppConnection::ShowEthernetStatusInSetupWindow(bool connected)
{
    if (!setupStatusLine)
        return;
    if (connected)
        setupStatusLine(QStringLiteral("Ethernet connected"), QColor(60, 200, 60));
    else
        setupStatusLine(QStringLiteral("Ethernet not connected"), QColor(255, 0, 0));
}
