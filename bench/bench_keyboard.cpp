// Scrolling a sensor list of 4096 rows: painting the rows that a 470 x 470 list shows at a
// scroll position, and storing a reported contact state (the work behind every S88 event).
#include "app/App.h"
#include "operation/ui/KeyListBox.h"
#include "operation/ui/WindowKeyboard.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

// Both benchmarks share this one window. It is built on the first call, which comes before the
// timed loop, so filling the list is not part of any figure. It is never deleted.
WindowKeyboard *sensorList()
{
    static WindowKeyboard *window = [] {
        auto *w = new WindowKeyboard();
        w->SetKeyboardWindowActualSyntax(-1, QStringLiteral("Sensors"));
        w->show();
        // Every third contact gets a state: 1, 4, 7 and so on up to 65533.
        for (qint64 a = 1; a <= 65535; a += 3)
            w->SetWeichenstellungOfButtonsYellow(a);
        return w;
    }();
    return window;
}

void BM_PaintVisibleRowsWhileScrolling(benchmark::State &state)
{
    WindowKeyboard *w = sensorList();
    KeyListBox *list = w->ListboxModule;
    QImage target(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const int total = list->RowCount() * list->DefaultRowHeight();
    int offset = 0;
    for (auto _ : state) {
        list->SetScrollOffset(offset);
        // A painter for each pass, gone at the end of it: two painters must not be active on the
        // same image at once. Its setup is part of the time.
        QPainter g(&target);
        list->PaintRows(g, target.rect());
        // The remainder wraps the position to near the top, so the list must have rows of some
        // height. With a total of 65536, 65500 is followed by 61.
        offset = (offset + 97) % total;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintVisibleRowsWhileScrolling)->Unit(benchmark::kMicrosecond);

void BM_StoreReportedSensorState(benchmark::State &state)
{
    WindowKeyboard *w = sensorList();
    qint64 a = 1;
    for (auto _ : state) {
        w->SetWeichenstellungOfButtonsYellow(a);
        // Runs through 1 to 65535 and back to 1, never 0: 65535 % 65535 + 1 is 1.
        a = a % 65535 + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreReportedSensorState);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
