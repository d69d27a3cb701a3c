/*
 * Picks the decimal separator from the language code at each call.
 */
#include "app/App.h"

QString AppTexts::LanguageDecimalSeparator() const
{
    const qint64 code = App::get().gLanguage;
    // 0, 10, 11, 16, 19 to 23 and negative codes get the point.
    const bool comma = (code >= 1 && code <= 9) || (code >= 12 && code <= 15) || code == 17
                       || code == 18 || code > 23;
    return comma ? QStringLiteral(",") : QStringLiteral(".");
}
