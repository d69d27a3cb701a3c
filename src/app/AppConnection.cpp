/*
 * Builds the four link objects on demand, carries what they report to the application's texts,
 * windows and traffic log, and ends them when the program quits. The links reach the application
 * through one LinkFront, and code below it reaches the log through the installed ProtocolLog
 * entry; both are thin adapters that forward to App or AppConnection. Quitting runs in two stages:
 * EndLinks lets each link finish within a time limit while AfterLinksEnded collects what must wait
 * for that, and ReleaseLinks then deletes the objects. The link pointers live in App and are null
 * until the matching Reserve method has run.
 */
#include "app/App.h"
#include "app/SerialPortList.h"

#include "can/ProtocolLog.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/LinkFront.h"
#include "links/SerialCU.h"
#include "platform/Dialogs.h"
#include "app/TrafficLog.h"

#include <QDate>
#include <QLocale>
#include <QSerialPortInfo>
#include <QTime>
#include <QTimer>

namespace {

// The traffic log as the floors below the application write to it; the log itself is made
// with its first line.
class TrafficLogEntry final : public ProtocolLog
{
public:
    explicit TrafficLogEntry(AppConnection &owner) : pOwner(owner) {}
    // Asks the class, not an object, so the question alone does not bring a log into being.
    bool IsOn() const override { return TrafficLog::IsOn(); }
    void AddLine(const QString &text) override { pOwner.trafficLog().AddLine(text); }
    void AddFrame(LoggedFrame kind, const char *bytes, qsizetype size) override
    {
        pOwner.trafficLog().AddFrame(kind, bytes, size);
    }

private:
    // The owner holds this entry in a member, so the reference stays good for as long as the entry
    // exists.
    AppConnection &pOwner;
};

// What the links tell the application, passed on to its own functions and texts.
class AppLinkFront final : public LinkFront
{
public:
    explicit AppLinkFront(App &app) : pApp(app) {}
    void ShowConnectionResult(bool connected, qint64 port) override
    {
        pApp.ShowConnectionResult(connected, port);
    }
    void ShowDisconnectionResult(bool regular, qint64 port) override
    {
        pApp.ShowDisconnectionResult(regular, port);
    }
    void ShowEthernetStatusInSetupWindow(bool connected) override
    {
        pApp.ShowEthernetStatusInSetupWindow(connected);
    }
    void ShowStatusLine(const QString &text, const QColor &colour) override
    {
        // The hook may be unset, and then the text is dropped. The three stop-line hooks below are
        // treated the same way.
        if (pApp.setupStatusLine)
            pApp.setupStatusLine(text, colour);
    }
    void ShowStopLine(const QString &text, const QColor &colour) override
    {
        if (pApp.setupStopLine)
            pApp.setupStopLine(text, colour);
    }
    void EndStopLine(const QString &text) override
    {
        if (pApp.endSetupStopLine)
            pApp.endSetupStopLine(text);
    }
    void ReplaceStopLine(const QString &was, const QString &text) override
    {
        if (pApp.replaceSetupStopLine)
            pApp.replaceSetupStopLine(was, text);
    }
    void HandleException(std::exception_ptr error, const QString &where) override
    {
        pApp.HandleException(error, where);
    }
    void ErrorMsgBox(const QString &text) override { pApp.ErrorMsgBox(text); }
    // A set takeRawReply is itself the sign that someone waits for a raw reply; there is no
    // separate flag. TakeRawReply tests it again, since the hook may have been cleared between the
    // question and the frame.
    bool WaitsForRawReply() const override { return bool(pApp.takeRawReply); }
    void TakeRawReply(const QByteArray &frame, const QString &view) override
    {
        if (pApp.takeRawReply)
            pApp.takeRawReply(frame, view);
    }
    const QList<QSerialPortInfo> &SerialPorts() override { return SerialPortList::ports(); }
    // Chooses the user's wording for a link's report. `go` matters only to texts about a Stop that
    // was not delivered, and `port` and `reason` only to the cases that pass them on. A value
    // without a case falls through to an empty text, so a new Text needs its case here.
    QString TextOf(Text which, qint64 port, const QString &reason, bool go) const override
    {
        switch (which) {
        case Text::NoValidPort: return pApp.LanguageStringNoValidPort();
        case Text::PortInUse: return pApp.LanguageStringPortInUse();
        case Text::PortAccessDenied: return pApp.LanguageStringPortAccessDenied();
        case Text::UdpPortNotBound: return pApp.LanguageStringUdpPortNotBound(port, reason);
        case Text::CentralStoppedReading: return pApp.LanguageStringCentralStoppedReading();
        case Text::StopCentralNotReading: return pApp.LanguageStringStopCentralNotReading(go);
        case Text::StopInterfaceTakesNothing: return pApp.LanguageStringStopInterfaceTakesNothing(go);
        case Text::StopPortUnreachable: return pApp.LanguageStringStopPortUnreachable(port, go);
        case Text::StopHostUnreachable: return pApp.LanguageStringStopHostUnreachable(go);
        case Text::StopSendFault: return pApp.LanguageStringStopSendFault(go);
        case Text::StopNotWritten: return pApp.LanguageStringStopNotWritten(go);
        case Text::StopCentralNotFound: return pApp.LanguageStringStopCentralNotFound(go);
        case Text::StopLinkClosed: return pApp.LanguageStringStopLinkClosed(go);
        case Text::StopConnectionEnded: return pApp.LanguageStringStopConnectionEnded(go);
        case Text::StopWaitingForCentral: return pApp.LanguageStringStopWaitingForCentral(go);
        case Text::StopWaitingForAddress: return pApp.LanguageStringStopWaitingForAddress(go);
        case Text::Connecting: return pApp.LanguageStringConnectingTo(reason, port);
        case Text::NoAnswerToConnect:
            // The limit is kept in milliseconds and told in seconds, hence the division by 1000;
            // taking it from EthernetCU keeps the message in step with the real limit.
            return pApp.LanguageStringNoAnswerToConnect(reason, port, EthernetCU::kConnectTimeLimitMs / 1000);
        }
        return {};
    }
    QString StopOutLateText(qint64 lateMs, bool go) const override { return pApp.LanguageStringStopOutLate(lateMs, go); }
    QString AboutAnEarlierText(bool go, bool laterSent, bool laterGo) const override
    {
        return pApp.LanguageStringAboutAnEarlier(go, laterSent, laterGo);
    }

private:
    App &pApp;
};

} // namespace

