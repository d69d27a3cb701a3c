#include "documents/Cs2Columns.h"

#include "documents/Cs2ColumnDeriver.h"
#include "documents/Cs2Lasting.h"

#include "app/App.h"
#include "documents/Cs2Lines.h"
#include "documents/Cs2OneThread.h"
#include "documents/Cs2Text.h"

#include <algorithm>
#include <cstring>
#include <limits>

QString Cs2Columns::widthsText() const
{
    QStringList parts;
    for (qsizetype i = 0; i < keys.size(); ++i)
        parts << QString::number(mainColumnWidth);
    for (qsizetype i = 0; i < structKeys.size(); ++i)
        parts << QStringLiteral("0");
    return parts.join(QStringLiteral(", "));
}

QString Cs2Columns::subWidthsText(int i) const
{
    if (i < 0 || i >= subKeys.size())
        return {};
    QStringList parts;
    for (qsizetype c = 0; c < subKeys.at(i).size(); ++c)
        parts << QString::number(subColumnWidth);
    return parts.join(QStringLiteral(", "));
}

int Cs2Columns::visibleSubLists() const
{
    return int(qMin<qsizetype>(structKeys.size(), kSubListCount));
}

int Cs2Columns::structIndex(const QString &structKey) const
{
    for (qsizetype i = 0; i < structKeys.size(); ++i)
        if (cs2::sameText(structKeys.at(i), structKey))
            return int(i);
    return -1;
}

namespace cs2 {

qint32 ByteSet::find(const char *d, qsizetype n, size_t hash) const
{
    if (m_slots.empty())
        return kNone;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const qint32 id = m_slots[i];
        if (id == kNone)
            return kNone;
        if (m_spans[size_t(id)].hash == hash && equal(id, d, n))
            return id;
    }
}

qint32 ByteSet::add(const char *d, qsizetype n, size_t hash)
{
    if ((m_spans.size() + 1) * 2 > m_slots.size())
        rehash(qMax<size_t>(16, m_slots.size() * 2));
    if (n > m_room) {
        // Blocks grow with what is kept, so a few names take little room.
        const qsizetype size = qMax(n, qBound(qsizetype(256), m_byteCount, qsizetype(16 * 1024)));
        m_blocks.push_back(Block{std::make_unique<char[]>(size_t(size)), size});
        m_free = m_blocks.back().bytes.get();
        m_room = size;
    }
    if (n > 0)
        std::memcpy(m_free, d, size_t(n));
    const qint32 id = qint32(m_spans.size());
    m_spans.push_back(Span{m_free, n, hash});
    m_free += n;
    m_room -= n;
    m_byteCount += n;
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    while (m_slots[i] != kNone)
        i = (i + 1) & mask;
    m_slots[i] = id;
    return id;
}

void ByteSet::truncate(qsizetype count)
{
    if (count >= this->count())
        return;
    // The blocks after the one holding the last kept bytes go; that one is filled anew after them.
    size_t keptBlocks = 0;
    m_free = nullptr;
    m_room = 0;
    m_byteCount = 0;
    qsizetype lastKept = count - 1;
    while (lastKept >= 0 && m_spans[size_t(lastKept)].size == 0) // an empty one has no place
        --lastKept;
    if (lastKept >= 0) {
        // Told by where the name starts, which lies inside its own block only: where it ends may
        // also be where another block begins.
        const Span &last = m_spans[size_t(lastKept)];
        const quintptr at = quintptr(last.data);
        while (keptBlocks < m_blocks.size()) {
            const Block &b = m_blocks[keptBlocks++];
            const quintptr begin = quintptr(b.bytes.get());
            if (at >= begin && at < begin + quintptr(b.size)) {
                m_free = b.bytes.get() + (at - begin) + last.size;
                m_room = b.size - qsizetype(m_free - b.bytes.get());
                break;
            }
        }
        for (qsizetype i = 0; i < count; ++i)
            m_byteCount += m_spans[size_t(i)].size;
    }
    m_blocks.resize(keptBlocks);
    m_spans.resize(size_t(count));
    m_blocks.shrink_to_fit();
    m_spans.shrink_to_fit();
    size_t room = 16;
    while (room < m_spans.size() * 2)
        room *= 2;
    rehash(room);
}

