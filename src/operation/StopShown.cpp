#include "operation/StopShown.h"

#include "platform/Dialogs.h"

struct StopShown::Box
{
    std::unique_ptr<platform::ReportNote> note;
    quint64 given = 0;        // Stops given from the window
    quint64 says = 0;         // the Stop whose news the box says (0: none)
    bool saysWaiting = false; // and that news is that it waits

    void close()
    {
        if (note)
            note->close();
        says = 0;
        saysWaiting = false;
    }
};

// One Stop as the link follows it: held by the link's news of it. Once nobody follows it any
// more (the link decided it, or went without deciding it), a box left saying that it waits
// closes: nothing would correct it.
struct StopShown::Followed
{
    std::shared_ptr<Box> box;
    quint64 number = 0;

    ~Followed()
    {
        if (box->says == number && box->saysWaiting)
            box->close();
    }
};

StopShown::StopShown() : pBox(std::make_shared<Box>()), pWindow(std::make_shared<bool>(true)) {}

StopShown::~StopShown() = default;

bool StopShown::give(const std::function<bool(CommandLink::StopTold)> &give, std::function<void(bool)> show,
                     std::function<quint64()> showings)
{
    using Stage = CommandLink::StopNews::Stage;
    // The showing this Stop put up last; news of the Stop changes the buttons only from there.
    const auto shownAt = std::make_shared<quint64>(0);
    auto followed = std::make_shared<Followed>();
    followed->box = pBox;
    followed->number = pBox->given + 1;
    const std::weak_ptr<bool> window = pWindow;
    // The box follows the Stop to its end also once the window has gone; the buttons do not.
    const bool taken = give([followed, window, shownAt, show, showings](const CommandLink::StopNews &news) {
        Box &box = *followed->box;
        if (news.stage == Stage::InTime) {
            // This Stop reached the central: what the box says of older Stops is over.
            if (box.says != 0 && box.says < followed->number)
                box.close();
            return;
        }
        if (!window.expired() && *shownAt == showings()) {
            show(news.stage == Stage::Out);
            *shownAt = showings();
        }
        if (!box.note)
            box.note = platform::dialogs().report();
        box.note->say(news.text);
        box.says = followed->number;
        box.saysWaiting = news.stage == Stage::Waiting;
    });
    if (!taken)
        return false;
    pBox->given = followed->number;
    show(true);
    *shownAt = showings();
    return true;
}
