#pragma once
// Deriving the columns of a config text line by line, so a reader can derive them in the pass
// that reads the records. Internal to the column analysis and the reader.
#include "documents/Cs2Columns.h"
#include "documents/Cs2Text.h"

#include <QAnyStringView>
#include <QHash>
#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace cs2 {

// Eight and four bytes at any place.
Q_ALWAYS_INLINE quint64 loadWord(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
Q_ALWAYS_INLINE quint32 loadHalf(const char *p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Byte strings of one length are equal: names are short, so told without a call.
Q_ALWAYS_INLINE bool equalBytes(const char *a, const char *b, qsizetype n)
{
    if (n >= 8) {
        for (qsizetype i = 0; i + 8 < n; i += 8)
            if (loadWord(a + i) != loadWord(b + i))
                return false;
        return loadWord(a + n - 8) == loadWord(b + n - 8);
    }
    if (n >= 4)
        return loadHalf(a) == loadHalf(b) && loadHalf(a + n - 4) == loadHalf(b + n - 4);
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// Byte strings, each kept once at a place that does not move and told by a dense number in the
// order they were added.
class ByteSet
{
public:
    static constexpr qint32 kNone = -1;
    // Eight bytes at a time: names are short.
    static size_t hash(const char *d, qsizetype n)
    {
        const auto mix = [](quint64 x) {
            x = (x ^ (x >> 32)) * 0xD6E8FEB86659FD93ull;
            return x ^ (x >> 32);
        };
        quint64 h = quint64(n) * 0x9E3779B97F4A7C15ull;
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8)
            h = mix(h ^ loadWord(d + i));
        const qsizetype rest = n - i;
        if (rest >= 4)
            h = mix(h ^ (quint64(loadHalf(d + i)) | quint64(loadHalf(d + n - 4)) << 32));
        else if (rest > 0)
            h = mix(h ^ (quint64(quint8(d[i])) | quint64(quint8(d[i + rest / 2])) << 8
                         | quint64(quint8(d[n - 1])) << 16));
        return size_t(mix(h));
    }
    qint32 find(const char *d, qsizetype n, size_t hash) const;
    // Adds bytes not yet kept.
    qint32 add(const char *d, qsizetype n, size_t hash);
    bool equal(qint32 id, const char *d, qsizetype n) const
    {
        const Span &s = m_spans[size_t(id)];
        return s.size == n && equalBytes(s.data, d, n);
    }
    const char *data(qint32 id) const { return m_spans[size_t(id)].data; }
    qsizetype size(qint32 id) const { return m_spans[size_t(id)].size; }
    qsizetype count() const { return qsizetype(m_spans.size()); }
    qsizetype byteCount() const { return m_byteCount; }
    // Keeps the first `count` byte strings only, where they are.
    void truncate(qsizetype count);

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        qsizetype size;
    };
    struct Span {
        const char *data;
        qsizetype size;
        size_t hash;
    };
    void rehash(size_t room);
    std::vector<Block> m_blocks;
    char *m_free = nullptr; // in the last block
    qsizetype m_room = 0;
    qsizetype m_byteCount = 0;
    std::vector<Span> m_spans;
    std::vector<qint32> m_slots; // open addressing; kNone where empty
};

// The names met by column derivations, told by their UTF-8 bytes: each gets a number, a fold
// class shared by the names equal but for letter case, and a QString made once on first need.
class NameTable
{
public:
    static constexpr qint32 kNone = ByteSet::kNone;
    // The number of the name with these bytes; the name is kept when new.
    qint32 intern(const char *utf8, qsizetype size);
    // As above; a new name keeps `text` as its QString.
    qint32 intern(const QString &text);
    // The fold class of the bytes, kNone when no name of it is kept; `id` gets the number of the
    // name with exactly these bytes, kNone when there is none.
    qint32 lookup(const char *utf8, qsizetype size, qint32 *id) const;
    // The name's bytes stay where they are while it is kept.
    const char *bytes(qint32 id) const { return m_bytes.data(id); }
    qsizetype byteSize(qint32 id) const { return m_bytes.size(id); }
    qint32 fold(qint32 id) const { return m_folds[size_t(id)]; }
    const QString &text(qint32 id) const;
    qsizetype count() const { return m_bytes.count(); }
    qsizetype byteCount() const { return m_bytes.byteCount() + m_foldBytes.byteCount(); }
    // Keeps the first `count` names only.
    void truncate(qsizetype count);

private:
    qint32 add(const char *utf8, qsizetype size, size_t hash, const QString *text);
    // Names of up to 16 bytes found lately, told by their size and two words that hold all
    // their bytes: a read of a text meets the same few names again, each of them once per list.
    struct Recent {
        quint64 head = 0;
        quint64 tail = 0;
        qint64 size = -1;
        qint32 id = kNone;
    };
    static constexpr int kRecentBits = 6;
    static void recentKey(const char *utf8, qsizetype size, quint64 *head, quint64 *tail)
    {
        if (size >= 8) {
            *head = loadWord(utf8);
            *tail = loadWord(utf8 + size - 8);
        } else if (size >= 4) {
            *head = loadHalf(utf8);
            *tail = loadHalf(utf8 + size - 4);
        } else {
            *head = quint64(quint8(utf8[0])) | quint64(quint8(utf8[size / 2])) << 8
                    | quint64(quint8(utf8[size - 1])) << 16;
            *tail = 0;
        }
    }
    Recent &recent(quint64 head, quint64 tail, qsizetype size) const
    {
        const quint64 h = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ quint64(size)) * 0xD6E8FEB86659FD93ull;
        return m_recent[size_t(h >> (64 - kRecentBits))];
    }
    ByteSet m_bytes;
    ByteSet m_foldBytes;        // the case-folded bytes of each fold class
    std::vector<qint32> m_folds; // per name
    mutable std::vector<QString> m_texts; // per name; null until first asked for
    mutable std::array<Recent, 1 << kRecentBits> m_recent;
};

