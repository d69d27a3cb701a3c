#include "operation/StopShown.h"

#include "app/App.h"
#include "platform/Dialogs.h"

struct StopShown::Box
{
    std::unique_ptr<platform::ReportNote> note;
    quint64 given = 0; // Stops and Gos given from the window
    // What the box makes of their news.
    CommandLink::StopBoard board{[](bool go, bool laterSent, bool laterGo) {
        return App::get().LanguageStringAboutAnEarlier(go, laterSent, laterGo);
    }};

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

// One Stop or Go as the link follows it: held by the link's news of it. Once nobody follows it
// any more (the link decided it, or went without deciding it), a box left saying that it waits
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
    // The showing this command put up last; its news changes the buttons only from there.
    const auto shownAt = std::make_shared<quint64>(0);
    auto followed = std::make_shared<Followed>();
    followed->box = pBox;
    followed->number = pBox->given + 1;
    const std::weak_ptr<bool> window = pWindow;
    // The box follows the command to its end also once the window has gone; the buttons do not.
    const bool taken = give([followed, window, shownAt, show, showings](const CommandLink::StopNews &news) {
        if (!window.expired() && *shownAt == showings()) {
            show(news.stage == Stage::Out || news.stage == Stage::InTime);
            *shownAt = showings();
        }
        Box &box = *followed->box;
        box.follow(box.board.told(followed->number, news));
    });
    if (!taken)
        return false;
    pBox->given = followed->number;
    pBox->board.given(followed->number);
    // Nothing is known of it yet: the window shows what it showed before the click, which has
    // flipped the button.
    show(false);
    *shownAt = showings();
    return true;
}
