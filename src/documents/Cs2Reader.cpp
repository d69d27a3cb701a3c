// Reading config text into a document from a text held in memory. (The older reader over a byte
// stream has its own frame in Cs2OlderReader.cpp and shares the body lines of a record.)
#include "documents/Cs2Document.h"

#include "app/App.h"
#include "documents/Cs2ByteLines.h"
#include "documents/Cs2ColumnDeriver.h"
#include "documents/Cs2Lasting.h"
#include "documents/Cs2Text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using cs2::BodyLine;
using cs2::isAsciiBytes;
using cs2::LineRef;
using cs2::sameText;

namespace {

// The same bytes, told without a call: entry lines and words are short.
Q_ALWAYS_INLINE bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && cs2::equalBytes(a.data(), b.data(), a.size());
}

// Where the byte first stands in the bytes, -1 for nowhere.
qsizetype byteAt(QByteArrayView bytes, char c)
{
    const void *at = bytes.isEmpty() ? nullptr : std::memchr(bytes.data(), c, size_t(bytes.size()));
    return at ? static_cast<const char *>(at) - bytes.data() : -1;
}

// Bytes below 0x80 only, told eight at a time: such a text is valid UTF-8 without a closer look.
// Other texts are given up on at their first 64 bytes that are not plain. (Inlined: every read
// tells its kind line and its head so.)
Q_ALWAYS_INLINE bool plainAscii(QByteArrayView bytes)
{
    constexpr quint64 kHigh = 0x8080808080808080ull;
    const char *d = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 64 <= n; i += 64) {
        quint64 high = 0;
        for (int k = 0; k < 64; k += 8)
            high |= cs2::loadWord(d + i + k);
        if (high & kHigh)
            return false;
    }
    quint64 high = 0;
    for (; i + 8 <= n; i += 8)
        high |= cs2::loadWord(d + i);
    for (; i < n; ++i)
        high |= quint8(d[i]);
    return !(high & kHigh);
}

// The line as the writer builds it from what `body` found in it: " .key=value", " .key" or
// " ..key=value". Told from where the key starts, so no line is built to compare.
bool inWriterForm(const BodyLine &body, QStringView line)
{
    const qsizetype keyAt = body.key.utf16() - line.utf16();
    if (body.type == BodyLine::SubKey)
        return keyAt == 2 + 1 && line.startsWith(u" ..");
    return keyAt == 2 && line.startsWith(u" .");
}

// What classifyBodyLine finds in a line, told on its UTF-8 bytes: the line kind and where the
// key stands (the value follows the key's "=" up to the line end).
struct RawBody {
    BodyLine::Type type = BodyLine::Other;
    qsizetype keyAt = 0;
    qsizetype keySize = 0;
};

// Inlined into the line loop of each read: a call per line costs more than the line's bytes.
Q_ALWAYS_INLINE RawBody classifyRaw(const char *d, qsizetype n, const char *textEnd)
{
#if defined(__SSE2__)
    // Most lines are " .key=value", " ..key=value" or " .key" with a short key: the first "="
    // and any "." before it are found among the sixteen bytes after the dots at once. (The
    // bytes may run on into the next lines of the text: only those within the line count.)
    if (n >= 3 && d[0] == ' ' && d[1] == '.') {
        const qsizetype from = d[2] == '.' ? 3 : 2;
        if (textEnd - d >= from + 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + from));
            const qsizetype rest = n - from;
            const unsigned inLine = rest >= 16 ? 0xFFFFu : (1u << rest) - 1;
            const unsigned eqs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('=')))) & inLine;
            const unsigned dots = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('.'))));
            RawBody r;
            r.keyAt = from;
            if (eqs) {
                const unsigned eq = qCountTrailingZeroBits(eqs);
                if (from == 3) { // the ".." stands first: a sub-key up to the "="
                    r.type = BodyLine::SubKey;
                    r.keySize = eq;
                    return r;
                }
                if (!(dots & ((1u << eq) - 1))) { // no "." in the key
                    r.type = BodyLine::Key;
                    r.keySize = eq;
                    return r;
                }
            } else if (rest < 16) { // the whole line is in view, without "="
                if (from == 3) {
                    r.type = BodyLine::SubKeyNoValue;
                    r.keySize = rest;
                    return r;
                }
                if (!(dots & inLine)) {
                    r.type = BodyLine::Struct;
                    r.keySize = rest;
                    return r;
                }
            }
        }
    }
#else
    Q_UNUSED(textEnd);
#endif
    // Only what stands before the first "=" decides the kind.
    qsizetype dot = -1, dd = -1, eq = -1;
    qsizetype i = 0;
    // Most lines begin as the writer writes them, " ." or " ..": the first "." (and "..") is
    // known, and only the key is left to look at.
    if (n >= 3 && d[0] == ' ' && d[1] == '.') {
        dot = 1;
        if (d[2] == '.') {
            dd = 1;
            i = 3;
            while (i < n && d[i] != '=')
                ++i;
            eq = i < n ? i : -1;
            i = n;
        } else {
            i = 2;
        }
    }
    for (; i < n; ++i) {
        const char c = d[i];
        if (c == '=') {
            eq = i;
            break;
        }
        if (c == '.') {
            if (dot < 0)
                dot = i;
            if (dd < 0 && i + 1 < n && d[i + 1] == '.')
                dd = i;
        }
    }
    RawBody r;
    if (dd >= 0) {
        r.type = eq < 0 ? BodyLine::SubKeyNoValue : BodyLine::SubKey;
        r.keyAt = dd + 2;
        r.keySize = (eq < 0 ? n : eq) - r.keyAt;
        return r;
    }
    if (dot < 0)
        return r; // no "." before the "=" (or none at all)
    r.type = eq < 0 ? BodyLine::Struct : BodyLine::Key;
    r.keyAt = dot + 1;
    r.keySize = (eq < 0 ? n : eq) - r.keyAt;
    return r;
}