void ByteSet::rehash(size_t room)
{
    m_slots.assign(room, kNone);
    m_slots.shrink_to_fit();
    const size_t mask = room - 1;
    for (size_t id = 0; id < m_spans.size(); ++id) {
        size_t i = m_spans[id].hash & mask;
        while (m_slots[i] != kNone)
            i = (i + 1) & mask;
        m_slots[i] = qint32(id);
    }
}

namespace {

using Utf8Buffer = QVarLengthArray<char, 256>;


// The bytes of the name with every letter case-folded, as QString::toCaseFolded folds them (one
// code point for one: two names are equal but for letter case when their folded bytes are equal).
void foldedBytes(const char *d, qsizetype n, Utf8Buffer *out)
{
    out->clear();
    if (isAsciiBytes(QByteArrayView(d, n))) {
        for (qsizetype i = 0; i < n; ++i)
            out->append(d[i] >= 'A' && d[i] <= 'Z' ? char(d[i] + ('a' - 'A')) : d[i]);
        return;
    }
    const QByteArray folded = QString::fromUtf8(d, n).toCaseFolded().toUtf8();
    out->append(folded.constData(), folded.size());
}

// Calls `take(const char *, qsizetype)` with the name as UTF-8.
template <class Take>
void withUtf8(QAnyStringView name, Take &&take)
{
    name.visit([&take](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            take(view.data(), view.size());
        } else {
            Utf8Buffer ascii;
            bool plain = view.size() <= ascii.capacity();
            for (qsizetype i = 0; plain && i < view.size(); ++i) {
                const char16_t u = QChar(view[i]).unicode();
                plain = u < 0x80;
                ascii.append(char(u));
            }
            if (plain) {
                take(ascii.constData(), ascii.size());
            } else {
                const QByteArray bytes = view.toString().toUtf8();
                take(bytes.constData(), bytes.size());
            }
        }
    });
}

} // namespace

qint32 NameTable::intern(const char *utf8, qsizetype size)
{
    const size_t hash = ByteSet::hash(utf8, size);
    const qint32 id = m_bytes.find(utf8, size, hash);
    return id != kNone ? id : add(utf8, size, hash, nullptr);
}

qint32 NameTable::intern(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const size_t hash = ByteSet::hash(utf8.constData(), utf8.size());
    const qint32 id = m_bytes.find(utf8.constData(), utf8.size(), hash);
    return id != kNone ? id : add(utf8.constData(), utf8.size(), hash, &text);
}

qint32 NameTable::lookup(const char *utf8, qsizetype size, qint32 *id) const
{
    quint64 head = 0, tail = 0;
    Recent *seen = nullptr;
    if (size >= 1 && size <= 16) {
        recentKey(utf8, size, &head, &tail);
        seen = &recent(head, tail, size);
        if (seen->size == size && seen->head == head && seen->tail == tail) {
            *id = seen->id;
            return m_folds[size_t(*id)];
        }
    }
    *id = m_bytes.find(utf8, size, ByteSet::hash(utf8, size));
    if (*id != kNone) {
        if (seen)
            *seen = Recent{head, tail, size, *id};
        return m_folds[size_t(*id)];
    }
    Utf8Buffer folded;
    foldedBytes(utf8, size, &folded);
    return m_foldBytes.find(folded.constData(), folded.size(),
                            ByteSet::hash(folded.constData(), folded.size()));
}

qint32 NameTable::add(const char *utf8, qsizetype size, size_t hash, const QString *text)
{
    Utf8Buffer folded;
    foldedBytes(utf8, size, &folded);
    const size_t foldHash = ByteSet::hash(folded.constData(), folded.size());
    qint32 fold = m_foldBytes.find(folded.constData(), folded.size(), foldHash);
    if (fold == kNone)
        fold = m_foldBytes.add(folded.constData(), folded.size(), foldHash);
    m_folds.push_back(fold);
    m_texts.push_back(text ? *text : QString());
    return m_bytes.add(utf8, size, hash);
}

const QString &NameTable::text(qint32 id) const
{
    QString &text = m_texts[size_t(id)];
    if (text.isNull())
        text = QString::fromUtf8(m_bytes.data(id), m_bytes.size(id));
    return text;
}

