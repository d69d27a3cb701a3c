#include "tools/CalcNumbers.h"

#include <limits>

namespace CalcNumbers {

namespace {

int digitValue(QChar c, int base)
{
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        d = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        d = c.unicode() - u'A' + 10;
    return d < base ? d : -1;
}

} // namespace

LeadingInteger ReadLeadingInteger(const QString &text)
{
    LeadingInteger result;
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i + 1 < text.size() && text.at(i) == u'&' && (text.at(i + 1) == u'h' || text.at(i + 1) == u'H')) {
        base = 16;
        i += 2;
    }
    // The magnitude is gathered unsigned, so 2^63 itself is told apart from larger values.
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max()) + 1; // 2^63
    quint64 magnitude = 0;
    bool over = false;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text.at(i), base);
        if (d < 0)
            break;
        if (!over) {
            if (magnitude > (limit - quint64(d)) / quint64(base))
                over = true;
            else
                magnitude = magnitude * quint64(base) + quint64(d);
        }
    }
    if (over || magnitude >= limit) {
        result.beyondRange = true;
        result.value = negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        return result;
    }
    result.value = negative ? -qint64(magnitude) : qint64(magnitude);
    return result;
}

} // namespace CalcNumbers
