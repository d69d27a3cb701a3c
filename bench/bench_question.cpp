// Cost of the program's yes/cancel question window as the user meets it: a question of a program
// that has asked before, from the window made to its first expose handled (painted), for a
// question about a short path and one about a long path without blanks, in German.
#include "FixturePaths.h"
#include "UntilPainted.h"
#include "app/App.h"
#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentTexts.h"
#include "platform/Pictures.h"
#include "support/QuestionPaths.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Opens the question about `path` until its window has been painted once, and returns it (a
// function of its own, so that callgrind can count the timed questions alone:
// --toggle-collect='*openQuestionUntilPainted<true>*').
template <bool Timed>
[[gnu::noinline]] WindowYesNoCancel *openQuestionUntilPainted(const QString &path)
{
    auto *question = new WindowYesNoCancel();
    benchsupport::untilPainted(question, [question, &path] {
        question->SetQuestion(doctexts::changedOnDiskQuestion(path), doctexts::saveCaption(),
                              App::get().LanguageStringCancel());
        question->show();
    });
    return question;
}

void BM_LaterQuestionShown(benchmark::State &state)
{
    const QString &path = state.range(0) ? testsupport::kLongQuestionPath : testsupport::kShortQuestionPath;
    // The program has asked before: what the first question sets up once is there.
    delete openQuestionUntilPainted<false>(path);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto _ : state) {
        WindowYesNoCancel *question = openQuestionUntilPainted<true>(path);
        state.PauseTiming();
        delete question;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaterQuestionShown)->ArgName("long_path")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::setResourcesFolder(QStringLiteral(BRWD_RESOURCES_DIR));
    App::get().gLanguage = 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