// The entry is made before the body installs it, and it only stores the reference: at this point
// the App around this base is not yet constructed, so nothing of it may be used.
AppConnection::AppConnection() : pTrafficLogEntry(std::make_unique<TrafficLogEntry>(*this))
{
    ProtocolLog::Install(pTrafficLogEntry.get());
}

// The body runs before the members are destroyed, so the entry is taken out of ProtocolLog while
// it still exists.
AppConnection::~AppConnection()
{
    // Lines written after this (by objects that go later) are not kept: the log goes now.
    ProtocolLog::Uninstall(pTrafficLogEntry.get());
}

TrafficLog &AppConnection::trafficLog()
{
    if (!pTrafficLog)
        pTrafficLog = std::make_unique<TrafficLog>();
    return *pTrafficLog;
}

LinkFront &AppConnection::linkFront()
{
    // Made on first use. The cast is not checked at run time: it holds because this object is a
    // base of an App.
    if (!pLinkFront)
        pLinkFront = std::make_unique<AppLinkFront>(static_cast<App &>(*this));
    return *pLinkFront;
}

qint64 AppConnection::gmTranslateBaudrate(qint64 index) { return SerialCU::TranslateBaudrate(index); }

// May be called again: a device that exists is kept, along with its connection. Of the two, only
// the outgoing one registers the node answers.
void AppConnection::ReserveBroadcastSocketsInRAM()
{
    App &app = App::get();
    InstallReplyHooks();
    if (!app.gBroadcastOutDevice) {
        app.gBroadcastOutDevice = new BroadcastCU(app, linkFront(), &app);
        app.gBroadcastOutDevice->RegisterNodeAnswers();
    }
    if (!app.gBroadcastInDevice)
        app.gBroadcastInDevice = new BroadcastCU(app, linkFront(), &app);
}

