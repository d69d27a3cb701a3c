// The serial link object: binding and opening the port, its status in the setup window, the
// receive path and the paced send path.
#include "links/SerialCU.h"

#include "can/CANMaster13.h"
#include "can/LoggedFrame.h"
#include "can/ReplySinks.h"
#include "links/FrameStreamReceiver.h"
#include "links/LinkFront.h"
#include "links/LinkSettings.h"
#include "links/PacedSendQueue.h"
#include "platform/Ticks.h"

#include <QColor>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>

#include <termios.h>

namespace {

// How often the clear-to-send line is read before a write gives up.
constexpr int kClearToSendRetries = 10000;

// The port's own modem lines.
class PortLines : public SerialLines
{
public:
    // Keeps only a reference, so the port must outlive this object. In SerialCU it does: pLines is
    // a member and is destroyed before the QObject base deletes its child port.
    explicit PortLines(QSerialPort &port) : pPort(port) {}
    bool ClearToSend() override { return pinout() & QSerialPort::ClearToSendSignal; }
    bool DataTerminalReady() override { return pinout() & QSerialPort::DataTerminalReadySignal; }
    void SetDataTerminalReady(bool on) override
    {
        if (pPort.isOpen())
            pPort.setDataTerminalReady(on);
    }
    void SetBreak(bool on) override
    {
        if (pPort.isOpen())
            pPort.setBreakEnabled(on);
    }
    void KeepDataTerminalReadyOnClose() override
    {
        if (!pPort.isOpen())
            return;
        // Without the hang-up-on-close flag the driver leaves DTR as it is when closing.
        termios settings {};
        // When the settings cannot be read, nothing is written back, so the zeroed struct never
        // reaches the driver.
        if (::tcgetattr(int(pPort.handle()), &settings) == 0) {
            // Only this one flag changes; speed, framing and flow control go back as they were
            // read. TCSANOW applies it at once, without waiting for output to drain.
            settings.c_cflag &= ~tcflag_t(HUPCL);
            ::tcsetattr(int(pPort.handle()), TCSANOW, &settings);
        }
    }

private:
    // A closed port reads as having no signal, so CTS and DTR both count as off instead of the
    // port being asked for lines it does not have.
    QSerialPort::PinoutSignals pinout() { return pPort.isOpen() ? pPort.pinoutSignals() : QSerialPort::NoSignal; }
    QSerialPort &pPort;
};

// Codes 0 to 3 stand for 5 to 8 data bits, so code 3 gives 5 + 3 = 8. Any other code returns false
// and leaves `bits` untouched, as the parity and stop bit helpers below do with their outputs.
bool dataBitsFromCode(qint64 code, QSerialPort::DataBits &bits)
{
    if (code < 0 || code > 3)
        return false;
    bits = QSerialPort::DataBits(5 + code);
    return true;
}

bool parityFromCode(qint64 code, QSerialPort::Parity &parity)
{
    switch (code) {
    case 0: parity = QSerialPort::NoParity; return true;
    case 1: parity = QSerialPort::OddParity; return true;
    case 2: parity = QSerialPort::EvenParity; return true;
    default: return false;
    }
}

bool stopBitsFromCode(qint64 code, QSerialPort::StopBits &stop)
{
    switch (code) {
    case 0: stop = QSerialPort::OneStop; return true;
    case 1: stop = QSerialPort::OneAndHalfStop; return true;
    case 2: stop = QSerialPort::TwoStop; return true;
    default: return false;
    }
}

} // namespace