void NameTable::truncate(qsizetype count)
{
    if (count >= this->count())
        return;
    // Fold classes are numbered in the order first met: the kept names have the lowest.
    qint32 folds = 0;
    for (qsizetype i = 0; i < count; ++i)
        folds = qMax(folds, m_folds[size_t(i)] + 1);
    m_recent.fill(Recent()); // their numbers may go
    m_bytes.truncate(count);
    m_foldBytes.truncate(folds);
    m_folds.resize(size_t(count));
    m_texts.resize(size_t(count));
    m_folds.shrink_to_fit();
    m_texts.shrink_to_fit();
}

template <int Inline>
NameListOf<Inline>::NameListOf() : m_ownTable(std::make_shared<NameTable>())
{
    m_table = m_ownTable.get();
}

template <int Inline>
NameListOf<Inline>::NameListOf(const QStringList &names) : NameListOf()
{
    for (const QString &n : names)
        append(n);
}

template <int Inline>
QStringList NameListOf<Inline>::names() const
{
    QStringList names;
    names.reserve(m_slots.size());
    for (const Slot &s : m_slots)
        names << m_table->text(s.id);
    return names;
}

template <int Inline>
qsizetype NameListOf<Inline>::indexOf(QAnyStringView name, qsizetype hint) const
{
    qint32 fold = NameTable::kNone;
    withUtf8(name, [&](const char *d, qsizetype n) {
        qint32 id;
        fold = m_table->lookup(d, n, &id);
    });
    return fold == NameTable::kNone ? -1 : indexOfFold(fold, hint);
}

template <int Inline>
bool NameListOf<Inline>::append(const QString &name)
{
    return !full() && appendId(m_table->intern(name));
}

template <int Inline>
bool NameListOf<Inline>::insert(qsizetype at, const QString &name)
{
    return !full() && insertId(at, m_table->intern(name));
}

template <int Inline>
void NameListOf<Inline>::rename(qsizetype i, const QString &name)
{
    renameId(i, m_table->intern(name));
}

template <int Inline>
qsizetype NameListOf<Inline>::indexOfFold(qint32 fold, qsizetype hint) const
{
    if (hint >= 0 && hint < m_slots.size() && foldAt(hint) == fold)
        return hint;
    if (m_slots.size() <= kScanned) {
        for (qsizetype i = 0; i < m_slots.size(); ++i)
            if (foldAt(i) == fold)
                return i;
        return -1;
    }
    return m_index.value(fold, -1);
}

template <int Inline>
qsizetype NameListOf<Inline>::indexOfBytes(const char *utf8, qsizetype size, qsizetype hint,
                                           qint32 *id) const
{
    if (m_slots.size() > kScanned)
        return kLookUp;
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        const Slot &s = m_slots[i];
        if (s.size == size && equalBytes(s.bytes, utf8, size)) {
            *id = s.id;
            return indexOfFold(foldAt(i), hint);
        }
    }
    return kLookUp;
}

template <int Inline>
typename NameListOf<Inline>::Slot NameListOf<Inline>::slot(qint32 id) const
{
    const qsizetype size = m_table->byteSize(id);
    return Slot{m_table->bytes(id), size <= std::numeric_limits<qint32>::max() ? qint32(size) : -1, id};
}

template <int Inline>
bool NameListOf<Inline>::appendId(qint32 id)
{
    if (full())
        return false;
    m_slots.append(slot(id));
    if (m_slots.size() == kScanned + 1)
        indexAll();
    else if (m_slots.size() > kScanned)
        index(m_slots.size() - 1);
    return true;
}

template <int Inline>
bool NameListOf<Inline>::insertId(qsizetype at, qint32 id)
{
    if (full())
        return false;
    m_slots.insert(at, slot(id));
    if (m_slots.size() > kScanned)
        indexAll();
    return true;
}

// The index names the first of equal names ("id" stands twice in a track diagram).
template <int Inline>
void NameListOf<Inline>::index(qsizetype i)
{
    const qint32 fold = foldAt(i);
    if (!m_index.contains(fold))
        m_index.insert(fold, i);
}

template <int Inline>
void NameListOf<Inline>::indexAll()
{
    m_index.clear();
    for (qsizetype i = 0; i < m_slots.size(); ++i)
        index(i);
}

template class NameListOf<8>;
template class NameListOf<32>;

namespace {

QStringList splitNames(const QString &text, QChar separator)
{
    QStringList names = text.split(separator);
    names.removeAll(QString());
    return names;
}

} // namespace

