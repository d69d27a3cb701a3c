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
    AskedAbout();
    AskedAbout(QObject *window, std::function<QVariant()> shown);

    bool still() const;
    // Whether a quit ends the work this question or warning holds, work that sends to the
    // central when it goes on (an upload, a read, a reset): the user asked to quit while it was
    // held, or a quit was asking when it was taken or asks now. Such work never goes on by
    // itself, also when the quit is cancelled: its window says it ended, and the user starts it
    // again. Saving is no such work: a Save answered while the quit asks still saves.
    bool endedByQuit() const;

private:
    QPointer<QObject> pWindow;
    bool pAboutWindow = false;
    std::function<QVariant()> pShown;
    QVariant pShownThen;
    quint64 pQuitsAskedThen = 0;
    bool pQuitAskingThen = false;
};