// Names in their order, found by fold class (letter case ignored); at most Cs2Columns::kMaxNames
// of them, the first `Inline` within the list itself. The names are those of a table, which the
// list may share with other lists.
template <int Inline>
class NameListOf
{
public:
    NameListOf();
    explicit NameListOf(const QStringList &names);
    explicit NameListOf(NameTable *table) : m_table(table) {}
    qsizetype size() const { return m_slots.size(); }
    bool full() const { return m_slots.size() >= Cs2Columns::kMaxNames; }
    QStringList names() const;
    // The first name equal to `name` (letter case ignored); `hint` is tried first.
    qsizetype indexOf(QAnyStringView name, qsizetype hint = -1) const;
    bool append(const QString &name);
    bool insert(qsizetype at, const QString &name);
    void rename(qsizetype i, const QString &name);

    // By the numbers of the table's names:
    // The name at i has exactly these bytes (false when i is out of range).
    Q_ALWAYS_INLINE bool bytesAt(qsizetype i, const char *utf8, qsizetype size) const
    {
        if (size_t(i) >= size_t(m_slots.size()))
            return false;
        const Slot &s = m_slots[i];
        return s.size == size && equalBytes(s.bytes, utf8, size);
    }
    // The first name of the fold class; `hint` is tried first.
    qsizetype indexOfFold(qint32 fold, qsizetype hint = -1) const;
    // As indexOfFold, for a short list that holds a name of exactly these bytes (`id` gets its
    // number); otherwise kLookUp: the name's fold class is to be looked up.
    static constexpr qsizetype kLookUp = -2;
    qsizetype indexOfBytes(const char *utf8, qsizetype size, qsizetype hint, qint32 *id) const;
    qint32 idAt(qsizetype i) const { return m_slots[i].id; }
    qint32 foldAt(qsizetype i) const { return m_table->fold(m_slots[i].id); }
    bool appendId(qint32 id);
    bool insertId(qsizetype at, qint32 id);
    void renameId(qsizetype i, qint32 id) { m_slots[i] = slot(id); } // same fold class
    // Becomes a copy of a list of the same table, reusing its own room (a restart, list by list).
    void assignSameTable(const NameListOf &other)
    {
        m_slots.resize(other.m_slots.size());
        if (!m_slots.isEmpty())
            std::memcpy(m_slots.data(), other.m_slots.constData(),
                        size_t(m_slots.size()) * sizeof(Slot));
        if (!m_index.isEmpty() || !other.m_index.isEmpty())
            m_index = other.m_index;
    }

private:
    static constexpr qsizetype kScanned = 48;
    struct Slot {
        const char *bytes; // the name's, in the table
        qint32 size;       // -1 for a name too long to be told by its bytes here
        qint32 id;
    };
    static_assert(std::is_trivially_copyable_v<Slot>);
    Slot slot(qint32 id) const;
    void index(qsizetype i);
    void indexAll();
    NameTable *m_table = nullptr;
    std::shared_ptr<NameTable> m_ownTable; // for a list of its own
    QVarLengthArray<Slot, Inline> m_slots;
    QHash<qint32, qsizetype> m_index; // fold class -> first position; only beyond kScanned
};
// Most lists are short (struct keys, the sub-keys of one), the keys of a kind somewhat longer.
using NameList = NameListOf<8>;
using KeyList = NameListOf<32>;

