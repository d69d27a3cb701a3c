#include "operation/LocoControl.h"
#include "operation/LocoRecord.h"

#include <algorithm>

namespace loco {

qint64 PercentToStep(qint64 percent)
{
    return std::clamp<qint64>(percent, 0, 100) * kMaxStep / 100;
}

qint64 StepToPercent(qint64 step)
{
    return std::clamp<qint64>(step, 0, kMaxStep) * 100 / kMaxStep;
}

qint64 SpeedEntryForPercent(qint64 percent, qint64 entries)
{
    if (entries < 1)
        return -1;
    percent = std::clamp<qint64>(percent, 0, 100);
    if (percent == 0)
        return 0;
    if (percent == 100)
        return entries - 1;
    return std::min(percent * entries / 100, entries - 1);
}

qint64 NearestEntryPercent(qint64 percent)
{
    constexpr qint64 step = 100 / (kSpeedEntries - 1);
    return (std::clamp<qint64>(percent, 0, 100) + step / 2) / step * step;
}

namespace {

QString hex(qint64 v) { return QString::number(v, 16).toUpper(); }

QString numberText(const char *label, qint64 v)
{
    const QString head = QLatin1String(label) + QStringLiteral(": ");
    if (v > 255)
        return head + QStringLiteral("0x") + hex(v);
    return head + QString::number(v) + QStringLiteral(" (0x") + hex(v) + QStringLiteral(")");
}

} // namespace

QString UidText(qint64 uid, const QString &protocol)
{
    qint64 offset = -1;
    if (protocol.startsWith(QLatin1String("DCC")))
        offset = 0xC000;
    else if (protocol.startsWith(QLatin1String("MFX")))
        offset = 0x4000;
    else if (protocol.startsWith(QLatin1String("MM")))
        offset = 0;
    else if (protocol.startsWith(QLatin1String("SX1")))
        offset = 2048;
    else if (protocol.startsWith(QLatin1String("SX2")))
        offset = 0x8000;
    QString suffix = QStringLiteral(" (") + protocol;
    if (offset >= 0)
        suffix += QStringLiteral(" ") + QString::number(uid - offset);
    return numberText("UID", uid) + suffix + QStringLiteral(")");
}

QString SidText(qint64 sid) { return numberText("SID", sid); }

FunctionIcon DecodeIconValue(qint64 value)
{
    FunctionIcon icon;
    icon.number = value % 128; // keeps the sign: negative values assign nothing
    icon.push = (value & 128) == 128;
    return icon;
}

QString FunctionHelpTag(qint64 function, qint64 iconNumber, qint64 route)
{
    QString tag = QStringLiteral("F") + QString::number(function) + QStringLiteral(" = ")
                  + QString::number(iconNumber);
    if (route >= 1)
        tag += QStringLiteral(" / Memory-Route ") + QString::number(route);
    return tag;
}

QString NotSentText(qint64 language)
{
    if (language == 2)
        return QStringLiteral("Nicht gesendet: keine Verbindung zur Zentrale, oder die Zentrale kennt diesen Befehl nicht.");
    return QStringLiteral("Not sent: no connection to the central, or the central does not take this command.");
}

QString NoMoreWindowsText(qint64 language, qint64 max)
{
    if (language == 2)
        return QStringLiteral("Es sind schon %1 Lokfenster offen; bitte erst eines schliessen.").arg(max);
    return QStringLiteral("%1 loco windows are open already; please close one first.").arg(max);
}

QString Fuel::Unit(qint64 slot) { return slot == 0 ? QStringLiteral("l") : QStringLiteral("kg"); }

bool Fuel::SetActual(qint64 slot, qint64 level)
{
    if (!ValidSlot(slot))
        return false;
    if (level >= 0)
        pFuelActual[slot] = level;
    return true;
}

bool Fuel::SetCapacityByte(qint64 slot, qint64 value, qint64 byteIndex)
{
    if (!ValidSlot(slot))
        return false;
    if (value >= 0) {
        const qint64 old = std::max<qint64>(pFuelCapacity[slot], 0);
        if (byteIndex % 2 != 0)
            pFuelCapacity[slot] = value * 256 + (old & 0xFF);
        else
            pFuelCapacity[slot] = value + (old & 0xFF00);
    }
    return true;
}

QString Fuel::ActualText(qint64 slot) const
{
    if (!ValidSlot(slot))
        return {};
    return QString::number(pFuelActual[slot] * 100 / 255) + QStringLiteral("%");
}

QString Fuel::CapacityText(qint64 slot) const
{
    if (!ValidSlot(slot) || pFuelCapacity[slot] < 1)
        return {};
    const QString unit = Unit(slot);
    const qint64 amount = pFuelActual[slot] * pFuelCapacity[slot] / 255;
    return QString::number(amount) + QStringLiteral(" ") + unit + QStringLiteral(" / ")
           + QString::number(pFuelCapacity[slot]) + QStringLiteral(" ") + unit;
}

} // namespace loco

qint64 LocoControlRecord::Number(const QString &cell)
{
    const QString text = cell.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == u'-' || text.at(end) == u'+'))
        ++end;
    const qsizetype digits = end;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    if (end == digits)
        return 0;
    bool ok = false;
    const qint64 value = text.left(end).toLongLong(&ok);
    return ok ? value : 0;
}
