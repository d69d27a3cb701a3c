#include "operation/StopShown.h"

#include "app/App.h"
#include "platform/Dialogs.h"

struct StopShown::Box
{
    std::unique_ptr<platform::ReportNote> note;
    quint64 given = 0; // Stops and Gos given from the window
    // What the box makes of their news, and what it says now.
    CommandLink::StopBoard board{[](bool go, bool laterSent, bool laterGo) {
        return App::get().LanguageStringAboutAnEarlier(go, laterSent, laterGo);
    }};
    CommandLink::StopBoard::Said said;
    QMetaObject::Connection language;

    // The box says its news in the user's language of the moment, as long as it follows it.
    Box()
    {
        language = QObject::connect(&App::get(), &App::languageChanged, [this] {
            if (note && said.again())
                note->reword(said.text());
        });
    }
    ~Box() { QObject::disconnect(language); }
    Box(const Box &) = delete;
    Box &operator=(const Box &) = delete;

    void follow(const CommandLink::StopBoard::Say &say)
    {
        using Do = CommandLink::StopBoard::Say::Do;
        if (say.what == Do::End) {
            said.end();
            if (note)
                note->close();
        } else if (say.what == Do::Show) {
            if (!note)
                note = platform::dialogs().report();
            note->say(said.show(say));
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

// What one click shows in the window.
struct StopShown::Shown
{
    std::function<void(bool shown)> show;
    // The showing it put up last; its news changes the buttons only from there.
    quint64 shownAt = 0;
    bool decided = false;
    bool out = false; // its news says it went out
    // The click before it, where the window still showed what that one put up, not lit yet (one
    // decided not sent is skipped for the one before it: it adds nothing). While this one is not
    // shown lit, it shows the nearest of those it follows that went out.
    std::shared_ptr<Shown> before;
    // Whose Stop or Go its showing shows lit (nullptr: what the window showed before the click).
    const Shown *fellBackTo = nullptr;

    // The nearest earlier click it follows that went out: the central has that one.
    const Shown *fallback() const
    {
        for (const Shown *earlier = before.get(); earlier; earlier = earlier->before.get())
            if (earlier->out)
                return earlier;
        return nullptr;
    }
    void fallBack()
    {
        fellBackTo = fallback();
        if (fellBackTo)
            fellBackTo->show(true);
        else
            show(false);
    }
};

struct StopShown::Window
{
    std::shared_ptr<Shown> last; // the last click taken
};

StopShown::StopShown() : pBox(std::make_shared<Box>()), pWindow(std::make_shared<Window>()) {}

StopShown::~StopShown() = default;

bool StopShown::give(const std::function<bool(CommandLink::StopTold)> &give, std::function<void(bool)> show,
                     std::function<quint64()> showings)
{
    using Stage = CommandLink::StopNews::Stage;
    const auto shown = std::make_shared<Shown>();
    shown->show = std::move(show);
    auto followed = std::make_shared<Followed>();
    followed->box = pBox;
    followed->number = pBox->given + 1;
    const std::weak_ptr<Window> window = pWindow;
    // The box follows the command to its end also once the window has gone; the buttons do not.
    const bool taken = give([followed, window, shown, showings](const CommandLink::StopNews &news) {
        if (const std::shared_ptr<Window> open = window.lock()) {
            shown->out = news.stage == Stage::Out || news.stage == Stage::InTime;
            shown->decided = shown->decided || news.stage != Stage::Waiting;
            if (shown->shownAt == showings()) {
                if (shown->out)
                    shown->show(true);
                else
                    shown->fallBack();
                shown->shownAt = showings();
            } else if (const std::shared_ptr<Shown> last = open->last;
                       last && !last->out && last->shownAt == showings() && last->fallback() != last->fellBackTo) {
                // A later click still shows what it falls back to, and this news changed that.
                last->fallBack();
                last->shownAt = showings();
            }
        }
        Box &box = *followed->box;
        box.follow(box.board.told(followed->number, news));
    });
    if (!taken)
        return false;
    pBox->given = followed->number;
    pBox->board.given(followed->number);
    if (const std::shared_ptr<Shown> &last = pWindow->last; last && last->shownAt == showings() && !last->out) {
        shown->before = last;
        while (shown->before && shown->before->decided && !shown->before->out)
            shown->before = shown->before->before;
    }
    pWindow->last = shown;
    // Nothing is known of it yet: the window shows what it showed before the click, which has
    // flipped the button.
    shown->show(false);
    shown->shownAt = showings();
    return true;
}