// Takes the lines after a text's first record entry line: the starts of records as the column
// analysis tells them (see isRecordStart) and every other line as its body line kind and key.
// A copy of a derivation prepared for a kind shares its names and its lists of results with it,
// so reading a text again makes no new strings or lists: the names met stay kept for later
// copies up to a bound. The copies of one derivation are used on one thread.
class ColumnDeriver
{
public:
    explicit ColumnDeriver(const QString &kind);
    ColumnDeriver(const ColumnDeriver &other) = default;
    ColumnDeriver &operator=(const ColumnDeriver &other) = delete;
    bool gleisbild() const { return m_gleisbild; }
    // The kind as the text writes it (a derivation prepared for one kind serves every way of
    // writing it).
    void setKind(const QString &kind) { m_columns.kind = kind; }
    void recordStart() { m_position = -1; }
    // A body line whose key is UTF-8, as the reader gives it. Most lines repeat the name at the
    // place tried first, in the same letters: told here by its bytes alone.
    Q_ALWAYS_INLINE void bodyLine(BodyLine::Type type, const char *key, qsizetype size)
    {
        if (type == BodyLine::SubKey || type == BodyLine::SubKeyNoValue) {
            if (size_t(m_current) < size_t(m_structs.size())
                && m_subs[m_current].bytesAt(m_subHint, key, size)) {
                ++m_subHint;
                return;
            }
        } else if (type == BodyLine::Key && m_keys.bytesAt(m_position + 1, key, size)) {
            ++m_position;
            return;
        }
        takeLine(type, key, size);
    }
    void bodyLine(BodyLine::Type type, QAnyStringView key)
    {
        key.visit([this, type](auto view) {
            if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
                takeLine(type, view.data(), view.size()); // as the reader gives it
            else
                takeOtherLine(type, view);
        });
    }
    // The columns derived from the lines taken.
    Cs2Columns finish();
    // The same, written into `columns`.
    void finish(Cs2Columns &columns);

    // Derives again, as the prepared derivation this one is a copy of would: only what the
    // latest derivation changed is copied back, so the copy serves read after read.
    void restart(const ColumnDeriver &prepared, const QString &kind);
    // Done with the names met: the names beyond the prepared ones may be dropped (see
    // kKeptNames) until the next name is looked up.
    void letGoOfNames() { m_hold.release(); }
    // How many names are kept for the derivations sharing this one's names.
    qsizetype keptNames() const;
    // This derivation and every copy sharing its names go to another thread together (a read
    // plan's, taken on the UI thread and used on a worker; checked in builds with asserts,
    // nothing to do otherwise).
#ifndef NDEBUG
    void handOver() const;
#else
    void handOver() const {}
#endif

