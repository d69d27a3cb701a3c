#include "app/AskedAbout.h"

#include "app/App.h"

AskedAbout::AskedAbout(QObject *window, std::function<QVariant()> shown)
    : pWindow(window), pAboutWindow(window != nullptr), pShown(std::move(shown))
{
    if (pShown)
        pShownThen = pShown();
}

bool AskedAbout::still() const
{
    if (App::get().gAppIsQuitting())
        return false;
    if (!pAboutWindow)
        return true;
    return pWindow && (!pShown || pShown() == pShownThen);
}
