/*
 * Records the quit state and what a window shows when a question opens, and compares them with the
 * present when the answer comes.
 */
#include "app/AskedAbout.h"

#include "app/App.h"

AskedAbout::AskedAbout()
    : pQuitsAskedThen(App::get().gQuitsAsked), pQuitAskingThen(App::get().gQuitStage != QuitStage::Running)
{
}

AskedAbout::AskedAbout(QObject *window, std::function<QVariant()> shown)
    : AskedAbout()
{
    pWindow = window;
    // Kept apart because pWindow also turns null when a given window is destroyed.
    pAboutWindow = window != nullptr;
    pShown = std::move(shown);
    if (pShown)
        pShownThen = pShown();
}

bool AskedAbout::still() const
{
    if (App::get().gAppIsQuitting())
        return false;
    if (!pAboutWindow)
        return true;
    // The window is tested first, so pShown is not called once it is gone.
    return pWindow && (!pShown || pShown() == pShownThen);
}

bool AskedAbout::endedByQuit() const
{
    const App &app = App::get();
    return pQuitAskingThen || app.gQuitStage != QuitStage::Running || app.gQuitsAsked != pQuitsAskedThen;
}