void AppConnection::ReserveEthernetTCPSocketsInRAM()
{
    App &app = App::get();
    InstallReplyHooks();
    if (!app.gEthernetDevice) {
        app.gEthernetDevice = new EthernetCU(app, linkFront(), &app);
        app.gEthernetDevice->RegisterNodeAnswers();
    }
}

// The port count is refreshed on each call with the serial interface in use, not just when the
// device is created.
void AppConnection::ReserveSerialDeviceInRAM()
{
    App &app = App::get();
    InstallReplyHooks();
    if (!app.gSerialDevice) {
        app.gSerialDevice = new SerialCU(app, linkFront(), &app);
        app.gSerialDevice->RegisterNodeAnswers();
    }
    // gComPortCount follows each enumeration of the ports (SerialPortList); the ports are
    // enumerated here only when the serial interface is the one in use.
    if (app.gSerialDevice && app.gDevice == 9)
        app.gComPortCount = AnzahlComPorts();
}

void AppConnection::SayStopLinesAgain()
{
    App &app = static_cast<App &>(*this);
    // The casts give the list one element type, as the devices are of different classes. A link
    // that was not reserved is null and is skipped.
    for (CommandLink *link : {static_cast<CommandLink *>(app.gBroadcastOutDevice),
                              static_cast<CommandLink *>(app.gBroadcastInDevice),
                              static_cast<CommandLink *>(app.gEthernetDevice),
                              static_cast<CommandLink *>(app.gSerialDevice)})
        if (link)
            link->SayStopLineAgain();
}

void AppConnection::ReleaseLinks()
{
    // Works on this object and not through App::get(), which would construct a new App if none
    // were registered. The destructor of App calls this.
    App &app = static_cast<App &>(*this);
    // Goes first: the callbacks given to the links and the timer hold only weak pointers to this
    // state, so a link that reports its end while being deleted finds nothing to act on. Functions
    // still waiting in `then` are dropped unrun.
    pLinksEnd.reset();
    delete app.gBroadcastOutDevice;
    // Nulling each pointer makes a second release harmless and lets the Reserve method build a new
    // device.
    app.gBroadcastOutDevice = nullptr;
    delete app.gBroadcastInDevice;
    app.gBroadcastInDevice = nullptr;
    delete app.gEthernetDevice;
    app.gEthernetDevice = nullptr;
    delete app.gSerialDevice;
    app.gSerialDevice = nullptr;
}

// The state of one shutdown of the links, owned by pLinksEnd. Callbacks reach it through weak
// pointers, so resetting the owner cancels what is outstanding.
struct AppConnection::LinksEnd
{
    QList<CommandLink *> ending; // those still ending
    QList<std::function<void()>> then;
    QTimer limit;
    // Empties the list before handing the functions on, so each is passed on once even if this
    // runs again, and an addition made meanwhile cannot disturb the loop.
    void over()
    {
        for (const std::function<void()> &f : std::exchange(then, {}))
            platform::handOn(f);
    }
};