QString tooManyStructKeysWarning()
{
    return QStringLiteral("Warning: more sub-entry columns found than this program can handle. "
                          "Not all data can be displayed. Do not edit this file with this tool!");
}

namespace {

// The lists of names the derivations of one kind gave, each kept with the numbers of its names,
// so a derivation giving the same names again shares the list made before.
class ResultLists
{
public:
    // The list of the names idAt(0) .. idAt(n - 1) (-1 for none), made once. A new list is
    // `given` when that holds the same names.
    // The list numbered `hint` is tried first (any number may be given: it is checked).
    template <class IdAt>
    qint32 list(const NameTable &table, qsizetype n, IdAt idAt, const QStringList *given = nullptr,
                qint32 hint = -1)
    {
        if (n == 0)
            return -1;
        if (size_t(hint) < m_lists.size() && sameKey(m_lists[size_t(hint)].key, n, idAt))
            return hint;
        // Kept lasting: the documents given the list share it without counting.
        return findOrAdd(m_lists, n, idAt, [&] {
            if (given && given->size() == n)
                return lastingList(*given);
            QStringList names;
            names.reserve(n);
            for (qsizetype i = 0; i < n; ++i)
                names << table.text(idAt(i));
            return lastingList(names);
        });
    }
    const QStringList &at(qint32 list) const
    {
        static const QStringList none;
        return list < 0 ? none : m_lists[size_t(list)].value;
    }
    // The list of these lists (see list()).
    QList<QStringList> subLists(const qint32 *lists, qsizetype n,
                                const QList<QStringList> *given = nullptr, qint32 *hint = nullptr)
    {
        if (n == 0)
            return {};
        const auto keyAt = [lists](qsizetype k) { return lists[k]; };
        if (hint && size_t(*hint) < m_subLists.size()
            && sameKey(m_subLists[size_t(*hint)].key, n, keyAt))
            return m_subLists[size_t(*hint)].value;
        const qint32 i = findOrAdd(m_subLists, n, keyAt, [&] {
            if (given && given->size() == n)
                return lastingLists(*given);
            QList<QStringList> all;
            all.reserve(n);
            for (qsizetype k = 0; k < n; ++k)
                all << at(lists[k]);
            return lastingLists(all);
        });
        if (hint)
            *hint = i;
        return m_subLists[size_t(i)].value;
    }
    qsizetype count() const { return qsizetype(m_lists.size() + m_subLists.size()); }
    // Changes when lists are dropped: a list's number is valid within one generation.
    quint32 generation() const { return m_generation; }
    // The lists made so far are kept through trim().
    void keepAsPrepared()
    {
        m_preparedLists = m_lists.size();
        m_preparedSubLists = m_subLists.size();
    }
    void trim()
    {
        m_lists.resize(m_preparedLists);
        m_subLists.resize(m_preparedSubLists);
        m_lists.shrink_to_fit();
        m_subLists.shrink_to_fit();
        ++m_generation;
    }

private:
    template <class T>
    struct Entry {
        std::vector<qint32> key;
        T value;
    };
    template <class KeyAt>
    static bool sameKey(const std::vector<qint32> &k, qsizetype n, KeyAt keyAt)
    {
        qsizetype same = qsizetype(k.size()) == n ? 0 : n + 1;
        while (same < n && k[size_t(same)] == keyAt(same))
            ++same;
        return same == n;
    }
    // The lists kept are few: searched in place.
    template <class T, class KeyAt, class Make>
    static qint32 findOrAdd(std::vector<Entry<T>> &entries, qsizetype n, KeyAt keyAt, Make make)
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (sameKey(entries[i].key, n, keyAt))
                return qint32(i);
        std::vector<qint32> key(static_cast<size_t>(n));
        for (qsizetype j = 0; j < n; ++j)
            key[size_t(j)] = keyAt(j);
        entries.push_back(Entry<T>{std::move(key), make()});
        return qint32(entries.size() - 1);
    }
    std::vector<Entry<QStringList>> m_lists;
    std::vector<Entry<QList<QStringList>>> m_subLists;
    size_t m_preparedLists = 0;
    size_t m_preparedSubLists = 0;
    quint32 m_generation = 0;
};

using Ids = QVarLengthArray<qint32, 64>;

template <class List>
void appendIds(const List &list, Ids *ids)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        ids->append(list.idAt(i));
}

} // namespace

