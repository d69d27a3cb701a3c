/*
 * Converts between hexadecimal and decimal text by handing the parsing to App and CalcNumbers, and
 * supplies the two button captions by language number.
 */
#include "tools/Hexer.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "tools/CalcNumbers.h"

using namespace Qt::StringLiterals;

namespace Hexer {

QString DecimalFromHex(const QString &hexText) { return QString::number(App::HexToInt(hexText)); }

QString HexFromDecimal(const QString &decimalText)
{
    return u"0x"_s + App::HexFormat(CalcNumbers::Val(decimalText), 1);
}

Texts Texts::For(qint64 language)
{
    // For languages that put the verb first; the verb brings its own blank, so "Berechne " gives
    // "Berechne Dec" and "Berechne Hex".
    const auto both = [](const QString &calc) { return Texts{calc + u"Dec"_s, calc + u"Hex"_s}; };
    switch (language) {
    case 1: return both(u"Calculer "_s);
    case 2: return both(u"Berechne "_s);
    case 3: return both(u"Calcolare "_s);
    case 4: return {u"Dec berekenen"_s, u"Hex berekenen"_s};
    case 5: return both(u"Ber"_s + Sonderzeichen::ckae + u"kna "_s);
    case 6: return both(u"Calcular "_s);
    case 7: return both(u"Kalkulere "_s);
    case 8: return both(u"Calcular "_s);
    case 9: return both(u"Beregn "_s);
    case 11: return {u"Dec を計算しなさい"_s, u"Hex を計算しなさい"_s};
    // Numbers without a case, 10 among them, get English.
    default: return both(u"Calculate "_s);
    }
}

} // namespace Hexer
