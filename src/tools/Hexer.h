#pragma once
#include <QString>

// The hex/decimal converter's arithmetic and texts. Neither direction refuses a text: one that
// holds no number converts as 0.
namespace Hexer {

// Hexadecimal text (with or without a marker such as "0x", "&H", "h" or "hex") to its decimal
// value; a value beyond the 64-bit range gives the largest 64-bit value.
QString DecimalFromHex(const QString &hexText);
// The number at the start of a decimal text (fraction dropped) as "0x" and upper-case hex digits,
// without leading zeros; a negative number as its 64-bit pattern; one beyond the 64-bit range as
// the nearest 64-bit value.
QString HexFromDecimal(const QString &decimalText);

struct Texts
{
    QString calculateDec, calculateHex; // the captions of the two buttons
    static Texts For(qint64 language);
};

} // namespace Hexer