// Words a line may begin with (letter case ignored), told on UTF-8 bytes. Words of plain ASCII
// are compared byte for byte; any other word on the decoded start of the line.
class ByteWords
{
public:
    explicit ByteWords(const QStringList &words)
    {
        for (const QString &w : words)
            if (!w.isEmpty())
                m_words.append({cs2::lastingText(w), w.toUtf8(), isAscii(w)}); // shared by entry lines
        // The first bytes a word may match, told as the comparison below tells them; a word
        // that is not plain ASCII is compared on decoded text, so every byte may start it.
        for (int b = 0; b < 256; ++b)
            for (const Word &w : std::as_const(m_words))
                if (!w.ascii || (char(b) | 0x20) == (w.bytes.at(0) | 0x20))
                    m_first[b] = true;
        // The first two bytes, told alike: a word of one letter lets any second byte through.
        for (int a = 0; a < 256; ++a) {
            if (!m_first[a])
                continue;
            for (int b = 0; b < 256; ++b)
                for (const Word &w : std::as_const(m_words))
                    if (!w.ascii
                        || ((char(a) | 0x20) == (w.bytes.at(0) | 0x20)
                            && (w.bytes.size() < 2 || (char(b) | 0x20) == (w.bytes.at(1) | 0x20))))
                        m_pairs[(a << 8 | b) >> 6] |= quint64(1) << (b & 63);
        }
    }
    Q_ALWAYS_INLINE bool startsAny(const char *d, qsizetype n) const
    {
        // Most lines (all body lines) begin with no word's first letter.
        if (n < 1 || !m_first[static_cast<unsigned char>(d[0])])
            return false;
        // Most that are left (body lines after their blank: ".key") differ in their second byte.
        if (n >= 2) {
            const unsigned pair = unsigned(static_cast<unsigned char>(d[0])) << 8
                                  | static_cast<unsigned char>(d[1]);
            if (!(m_pairs[pair >> 6] >> (pair & 63) & 1))
                return false;
        }
        for (const Word &w : m_words) {
            if (w.ascii) {
                // Most lines differ from a word in their first letter.
                if (n < 1 || (d[0] | 0x20) != (w.bytes.at(0) | 0x20))
                    continue;
                if (n >= w.bytes.size() && asciiStartsWith(d, w.bytes))
                    return true;
            } else if (cs2::startsWithWord(QString::fromUtf8(d, n), w.text)) {
                return true;
            }
        }
        return false;
    }
    // The word the bytes are, as written in the settings (exactly, letter case included); null
    // when they are none of the words.
    Q_ALWAYS_INLINE const QString *exact(QByteArrayView bytes) const
    {
        for (const Word &w : m_words)
            if (sameBytes(bytes, w.bytes))
                return &w.text;
        return nullptr;
    }
    // The line without its leading blanks begins with one of the words. (Inlined into the line
    // loop, as it runs on every line.)
    Q_ALWAYS_INLINE bool lineStarts(const char *d, qsizetype n) const
    {
        qsizetype i = 0;
        if (n >= 2 && d[0] == ' ' && d[1] == '.') {
            // Most lines are body lines, " ." after one blank: told by the dot alone, mostly.
            if (!m_first[quint8('.')])
                return false;
            i = 1;
        } else {
            while (i < n && d[i] == ' ')
                ++i;
        }
        return startsAny(d + i, n - i);
    }

private:
    // The bytes begin with the ASCII word, letter case ignored (the bytes hold at least as many).
    static bool asciiStartsWith(const char *d, const QByteArray &word)
    {
        for (qsizetype i = 0; i < word.size(); ++i) {
            const char x = d[i], y = word.at(i);
            if (x != y && ((x | 0x20) != (y | 0x20) || unsigned((y | 0x20) - 'a') > 'z' - 'a'))
                return false;
        }
        return true;
    }
    static bool isAscii(const QString &w)
    {
        for (QChar c : w)
            if (c.unicode() >= 0x80)
                return false;
        return true;
    }
    struct Word {
        QString text;
        QByteArray bytes;
        bool ascii;
    };
    QList<Word> m_words;
    bool m_first[256] = {};
    quint64 m_pairs[256 * 256 / 64] = {};
};

// Tells the record starts after the first one as RecordStarts does, on UTF-8 lines.
class RawRecordStarts
{
public:
    explicit RawRecordStarts(const QString &kind)
        : m_gleisbild(sameText(kind, App::get().gMetaFileIDGleisBild)),
          m_cvGruppe(sameText(kind, App::get().gMetaFileIDCVGruppe)),
          m_words(m_gleisbild  ? QStringList{App::get().gMetaEntrySeite, App::get().gMetaEntryElement}
                  : m_cvGruppe ? QStringList{App::get().gMetaEntryCVprg, App::get().gMetaEntryCVreg}
                               : cs2::EntryMatcher(kind).words())
    {
    }
    bool cvGruppe() const { return m_cvGruppe; }
    const ByteWords &words() const { return m_words; }
    Q_ALWAYS_INLINE bool operator()(const char *d, qsizetype n, const RawBody &body) const
    {
        if (m_cvGruppe)
            return cvGroupRowStarts(d, body);
        return m_words.lineStarts(d, n);
    }

private:
    // Kept out of the line loop of the other kinds.
    Q_NEVER_INLINE bool cvGroupRowStarts(const char *d, const RawBody &body) const
    {
        return body.type == BodyLine::Struct && m_words.startsAny(d + body.keyAt, body.keySize);
    }
    bool m_gleisbild;
    bool m_cvGruppe;
    ByteWords m_words;
};

