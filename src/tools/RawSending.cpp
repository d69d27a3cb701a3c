/*
 * Turns typed text into the bytes of outgoing messages and waits for the frame that answers one.
 * PrepareMessages cuts the field into lines, reads each as hex or UTF-8, adds the suffix, fits it
 * to a CAN frame where needed, and gives up the whole batch at the first line it refuses.
 * WholeFieldAsOneMessage is the lenient path, dropping stray characters in hex mode. ReplyWatch
 * objects share one pointer and one hook in App, so arming one ends the wait of another.
 */
#include "tools/RawSending.h"

#include "app/App.h"
#include "platform/Ticks.h"
#include "tools/DirectSendingTexts.h"

#include <QTimer>

namespace rawsending {

QStringList SplitLines(const QString &field)
{
    QStringList lines;
    for (QString line : field.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

bool isSeparator(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

} // namespace

// The separators are copied along with the digits because the later pairing needs to see where a
// group ends: "0x1F 2" is handed on as "1F 2". On an error the bytes stay empty.
TypedLine ReadHexLine(const QString &line)
{
    TypedLine result;
    // Checked here; the pairing of the digits is the connection front's reader's.
    QString digits;
    digits.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (isHexDigit(c) || isSeparator(c)) {
            // "0x" before a group is a prefix, not the digit 0.
            const bool groupStart = i == 0 || isSeparator(line.at(i - 1));
            if (groupStart && c == QLatin1Char('0') && i + 1 < line.size()
                && (line.at(i + 1) == QLatin1Char('x') || line.at(i + 1) == QLatin1Char('X'))) {
                ++i;
                continue;
            }
            digits.append(c);
            continue;
        }
        result.error = QStringLiteral("\"%1\" (%2)").arg(c).arg(i + 1);
        return result;
    }
    result.bytes = App::HexToString(digits);
    return result;
}

// The order is fixed: the check byte comes last because it covers the CR and LF as well.
QByteArray AppendSuffix(QByteArray bytes, bool cr, bool lf, bool checkByte)
{
    if (cr)
        bytes.append('\r');
    if (lf)
        bytes.append('\n');
    if (checkByte)
        bytes = App::ExtendStringByLocoNetChecksum(bytes);
    return bytes;
}

bool ActiveLinkCarriesCANFrames()
{
    const App &app = App::get();
    if (!app.gUseEthernet)
        return app.gDevice == 9;
    if (app.gEthernetProtocol == 0)
        return true;
    return app.gEthernetProtocol == 1 && (app.gDevice == 13 || app.gDevice == 14);
}

QByteArray FitToCANFrame(QByteArray bytes)
{
    bytes.resize(13, '\0');
    return bytes;
}

QByteArray WholeFieldAsOneMessage(const QString &field, bool hex, bool cr, bool lf, bool checkByte,
                                  qint64 deviceType)
{
    if (!hex)
        return AppendSuffix(field.toUtf8(), cr, lf, checkByte);
    QString joined;
    // A group's length is taken before stray characters are dropped, so they count towards it.
    // "123 4" becomes 0123 and 04, giving the bytes 01 23 04.
    for (const QString &group : field.split(QLatin1Char(' '))) {
        if (group.size() % 2 == 1)
            joined += QLatin1Char('0');
        joined += group;
    }
    QByteArray digits;
    for (const QChar c : joined) {
        const char16_t u = c.toUpper().unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F'))
            digits.append(char(u));
    }
    if (deviceType == kDeviceCANFrames) {
        digits = digits.leftJustified(26, '0', true);
    }
    // QByteArray::fromHex pairs digits from the end, so an odd count would shift every pair; the
    // unpaired last digit is cut first.
    digits.truncate(digits.size() - digits.size() % 2);
    return AppendSuffix(QByteArray::fromHex(digits), cr, lf, checkByte);
}

Prepared PrepareMessages(const QString &field, bool hex, bool cr, bool lf, bool checkByte,
                         bool canFrames)
{
    Prepared prepared;
    const QStringList lines = SplitLines(field);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray bytes;
        if (hex) {
            const TypedLine line = ReadHexLine(lines.at(i));
            if (!line.error.isEmpty()) {
                prepared.messages.clear();
                prepared.note = DirectSendingTexts::InvalidCharacter(i + 1, line.error);
                return prepared;
            }
            bytes = line.bytes;
        } else {
            bytes = lines.at(i).toUtf8();
        }
        // Tested before the suffix is added, otherwise a blank line would go out as a lone CR, LF
        // or check byte.
        if (bytes.isEmpty())
            continue; // a line of blanks holds nothing to send
        // The suffix goes on before the fit, so it counts among the 13 bytes: 11 typed bytes with
        // CR and LF fill a frame exactly.
        QByteArray message = AppendSuffix(bytes, cr, lf, checkByte);
        if (canFrames) {
            message = FitToCANFrame(message);
            // The links never put the refusal frame on the wire.
            if (message == QByteArray(13, '\0')) {
                prepared.messages.clear();
                prepared.note = DirectSendingTexts::EmptyFrame();
                return prepared;
            }
        }
        prepared.messages.append(message);
    }
    if (prepared.messages.isEmpty())
        prepared.note = DirectSendingTexts::NothingToSend();
    return prepared;
}

namespace {
// The watch the links' frames go to now; at most one waits at a time.
ReplyWatch *gArmed = nullptr;

void releaseHook()
{
    if (!gArmed)
        App::get().takeRawReply = nullptr;
}
} // namespace

ReplyWatch::ReplyWatch(QObject *parent) : QObject(parent), pTimer(new QTimer(this))
{
    pTimer->setSingleShot(true);
    connect(pTimer, &QTimer::timeout, this, [this] {
        if (!pWaiting)
            return;
        // Disarmed before the signal, so a slot may arm the watch again without that new wait
        // being undone.
        Disarm();
        emit timedOut();
    });
}

ReplyWatch::~ReplyWatch() { Disarm(); }

void ReplyWatch::Arm(const QByteArray &sent, bool canFrames)
{
    if (gArmed && gArmed != this)
        gArmed->Disarm();
    // A CAN command (response bit clear) is answered by the same command with the bit set.
    pCommand = canFrames && sent.size() >= 2 && !(quint8(sent.at(1)) & 1) ? quint8(sent.at(1)) >> 1
                                                                           : -1;
    pWaiting = true;
    gArmed = this;
    App::get().takeRawReply = [](const QByteArray &frame, const QString &view) {
        if (gArmed)
            gArmed->Offer(frame, view);
    };
    pTimer->start(platform::ticksToTimerMs(kTimeoutTicks));
}

void ReplyWatch::Disarm()
{
    pWaiting = false;
    pTimer->stop();
    if (gArmed == this) {
        // Cleared first, because releaseHook does nothing while a watch is set. A watch that is no
        // longer the armed one leaves the hook to its successor.
        gArmed = nullptr;
        releaseHook();
    }
}

// The lowest bit of the second byte is the response bit and the seven above it are compared as the
// command: after sending 0x16 the command is 0x0B, so a frame with 0x17 there matches and an
// echoed 0x16 does not.
bool ReplyWatch::Answers(const QByteArray &frame) const
{
    if (pCommand < 0)
        return !frame.isEmpty();
    return frame.size() >= 2 && (quint8(frame.at(1)) & 1) && (quint8(frame.at(1)) >> 1) == pCommand;
}

void ReplyWatch::Offer(const QByteArray &frame, const QString &view)
{
    if (!pWaiting || !Answers(frame))
        return;
    // Stop waiting before the answer is shown: one answer per send. The hook is running now, so
    // it is released once the link's call has returned.
    pWaiting = false;
    pTimer->stop();
    if (gArmed == this)
        gArmed = nullptr;
    // If a slot of replied arms a watch at once, gArmed is set again by the time this runs and the
    // hook stays.
    QTimer::singleShot(0, this, [] { releaseHook(); });
    emit replied(view);
}

} // namespace rawsending
