#include "operation/StopShown.h"

#include "app/App.h"
#include "platform/Dialogs.h"

struct StopShown::Box
{
    std::unique_ptr<platform::ReportNote> note;
    quint64 given = 0; // Stops given from the window
    // What the box makes of the news of those Stops.
    CommandLink::StopBoard board{[](bool laterSent) { return App::get().LanguageStringAboutAnEarlierStop(laterSent); }};

    void follow(const CommandLink::StopBoard::Say &say)
    {
        using Do = CommandLink::StopBoard::Say::Do;
        if (say.what == Do::End) {
            if (note)
                note->close();
        } else if (say.what == Do::Show) {
            if (!note)
                note = platform::dialogs().report();
            note->say(say.text);
        }
    }
};

// One Stop as the link follows it: held by the link's news of it. Once nobody follows it any
// more (the link decided it, or went without deciding it), a box left saying that it waits
// no longer says so: nothing would correct it.
struct StopShown::Followed
{
    std::shared_ptr<Box> box;
    quint64 number = 0;

    ~Followed() { box->follow(box->board.gone(number)); }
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
        if (news.stage != Stage::InTime && !window.expired() && *shownAt == showings()) {
            show(news.stage == Stage::Out);
            *shownAt = showings();
        }
        box.follow(box.board.told(followed->number, news));
    });
    if (!taken)
        return false;
    pBox->given = followed->number;
    pBox->board.given(followed->number);
    show(true);
    *shownAt = showings();
    return true;
}