// Settings watched for a change. A setting is unchanged while it still holds the very text the
// watch holds: the watch shares that text, so the setting cannot be changed in place.
class SettingsWatch
{
public:
    void add(const QString &setting)
    {
        m_held.append(setting);
        m_items.push_back({&setting.data_ptr().ptr, setting.data_ptr().ptr});
    }
    // Told on the strings' own fields, as this runs on every read: all are looked at without a
    // branch each, as mostly none changed.
    bool unchanged() const
    {
        quintptr changed = 0;
        const Item *item = m_items.data();
        const Item *const end = item + m_items.size();
        // Four at a time: the loop's own steps would cost about as much as the looks.
        for (; end - item >= 4; item += 4)
            changed |= (quintptr(*item[0].place) ^ quintptr(item[0].was))
                       | (quintptr(*item[1].place) ^ quintptr(item[1].was))
                       | (quintptr(*item[2].place) ^ quintptr(item[2].was))
                       | (quintptr(*item[3].place) ^ quintptr(item[3].was));
        for (; item != end; ++item)
            changed |= quintptr(*item->place) ^ quintptr(item->was);
        return changed == 0;
    }

private:
    struct Item {
        char16_t *const *place; // where the setting keeps its text
        const char16_t *was;
    };
    std::vector<Item> m_items;
    QList<QString> m_held;
};

// What reading a text of one kind takes from the settings, prepared once: the kind's entry words
// and record starts as bytes, and the columns the settings give before a line is read.
struct KindSetup {
    explicit KindSetup(const QString &kind)
        : entry(cs2::EntryMatcher(kind).words()), starts(kind), columns(kind)
    {
        // Each read gives the kind as its text writes it: a copy need not share a text for it.
        columns.setKind(QString());
        // The settings of the kind beyond the file kind ids and the name key (watched for every
        // kind): its entry words, the record starts of a track diagram or a CV group, and the
        // column defaults of the kinds that have them.
        const App &a = App::get();
        for (const QString *word : cs2::entryWordSettings(kind))
            watch.add(*word);
        if (sameText(kind, a.gMetaFileIDGleisBild)) {
            for (const QString *s :
                 {&a.gMetaEntrySeite, &a.gMetaEntryElement, &a.gMetaColumnDefaults1Gleisbild})
                watch.add(*s);
        } else if (sameText(kind, a.gMetaFileIDCVGruppe)) {
            watch.add(a.gMetaEntryCVprg);
            watch.add(a.gMetaEntryCVreg);
        }
        if (sameText(kind, a.gMetaFileIDmfxCS2))
            watch.add(a.gMetaColumnDefaults1mfxdef);
        if (sameText(kind, a.gMetaFileIDLokomotive)) {
            for (const QString *s :
                 {&a.gMetaColumnDefaults1Lokomotive, &a.gMetaColumnDefaults2Lokomotive,
                  &a.gMetaColumnDefaults3Lokomotive, &a.gMetaColumnDefaults4Lokomotive,
                  &a.gMetaColumnDefaults5Lokomotive, &a.gMetaColumnDefaults6Lokomotive,
                  &a.gMetaColumnDefaults7Lokomotive, &a.gMetaColumnDefaults8Lokomotive,
                  &a.gMetaColumnDefaults9Lokomotive})
                watch.add(*s);
        }
    }
    ByteWords entry;
    RawRecordStarts starts;
    cs2::ColumnDeriver columns;
    // The derivation a read uses, a copy of `columns` restarted for each read; a read while
    // another one is under way uses one of its own.
    cs2::ColumnDeriver work{columns};
    bool working = false;
    SettingsWatch watch;
};

// Plain ASCII bytes equal but for the letter case, told without a call: mostly they are equal.
bool sameAsciiText(const char *a, const char *b, qsizetype n)
{
    if (cs2::equalBytes(a, b, n))
        return true;
    for (qsizetype i = 0; i < n; ++i) {
        const char x = a[i], y = b[i];
        if (x != y && ((x | 0x20) != (y | 0x20) || unsigned((x | 0x20) - 'a') > 'z' - 'a'))
            return false;
    }
    return true;
}

// The kinds a first line may name and their prepared reads, kept while the settings they come
// from are unchanged. A setting is unchanged while it still holds the very text the snapshot
// holds: the snapshot shares that text, so the setting cannot be changed in place.
class ReadSetups
{
public:
    static constexpr int kKinds = cs2::kFileKindCount;

    static ReadSetups &get()
    {
        static ReadSetups setups;
        return setups;
    }