SerialCU::SerialCU(LinkSettings &settings, LinkFront &front, QObject *parent)
    : QObject(parent), CommandLink(settings, front), pSerialPort(new QSerialPort(this)),
      myOwnBuffer(std::make_unique<FrameStreamReceiver>(true))
{
    // The queue calls back into writeQueued, from its timer or from inside enqueue when an item's
    // turn has already come. A write can therefore happen before enqueue returns.
    pQueue = new PacedSendQueue(
        [this](const QByteArray &payload, int kind) { writeQueued(payload, kind); }, this);
    pLines = std::make_unique<PortLines>(*pSerialPort);
    connect(pSerialPort, &QSerialPort::readyRead, this, &SerialCU::Event_DataAvailable);
    // holdsAtEnd looks at how many bytes the port still has to write, and this signal is when that
    // number falls.
    connect(pSerialPort, &QSerialPort::bytesWritten, this, [this] { endingMoved(); });
    pReadMore = NewReadMoreTimer(this, [this] { Event_DataAvailable(); });
    // After a pause on the line the frame that ended the burst is decided without the bytes
    // after it; bytes that arrived meanwhile are read first.
    pLineQuiet = new QTimer(this);
    pLineQuiet->setSingleShot(true);
    connect(pLineQuiet, &QTimer::timeout, this, [this] {
        // The timer may fire after the port was closed or while the program quits; neither may
        // hand out a frame any more.
        if (pSettings.gAppIsQuitting() || !pSerialPort->isOpen())
            return;
        if (pSerialPort->bytesAvailable() > 0) {
            Event_DataAvailable();
            return;
        }
        myOwnBuffer->lineQuiet([this](const QByteArray &frame) { handleFrame(frame); });
    });
    // A port that went away (unplugged) is closed, so nothing counts it as usable. A device that
    // hangs up may first report failed reads: the port would report them again and again.
    connect(pSerialPort, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // Other errors pass by. A failed open also ends here, since the port is not open then;
        // InitAnyPort reports that case itself.
        if ((e != QSerialPort::ResourceError && e != QSerialPort::ReadError) || !pSerialPort->isOpen())
            return;
        // The queue must be emptied before closePort, which otherwise flushes what waits into a
        // port that has just failed.
        pQueue->clear();
        closePort();
        status(QStringLiteral("Port error"), 255, 0, 0);
    });
    // An exception is handed to the front and not thrown on, so the object still counts as
    // constructed and its destructor runs normally.
    try {
        SerialCUConstructor();
    } catch (...) {
        pFront.HandleException(std::current_exception(), QStringLiteral("SerialCU.MConstructor"));
    }
}

SerialCU::~SerialCU() = default;

qint64 SerialCU::TranslateBaudrate(qint64 index)
{
    // 21 rates for the indexes 0 to 20; the default index 17 gives 500000 baud. The bound check
    // below must follow when a rate is added.
    static constexpr qint64 kRates[] = {300,    600,    1200,   1800,   2400,    3600,   4800,
                                        7200,   9600,   14400,  19200,  28800,   38400,  57600,
                                        115200, 230400, 460800, 500000, 921600, 1250000, 1843200};
    if (index >= 0 && index <= 20)
        return kRates[index];
    // Values from 21 to 149 and negative ones are neither an index nor a rate. The -1 makes
    // InitAnyPort fail before it touches the port.
    return index >= 150 ? index : -1;
}

// Sets the line codes to 500000 baud, 8 data bits, no parity and one stop bit, and builds a new
// frame builder. It clears the open flag without closing the port, so after a call IsOpened is
// false until InitAnyPort runs.
void SerialCU::SerialCUConstructor()
{
    myOwnBuffer->clear();
    CCS2Baud = 17;
    CCS2Bits = 3;
    CCS2Parity = 0;
    CCS2Stop = 0;
    CCS2MsgLen = 13;
    pMyPortIsOpen = false;
    Vstop = 0;
    myCAN = std::make_unique<CANMaster13>(pSettings);
    myCAN->Init();
    myOwnBuffer->clear();
    // The node answers are built by the builder that exists now.
    if (CarriesNodeAnswers())
        RegisterNodeAnswers();
}

void SerialCU::SetLines(std::unique_ptr<SerialLines> lines)
{
    pLines = lines ? std::move(lines) : std::make_unique<PortLines>(*pSerialPort);
}

// --- port ---

void SerialCU::SetPort(qint64 index)
{
    try {
        // Closing comes first, while the old port can still take the queued frames. An index out
        // of range therefore still leaves the link closed and unbound.
        closePort();
        pBoundPortName.clear();
        // The index is a row of the kept list the setup window shows.
        const QList<QSerialPortInfo> &ports = pFront.SerialPorts();
        if (index >= 0 && index < ports.size())
            pBoundPortName = ports.at(index).systemLocation();
        else if (index >= 0)
            pFront.ErrorMsgBox(QStringLiteral("SetPort: port number out of range."));
    } catch (...) {
        pFront.HandleException(std::current_exception(), QStringLiteral("SerialCU.SetPort"));
    }
}