// Starts the end of all links once. pLinksEnd stays set after the links have ended, so further
// calls do nothing until ReleaseLinks clears it. With no link at all, nothing is listed as ending
// and AfterLinksEnded does not wait.
void AppConnection::EndLinks()
{
    App &app = static_cast<App &>(*this);
    if (pLinksEnd)
        return;
    auto end = std::make_shared<LinksEnd>();
    pLinksEnd = end;
    // A shared pointer captured by the timer's own callback would keep the state alive through
    // itself, and ReleaseLinks could no longer end it.
    const std::weak_ptr<LinksEnd> weak = end;
    end->limit.setSingleShot(true);
    // Never early: a coarse timer may end the wait a twentieth sooner.
    end->limit.setTimerType(Qt::PreciseTimer);
    // The end waits no longer: every link closes with what it still holds.
    QObject::connect(&end->limit, &QTimer::timeout, &end->limit, [weak] {
        const std::shared_ptr<LinksEnd> e = weak.lock();
        if (!e)
            return;
        // The list is emptied before any link is told to close. A link that answers EndNow by
        // calling its EndForQuit callback is then no longer found in it, so over() runs only from
        // here.
        for (CommandLink *link : std::exchange(e->ending, {}))
            link->EndNow();
        e->over();
    });
    end->limit.start(kLinksEndWithinMs);
    const QList<CommandLink *> links{app.gBroadcastOutDevice, app.gBroadcastInDevice, app.gEthernetDevice,
                                     app.gSerialDevice};
    // Lists every link before the first is asked to end, because a link may report back at once.
    // With two links, A's immediate report leaves B in the list and the wait goes on; filled in a
    // single loop, the list would be empty after A and the end declared too early.
    for (CommandLink *link : links)
        if (link)
            end->ending << link;
    for (CommandLink *link : links) {
        if (!link)
            continue;
        link->EndForQuit([weak, link] {
            const std::shared_ptr<LinksEnd> e = weak.lock();
            // Passes only for the last link: a repeated report fails at removeOne, and an earlier
            // link leaves others in the list.
            if (!e || !e->ending.removeOne(link) || !e->ending.isEmpty())
                return;
            // Keeps the time limit from firing after the links have ended by themselves.
            e->limit.stop();
            e->over();
        });
    }
}

// False before EndLinks, with no links, and again once the last has ended, although pLinksEnd is
// still set then.
bool AppConnection::LinksEnding() const { return pLinksEnd && !pLinksEnd->ending.isEmpty(); }

// Runs `then` through platform::handOn in both cases: now if nothing is ending, otherwise when the
// last link ends or the limit expires. An empty function is ignored, since calling one would
// throw.
void AppConnection::AfterLinksEnded(std::function<void()> then)
{
    if (!then)
        return;
    if (!LinksEnding()) {
        platform::handOn(std::move(then));
        return;
    }
    // pLinksEnd cannot be null here, as LinksEnding() has just returned true.
    pLinksEnd->then << std::move(then);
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
        // Positions count from 0: with three ports, 0 to 2 are accepted, while -1 or 3 leaves the
        // port as it was, neither set nor initialised.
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
    // The system's locale shapes time and date, independent of the language chosen in the program.
    const QLocale locale = QLocale::system();
    return QStringLiteral(" - ") + locale.toString(QTime::currentTime(), QLocale::LongFormat)
           + QLatin1Char(' ') + locale.toString(QDate::currentDate(), QLocale::ShortFormat)
           + QStringLiteral(" - ") + App::get().gEthernetAddr;
}

// Both UDP links that the settings use are bound.
bool udpLinksInUseBound()
{
    // A direction the settings do not use counts as bound, so with both off the answer is true. A
    // direction in use whose device was never created counts as not bound.
    const App &app = App::get();
    if (app.gBroadcastUsePortOut && !(app.gBroadcastOutDevice && app.gBroadcastOutDevice->IsConnected()))
        return false;
    return !app.gBroadcastUsePortIn || (app.gBroadcastInDevice && app.gBroadcastInDevice->IsConnected());
}

} // namespace

// A failure only changes the status in the setup window; the log line is written for successes
// alone.
void AppConnection::ShowConnectionResult(bool connected, qint64 port)
{
    App &app = App::get();
    if (!connected) {
        ShowEthernetStatusInSetupWindow(false);
        return;
    }
    // UDP can use two links that report separately. The first one bound does not turn the status
    // to connected while the other is outstanding, yet it gets its own log line below.
    if (app.gEthernetProtocol != 1 || udpLinksInUseBound())
        ShowEthernetStatusInSetupWindow(true);
    QString protocol = QStringLiteral("unknown protocol");
    if (app.gEthernetProtocol == 0)
        protocol = QStringLiteral("TCP/IP, Port ") + QString::number(port);
    else if (app.gEthernetProtocol == 1)
        protocol = QStringLiteral("UDP, Port ") + QString::number(port);
    // For UDP on port 1234 the line begins "connected - UDP, Port 1234 - ", followed by time, date
    // and address.
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("connected - ") + protocol + reportTail());
}

// The protocol named is the one set at this moment, which need not be the one the link was opened
// with.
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
    // Without a setup window listening, the status is skipped, but the log line below is still
    // written.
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
