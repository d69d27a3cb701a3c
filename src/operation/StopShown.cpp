#include "operation/StopShown.h"

#include "platform/Dialogs.h"

struct StopShown::Box
{
    std::unique_ptr<platform::ReportNote> note;
};

StopShown::StopShown() : pBox(std::make_shared<Box>()) {}

StopShown::~StopShown() = default;

bool StopShown::give(const std::function<bool(CommandLink::StopTold)> &give, std::function<void(bool)> show,
                     std::function<quint64()> showings)
{
    // The showing this Stop put up last; news of the Stop changes the buttons only from there.
    const auto shownAt = std::make_shared<quint64>(0);
    const std::weak_ptr<Box> box = pBox;
    const bool taken = give([box, shownAt, show, showings](const CommandLink::StopNews &news) {
        const std::shared_ptr<Box> open = box.lock();
        if (!open)
            return; // the window has gone
        if (*shownAt == showings()) {
            show(news.stage == CommandLink::StopNews::Stage::Out);
            *shownAt = showings();
        }
        if (!open->note)
            open->note = platform::dialogs().report();
        open->note->say(news.text);
    });
    if (!taken)
        return false;
    show(true);
    *shownAt = showings();
    return true;
}
