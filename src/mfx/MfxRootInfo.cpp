#include "mfx/MfxRootInfo.h"

#include "app/AppListUtils.h"

#include <QStringList>

#include <cmath>

namespace mfxroot {

namespace {

qint64 bigEndian(const QList<qint64> &bytes, int from, int count)
{
    qint64 v = 0;
    for (int k = from; k < from + count && k < bytes.size(); ++k)
        v = v * 256 + (bytes.at(k) & 0xFF);
    return v;
}

bool all255(const QList<qint64> &bytes, int from, int count)
{
    for (int k = from; k < from + count; ++k)
        if (k >= bytes.size() || bytes.at(k) != 255)
            return false;
    return true;
}

QString dotted(const QList<qint64> &bytes, int from, int count)
{
    QStringList parts;
    for (int k = from; k < from + count && k < bytes.size(); ++k)
        parts << QString::number(bytes.at(k));
    return parts.join(u'.');
}

// "b1.b2." and the code number: ESU writes it as one 16-bit number, others as two bytes.
QString codeText(const QList<qint64> &b, bool esu)
{
    return QString::number(b.value(0)) + u'.' + QString::number(b.value(1)) + u'.' +
           (esu ? QString::number(b.value(2) * 256 + b.value(3))
                : QString::number(b.value(2)) + u'.' + QString::number(b.value(3)));
}

} // namespace

const VersionInfo &Info(VersionElement element)
{
    static const VersionInfo infos[VersionElementCount] = {
        {pRootProduktCV, 8, 0},  {pRootProductionCV, 8, 2}, {pRootBootcodeCV, 8, 3}, {pRootApplcodeCV, 8, 4},
        {pRootProtocolCV, 5, 6}, {pRootGroupCV, 4, 7},      {pRootAuthCV, 8, 8},     {pRootGPProductCV, 12, 5},
    };
    return infos[element < 0 || element >= VersionElementCount ? 0 : element];
}

VersionElement NextAfter(VersionElement element, bool authFound)
{
    switch (element) {
    case Product: return Production;
    case Production: return Bootcode;
    case Bootcode: return Applicationcode;
    case Applicationcode: return Protocol;
    case Protocol: return Group;
    case Group: return authFound ? Auth : Hardcode;
    case Auth: return Hardcode;
    default: return VersionElementCount;
    }
}

VersionTexts Assemble(VersionElement element, const QList<qint64> &b, bool esu)
{
    VersionTexts t;
    switch (element) {
    case Product:
        t.manufacturer = b.value(3);
        t.setValue = true;
        t.value = QStringLiteral("manID = ") + QString::number(b.value(3));
        if (!all255(b, 4, 4)) {
            t.setProduct = true;
            t.product = QStringLiteral("proID = ") +
                        (esu ? dotted(b, 4, 4) : QString::number(bigEndian(b, 4, 4)));
        }
        break;
    case Production:
        t.setDate = true;
        t.date = DateText(b.mid(0, 4), esu);
        if (!all255(b, 4, 4)) {
            t.setValue = true;
            t.value = QStringLiteral("pInfo = ");
            for (int k = 4; k < 8; ++k)
                t.value += QString::number(b.value(k), 16).toUpper();
        }
        break;
    case Bootcode:
    case Applicationcode:
        t.setValue = true;
        t.value = (element == Bootcode ? QStringLiteral("bCode = ") : QStringLiteral("aCode = ")) + codeText(b, esu);
        if (!all255(b, 4, 4)) {
            t.setDate = true;
            t.date = DateText(b.mid(4, 4), esu);
        }
        break;
    case Protocol:
        t.setValue = true;
        t.value = dotted(b, 0, 2);
        break;
    case Group:
        t.setValue = true;
        t.value = dotted(b, 0, 4);
        break;
    case Auth:
        t.setValue = true;
        t.value = dotted(b, 0, 8);
        break;
    case Hardcode: {
        t.setValue = true;
        t.value = dotted(b, 0, 8);
        t.setDate = true;
        t.date = dotted(b, 8, 4);
        const qint64 v = bigEndian(b, 8, 4);
        if (v != 0 && v != 0xFFFFFFFFLL)
            t.date += QStringLiteral(" = ") + QString::number(v);
        break;
    }
    default:
        break;
    }
    return t;
}

QString DateText(const QList<qint64> &fourBytes, bool esu)
{
    if (all255(fourBytes, 0, 4))
        return {};
    const qint64 v = bigEndian(fourBytes, 0, 4);
    if (esu || v > 40000000)
        return SecondsSince2000ToDate(double(v));
    const QString s = QString::number(v);
    return s.left(4) + u'.' + s.mid(4, 2) + u'.' + s.mid(6, 2);
}

QString SecondsSince2000ToDate(double seconds)
{
    constexpr qint64 kDay = 86400;
    // Whole seconds: a fraction of a second never reaches the next day.
    qint64 s = qint64(std::floor(std::max(0.0, seconds)));
    qint64 year = 2000;
    while (true) {
        const qint64 length = (AppListUtils::gmIsLeapYear(year) ? 366 : 365) * kDay;
        if (s < length)
            break;
        s -= length;
        ++year;
    }
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 1;
    while (month < 12) {
        const qint64 length = (month == 2 && AppListUtils::gmIsLeapYear(year) ? 29 : days[month - 1]) * kDay;
        if (s < length)
            break;
        s -= length;
        ++month;
    }
    const qint64 day = s / kDay + 1;
    return QString::number(year) + u'.' + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + u'.' +
           QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
}

QString TextOfBytes(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

} // namespace mfxroot
