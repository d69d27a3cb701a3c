#pragma once
#include <QByteArray>
#include <QList>
#include <QSerialPortInfo>
#include <QString>

#include <exception>

class QColor;

// What a link tells the program and asks of it: how connecting went, the interface setup
// window's status line, errors, the answer a raw-sending window waits for, the serial ports the
// user chooses from, and the texts a link shows (in the user's language). The application
// implements it (App::linkFront()); a link is handed one when it is made, and the front must
// outlive the link.
class LinkFront
{
public:
    // The texts a link shows; every one is the program's own text in the user's language.
    enum class Text {
        NoValidPort,           // a UDP port outside 1..65535
        PortInUse,             // a UDP port another program holds
        PortAccessDenied,      // a UDP port the system refuses
        UdpPortNotBound,       // the status line of a UDP port not bound (port, reason)
        CentralStoppedReading, // a TCP connection given up because the central stopped reading
        // A Stop that did not go out, and why.
        StopCentralNotReading,     // the TCP central takes no data
        StopInterfaceTakesNothing, // the serial interface keeps clear-to-send off
        StopPortUnreachable,       // nothing receives at the UDP central's port (port)
        StopHostUnreachable,       // the UDP central's host or network cannot be reached
        StopSendFault,             // the system reports another fault with the UDP datagram
        StopNotWritten,            // the system took no UDP datagram of the Stop
        StopCentralNotFound,       // the UDP central's name leads to no address
        StopLinkClosed,            // no connection to the central (any more) when the Stop was due
        StopConnectionEnded,       // the TCP connection, ended, had to close without it (its bound passed)
        // A Stop the TCP central takes no data for yet: it waits in the connection.
        StopWaitingForCentral,
        // A Stop that waits for the UDP central's name to be looked up.
        StopWaitingForAddress,
        // A TCP connection attempt to `reason` (the address) at `port`: under way, and ended
        // without an answer within EthernetCU's time limit.
        Connecting,
        NoAnswerToConnect,
    };

    virtual ~LinkFront() = default;

    // A network link connected (or failed to), or lost its connection: `regular` when the user
    // ended it. The front shows it in the setup window and logs it.
    virtual void ShowConnectionResult(bool connected, qint64 port) = 0;
    virtual void ShowDisconnectionResult(bool regular, qint64 port) = 0;
    virtual void ShowEthernetStatusInSetupWindow(bool connected) = 0;
    // The setup window's status line: how the link's connection stands; nothing when no window
    // shows it.
    virtual void ShowStatusLine(const QString &text, const QColor &colour) = 0;
    // The setup window's Stop line, beside its status line: the news of the followed Stops, shown
    // for as long as it is true, whatever the status line says meanwhile.
    virtual void ShowStopLine(const QString &text, const QColor &colour) = 0;
    // Empties the Stop line if it still says `text` (nothing else was written there since).
    virtual void EndStopLine(const QString &text) = 0;
    // The Stop line says `text` in place of `was` (the same news, in another language), if it still
    // says `was`; its colour stays.
    virtual void ReplaceStopLine(const QString &was, const QString &text) = 0;

    // A caught error, reported in the user's language and naming the method `where`.
    virtual void HandleException(std::exception_ptr error, const QString &where) = 0;
    // Beeps and shows the text in a message box.
    virtual void ErrorMsgBox(const QString &text) = 0;

    // Whether a raw-sending window waits for an answer; while one does, the links offer it each
    // received frame, before it is parsed, with the view the log shows of it.
    virtual bool WaitsForRawReply() const = 0;
    virtual void TakeRawReply(const QByteArray &frame, const QString &view) = 0;

    // The computer's serial ports, in the order the setup window lists them.
    virtual const QList<QSerialPortInfo> &SerialPorts() = 0;

    // The text `which` in the user's language; UdpPortNotBound names `port` and `reason`,
    // StopPortUnreachable `port`, Connecting and NoAnswerToConnect `reason` and `port`. With `go`,
    // the Stop texts are said of a Go.
    virtual QString TextOf(Text which, qint64 port = 0, const QString &reason = {}, bool go = false) const = 0;
    // A Stop (a Go when `go`) said to wait has gone out `lateMs` after it was given, in the user's
    // language.
    virtual QString StopOutLateText(qint64 lateMs, bool go = false) const = 0;
    // What follows the news of a Stop (a Go when `go`) given before the last Stop or Go: which one
    // it is about, and, when `laterSent`, that a later Stop (a Go when `laterGo`) was sent.
    virtual QString AboutAnEarlierText(bool go, bool laterSent, bool laterGo) const = 0;
};