// What a prepared derivation shares with its copies.
struct ColumnDeriver::Shared {
    NameTable table;
    ResultLists results;
    qsizetype preparedNames = 0; // the names of the prepared derivation, always kept
    int holds = 0;               // derivations that may use names beyond those
    qint32 page = NameTable::kNone;
    qint32 prgReg = NameTable::kNone;
    int refs = 1; // derivations sharing this
#ifndef NDEBUG
    CountingThread thread; // the counts are not atomic
#endif
    // A count or a hold changes on the thread that uses the derivations.
    void counted()
    {
#ifndef NDEBUG
        thread.counted();
#endif
    }
};

ColumnDeriver::SharedRef::SharedRef(const SharedRef &other) : m_shared(other.m_shared)
{
    if (m_shared) {
        m_shared->counted();
        ++m_shared->refs;
    }
}

ColumnDeriver::SharedRef &ColumnDeriver::SharedRef::operator=(const SharedRef &other)
{
    if (other.m_shared) {
        other.m_shared->counted();
        ++other.m_shared->refs;
    }
    reset();
    m_shared = other.m_shared;
    return *this;
}

void ColumnDeriver::SharedRef::reset()
{
    if (m_shared)
        m_shared->counted();
    if (m_shared && --m_shared->refs == 0)
        delete m_shared;
    m_shared = nullptr;
}

ColumnDeriver::NamesHold::NamesHold(const NamesHold &other) : m_shared(other.m_shared)
{
    if (m_shared) {
        m_shared->counted();
        ++m_shared->holds;
    }
}

void ColumnDeriver::NamesHold::take(Shared *shared)
{
    if (m_shared)
        return;
    m_shared = shared;
    m_shared->counted();
    ++m_shared->holds;
}

void ColumnDeriver::NamesHold::letGo()
{
    Shared &s = *m_shared;
    s.counted();
    m_shared = nullptr;
    if (--s.holds == 0
        && (s.table.count() > kKeptNames || s.table.byteCount() > kKeptBytes
            || s.results.count() > kKeptLists)) {
        s.table.truncate(s.preparedNames);
        s.results.trim();
    }
}

ColumnDeriver::ColumnDeriver(const QString &kind)
    : m_shared(new Shared), m_table(&m_shared->table), m_keys(m_table),
      m_structs(m_table)
{
    const App &a = App::get();
    Cs2Columns &c = m_columns;
    c.kind = kind;
    m_gleisbild = sameText(kind, a.gMetaFileIDGleisBild);
    m_prefs = sameText(kind, a.gMetaFileIDPrefs);
    if (m_prefs) {
        m_lokIdOld = a.gMetaKeywordLokId_old;
        m_lokIdNew = a.gMetaKeywordLokId_new;
    }
    m_cvGruppe = sameText(kind, a.gMetaFileIDCVGruppe);
    if (m_gleisbild)
        c.keys = splitNames(a.gMetaColumnDefaults1Gleisbild, u';');
    else if (sameText(kind, a.gMetaFileIDmfxCS2))
        c.keys = splitNames(a.gMetaColumnDefaults1mfxdef, u';');
    const bool prefill = a.gMetaColumnPrefillWithDefaults || a.gMetaColumnPrefillWithExtDefaults;
    if (prefill && sameText(kind, a.gMetaFileIDLokomotive)) {
        c.keys = splitNames(a.gMetaColumnDefaults1Lokomotive, u';');
        c.structKeys << a.gMetaColumnDefaults2Lokomotive;
        c.subKeys << splitNames(a.gMetaColumnDefaults3Lokomotive, u'\\');
        if (a.gMetaColumnPrefillWithExtDefaults) {
            c.structKeys << a.gMetaColumnDefaults8Lokomotive << a.gMetaColumnDefaults4Lokomotive
                         << a.gMetaColumnDefaults6Lokomotive;
            c.subKeys << splitNames(a.gMetaColumnDefaults9Lokomotive, u'\\')
                      << splitNames(a.gMetaColumnDefaults5Lokomotive, u'\\')
                      << splitNames(a.gMetaColumnDefaults7Lokomotive, u'\\');
        }
    }
    // The page, element id and coordinate columns of a track diagram stay where they are.
    m_firstFreeIndex = m_gleisbild ? c.specialColumnGBSkoordX + 1 : 0;
    for (const QString &name : std::as_const(c.keys))
        m_keys.append(name);
    for (const QString &name : std::as_const(c.structKeys))
        m_structs.append(name);
    for (const QStringList &names : std::as_const(c.subKeys)) {
        m_subs.emplace_back(m_table);
        for (const QString &name : names)
            m_subs.last().append(name);
    }

    // The lists as the settings give them serve every derivation that keeps them unchanged.
    Shared &s = *m_shared;
    s.page = m_table->intern(QStringLiteral("Page"));
    s.prgReg = m_table->intern(QStringLiteral("prg/reg"));
    m_keysResult = resultOf(m_keys, &c.keys);
    m_structsResult = resultOf(m_structs, &c.structKeys);
    for (qsizetype i = 0; i < m_subs.size(); ++i)
        m_subResults.append(resultOf(m_subs[i], i < c.subKeys.size() ? &c.subKeys.at(i) : nullptr));
    s.results.subLists(m_subResults.constData(), m_subResults.size(), &c.subKeys);
    s.results.keepAsPrepared();
    // The results hold the lists now: a copy of this derivation need not.
    c.keys = QStringList();
    c.structKeys = QStringList();
    c.subKeys = QList<QStringList>();
    m_resultsGeneration = s.results.generation();
    s.preparedNames = m_table->count();
}

