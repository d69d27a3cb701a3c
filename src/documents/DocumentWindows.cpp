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
    QList<QPointer<QObject>> windows; // the windows when the quit began, in their order
    qsizetype next = 0;
    std::function<void(bool)> then;
};

void DocumentWindows::AskBeforeQuit(std::function<void(bool allowed)> then)
{
    if (pQuitting) {
        then(true);
        return;
    }
    auto run = std::make_shared<QuitRun>();
    run->windows = pWindows;
    run->then = std::move(then);
    askNextBeforeQuit(run);
}

void DocumentWindows::askNextBeforeQuit(const std::shared_ptr<QuitRun> &run)
{
    while (run->next < run->windows.size()) {
        const QPointer<QObject> window = run->windows.at(run->next++);
        // A window that went meanwhile (closed and its edits discarded) is not asked about.
        if (!window || !pWindows.contains(window))
            continue;
        // What is open about the window already is answered first, and its work done: the user
        // sees one question of a window at a time, and the quit asks about what is left then.
        platform::dialogs().afterQuestionsAbout(window, [this, run, window] {
            askBeforeQuit(run, window);
        });
        return;
    }
    pQuitting = true;
    run->then(true);
}

void DocumentWindows::askBeforeQuit(const std::shared_ptr<QuitRun> &run,
                                    const QPointer<QObject> &window)
{
    auto *w = window && pWindows.contains(window) ? dynamic_cast<MetaInfosWindow *>(window.data())
                                                  : nullptr;
    if (!w) {
        askNextBeforeQuit(run);
        return;
    }
    w->CommitOpenEdit();
    if (!w->thisChanged()) {
        askNextBeforeQuit(run);
        return;
    }
    w->ResolveUnsavedEdits(true, [this, run, window](bool resolved) {
        // Kept edits end the quit; a window that went while it was asked holds none any more.
        auto *asked = window && pWindows.contains(window)
                          ? dynamic_cast<MetaInfosWindow *>(window.data())
                          : nullptr;
        if (!resolved && asked && asked->thisChanged()) {
            run->then(false);
            return;
        }
        askNextBeforeQuit(run);
    });
}

void DocumentWindows::resetForTests()
{
    pWindows.clear();
    create = nullptr;
    showJson = nullptr;
    showParsedJson = nullptr;
    pQuitting = false;
}
