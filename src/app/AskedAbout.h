#pragma once
#include <QPointer>
#include <QVariant>

#include <functional>

// What a question is about, taken as it opens and looked at again when its answer comes: while it
// waits every other window is live, so the user may have closed the window meanwhile, the window
// may show another document or file, and the program may have begun to end. A window says in one
// function of its own what its questions are about (`shown`, read when the question opens and
// again at the answer); `still()` holds only when the window is there, shows the same, and the
// program is not ending.
class AskedAbout
{
public:
    // About no window: only the end of the program counts.
    AskedAbout() = default;
    AskedAbout(QObject *window, std::function<QVariant()> shown);

    bool still() const;

private:
    QPointer<QObject> pWindow;
    bool pAboutWindow = false;
    std::function<QVariant()> pShown;
    QVariant pShownThen;
};
