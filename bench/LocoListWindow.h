#pragma once
// A long loco list in its document window, as the user has it before a command on all its rows:
// opened with File > Open (the open dialog answered by the tests' double), its first row clicked.
// And the watch on the event loop that the list benchmarks give each figure with.
#include "app/ui/MenuBar1.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "support/RecordingDialogs.h"

#include "LocoListFixture.h"
#include "MenuToWindowShown.h"
#include "UntilPainted.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

namespace locolist {

using menuwindow::nowNs;

// The longest the event loop went without turning between start() and stopMs(), seen by a 1 ms
// timer: each firing notes the time since the one before.
class LoopGaps
{
public:
    LoopGaps()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
    }
    void start()
    {
        m_worst = 0;
        m_last = nowNs();
        m_timer.start(1);
    }
    // The worst gap so far, the one that ends now included.
    double worstMs()
    {
        note();
        return double(m_worst) / 1e6;
    }
    double stopMs()
    {
        const double worst = worstMs();
        m_timer.stop();
        return worst;
    }

private:
    void note()
    {
        const qint64 now = nowNs();
        m_worst = std::max(m_worst, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

// Runs `act`, then the event loop until the list's rows have been painted after it.
template <class Act>
void untilListPainted(QTableView *list, Act &&act)
{
    QWidget *rows = list->viewport();
    benchsupport::untilPaintOf([rows](const QWidget *w) { return w == rows; }, std::forward<Act>(act));
}

// The list of `locos` locos, written once into a folder of its own.
inline QString listFile(int locos)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    auto &dir = dirs[locos];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QFile file(dir->filePath(QStringLiteral("lokomotive.cs2")));
        if (!file.open(QIODevice::WriteOnly) || file.write(benchsupport::locoListFromFixture(locos)) < 0)
            return {};
    }
    return dir->filePath(QStringLiteral("lokomotive.cs2"));
}

// File > Open of the list, answered by `dialogs`, to its window shown; the time it took.
inline WindowMetaInfos *openList(testsupport::RecordingDialogs &dialogs, int locos, qint64 *ns = nullptr)
{
    dialogs.fileToOpen = listFile(locos);
    menuwindow::FirstExpose expose;
    const qint64 start = nowNs();
    MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
    const qint64 shown = expose.wait();
    if (ns)
        *ns = shown - start;
    const QList<MetaInfosWindow *> open = DocumentWindows::get().windows();
    auto *w = open.isEmpty() ? nullptr : dynamic_cast<WindowMetaInfos *>(open.last());
    if (!w || w->ListBox1->model()->rowCount() != locos)
        return nullptr;
    return w;
}

// The opened list in front with its first row clicked, as the user has it before the command.
inline bool clickFirstRow(WindowMetaInfos *w)
{
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return false;
    QTableView *list = w->ListBox1;
    const QRect cell = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return w->selectedRows() == QList<int>{0};
}

// Ctrl+A in the list, to the list painted with every row selected; the time it took (-1: not
// every row selected) and, in `worstGapMs`, the longest the event loop stood still meanwhile.
inline qint64 selectAll(WindowMetaInfos *w, double *worstGapMs)
{
    QTableView *list = w->ListBox1;
    LoopGaps gaps;
    gaps.start();
    const qint64 start = nowNs();
    untilListPainted(list, [&] { QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier); });
    const qint64 shown = nowNs();
    *worstGapMs = gaps.stopMs();
    return w->selectedRows().size() == list->model()->rowCount() ? shown - start : -1;
}

inline void closeAll()
{
    for (MetaInfosWindow *w : DocumentWindows::get().windows())
        delete dynamic_cast<WindowMetaInfos *>(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

} // namespace locolist