// Looks the name up before it changes anything: when nothing is found, the earlier binding and an
// open port stay as they are. SetPort, in contrast, always closes and unbinds first.
bool SerialCU::SetPortByName(const QString &name)
{
    QString found;
    if (!name.isEmpty()) {
        for (const QSerialPortInfo &info : pFront.SerialPorts())
            if (info.portName() == name || info.systemLocation() == name) {
                found = info.systemLocation();
                break;
            }
        // The list is tried first; only then is an absolute path to something that exists taken as
        // it stands. A relative name that is not in the list is refused.
        if (found.isEmpty() && QFileInfo(name).isAbsolute() && QFileInfo::exists(name))
            found = name;
    }
    if (found.isEmpty())
        return false;
    closePort();
    pBoundPortName = found;
    return true;
}

QString SerialCU::GetPortName(qint64 index) const
{
    const QList<QSerialPortInfo> &ports = pFront.SerialPorts();
    if (index >= 0 && index < ports.size())
        return ports.at(index).portName();
    return QStringLiteral("Port not selected");
}

void SerialCU::status(const QString &text, int red, int green, int blue) const
{
    pFront.ShowStatusLine(text, QColor(red, green, blue));
}

// The order matters: writeQueued drops everything unless IsOpened is true, so the flush has to run
// before the port closes and the flag falls. Received bytes are forgotten last, so that half a
// frame is not joined to the first bytes of the next opening.
void SerialCU::closePort()
{
    // What waits goes out before the port closes, so no accessory output is left switched on.
    if (IsOpened())
        pQueue->flush();
    if (pSerialPort->isOpen())
        pSerialPort->close();
    pMyPortIsOpen = false;
    myOwnBuffer->clear();
}

void SerialCU::Close()
{
    closePort();
}

void SerialCU::InitAnyPort(qint64 rate, qint64 bits, qint64 parity, qint64 stop, qint64 /*kind*/)
{
    try {
        const LinkSettings &settings = pSettings;
        status(QStringLiteral("Port opening..."), 65, 65, 65);
        // Nothing of an earlier opening carries over: no bytes, no queued frames (what waited
        // for the open port has gone out on it).
        closePort();
        // closePort flushes only an open port. Frames queued while the port was closed are still
        // here and would otherwise go out on the new opening.
        pQueue->clear();

        const qint64 baud = TranslateBaudrate(rate);
        QSerialPort::DataBits dataBits {};
        QSerialPort::Parity parityMode {};
        QSerialPort::StopBits stopBits {};
        // The checks stop at the first failure, so an unknown code leaves the port unconfigured.
        // The upper limit on the rate keeps the cast to qint32 below from overflowing.
        bool ok = !pBoundPortName.isEmpty() && baud > 0 && baud <= 0x7FFFFFFF
                  && dataBitsFromCode(bits, dataBits) && parityFromCode(parity, parityMode)
                  && stopBitsFromCode(stop, stopBits);
        if (ok) {
            pSerialPort->setPortName(pBoundPortName);
            // The settings are made on the closed port and take effect when it opens. The flow
            // control chosen here is also what ctsFlowControl reads back later.
            ok = pSerialPort->setBaudRate(qint32(baud)) && pSerialPort->setDataBits(dataBits)
                 && pSerialPort->setStopBits(stopBits) && pSerialPort->setParity(parityMode)
                 && pSerialPort->setFlowControl(settings.gComCTS ? QSerialPort::HardwareControl
                                                            : QSerialPort::NoFlowControl)
                 && pSerialPort->open(QIODevice::ReadWrite);
        }
        if (!ok) {
            if (pSerialPort->isOpen())
                pSerialPort->close();
            pMyPortIsOpen = false;
            status(QStringLiteral("Port error"), 255, 0, 0);
            return;
        }
        // Has to come after the open, because PortLines ignores the call on a closed port.
        pLines->SetDataTerminalReady(settings.gComDTR);

        // From here on IsOpened is true, so frames queued during the waits below can already be
        // written.
        pMyPortIsOpen = true;
        if (settings.gComInitIncludesReset) {
            pSerialPort->clear();
            myOwnBuffer->clear();
        }
        pSerialPort->flush();
        if (settings.gComLeaveDTROnClose)
            pLines->KeepDataTerminalReadyOnClose();
        status(settings.gComPortName, 0, 255, 0);
        SetLineStateNotificationRequest();
        if (ctsFlowControl()) {
            if (pLines->ClearToSend()) {
                status(QStringLiteral("CTS"), 0, 255, 0);
            } else {
                if (settings.gComInitByBreak) {
                    // Raises a break for 150 ms, then gives the interface another 150 ms before
                    // CTS is read again. The event loop runs in both waits, so bytes can arrive
                    // (they are dropped afterwards) and other code can use or close this link.
                    pLines->SetBreak(true);
                    Wait150milliseconds();
                    pLines->SetBreak(false);
                    Wait150milliseconds();
                    myOwnBuffer->clear();
                }
                // The port may have been closed or opened anew during the waits.
                if (!IsOpened())
                    return;
                if (pLines->ClearToSend())
                    status(settings.gComPortName, 0, 255, 0);
                else
                    status(settings.gComPortName, 255, 0, 0);
            }
        } else {
            status(settings.gComPortName, 65, 65, 65);
        }
        // Frames carry no start byte, so leftover bytes would shift every frame after them; the
        // buffer is emptied once more before normal reception.
        if (myCAN) {
            myCAN->Init();
            myOwnBuffer->clear();
        }
    } catch (...) {
        pFront.HandleException(std::current_exception(), QStringLiteral("SerialCU.InitAnyPort"));
    }
}

