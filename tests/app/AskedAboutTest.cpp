// What a question was about, looked at again when its answer comes.
#include "app/App.h"
#include "app/AskedAbout.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>

// Each row opens a question, changes at most one thing while it is open, and compares still() with
// the expected answer. The rows cover questions tied to a window and questions tied to none. For
// both kinds QuitStage::Ending ends the validity, while QuitStage::Asking leaves a window's
// question standing.
TEST(AskedAbout, HoldsOnlyWhileTheWindowIsThereShowsTheSameAndTheProgramGoesOn)
{
    enum class Meanwhile { Nothing, ShowsAnother, WindowGone, ProgramEnds, ProgramAsksBeforeQuitting };
    const struct
    {
        const char *what;
        bool aboutWindow;
        Meanwhile meanwhile;
        bool still;
    } cases[] = {
        {"a window, nothing happened", true, Meanwhile::Nothing, true},
        {"a window that shows another document now", true, Meanwhile::ShowsAnother, false},
        {"a window that went", true, Meanwhile::WindowGone, false},
        {"a window, the program ending", true, Meanwhile::ProgramEnds, false},
        {"a window, the quit asking about another", true, Meanwhile::ProgramAsksBeforeQuitting, true},
        {"no window, nothing happened", false, Meanwhile::Nothing, true},
        {"no window, the program ending", false, Meanwhile::ProgramEnds, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        App &app = App::resetForTests();
        auto window = std::make_unique<QObject>();
        int shown = 1;
        // The lambda reads shown through a reference, so setting it to 2 further down changes what
        // the window appears to show after the question was built with 1.
        const AskedAbout asked = c.aboutWindow ? AskedAbout(window.get(), [&shown] { return QVariant(shown); })
                                               : AskedAbout();
        switch (c.meanwhile) {
        case Meanwhile::Nothing: break;
        case Meanwhile::ShowsAnother: shown = 2; break;
        case Meanwhile::WindowGone: window.reset(); break;
        case Meanwhile::ProgramEnds: app.gQuitStage = QuitStage::Ending; break;
        case Meanwhile::ProgramAsksBeforeQuitting: app.gQuitStage = QuitStage::Asking; break;
        }
        EXPECT_EQ(asked.still(), c.still);
    }
    // The last row leaves gQuitStage at Ending, which must not reach the tests that run after this
    // one.
    App::resetForTests();
}