qsizetype ColumnDeriver::keptNames() const
{
    return m_table->count();
}

#ifndef NDEBUG
void ColumnDeriver::handOver() const
{
    m_shared->thread.handOver();
}
#endif

// Most lines repeat the name at the position tried first, in the same letters: told by its
// bytes alone. Only other lines look the name up.
void ColumnDeriver::takeLine(BodyLine::Type type, const char *key, qsizetype size)
{
    switch (type) {
    case BodyLine::SubKey:
    case BodyLine::SubKeyNoValue:
        // No struct key line yet, or one beyond the cap (-1): the line adds no column.
        if (size_t(m_current) >= size_t(m_structs.size()))
            return;
        if (m_subs[m_current].bytesAt(m_subHint, key, size)) // never an empty name
            ++m_subHint;
        else
            newSubKey(key, size);
        return;
    case BodyLine::Key: {
        const qsizetype tried = ++m_position;
        if (m_keys.bytesAt(tried, key, size))
            return;
        // A key of these letters found from here before is found where it was: the place
        // depends only on the key's fold class, which the letters at that place tell.
        if (size_t(tried) < m_keyFound.size()) {
            const qint32 at = m_keyFound[size_t(tried)];
            if (at >= 0 && m_keys.bytesAt(at, key, size)) {
                m_position = at;
                return;
            }
        }
        const qsizetype before = m_keys.size();
        if (!newKey(key, size)) {
            if (m_keys.size() != before)
                m_keyFound.clear();
            return;
        }
        if (size_t(tried) >= m_keyFound.size())
            m_keyFound.resize(size_t(tried) + 1, -1);
        m_keyFound[size_t(tried)] = qint32(m_position);
        return;
    }
    case BodyLine::Struct:
        ++m_position;
        m_subHint = 0;
        // The struct key of the struct line before, written alike (it is the first of its
        // fold class: found so, or new).
        if (!m_structs.bytesAt(m_current, key, size))
            newStruct(key, size);
        return;
    case BodyLine::Other:
        return;
    }
}

void ColumnDeriver::takeOtherLine(BodyLine::Type type, QAnyStringView key)
{
    withUtf8(key, [this, type](const char *d, qsizetype n) { takeLine(type, d, n); });
}

// A name the list holds in these very letters is found in it; any other name is looked up in the
// table, and from then on the derivation may use names the prepared one does not have.
template <class List>
qsizetype ColumnDeriver::find(const List &list, const char *key, qsizetype size, qsizetype hint,
                              qint32 *id)
{
    // (An empty list, as most are in a text's first record, holds none.)
    const qsizetype found = list.size() == 0 ? List::kLookUp : list.indexOfBytes(key, size, hint, id);
    if (found != List::kLookUp)
        return found;
    m_hold.take(&*m_shared);
    const qint32 fold = m_table->lookup(key, size, id);
    return fold == NameTable::kNone || list.size() == 0 ? -1 : list.indexOfFold(fold, hint);
}

