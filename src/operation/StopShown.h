#pragma once
#include "links/CommandLink.h"

#include <QtGlobal>

#include <functional>
#include <memory>

namespace platform {
class ReportNote;
}

// What a window with Stop and Go buttons shows of a Stop or a Go clicked in it, as the link tells
// where it is: the red Stop or Go lit once it went out; what the window showed before the click
// while nothing is known of it yet, while it waits in the link and once it was not sent. The
// buttons change only while the window has shown nothing else since (a later click, an overload
// or a report from the bus stays). A click made while the window still showed what an earlier
// click put up, before that one's news said it went out, falls back to that one lit once it
// did (at once, where the window still shows the later click), since the central has it whatever
// becomes of the later one. Each news is said in one box of the window's own, whose text follows
// the news and the user's language, also once the window has gone, to the end of what it tells of
// (CommandLink::StopBoard): news of a Stop or Go clicked before the last one says so; one that
// went out in time closes the box when it says older news and none of the older ones is undecided
// any more, and a box that says one waits closes if nobody follows it any more.
class StopShown
{
public:
    StopShown();
    ~StopShown();
    StopShown(const StopShown &) = delete;
    StopShown &operator=(const StopShown &) = delete;

    // What a window gives through it.
    enum class Command { Stop, Go };
    // `give` hands the followed Stop or Go to the link (false: no link took it; then nothing is
    // shown and false returned). `show(true)` shows the red Stop or Go lit, `show(false)` what
    // the window showed before this click; `showings` counts what the window has shown.
    bool give(const std::function<bool(CommandLink::StopTold)> &give, std::function<void(bool shown)> show,
              std::function<quint64()> showings);

private:
    struct Box;
    struct Followed;
    struct Shown;
    struct Window;
    std::shared_ptr<Box> pBox;
    // Gone with the window: news no longer changes its buttons.
    std::shared_ptr<Window> pWindow;
};
