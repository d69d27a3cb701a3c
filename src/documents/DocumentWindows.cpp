#include "documents/DocumentWindows.h"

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
        if (w->HasThisFilename(name))
            return w;
    return nullptr;
}

bool DocumentWindows::QuitAllowed()
{
    if (pQuitting)
        return true;
    // Each question runs the event loop: a window may go meanwhile (the user closes it and
    // discards its edits), and is then not asked about.
    const QList<QPointer<QObject>> asked = pWindows;
    for (const QPointer<QObject> &p : asked) {
        if (!p || !pWindows.contains(p))
            continue;
        auto *w = dynamic_cast<MetaInfosWindow *>(p.data());
        if (!w)
            continue;
        w->CommitOpenEdit();
        if (w->thisChanged() && !w->ResolveUnsavedEdits(true))
            return false;
    }
    pQuitting = true;
    return true;
}

void DocumentWindows::resetForTests()
{
    pWindows.clear();
    create = nullptr;
    showJson = nullptr;
    showParsedJson = nullptr;
    pQuitting = false;
}