    // The kind a text's first line names, as Identify60213BackupFile tells it: the kind as
    // written (empty for none) and which of the kind ids it is (-1 for none).
    int identify(QByteArrayView line, QString *kind)
    {
        refreshIfChanged();
        const qsizetype open = byteAt(line, '[');
        const qsizetype close = byteAt(line, ']');
        const QByteArrayView candidate =
            open >= 0 && close > open ? line.sliced(open + 1, close - open - 1) : line;
        if (candidate.isEmpty() || !plainAscii(candidate))
            return identifySlowly(QString::fromUtf8(line), kind);
        // Only the kinds of the candidate's size can match it, when every kind id is plain ASCII.
        if (m_allAscii) {
            for (quint32 sized = candidate.size() < kSizes ? m_ofSize[candidate.size()] : 0; sized;
                 sized &= sized - 1) {
                const Id &id = m_ids[qCountTrailingZeroBits(sized)];
                if (!sameAsciiText(id.utf8.constData(), candidate.data(), candidate.size()))
                    continue;
                *kind = sameBytes(candidate, id.utf8) ? QString(id.text) : QString::fromLatin1(candidate);
                return qCountTrailingZeroBits(sized);
            }
            kind->clear();
            return -1;
        }
        for (int i = 0; i < kKinds; ++i) {
            const Id &id = m_ids[i];
            if (!id.ascii) {
                if (sameText(QString::fromLatin1(candidate), id.text)) {
                    *kind = QString::fromLatin1(candidate);
                    return i;
                }
                continue;
            }
            if (id.utf8.size() != candidate.size()
                || !sameAsciiText(id.utf8.constData(), candidate.data(), candidate.size()))
                continue;
            // Written as the setting writes it: the setting's own text serves.
            *kind = sameBytes(candidate, id.utf8) ? QString(id.text) : QString::fromLatin1(candidate);
            return i;
        }
        kind->clear();
        return -1;
    }

    // The prepared read of the kind with that id (see identify), made again when a setting it
    // depends on changed.
    KindSetup &setup(int id, const QString &kind)
    {
        std::unique_ptr<KindSetup> &s = m_setups[id];
        if (!s || !s->watch.unchanged())
            s = std::make_unique<KindSetup>(kind);
        return *s;
    }

    // The name key as the settings gave it at the latest identify, and as UTF-8.
    const QString &nameKey() const { return m_nameKey; }
    const QByteArray &nameBytes() const { return m_nameBytes; }
    bool asciiName() const { return m_asciiName; }

private:
    struct Id {
        QString text;
        QByteArray utf8;
        bool ascii = true;
    };

    int identifySlowly(const QString &line, QString *kind) const
    {
        *kind = App::get().Identify60213BackupFile(line);
        for (int i = 0; i < kKinds && !kind->isEmpty(); ++i)
            if (sameText(*kind, m_ids[i].text))
                return i;
        return -1;
    }

    // The settings every kind depends on: the file kind ids (which also tell a kind's own
    // settings apart), the name key and the prefill switches. A change makes every kind's read
    // again; a change of a kind's own settings only its own (see setup).
    void refreshIfChanged()
    {
        const App &a = App::get();
        if (&a == m_app && a.gMetaColumnPrefillWithDefaults == m_prefill
            && a.gMetaColumnPrefillWithExtDefaults == m_prefillExt && m_watch.unchanged())
            return;
        m_app = &a;
        m_watch = SettingsWatch();
        const cs2::FileKindIds ids = cs2::fileKindIds();
        m_allAscii = true;
        std::fill(std::begin(m_ofSize), std::end(m_ofSize), 0u);
        for (int k = 0; k < kKinds; ++k) {
            const QString &text = *ids[size_t(k)];
            m_watch.add(text);
            const QByteArray utf8 = text.toUtf8();
            m_ids[k] = Id{cs2::lastingText(text), utf8, isAsciiBytes(utf8)}; // given as the kind
            m_setups[k].reset();
            m_allAscii = m_allAscii && m_ids[k].ascii && utf8.size() < kSizes;
            if (utf8.size() < kSizes)
                m_ofSize[utf8.size()] |= 1u << k;
        }
        m_watch.add(a.gMetaKeywordName);
        m_prefill = a.gMetaColumnPrefillWithDefaults;
        m_prefillExt = a.gMetaColumnPrefillWithExtDefaults;
        m_nameKey = a.gMetaKeywordName;
        m_nameBytes = m_nameKey.toUtf8();
        m_asciiName = isAsciiBytes(m_nameBytes);
    }

    const App *m_app = nullptr;
    SettingsWatch m_watch;
    QString m_nameKey;
    QByteArray m_nameBytes;
    bool m_asciiName = true;
    bool m_prefill = false;
    bool m_prefillExt = false;
    Id m_ids[kKinds];
    // The kinds whose id has that many bytes, one bit each; told when every id is plain ASCII
    // and shorter than kSizes.
    static constexpr qsizetype kSizes = 64;
    static_assert(kKinds <= 32);
    quint32 m_ofSize[kSizes] = {};
    bool m_allAscii = false;
    std::unique_ptr<KindSetup> m_setups[kKinds];
};

} // namespace

// A read's own copy of what it takes from the settings: nothing in it is shared with the
// prepared reads, so the read may run on another thread than the one that made it.
struct Cs2ReadPlan {
    QByteArray firstLine;
    int id = -1;
    QString kind;
    std::unique_ptr<KindSetup> setup;
    QString nameKey;
    QByteArray nameBytes;
    bool asciiName = true;
};