void ColumnDeriver::newSubKey(const char *key, qsizetype size)
{
    const QUtf8StringView name(key, size);
    if (size == 0)
        return;
    if (m_prefs
        && (QAnyStringView::compare(name, m_lokIdOld, Qt::CaseInsensitive) == 0
            || QAnyStringView::compare(name, m_lokIdNew, Qt::CaseInsensitive) == 0))
        return;
    NameList &sub = m_subs[m_current];
    qint32 id;
    const qsizetype found = find(sub, key, size, m_subHint, &id);
    if (found >= 0) {
        m_subHint = found + 1;
        return;
    }
    if (!sub.full()) {
        sub.appendId(id != NameTable::kNone ? id : m_table->intern(key, size));
        m_subResults[m_current] = kUnknown;
        m_changed = true;
    }
    m_subHint = sub.size();
}

bool ColumnDeriver::newKey(const char *key, qsizetype size)
{
    KeyList &list = m_keys;
    qint32 id;
    const qsizetype found = find(list, key, size, m_position, &id);
    if (found >= 0) {
        m_position = found;
        return true;
    }
    m_position = qMin(qMax(m_position, m_firstFreeIndex), list.size());
    if (!list.full()) {
        list.insertId(m_position, id != NameTable::kNone ? id : m_table->intern(key, size));
        m_keysResult = kUnknown;
        m_changed = true;
    }
    return false;
}

void ColumnDeriver::newStruct(const char *key, qsizetype size)
{
    qint32 id;
    const qsizetype found = find(m_structs, key, size, -1, &id);
    if (found >= 0) {
        m_current = found;
        if (m_structs.idAt(found) != id) { // takes the letters of this line
            m_structs.renameId(found, id != NameTable::kNone ? id : m_table->intern(key, size));
            m_structsResult = kUnknown;
            m_changed = true;
        }
    } else if (!m_structs.full()) {
        m_structs.appendId(id != NameTable::kNone ? id : m_table->intern(key, size));
        m_structsResult = kUnknown;
        m_changed = true;
        m_current = m_structs.size() - 1;
        m_subs.emplace_back(m_table);
        m_subResults.append(-1); // no sub-keys yet
    } else {
        m_current = -1;
    }
}

template <class List>
qint32 ColumnDeriver::resultOf(const List &list, const QStringList *given, qint32 hint)
{
    return m_shared->results.list(*m_table, list.size(), [&list](qsizetype i) { return list.idAt(i); },
                                  given, hint);
}

void ColumnDeriver::restart(const ColumnDeriver &prepared, const QString &kind)
{
    if (m_changed) {
        // List by list, in the room the lists have: a small text's read restarts at little cost.
        m_keys.assignSameTable(prepared.m_keys);
        m_structs.assignSameTable(prepared.m_structs);
        const qsizetype subs = prepared.m_subs.size();
        while (m_subs.size() > subs)
            m_subs.removeLast();
        for (qsizetype i = 0; i < subs; ++i) {
            if (i < m_subs.size())
                m_subs[i].assignSameTable(prepared.m_subs[i]);
            else
                m_subs.append(prepared.m_subs[i]);
        }
        m_keysResult = prepared.m_keysResult;
        m_structsResult = prepared.m_structsResult;
        m_subResults = prepared.m_subResults;
        m_resultsGeneration = prepared.m_resultsGeneration;
        m_keyFound.clear();
        m_changed = false;
    }
    m_current = prepared.m_current;
    m_position = prepared.m_position;
    m_subHint = prepared.m_subHint;
    m_columns.kind = kind;
}

Cs2Columns ColumnDeriver::finish()
{
    Cs2Columns c;
    finish(c);
    return c;
}