    // Beyond these, the names and result lists kept after a derivation are dropped (but for the
    // prepared ones).
    static constexpr qsizetype kKeptNames = 1024;
    static constexpr qsizetype kKeptBytes = 32 * 1024;
    static constexpr qsizetype kKeptLists = 64;

private:
    struct Shared;
    // Shares what a prepared derivation shares with its copies (the names table among them,
    // which a derivation adds to); counted without atomic operations, so a derivation and its
    // copies are used on one thread at a time. The prepared reads of the thread that reads
    // documents stay there; a read plan makes a derivation of its own, which goes to the
    // worker whole and shares nothing with them. A copy of a derivation on another thread than
    // the one using it would count and change the names on two threads: builds with asserts stop
    // the program there (see Cs2OneThread.h).
    class SharedRef
    {
    public:
        SharedRef() = default;
        explicit SharedRef(Shared *shared) : m_shared(shared) {} // takes the one count it has
        SharedRef(const SharedRef &other);
        SharedRef &operator=(const SharedRef &other);
        ~SharedRef() { reset(); }
        void reset();
        Shared *operator->() const { return m_shared; }
        Shared &operator*() const { return *m_shared; }
        explicit operator bool() const { return m_shared != nullptr; }

    private:
        Shared *m_shared = nullptr;
    };
    // A derivation's hold on the names beyond the prepared ones: they stay kept while a
    // derivation (or a copy of it) may use them; the last one let go drops them when too many.
    // The derivation holding it keeps what it shares alive.
    class NamesHold
    {
    public:
        NamesHold() = default;
        NamesHold(const NamesHold &other);
        NamesHold &operator=(const NamesHold &other) = delete;
        ~NamesHold() { release(); }
        void take(Shared *shared);
        void release()
        {
            if (m_shared)
                letGo();
        }

    private:
        void letGo();
        Shared *m_shared = nullptr; // while held
    };
    void takeLine(BodyLine::Type type, const char *key, qsizetype size); // UTF-8 key
    void takeOtherLine(BodyLine::Type type, QAnyStringView key);
    // The line's name is not the one tried first.
    void newSubKey(const char *key, qsizetype size);
    bool newKey(const char *key, qsizetype size); // false: not in the list (added when room)
    void newStruct(const char *key, qsizetype size);
    // The first name of the list equal to the key (letter case ignored; `hint` tried first), -1
    // when none; `id` gets the number of the name with exactly the key's bytes (kNone: none).
    template <class List>
    qsizetype find(const List &list, const char *key, qsizetype size, qsizetype hint, qint32 *id);
    // The number of the result list holding the names of the list (-1: none).
    template <class List>
    qint32 resultOf(const List &list, const QStringList *given = nullptr, qint32 hint = -1);

    SharedRef m_shared;
    NameTable *m_table;
    NamesHold m_hold;
    Cs2Columns m_columns;
    bool m_gleisbild = false;
    bool m_prefs = false;
    // The loco id keys a prefs text gives no column, as the settings gave them when prepared:
    // a derivation reads no setting, so it may run on another thread than its preparation.
    QString m_lokIdOld;
    QString m_lokIdNew;
    bool m_cvGruppe = false;
    qsizetype m_firstFreeIndex = 0;
    KeyList m_keys; // a cvgruppe text gives their columns after those of its sub-keys
    NameList m_structs;
    QVarLengthArray<NameList, 4> m_subs;
    qsizetype m_current = 0;   // struct key of the latest struct line (-1: one beyond the cap)
    qsizetype m_position = -1; // where the next new key of this record goes
    qsizetype m_subHint = 0;   // sub-keys mostly come in the order of their columns
    bool m_changed = false;    // a list of names differs from the prepared derivation's
    // Where a key line not at the place tried first was found, by that place, while the keys are
    // unchanged: the records of a text give their keys in the same order (-1: not known).
    std::vector<qint32> m_keyFound;
    // The result list each list of names was last given as (kUnknown after a change), valid while
    // the kept result lists are of m_resultsGeneration.
    static constexpr qint32 kUnknown = -2;
    qint32 m_keysResult = kUnknown;
    qint32 m_structsResult = kUnknown;
    QVarLengthArray<qint32, 4> m_subResults;
    quint32 m_resultsGeneration = 0;
    // The result lists given at the latest finish, tried first at the next (any may be stale).
    struct LastResults {
        qint32 keys = -1;
        qint32 structs = -1;
        QVarLengthArray<qint32, 4> subs;
        qint32 subLists = -1;
    } m_lastResults;
};

} // namespace cs2