std::shared_ptr<Cs2ReadPlan> Cs2Document::planRead(QByteArrayView firstLine)
{
    ReadSetups &setups = ReadSetups::get();
    QString kind;
    const int id = setups.identify(firstLine, &kind);
    if (id < 0)
        return nullptr;
    auto plan = std::make_shared<Cs2ReadPlan>();
    plan->firstLine = firstLine.toByteArray();
    plan->id = id;
    plan->kind = kind;
    // A derivation of the plan's own: the prepared one shares its names with this thread's reads.
    plan->setup = std::make_unique<KindSetup>(kind);
    plan->nameKey = setups.nameKey();
    plan->nameBytes = setups.nameBytes();
    plan->asciiName = setups.asciiName();
    plan->setup->columns.handOver(); // the plan goes to the worker whole
    return plan;
}

namespace {

// A read on the thread that reads documents: the kinds and what the read needs of the settings
// come from the prepared reads, made again when a setting changed.
class FromSettings
{
public:
    FromSettings() : m_setups(ReadSetups::get()) {}
    int identify(QByteArrayView line, QString *kind) { return m_setups.identify(line, kind); }
    KindSetup &setup(int id, const QString &kind) { return m_setups.setup(id, kind); }
    const QString &nameKey() const { return m_setups.nameKey(); }
    const QByteArray &nameBytes() const { return m_setups.nameBytes(); }
    bool asciiName() const { return m_setups.asciiName(); }

private:
    ReadSetups &m_setups;
};

// A read from a plan: it takes nothing from the settings or the prepared reads, and reads only
// a text whose first line is the plan's.
class FromPlan
{
public:
    explicit FromPlan(Cs2ReadPlan &plan) : m_plan(plan) {}
    int identify(QByteArrayView line, QString *kind)
    {
        if (line != QByteArrayView(m_plan.firstLine)) {
            m_fits = false;
            return -1;
        }
        *kind = m_plan.kind;
        return m_plan.id;
    }
    KindSetup &setup(int, const QString &) { return *m_plan.setup; }
    const QString &nameKey() const { return m_plan.nameKey; }
    const QByteArray &nameBytes() const { return m_plan.nameBytes; }
    bool asciiName() const { return m_plan.asciiName; }
    // False when the text's first line is not the one the plan was made for.
    bool fits() const { return m_fits; }

private:
    Cs2ReadPlan &m_plan;
    bool m_fits = true;
};

} // namespace

void Cs2Document::noteEntryLine(QAnyStringView line, const QString *same)
{
    QString *slot = nullptr;
    if (thisBackupEntryId[0].isEmpty())
        slot = &thisBackupEntryId[0];
    else if (QAnyStringView::compare(thisBackupEntryId[0], line, Qt::CaseInsensitive) != 0
             && !QAnyStringView::equal(thisBackupEntryId[1], line))
        slot = &thisBackupEntryId[1];
    if (slot)
        *slot = same ? QString(*same) : line.toString();
}

bool Cs2Record::takeBodyLine(const cs2::BodyLine &body, QStringView line, const QString *nameKey)
{
    // The line as read is kept only when the writer would build it differently.
    const QString asRead = inWriterForm(body, line) ? QString() : line.toString();
    const qsizetype n = lineCount();
    const bool open = n > 0 && lineRef(n - 1).type() != LineRef::Key
                      && lineRef(n - 1).type() != LineRef::KeptLine;
    switch (body.type) {
    case BodyLine::Key:
        appendOwn(LineRef::Key, Cs2Field{body.key.toString(), body.value.toString(), asRead, false});
        if (!hasPreviousName()
            && sameText(body.key, nameKey ? *nameKey : App::get().gMetaKeywordName))
            setPreviousName(body.value.toString());
        return true;
    case BodyLine::Struct:
        appendOwn(LineRef::Struct, Cs2Field{body.key.toString(), {}, asRead, false});
        return true;
    case BodyLine::SubKey:
        // A sub-key line belongs to the struct key line above it.
        if (open) {
            appendOwn(LineRef::SubKey,
                      Cs2Field{body.key.toString(), body.value.toString(), asRead, false});
            return true;
        }
        break;
    case BodyLine::SubKeyNoValue:
    case BodyLine::Other:
        break;
    }
    return false;
}

void Cs2Record::keepLine(QStringView line)
{
    const qsizetype n = lineCount();
    const bool open = n > 0 && lineRef(n - 1).type() != LineRef::Key
                      && lineRef(n - 1).type() != LineRef::KeptLine;
    appendOwn(open ? LineRef::KeptField : LineRef::KeptLine, Cs2Field{{}, {}, line.toString(), true});
}

// Reads the text as UTF-8 held by the document's records: each body line becomes a place in that
// text, so no key, value or line is copied.
namespace {

// The columns are those of a new document.
bool newColumns(const Cs2Columns &c)
{
    static const Cs2Columns fresh;
    return c.kind.isNull() && c.keys.isEmpty() && c.structKeys.isEmpty() && c.subKeys.isEmpty()
           && c.mainColumnWidth == fresh.mainColumnWidth
           && c.subColumnWidth == fresh.subColumnWidth && c.gleisbild == fresh.gleisbild
           && c.specialColumnsGBSseite == fresh.specialColumnsGBSseite
           && c.specialColumnGBSelementID == fresh.specialColumnGBSelementID
           && c.specialColumnGBSseitenID == fresh.specialColumnGBSseitenID
           && c.specialColumnGBSkoordY == fresh.specialColumnGBSkoordY
           && c.specialColumnGBSkoordX == fresh.specialColumnGBSkoordX
           && c.older.headings.isEmpty() && c.older.widths.isEmpty()
           && c.older.subCaption.isNull() && c.older.subHeadings.isEmpty();
}

// The records keep the text: no room beyond it (encoding reserves room for the longest form).
QByteArray keptUtf8(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.squeeze();
    return bytes;
}

} // namespace

