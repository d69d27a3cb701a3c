#include "operation/StopShown.h"

#include "app/App.h"
#include "platform/Dialogs.h"

struct StopShown::Box
{
    std::unique_ptr<platform::ReportNote> note;
    quint64 given = 0; // Stops and Gos given from the window
    // The Stop shown red from its click while nothing is known of it yet (number 0: none): what
    // the window showed before it is what a Go clicked meanwhile shows while it waits.
    struct AsClicked
    {
        quint64 number = 0;
        std::function<void(bool)> show;
        std::shared_ptr<quint64> shownAt;
    };
    AsClicked asClicked;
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

bool StopShown::give(Command command, const std::function<bool(CommandLink::StopTold)> &give,
                     std::function<void(bool)> show, std::function<quint64()> showings)
{
    using Stage = CommandLink::StopNews::Stage;
    const bool go = command == Command::Go;
    // A Go right after a Stop nothing is known of yet: the red Stop is no fact yet either, so the
    // Go shows what the window showed before that Stop until it went out.
    if (go && pBox->asClicked.number != 0 && *pBox->asClicked.shownAt == showings())
        show = [lit = show, before = pBox->asClicked.show](bool went) {
            if (went)
                lit(true);
            else
                before(false);
        };
    // The showing this command put up last; its news changes the buttons only from there.
    const auto shownAt = std::make_shared<quint64>(0);
    auto followed = std::make_shared<Followed>();
    followed->box = pBox;
    followed->number = pBox->given + 1;
    const std::weak_ptr<bool> window = pWindow;
    // The box follows the command to its end also once the window has gone; the buttons do not.
    const bool taken = give([followed, window, shownAt, show, showings, go](const CommandLink::StopNews &news) {
        Box &box = *followed->box;
        if (box.asClicked.number == followed->number)
            box.asClicked = {};
        // A Stop shows from the click; a Go once it went out.
        const bool changes = news.stage != Stage::InTime || go;
        if (changes && !window.expired() && *shownAt == showings()) {
            show(news.stage == Stage::Out || news.stage == Stage::InTime);
            *shownAt = showings();
        }
        box.follow(box.board.told(followed->number, news));
    });
    if (!taken)
        return false;
    pBox->given = followed->number;
    pBox->board.given(followed->number);
    show(!go);
    *shownAt = showings();
    pBox->asClicked = go ? Box::AsClicked{} : Box::AsClicked{followed->number, show, shownAt};
    return true;
}
