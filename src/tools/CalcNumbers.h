#pragma once
#include <QString>

// Reading a number from the start of a text, as the small calculators do: leading blanks, an
// optional sign, then decimal digits (a fraction after "." is read and dropped, so the value is
// truncated toward zero) or hexadecimal digits after "&H". Anything after the number is ignored;
// a text that does not begin with a number reads as 0. Exponents are not read ("1e3" reads as 1).
namespace CalcNumbers {

struct LeadingInteger
{
    qint64 value = 0;          // the number truncated toward zero, held within the 64-bit range
    bool beyondRange = false;  // the magnitude was 2^63 or more; value is then the nearest bound
};

LeadingInteger ReadLeadingInteger(const QString &text);

// The value alone (a number beyond the range gives the nearest bound).
inline qint64 Val(const QString &text) { return ReadLeadingInteger(text).value; }

} // namespace CalcNumbers