bool Cs2Document::Load60213File(const QString &content, const QString &fileKind)
{
    QString found;
    FromSettings from;
    return readText(keptUtf8(content), from, &fileKind, false, &found);
}

QString Cs2Document::readWithColumns(const QString &content, bool *read)
{
    return readUtf8WithColumns(keptUtf8(content), read);
}

QString Cs2Document::readWithPlan(const QString &content, Cs2ReadPlan &plan, bool *read,
                                  bool *planFits)
{
    QString found;
    FromPlan from(plan);
    // Nothing kept for the program's reads is touched: this read may run on a worker.
    const cs2::LastingPaused ownCopies;
    const bool done = readText(keptUtf8(content), from, nullptr, true, &found);
    // The document goes to the thread that shows it whole, and the plan may be dropped anywhere.
    handOverReads();
    plan.setup->columns.handOver();
    if (read)
        *read = done;
    if (planFits)
        *planFits = from.fits();
    return from.fits() ? found : QString();
}

void Cs2Document::handOverReads() const
{
#ifndef NDEBUG
    preface.handOver();
    groupLines.handOver();
    for (const Cs2Record &record : records)
        record.m_read.handOver();
#endif
}

QString Cs2Document::readFileWithColumns(const QByteArray &bytes, bool *read)
{
    const bool mark =
        bytes.size() >= 3 && sameBytes(QByteArrayView(bytes).first(3), "\xEF\xBB\xBF");
    const QByteArray withoutMark = mark ? bytes.sliced(3) : QByteArray();
    // Read as they are, not as a copy: most files have no byte order mark.
    const QByteArray &text = mark ? withoutMark : bytes;
    // An empty document is read at once, and the bytes are told plain ASCII in the pass that
    // counts the lines of its records, not in one of their own over a large file: the rare
    // text that turns out not to be UTF-8 leaves the document empty again and is decoded.
    if (records.isEmpty() && kind.isEmpty() && preface.isEmpty() && groupLines.isEmpty()
        && thisBackupEntryId[0].isEmpty() && thisBackupEntryId[1].isEmpty()) {
        // The columns to go back to: most documents read are new ones, whose columns are made
        // again rather than copied.
        std::optional<Cs2Columns> before;
        if (!newColumns(columns))
            before = columns;
        QString found;
        qsizetype highFrom = -1;
        bool high = false;
        FromSettings from;
        const bool done = readText(text, from, nullptr, true, &found, &highFrom, &high);
        const bool plain = highFrom >= 0 ? !high && plainAscii(QByteArrayView(text).first(highFrom))
                                         : plainAscii(text);
        if (plain || text.isValidUtf8()) {
            if (read)
                *read = done;
            return found;
        }
        kind.clear();
        preface.clear();
        groupLines.clear();
        records.clear();
        thisBackupEntryId[0].clear();
        thisBackupEntryId[1].clear();
        columns = before ? *before : Cs2Columns();
    } else if (plainAscii(text) || text.isValidUtf8()) {
        return readUtf8WithColumns(text, read);
    }
    return readUtf8WithColumns(keptUtf8(cs2::decodeConfigBytes(bytes)), read);
}

QString Cs2Document::readUtf8WithColumns(const QByteArray &source, bool *read)
{
    QString found;
    FromSettings from;
    const bool done = readText(source, from, nullptr, true, &found);
    if (read)
        *read = done;
    return found;
}

namespace {

// The LF and CR bytes of a text, counted sixteen bytes at a time where the processor allows it
// (a counter per byte lane, added up every 255 steps), else in runs short enough for a byte
// counter per lane; `high`: a byte is not plain ASCII. (Inlined into the read, which calls it
// once: a small text's read would pay for the call.)
Q_ALWAYS_INLINE qsizetype lineEndCount(const char *d, qsizetype n, bool *anyCr, bool *high)
{
    qsizetype total = 0;
    qsizetype i = 0;
    unsigned char cr = 0;
    unsigned char bits = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i crs = _mm_set1_epi8('\r');
    __m128i crSeen = _mm_setzero_si128();
    __m128i highSeen = _mm_setzero_si128();
    while (i + 16 <= n) {
        __m128i counts = _mm_setzero_si128();
        const qsizetype stop = qMin<qsizetype>(n - 15, i + 255 * 16);
        for (; i < stop; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
            const __m128i isCr = _mm_cmpeq_epi8(v, crs);
            counts = _mm_sub_epi8(counts, _mm_or_si128(_mm_cmpeq_epi8(v, lf), isCr));
            crSeen = _mm_or_si128(crSeen, isCr);
            highSeen = _mm_or_si128(highSeen, v);
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        total += qsizetype(_mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
    // The last bytes of a text of sixteen or more: the sixteen that end it, only those not
    // counted yet (a short text's tail is most of it).
    if (i < n && n >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + n - 16));
        const unsigned fresh = 0xFFFFu << (16 - (n - i)) & 0xFFFFu;
        const __m128i isCr = _mm_cmpeq_epi8(v, crs);
        const unsigned ends =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), isCr))) & fresh;
        total += qPopulationCount(ends);
        if (unsigned(_mm_movemask_epi8(isCr)) & fresh)
            crSeen = _mm_or_si128(crSeen, isCr);
        if (unsigned(_mm_movemask_epi8(v)) & fresh)
            highSeen = _mm_or_si128(highSeen, v);
        i = n;
    }
    cr = _mm_movemask_epi8(crSeen) != 0;
    bits = _mm_movemask_epi8(highSeen) != 0 ? 0x80 : 0;
