// Provisional texts of the icon pop-ups until the shared text catalogue provides them: English,
// and German; every other language shows the English text.
#include "app/App.h"

QString AppTexts::LanguageStringEditingAsMenuitem() const
{
    switch (static_cast<const App &>(*this).gLanguage) {
    case 2:
        return QStringLiteral("editieren");
    default:
        return QStringLiteral("editing");
    }
}

QString AppTexts::LanguageStringDesaktivate() const
{
    switch (static_cast<const App &>(*this).gLanguage) {
    case 2:
        return QStringLiteral("deaktivieren");
    default:
        return QStringLiteral("clear && disable");
    }
}
