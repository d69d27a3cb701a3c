/*
 * Splits a DCC long address into the values of CV 17 and CV 18, joins two such values back into an
 * address, and supplies the calculator's captions. Both directions take the raw field text and
 * read it with CalcNumbers::Val. They share the fixed top bits of CV 17 (192): one sets them, the
 * other masks them off before calculating.
 */
#include "tools/CVlongCalc.h"

#include "platform/Sonderzeichen.h"
#include "tools/CalcNumbers.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace CVlongCalc {

// For 1000, CV 17 is 1000 / 256 = 3, with 192 added 195, and CV 18 is 1000 & 255 = 232. The upper
// limit keeps the quotient within six bits: 16384 would give 64, which vanishes in the 192 and
// would read back as 0.
CVs CVsFromAddress(const QString &addressText)
{
    const qint64 a = CalcNumbers::Val(addressText);
    CVs r;
    if (a >= 16384) {
        r.message = u"max: 16383"_s;
    } else if (a >= 1) {
        r.inRange = true;
        r.cv17 = (a / 256) | 192;
        r.cv18 = a & 255;
    } else {
        // Zero and negative numbers end here. Both messages are the same in every language.
        r.message = u"min: 1"_s;
    }
    return r;
}

// Reverses the split: 195 and 232 give 3 * 256 + 232 = 1000. An oversized CV 18 carries over, so
// 195 and 300 give 1068.
Address AddressFromCVs(const QString &cv17Text, const QString &cv18Text)
{
    // CV 17 counts by its low six bits; a negative number by those of its two's complement.
    const qint64 high = qint64(quint64(CalcNumbers::Val(cv17Text)) & 63);
    const qint64 cv18 = CalcNumbers::Val(cv18Text);
    Address r;
    // CV 18 is used as read; the sum is kept within the 64-bit range for absurd entries.
    const qint64 base = high * 256;
    // Subtracting base, at most 16128, keeps the test itself from overflowing.
    if (cv18 > 0 && cv18 > std::numeric_limits<qint64>::max() - base)
        r.address = std::numeric_limits<qint64>::max();
    else
        r.address = base + cv18;
    // A typed 3 comes back as 195, while 195 stays as it is.
    r.cv17 = high | 192;
    return r;
}

// The braces fill the struct by position, so the five strings must keep the order of its
// declaration. The language numbers match those of CV29.
Texts Texts::For(qint64 language)
{
    using namespace Sonderzeichen;
    switch (language) {
    case 1:
        return {u"Adresse-DCC longue translater en CVs"_s, u"Adresse longue:"_s, u"Calculer CVs"_s,
                u"Calculer adr."_s, u"(CV17 bits 6 + 7 doit "_s + ckec + u"tre 1)"_s};
    case 2:
        return {u"DCC lange Adresse in CVs umrechnen"_s, u"lange Adresse:"_s, u"Berechne CVs"_s,
                u"Berechne Adr."_s, u"(CV17 Bits 6 + 7 m"_s + ckue + u"ssen auf 1 gesetzt sein)"_s};
    case 3:
        return {u"Adresse-DCC lunga riassegnare in CVs"_s, u"Adresse lunga:"_s, u"Calcolare CVs"_s,
                u"Calcolare adr."_s, u"(CV17' bits di 6 + 7 devono essere regolate a 1)"_s};
    case 4:
        return {u"DCC lange adres omzetten in CVs"_s, u"Lang adres:"_s, u"CVs berekenen"_s,
                u"Adr. berekenen"_s, u"(CV17's beetjes 6 + 7 moeten zijn plaatsen aan 1)"_s};
    case 5:
        return {u"DCC l"_s + ckao + u"ng adress till CV ber"_s + ckae + u"kningen"_s,
                u"L"_s + ckao + u"ng adress:"_s, u"Ber"_s + ckae + u"kna CVs"_s, u"Ber"_s + ckae + u"kna adr."_s,
                u"(CV17's bits 6 + 7 m"_s + ckao + u" vara bort s"_s + ckae + u"tta till 1)"_s};
    case 6:
        return {u"Adresse-DCC larga vuelv a poner en CVs"_s, u"Adresse larga:"_s, u"Calcular CVs"_s,
                u"Calcular adr."_s, u"(CV17' los pedacitos de s 6 + 7 se deben fijar a 1)"_s};
    case 7:
        return {u"DCC lang adresse til CV beregning"_s, u"Lang adresse:"_s, u"Kalkulere CVs"_s,
                u"Kalkulere adr."_s, u"(CV17's bits 6 + 7 m"_s + ckao + u" af sted holde fast ved 1)"_s};
    case 8:
        return {u"DCC-endere"_s + ckccedille + u"o longo translater em CVs"_s,
                u"Endere"_s + ckccedille + u"o longo:"_s, u"Calcular CVs"_s, u"Calcular end."_s,
                u"(CV17 bits 6 + 7 deve ser 1)"_s};
    case 9:
        return {u"DCC lang adresse til CV beregning"_s, u"Lang adresse:"_s, u"Beregn CVs"_s, u"Beregn adr."_s,
                u"(CV17's bits 6 + 7 m"_s + ckao + u" av sted holde seg til 1)"_s};
    case 11:
        return {u"CV の計算への DCC の長い住所"_s, u"長い住所:"_s, u"CV を計算しなさい"_s, u"住所を計算しなさい"_s,
                u"(CV17 ビットは 1 に 6 + 7 常に置かれなければならない)"_s};
    // English, for any number without a case.
    default:
        return {u"DCC long address to CV calculation"_s, u"long address:"_s, u"Calculate CVs"_s,
                u"Calculate addr."_s, u"(CV17's bits 6 + 7 must be always set to 1)"_s};
    }
}

} // namespace CVlongCalc