#endif
    for (qsizetype from = i; from < n; from += 255) {
        const qsizetype run = qMin<qsizetype>(255, n - from);
        unsigned char count = 0;
        for (qsizetype k = 0; k < run; ++k) {
            count += (d[from + k] == '\n') | (d[from + k] == '\r');
            cr |= d[from + k] == '\r';
            bits |= static_cast<unsigned char>(d[from + k]);
        }
        total += count;
    }
    *anyCr = cr;
    *high = bits & 0x80;
    return total;
}

// Keeps the lines of the read's text from `begin` up to `end` (line starts): as a part of the
// text, or after the lines the list holds already.
void keepPart(cs2::TextLines &list, const cs2::SharedRead &read, qsizetype begin, qsizetype end)
{
    end = qMin(end, read.text().size());
    if (list.isEmpty()) {
        list.setPart(read, begin, end);
        return;
    }
    cs2::TextLines part;
    part.setPart(read, begin, end);
    part.visit([&list](QAnyStringView line) { return list << line.toString(), true; });
}

} // namespace

template <class From>
bool Cs2Document::readText(const QByteArray &source, From &from, const QString *fileKind,
                           bool withColumns, QString *foundKind, qsizetype *highFrom, bool *high)
{
    const char *d = source.constData();
    const qsizetype textSize = source.size();
    cs2::ByteLines lines(d, textSize);
    qsizetype size = 0;

    // The head: the kind line and the preface up to the first record start.
    if (lines.atEnd())
        return false;
    qsizetype at = lines.next(&size);
    QString &found = *foundKind;
    const int id = from.identify(QByteArrayView(d + at, size), &found);
    if (withColumns && id < 0)
        return false; // nothing is read from a text of no known kind
    if (id < 0 || (fileKind && !sameText(found, *fileKind))) {
        keepPart(preface, cs2::SharedRead::create(source, 0), 0, lines.position());
        return false;
    }
    kind = QString(found); // a copy moved in costs no call
    KindSetup &setup = from.setup(id, found);
    const ByteWords &entry = setup.entry;
    // The columns are derived from what is read, however far the reading gets.
    struct Derivation {
        cs2::ColumnDeriver *derive = nullptr;
        std::unique_ptr<cs2::ColumnDeriver> own;
        KindSetup *setup = nullptr;
        Cs2Columns *columns = nullptr;
        ~Derivation()
        {
            if (!derive)
                return;
            derive->finish(*columns);
            derive->letGoOfNames();
            if (!own)
                setup->working = false;
        }
    } derivation;
    if (withColumns) {
        if (setup.working) {
            derivation.own = std::make_unique<cs2::ColumnDeriver>(setup.columns);
            derivation.derive = derivation.own.get();
            derivation.derive->setKind(found);
        } else {
            setup.working = true;
            setup.work.restart(setup.columns, found);
            derivation.derive = &setup.work;
        }
        derivation.setup = &setup;
        derivation.columns = &columns;
    }
    cs2::ColumnDeriver *derive = derivation.derive;
    qsizetype entryAt = 0, entrySize = 0;
    for (;;) {
        if (lines.atEnd()) {
            keepPart(preface, cs2::SharedRead::create(source, 0), 0, lines.position());
            return false;
        }
        at = lines.next(&size);
        if (entry.lineStarts(d + at, size)) {
            entryAt = at;
            entrySize = size;
            break;
        }
    }
    if (lines.atEnd()) { // a lone entry line as the last line opens no record
        keepPart(preface, cs2::SharedRead::create(source, 0), 0, entryAt);
        return false;
    }

    const RawRecordStarts &starts = setup.starts;
    QByteArrayView lastEntry(d + entryAt, entrySize);
    // Entry lines are mostly an entry word as the settings write it: then they share its text.
    noteEntryLine(QUtf8StringView(lastEntry), entry.exact(lastEntry));
    // Lines beyond what a place in the text can tell become copies of their own.
    const bool small = textSize < qsizetype(0xFFFFFFFF);
    // The lines of all records read here go into one table shared with the text; each record is
    // a part of it, so reading allocates nothing per record.
    // A line ends at each LF or CR, so the records have no more lines than there are of those
    // from the first entry line on, plus one. (The CR bytes looked for are those of the records.)
    bool anyCr = false;
    bool anyHigh = false;
    const qsizetype capacity = lineEndCount(d + entryAt, textSize - entryAt, &anyCr, &anyHigh) + 1;
    if (highFrom) {
        *highFrom = entryAt;
        *high = anyHigh;
    }
    cs2::SharedRead read = cs2::SharedRead::create(source, capacity);
    LineRef *table = read.room();
    qsizetype count = 0;
    const qsizetype firstRecord = records.size();
    // Most small texts hold one record: room for it alone is made at less cost than a list grows.
    if (firstRecord == 0 && !starts.cvGruppe())
        records.reserve(1);
    Cs2Record *record = nullptr;
    bool open = false; // the record's last line is a struct key line or one of its fields
    const qsizetype groupAt = entryAt;
    qsizetype groupEnd = lines.position();
    const auto openRecord = [&] {
        record = &records.emplaceBack();
        record->m_first = quint32(count);
        open = false;
    };
    if (!starts.cvGruppe()) {
        openRecord();
        if (small)
            record->m_entryAt = quint32(entryAt);
        else
            record->setEntryLine(QString::fromUtf8(lastEntry));
    }
    const QString &nameKey = from.nameKey();
    const QByteArray &nameBytes = from.nameBytes();
    const bool asciiName = from.asciiName();
    // Is the key the name key (letter case ignored)? Told by its bytes when both are plain ASCII.
    const auto isNameKey = [&](const char *key, qsizetype size) {
        if (asciiName && isAsciiBytes(QByteArrayView(key, size)))
            return size == nameBytes.size() && sameAsciiText(key, nameBytes.constData(), size);
        return QAnyStringView::compare(QUtf8StringView(key, size), nameKey, Qt::CaseInsensitive) == 0;
    };
    // A record that takes a line as an own copy keeps its lines in a list of its own; its part
    // of the table is given back.
    const auto takeOwnList = [&] {
        if (record->ownsLines())
            return;
        Cs2Record::Own &own = record->own();
        own.lines = QList<LineRef>(table + record->m_first, table + record->m_first + record->m_count);
        own.linesOwn = true;
        if (record->m_nameLine != Cs2Record::kNone) {
            const LineRef &r = table[record->m_first + record->m_nameLine];
            const qsizetype from = r.at + r.keyAt + r.keySize + 1;
            record->setPreviousName(
                QString::fromUtf8(d + from, cs2::byteLineEnd(d, textSize, from) - from));
            record->m_nameLine = Cs2Record::kNone;
        }
        count = record->m_first;
        record->m_count = 0;
    };

    while (!lines.atEnd()) {
        at = lines.next(&size);
        const char *line = d + at;
        const RawBody body = classifyRaw(line, size, d + textSize);
        const bool start = starts(line, size, body);
        if (derive) {
            // The column analysis starts records at the entry words also in a CV group.
            if (starts.cvGruppe() ? entry.lineStarts(line, size) : start)
                derive->recordStart();
            else
                derive->bodyLine(body.type, line + body.keyAt, body.keySize);
        }
        if (start) {
            openRecord();
            if (!starts.cvGruppe()) {
                const QByteArrayView bytes(line, size);
                if (bytes != lastEntry) {
                    lastEntry = bytes;
                    // The same line again would change nothing.
                    noteEntryLine(QUtf8StringView(bytes), starts.words().exact(bytes));
                }
                if (small)
                    record->m_entryAt = quint32(at);
                else
                    record->setEntryLine(QString::fromUtf8(bytes));
                continue;
            }
            // A CV group row holds its structure as its first line; it has no entry line.
        }
        if (!record) { // cvgruppe: lines between the group line and the first row
            groupEnd = lines.position();
            continue;
        }
        LineRef ref;
        ref.at = quint32(at);
        // A line that fits no line kind, or a sub-key line without a struct key line above it, is
        // the user's all the same: it is kept where it stood and written back unchanged.
        LineRef::Type type = open ? LineRef::KeptField : LineRef::KeptLine;
        bool name = false;
        if (body.type == BodyLine::Key || body.type == BodyLine::Struct
            || (body.type == BodyLine::SubKey && open)) {
            type = body.type == BodyLine::Key      ? LineRef::Key
                   : body.type == BodyLine::Struct ? LineRef::Struct
                                                   : LineRef::SubKey;
            ref.keyAt = quint8(body.keyAt);
            ref.keySize = quint16(body.keySize);
            if (body.keyAt > 0xFF || body.keySize > 0xFFFF || !small) {
                // Too far out for a place in the text: read from a copy of the line.
                takeOwnList();
                const QString copy = QString::fromUtf8(line, size);
                if (!record->takeBodyLine(cs2::classifyBodyLine(copy), copy, &nameKey))
                    record->keepLine(copy);
                const LineRef::Type last = record->lineRef(record->lineCount() - 1).type();
                open = last != LineRef::Key && last != LineRef::KeptLine;
                continue;
            }
            name = type == LineRef::Key
                   && (record->m_own ? !record->hasPreviousName()
                                     : record->m_nameLine == Cs2Record::kNone) // no call mostly
                   && isNameKey(line + body.keyAt, body.keySize);
        } else if (!small) {
            takeOwnList();
            record->keepLine(QString::fromUtf8(line, size));
            continue;
        }
        ref.kind = type;
        open = type != LineRef::Key && type != LineRef::KeptLine;
        if (record->ownsLines()) {
            record->own().lines.append(ref);
            if (name) {
                const qsizetype from = body.keyAt + body.keySize + 1;
                record->setPreviousName(QString::fromUtf8(line + from, size - from));
            }
            continue;
        }
        if (name)
            record->m_nameLine = record->m_count;
        Q_ASSERT(count < capacity);
        table[count++] = ref;
        ++record->m_count;
    }
    read.finish(count, capacity, !anyCr);
    // The head and the group lines share the read once it is closed (it may have moved).
    keepPart(preface, read, 0, entryAt);
    if (starts.cvGruppe())
        keepPart(groupLines, read, groupAt, groupEnd);
    // The records share the read, counted at once; the last one takes it over.
    if (const qsizetype taken = records.size() - firstRecord; taken > 0) {
        Cs2Record *first = records.data() + firstRecord;
        if (taken > 1)
            read.shareWith(first, taken - 1);
        first[taken - 1].m_read = std::move(read);
    }
    // An open document holds no room for records it does not have (most small texts have the
    // one record room was made for: no call then).
    if (records.capacity() != records.size())
        records.squeeze();
    return true;
}
