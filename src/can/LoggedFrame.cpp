#include "can/LoggedFrame.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// A frame row shows at most what one Ethernet frame carries (1472 bytes of UDP payload), then
// "..." (and, received, its length): a host sending the largest datagrams would otherwise make
// every row of the log 130 000 characters long, kept and laid out for every row.
constexpr qsizetype kMaxShownBytes = 1472;

// Two upper-case hex digits; "--" for a position past the end of the input.
void appendPadded(QString &out, const QByteArray &bytes, qsizetype at)
{
    if (at >= bytes.size()) {
        out += QLatin1String("--");
        return;
    }
    const quint8 b = quint8(bytes.at(at));
    out += QLatin1Char(kHexDigits[b >> 4]);
    out += QLatin1Char(kHexDigits[b & 0x0F]);
}

// Hex without a leading zero (one digit below 16); "-" past the end.
void appendBare(QString &out, const QByteArray &bytes, qsizetype at)
{
    if (at >= bytes.size()) {
        out += QLatin1Char('-');
        return;
    }
    const quint8 b = quint8(bytes.at(at));
    if (b >= 16)
        out += QLatin1Char(kHexDigits[b >> 4]);
    out += QLatin1Char(kHexDigits[b & 0x0F]);
}

} // namespace

QString CanFrameView(const QByteArray &frame)
{
    QString out;
    out.reserve(32 + 2 * qMax<qsizetype>(0, frame.size() - 13));
    for (qsizetype i = 0; i < 4; ++i)
        appendPadded(out, frame, i);
    out += QLatin1Char(' ');
    appendBare(out, frame, 4);
    out += QLatin1Char(' ');
    for (qsizetype i = 5; i < 9; ++i)
        appendPadded(out, frame, i);
    for (qsizetype i = 9; i < 13; ++i) {
        out += QLatin1Char(' ');
        appendPadded(out, frame, i);
    }
    for (qsizetype i = 13; i < frame.size(); ++i)
        appendPadded(out, frame, i);
    return out;
}

QString Z21DatagramView(const QByteArray &datagram)
{
    QString out;
    out.reserve(11 + 2 * datagram.size());
    appendPadded(out, datagram, 0);
    appendPadded(out, datagram, 1);
    out += QLatin1Char(' ');
    appendPadded(out, datagram, 2);
    appendPadded(out, datagram, 3);
    out += QLatin1String("  ");
    for (qsizetype i = 4; i < datagram.size(); ++i)
        appendPadded(out, datagram, i);
    return out;
}

QString LoggedFrameText(LoggedFrame kind, const char *bytes, qsizetype size)
{
    const QByteArray frame = QByteArray::fromRawData(bytes, std::min(size, kMaxShownBytes));
    const QString cut = size > kMaxShownBytes ? QStringLiteral("...") : QString();
    switch (kind) {
    case LoggedFrame::In: {
        QString line = QStringLiteral("in: ") + CanFrameView(frame) + cut;
        if (size <= 4)
            line += QStringLiteral("     (too short: ") + QString::number(size) + QLatin1Char(')');
        else if (size < 13)
            line += QStringLiteral("     (short: ") + QString::number(size) + QLatin1Char(')');
        else if (size > 13)
            line += QStringLiteral("     (too long: ") + QString::number(size) + QLatin1Char(')');
        return line;
    }
    case LoggedFrame::InCdb:
        return QStringLiteral("in: ") + CanFrameView(frame) + cut + QStringLiteral(" cdb");
    case LoggedFrame::Out:
        return QStringLiteral("out: ") + CanFrameView(frame) + cut;
    case LoggedFrame::OutZ21:
        return QStringLiteral("out: ") + Z21DatagramView(frame) + cut;
    }
    return {};
}