void SerialCU::SetLineStateNotificationRequest()
{
    // Line changes are not acted on; the port reports nothing the link would use.
}

bool SerialCU::CheckPort()
{
    // A low CTS only turns the status line red. The result is still true, because it tells whether
    // the port is open and not whether the interface is ready.
    if (!IsOpened())
        return false;
    const QString text = pSettings.gComPortName + QStringLiteral(" - CTS");
    if (!ctsFlowControl())
        status(text, 65, 65, 65);
    else if (pLines->ClearToSend())
        status(text, 0, 255, 0);
    else
        status(text, 255, 0, 0);
    return true;
}

// Both parts are needed: the flag says that InitAnyPort finished configuring the port, and the
// port's own state notices a close that did not go through closePort.
bool SerialCU::IsOpened() const { return pMyPortIsOpen && pSerialPort->isOpen(); }

void SerialCU::ShowNoPortSelected() { status(QStringLiteral("no Port"), 65, 65, 65); }

// Compares the stored codes themselves, so the rate must be stored as index 17 to match. The check
// of the open port below translates the codes and compares real values.
bool SerialCU::CheckCCSchnitte2GlobalSettings() const
{
    const LinkSettings &settings = pSettings;
    return settings.gComBaud == CCS2Baud && settings.gComBits == CCS2Bits
           && settings.gComParity == CCS2Parity && settings.gComStop == CCS2Stop && settings.gComCTS
           && !settings.gComDTR && settings.gComInitByBreak && !settings.gComLeaveDTROnClose;
}

// Baud rate, framing and flow control come from the port object and DTR from the line itself; the
// last two conditions can only be read from the settings.
bool SerialCU::CheckCCSchnitte2USBPortStandards()
{
    QSerialPort::DataBits bits {};
    QSerialPort::Parity parity {};
    QSerialPort::StopBits stop {};
    dataBitsFromCode(CCS2Bits, bits);
    parityFromCode(CCS2Parity, parity);
    stopBitsFromCode(CCS2Stop, stop);
    return pSerialPort->baudRate() == TranslateBaudrate(CCS2Baud)
           && pSerialPort->dataBits() == bits && pSerialPort->parity() == parity
           && pSerialPort->stopBits() == stop && ctsFlowControl() && !pLines->DataTerminalReady()
           && pSettings.gComInitByBreak && !pSettings.gComLeaveDTROnClose;
}

// --- receive path ---

