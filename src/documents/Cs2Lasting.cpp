#include "documents/Cs2Lasting.h"

#include <QHash>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace cs2 {

namespace {

class Store
{
public:
    // Never deleted: a document may refer to what it holds up to the program's very end.
    static Store &get()
    {
        static Store *store = new Store;
        return *store;
    }

    bool fits(qsizetype bytes) const { return m_used + bytes <= kLastingBound; }
    qsizetype used() const { return m_used; }

    // Room for `bytes` aligned for any of the kept objects; the caller made sure it fits.
    void *take(qsizetype bytes)
    {
        bytes = (bytes + 7) & ~qsizetype(7);
        if (bytes > m_room) {
            const qsizetype size = qMax<qsizetype>(bytes, 16 * 1024);
            m_free = static_cast<char *>(std::malloc(size_t(size)));
            if (!m_free)
                qBadAlloc();
            m_blocks.push_back(m_free);
            m_room = size;
        }
        void *at = m_free;
        m_free += bytes;
        m_room -= bytes;
        m_used += bytes;
        return at;
    }

    QHash<QString, QString> texts; // keys and values refer to the kept copies

private:
    std::vector<char *> m_blocks;
    char *m_free = nullptr;
    qsizetype m_room = 0;
    qsizetype m_used = 0;
};

// Holds no count: empty, or already referring to data it does not own (and so has no room).
template <class T>
bool uncounted(const T &value)
{
    return value.isEmpty() || value.capacity() == 0;
}

qsizetype textBytes(const QString &text)
{
    return uncounted(text) ? 0 : (text.size() * qsizetype(sizeof(char16_t)) + 7) & ~qsizetype(7);
}

qsizetype listBytes(const QStringList &names)
{
    if (uncounted(names))
        return 0;
    qsizetype bytes = names.size() * qsizetype(sizeof(QString));
    for (const QString &name : names)
        bytes += textBytes(name);
    return bytes;
}

QString keptText(Store &store, const QString &text)
{
    if (uncounted(text))
        return text;
    if (const auto found = store.texts.constFind(text); found != store.texts.constEnd())
        return found.value();
    const qsizetype bytes = text.size() * qsizetype(sizeof(char16_t));
    if (!store.fits(bytes))
        return text;
    void *at = store.take(bytes);
    std::memcpy(at, text.constData(), size_t(bytes));
    const QString kept = QString::fromRawData(static_cast<const QChar *>(at), text.size());
    store.texts.insert(kept, kept);
    return kept;
}

// An array of `n` values made by `make(i)`, placed in the store: a list that refers to it.
template <class T, class Make>
QList<T> keptList(Store &store, qsizetype n, Make make)
{
    T *items = static_cast<T *>(store.take(n * qsizetype(sizeof(T))));
    for (qsizetype i = 0; i < n; ++i)
        new (items + i) T(make(i)); // never destroyed: they hold no count
    return QList<T>(QArrayDataPointer<T>::fromRawData(items, n));
}

// Keeping is paused on this thread (see LastingPaused).
thread_local bool tPaused = false;

} // namespace

LastingPaused::LastingPaused() : m_was(tPaused)
{
    tPaused = true;
}

LastingPaused::~LastingPaused()
{
    tPaused = m_was;
}

namespace {

// The store, or null while keeping is paused on this thread.
Store *storeHere()
{
    return tPaused ? nullptr : &Store::get();
}

} // namespace

QString lastingText(const QString &text)
{
    Store *store = storeHere();
    return store ? keptText(*store, text) : text;
}

QStringList lastingList(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    if (tPaused)
        return names;
    Store &store = Store::get();
    if (uncounted(names) || !store.fits(listBytes(names)))
        return names;
    return keptList<QString>(store, names.size(),
                             [&](qsizetype i) { return keptText(store, names.at(i)); });
}

QList<QStringList> lastingLists(const QList<QStringList> &lists)
{
    if (lists.isEmpty())
        return {};
    if (tPaused)
        return lists;
    Store &store = Store::get();
    if (uncounted(lists))
        return lists;
    qsizetype bytes = lists.size() * qsizetype(sizeof(QStringList));
    for (const QStringList &names : lists)
        bytes += listBytes(names);
    if (!store.fits(bytes))
        return lists;
    return keptList<QStringList>(store, lists.size(),
                                 [&](qsizetype i) { return lastingList(lists.at(i)); });
}

qsizetype lastingBytes()
{
    return Store::get().used();
}

} // namespace cs2
