#pragma once
#include <QString>

// The DCC long-address calculator's arithmetic and texts: a long address of 1 to 16383 in CV 17
// (upper six bits, with bits 6 and 7 set) and CV 18 (lower eight bits), and back.
namespace CVlongCalc {

struct CVs
{
    bool inRange = false; // false: `message` replaces the address text, the CV fields stay
    QString message;      // "max: 16383" or "min: 1"
    qint64 cv17 = 0, cv18 = 0;
};
// The CVs of the address at the start of the text (fraction dropped).
CVs CVsFromAddress(const QString &addressText);

struct Address
{
    qint64 address = 0;
    qint64 cv17 = 0; // CV 17 as the field should show it: its low six bits with bits 6 and 7 set
};
// The address from the two CV texts: CV 17's low six bits x 256 + CV 18 as read (not limited).
Address AddressFromCVs(const QString &cv17Text, const QString &cv18Text);

struct Texts
{
    QString title, addressLabel, calculateCVs, calculateAddress, note;
    static Texts For(qint64 language);
};

} // namespace CVlongCalc