void SerialCU::Event_DataAvailable()
{
    // Bytes that arrive while the program quits stay unread.
    if (pSettings.gAppIsQuitting() || !pSerialPort->isOpen())
        return;
    // A bounded share a turn: the rest after the other events waiting.
    myOwnBuffer->receive(pSerialPort->read(ReceiveBudget::kStreamBytes),
                         [this](const QByteArray &frame) { handleFrame(frame); }, platform::ticks());
    // The port is checked again because handling a frame runs other code in between. Bytes left
    // over by the budget take precedence; the quiet timer starts only when nothing more is there
    // to read, and each new start pushes its end back.
    if (pSerialPort->isOpen() && pSerialPort->bytesAvailable() > 0)
        pReadMore->start();
    else if (myOwnBuffer->waitsForMore())
        pLineQuiet->start(platform::ticksToTimerMs(FrameStreamReceiver::kGapTicks));
}

void SerialCU::handleFrame(const QByteArray &frame)
{
    if (myCAN)
        HandleReceivedLinkFrame(myCAN.get(), frame, pFront);
}

QByteArray SerialCU::pendingBytes() const { return myOwnBuffer->pending(); }

// --- writing and waits ---

bool SerialCU::ctsFlowControl() const
{
    // Asks the port and not the stored setting, so a changed gComCTS has no effect until the port
    // is opened again.
    return pSerialPort->flowControl() == QSerialPort::HardwareControl;
}

// One read and up to 10000 retries, with no pause between them. The calling thread is busy
// meanwhile, and the event loop does not run.
bool SerialCU::clearToSendGate()
{
    for (int i = 0; i <= kClearToSendRetries; ++i)
        if (pLines->ClearToSend())
            return true;
    return false;
}

// Queued without a pause of its own. A caller that wants silence after the frame adds it
// afterwards with pauseAfterLast, as sendFrame does.
void SerialCU::WriteFastStringCCSchnitte2(const QByteArray &frame)
{
    if (!frame.isEmpty())
        pQueue->enqueue(frame, KindLoggedFrame);
}

void SerialCU::WriteFastString(const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        pQueue->enqueue(bytes, KindFrame);
}

void SerialCU::WriteString(const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        pQueue->enqueue(bytes, KindBytes);
}

// Only the low eight bits go out: 261 is sent as 5.
void SerialCU::WriteByte(qint64 value) { WriteString(QByteArray(1, char(value & 0xFF))); }

bool SerialCU::SendRawBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    // For this device the bytes go as one logged frame, and a refusal frame is turned down. For
    // other devices they go byte by byte, unlogged and unchecked. True means queued, not written.
    if (pSettings.gDevice == 9) {
        if (isRefusal(bytes))
            return false;
        WriteFastStringCCSchnitte2(bytes);
    } else {
        WriteString(bytes);
    }
    return true;
}

void SerialCU::writeQueued(const QByteArray &payload, int kind)
{
    // A port that is not open (or failed to open) gets nothing.
    if (!IsOpened())
        return;
    // Each byte is gated on its own, so CTS may fall in the middle of a string. This path ends
    // before the Stop reports and the log.
    if (kind == KindBytes) {
        for (const char byte : payload) {
            if (ctsFlowControl() && !clearToSendGate())
                return; // this byte and the rest are lost
            pSerialPort->write(&byte, 1);
            pSerialPort->flush();
        }
        return;
    }
    // The queue knows the mark only for the item it is writing now, so it is read before the port
    // is touched.
    const quint64 stop = pQueue->writingMark();
    if (!ctsFlowControl() || clearToSendGate()) {
        // A short write and an error (-1) both differ from the payload size and count as not
        // written.
        const bool written = pSerialPort->write(payload) == payload.size();
        pSerialPort->flush();
        if (written)
            StopWentOut(stop);
        else
            StopNotSent(stop, pSerialPort->isOpen() ? StopFault::InterfaceTakesNothing : StopFault::LinkClosed);
    } else {
        // Dropped like every frame the interface does not take; a Stop says so.
        StopNotSent(stop, StopFault::InterfaceTakesNothing);
    }
    // Reached whether or not the frame went out, so the log shows what was to be sent. Only a port
    // that is not open keeps a frame out of the log.
    if (kind == KindLoggedFrame)
        ReplyRoutes::get().AddProtocolFrame(LoggedFrame::Out, payload);
}

bool SerialCU::holdsAtEnd() const { return pSerialPort->isOpen() && pSerialPort->bytesToWrite() > 0; }