void ColumnDeriver::finish(Cs2Columns &c)
{
    Shared &s = *m_shared;
    // Field by field: a derivation gives the kind and the lists; the other fields are as the
    // prepared derivation has them, mostly what the columns hold already.
    const Cs2Columns &m = m_columns;
    c.kind = m.kind;
    c.mainColumnWidth = m.mainColumnWidth;
    c.subColumnWidth = m.subColumnWidth;
    c.specialColumnsGBSseite = m.specialColumnsGBSseite;
    c.specialColumnGBSelementID = m.specialColumnGBSelementID;
    c.specialColumnGBSseitenID = m.specialColumnGBSseitenID;
    c.specialColumnGBSkoordY = m.specialColumnGBSkoordY;
    c.specialColumnGBSkoordX = m.specialColumnGBSkoordX;
    if (!c.older.headings.isEmpty() || !c.older.widths.isEmpty() || !c.older.subCaption.isEmpty()
        || !c.older.subHeadings.isEmpty() || !m.older.headings.isEmpty() || !m.older.widths.isEmpty()
        || !m.older.subCaption.isEmpty() || !m.older.subHeadings.isEmpty())
        c.older = m.older;
    Ids ids;
    if (m_cvGruppe) {
        // One row per prg or reg struct: its sub-keys become the main columns.
        KeyList rowKeys(m_table);
        rowKeys.appendId(s.prgReg);
        const auto add = [&rowKeys](const auto &names) {
            for (qsizetype i = 0; i < names.size(); ++i)
                if (rowKeys.indexOfFold(names.foldAt(i)) < 0)
                    rowKeys.appendId(names.idAt(i));
        };
        for (const NameList &sub : std::as_const(m_subs))
            add(sub);
        add(m_keys);
        appendIds(rowKeys, &ids);
        c.keys = s.results.at(s.results.list(*m_table, ids.size(), [&ids](qsizetype i) { return ids[i]; }));
        c.structKeys.clear();
        c.subKeys.clear();
    } else {
        // The lists unchanged since they were last given as results are given as those again.
        if (m_resultsGeneration != s.results.generation()) {
            m_keysResult = m_structsResult = kUnknown;
            std::fill(m_subResults.begin(), m_subResults.end(), kUnknown);
            m_resultsGeneration = s.results.generation();
        }
        if (m_prefs) {
            appendIds(m_keys, &ids);
            ids.append(s.page);
            c.keys = s.results.at(s.results.list(*m_table, ids.size(), [&ids](qsizetype i) { return ids[i]; }));
        } else {
            if (m_keysResult == kUnknown)
                m_keysResult = m_lastResults.keys = resultOf(m_keys, nullptr, m_lastResults.keys);
            c.keys = s.results.at(m_keysResult);
        }
        // The texts of a kind mostly give the lists the latest one gave: those are tried first.
        if (m_structsResult == kUnknown)
            m_structsResult = m_lastResults.structs =
                resultOf(m_structs, nullptr, m_lastResults.structs);
        c.structKeys = s.results.at(m_structsResult);
        for (qsizetype i = 0; i < m_subs.size(); ++i)
            if (m_subResults[i] == kUnknown) {
                const qint32 hint = i < m_lastResults.subs.size() ? m_lastResults.subs[i] : -1;
                m_subResults[i] = resultOf(m_subs[i], nullptr, hint);
                if (i < m_lastResults.subs.size())
                    m_lastResults.subs[i] = m_subResults[i];
                else if (i == m_lastResults.subs.size())
                    m_lastResults.subs.append(m_subResults[i]);
            }
        c.subKeys = s.results.subLists(m_subResults.constData(), m_subResults.size(), nullptr,
                                       &m_lastResults.subLists);
    }
    c.gleisbild = m_gleisbild;
}

bool deriveColumns(const QString &text, Cs2Columns *columns)
{
    const App &a = App::get();
    LineCursor reader(text);
    const QString first = reader.atEnd() ? QString() : reader.next().toString();
    const QString kind = App::get().Identify60213BackupFile(first);
    if (kind.isEmpty() || !columns)
        return false;
    ColumnDeriver derive(kind);

    // Skip the preface up to the first record entry line.
    const cs2::EntryMatcher entry(kind);
    bool inRecords = false;
    while (!reader.atEnd()) {
        if (entry.matches(reader.next())) {
            inRecords = true;
            break;
        }
    }

    // Where records start, as the reader sees it (a track diagram has page and element records).
    const auto isRecordStart = [&](QStringView line) {
        if (!derive.gleisbild())
            return entry.matches(line);
        const QStringView rest = withoutLeadingBlanks(line);
        return startsWithWord(rest, a.gMetaEntrySeite) || startsWithWord(rest, a.gMetaEntryElement);
    };
    while (inRecords && !reader.atEnd()) {
        const QStringView line = reader.next();
        if (isRecordStart(line)) {
            derive.recordStart();
            continue;
        }
        const BodyLine body = classifyBodyLine(line);
        derive.bodyLine(body.type, body.key);
    }
    *columns = derive.finish();
    return true;
}

} // namespace cs2
