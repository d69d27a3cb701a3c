#include "documents/DocumentWindows.h"

#include "platform/Dialogs.h"

namespace {

QString beforeFirstBlank(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

} // namespace

bool MetaInfosWindow::HasThisFilename(const QString &name) const
{
    return beforeFirstBlank(name).compare(beforeFirstBlank(thisFileName()), Qt::CaseInsensitive)
           == 0;
}

void MetaInfosWindow::ResolveUnsavedEdits(bool, std::function<void(bool)> then)
{
    platform::handOn([then = std::move(then), resolved = !thisChanged()] { then(resolved); });
}

AskedAbout MetaInfosWindow::askedAbout() { return AskedAbout(dynamic_cast<QObject *>(this), {}); }

DocumentWindows &DocumentWindows::get()
{
    static DocumentWindows instance;
    return instance;
}

void DocumentWindows::add(QObject *window)
{
    if (!window || !dynamic_cast<MetaInfosWindow *>(window))
        return;
    pWindows.removeIf([](const QPointer<QObject> &p) { return p.isNull(); });
    for (const QPointer<QObject> &p : std::as_const(pWindows))
        if (p == window)
            return;
    pWindows.append(window);
}

void DocumentWindows::remove(QObject *window)
{
    pWindows.removeIf([window](const QPointer<QObject> &p) { return p.isNull() || p == window; });
}

QList<MetaInfosWindow *> DocumentWindows::windows() const
{
    QList<MetaInfosWindow *> list;
    for (const QPointer<QObject> &p : pWindows)
        if (auto *w = p ? dynamic_cast<MetaInfosWindow *>(p.data()) : nullptr)
            list.append(w);
    return list;
}

MetaInfosWindow *DocumentWindows::find(const QString &name) const
{
    for (MetaInfosWindow *w : windows())
        if (!w->NotAskedFor() && w->HasThisFilename(name))
            return w;
    return nullptr;
}

struct DocumentWindows::QuitRun
{
    // The windows whose edits the user chose to discard, with their edit count at that answer.
    QList<QPair<QPointer<QObject>, qint64>> discarded;
    std::function<void(bool)> then;

    bool answeredFor(QObject *window, qint64 edits) const
    {
        for (const auto &[w, count] : discarded)
            if (w == window && count == edits)
                return true;
        return false;
    }
};

void DocumentWindows::AskBeforeQuit(std::function<void(bool allowed)> then)
{
    auto run = std::make_shared<QuitRun>();
    run->then = std::move(then);
    platform::handOn([this, run] { askNextBeforeQuit(run); });
}

void DocumentWindows::askNextBeforeQuit(const std::shared_ptr<QuitRun> &run)
{
    // Every window as it is now, in its order: the user may have edited one that was passed, or
    // opened one, while a question was open.
    for (const QPointer<QObject> &window : QList<QPointer<QObject>>(pWindows)) {
        if (needsAsking(*run, window)) {
            // What is open about the window already is answered first, and its work done: the
            // user sees one question of a window at a time, and the quit asks about what is
            // left then.
            platform::dialogs().afterQuestionsAbout(window, [this, run, window] {
                askBeforeQuit(run, window);
            });
            return;
        }
    }
    // Nothing unanswered is left at this moment, and the end follows in this same turn.
    run->then(true);
}

bool DocumentWindows::needsAsking(const QuitRun &run, const QPointer<QObject> &window) const
{
    auto *w = window && pWindows.contains(window) ? dynamic_cast<MetaInfosWindow *>(window.data())
                                                  : nullptr;
    if (!w)
        return false;
    w->CommitOpenEdit();
    return w->thisChanged() && !run.answeredFor(window, w->EditCount());
}

void DocumentWindows::askBeforeQuit(const std::shared_ptr<QuitRun> &run,
                                    const QPointer<QObject> &window)
{
    // Answered meanwhile (saved, or closed and discarded, while its own question was open).
    if (!needsAsking(*run, window)) {
        askNextBeforeQuit(run);
        return;
    }
    auto *w = dynamic_cast<MetaInfosWindow *>(window.data());
    w->ResolveUnsavedEdits(true, [this, run, window](bool resolved) {
        auto *asked = window && pWindows.contains(window)
                          ? dynamic_cast<MetaInfosWindow *>(window.data())
                          : nullptr;
        if (asked && asked->thisChanged()) {
            // Kept edits end the quit; discarded ones stay in the window until it closes.
            if (!resolved) {
                run->then(false);
                return;
            }
            run->discarded.append({window, asked->EditCount()});
        }
        // A window that went while it was asked holds none any more.
        askNextBeforeQuit(run);
    });
}

void DocumentWindows::resetForTests()
{
    pWindows.clear();
    create = nullptr;
    showJson = nullptr;
    showParsedJson = nullptr;
}