// A Stop that was written gets the default state. Otherwise the port's state now picks the reason:
// still open means the interface took nothing, closed means the link went away.
CommandLink::StopState SerialCU::StopVerdict(const FollowedStop &stop)
{
    if (stop.written)
        return {};
    return {StopState::Is::NotSent, IsOpened() ? StopFault::InterfaceTakesNothing : StopFault::LinkClosed};
}

void SerialCU::WaitAfterSendingByte() { pQueue->pauseAfterLast(pSettings.gComDelayTicksByte); }

// One tick of 1/60 second lasts 16.7 ms, so 17 is the smallest whole number of milliseconds that
// covers it.
void SerialCU::Wait16milliseconds() { WaitMilliseconds(17); }

void SerialCU::Wait150milliseconds() { platform::waitMilliseconds(150); }

// Unlogged skips the log line but keeps the pause, Bare keeps the log line but skips the pause,
// and any other pace has both. The pause must be queued after the frame, since it attaches to the
// item queued last. A refusal queues neither.
bool SerialCU::sendFrame(const QByteArray &frame, Pace pace)
{
    if (isRefusal(frame))
        return false;
    if (pace == Pace::Unlogged)
        WriteFastString(frame);
    else
        WriteFastStringCCSchnitte2(frame);
    if (pace != Pace::Bare)
        WaitAfterSendingCommand();
    return true;
}

namespace {
bool shortPauses(const LinkSettings &settings) { return settings.gDelayTicksCommand < 1; }
} // namespace

// With a command pause of one tick or more nothing is added, as sendFrame has already put that
// pause after every frame not sent as Bare.
void SerialCU::pauseInTurn()
{
    if (shortPauses(pSettings))
        Wait16milliseconds();
}

// Unlike pauseInTurn, this also queues the command pause when it is one tick or longer, so the
// steps are set apart under either setting.
void SerialCU::pauseBetweenHaltSteps()
{
    if (shortPauses(pSettings))
        Wait16milliseconds();
    else
        WaitAfterSendingCommand();
}

bool SerialCU::resumesAfterTurn(qint64 speed) const { return SendOldSpeedAfterTurn && speed >= 1; }

qint64 SerialCU::KeyboardCode(qint64 kindCode) const
{
    // These four codes have no command on this link and give -1. Every other code is returned
    // unchanged and not replaced by kCode, since it tells the accessory's protocol.
    switch (kindCode) {
    case 55: case 65: case 56: case 66: return -1;
    default: return kindCode;
    }
}

// --- the serial link's own config requests ---

namespace {
bool dccCv(qint64 cv) { return cv >= 1 && cv <= 1024; }
} // namespace

void SerialCU::CVRequestCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 count)
{
    if (!myCAN || !dccCv(cv) || uid < 0xC000)
        return;
    // A count of 1, 0 or less asks for the single CV. The builder may still answer with a refusal
    // frame, which sendFrame drops.
    sendFrame(count <= 1 ? myCAN->GetCVsingle(uid, cv) : myCAN->GetCVmultiple(uid, cv, count), Pace::Read);
}

void SerialCU::CVWriteCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 value, bool flag)
{
    // UIDs up to 255 address the programming track.
    const bool uidOk = (uid >= 0 && uid <= 255) || uid >= 0xC000;
    // UIDs from 256 to 0xBFFF fit neither range, so the request ends silently without a frame.
    if (myCAN && dccCv(cv) && uidOk)
        sendFrame(myCAN->SetCVsingle(uid, cv, value, flag), Pace::Read);
}

void SerialCU::CVRequestCCSchnitte2mfxLokSymbol(qint64 uid)
{
    if (myCAN && uid >= 0x4000)
        sendFrame(myCAN->GetCVmfxLokSymbolESU(uid), Pace::Read);
}

void SerialCU::CVRequestCCSchnitte2mfxFuncIcon(qint64 uid, qint64 function)
{
    // Function numbers run from 0 to 32 inclusive, 33 in all; anything outside sends nothing and
    // reports nothing.
    if (myCAN && uid >= 0x4000 && function >= 0 && function <= 32)
        sendFrame(myCAN->GetCVmfxFuncIcon(uid, function), Pace::Read);
}
