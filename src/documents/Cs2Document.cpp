/*
 * Keeps config records as ranges of lines in one shared read text, and turns cell reads and edits
 * into lookups and changes of those lines. SharedRead counts the handles on one block that holds
 * the text and a table of LineRefs; a record covers a stretch of that table through m_first and
 * m_count. The first line edit copies the record's refs into its Own part, where changed lines
 * become owned strings and the rest still point into the text. Cs2Document picks the line for a
 * cell by document kind. A block goes through create, room, finish and then shareWith.
 */
#include "documents/Cs2Document.h"

#include "app/App.h"
#include "documents/Cs2ByteLines.h"
#include "documents/Cs2OneThread.h"
#include "documents/Cs2Text.h"

#include <algorithm>
#include <cstdlib>
#include <new>

using cs2::sameText;

namespace {

// Where a name new to a list goes: right after the last present name that comes before it in
// `order`; at the front when none does; at the end when the name is not in `order` at all.
template <class List, class KeyOf>
qsizetype insertionIndex(const List &list, const QString &name, const QStringList &order,
                         KeyOf keyOf)
{
    // With order A, B, C, D and a list holding A and D, the name C has rank 2; A ranks before it
    // and moves the place to 1, D does not, so C lands between them.
    qsizetype rank = -1;
    for (qsizetype i = 0; i < order.size(); ++i)
        if (sameText(order.at(i), name)) {
            rank = i;
            break;
        }
    if (rank < 0)
        return list.size();
    qsizetype at = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // A null key marks an entry without a usable name, such as a kept field. It is passed over
        // but still counts as a position.
        const QString *key = keyOf(list.at(i));
        if (!key)
            continue;
        for (qsizetype r = 0; r < rank; ++r)
            if (sameText(order.at(r), *key)) {
                at = i + 1;
                break;
            }
    }
    return at;
}

} // namespace

// Kept fields are skipped because they have no parsed sub-key to compare. With a repeated sub-key
// the first one wins.
int Cs2Item::indexOfField(QStringView subKey) const
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (!fields.at(i).kept && sameText(fields.at(i).key, subKey))
            return int(i);
    return -1;
}

// A missing field and a field with an empty value both read as empty here; callers that must tell
// them apart ask indexOfField first.
QString Cs2Item::fieldValue(QStringView subKey) const
{
    const int i = indexOfField(subKey);
    return i < 0 ? QString() : fields.at(i).value;
}

// An existing field changes its value only and keeps its place, key spelling and asRead text. A
// new one is placed by the column order, with kept fields ignored as neighbours.
void Cs2Item::setFieldValue(const QString &subKey, const QString &value,
                            const QStringList &columnOrder)
{
    const int i = indexOfField(subKey);
    if (i >= 0) {
        fields[i].value = value;
        return;
    }
    const qsizetype at = insertionIndex(fields, subKey, columnOrder,
                                        [](const Cs2Field &f) { return f.kept ? nullptr : &f.key; });
    fields.insert(at, Cs2Field{subKey, value, {}, false});
}

// --- the shared read text and lines kept as part of it ----------------------------------------

namespace cs2 {

// Header of a single malloc block, with the LineRef table directly behind it. The count starts at
// 1 for the handle that create() returns.
struct SharedRead::Head {
    explicit Head(const QByteArray &read) : text(read) {}
    int ref = 1;
    quint32 count : 31 = 0;
    quint32 lfOnly : 1 = 0;
    QByteArray text;
#ifndef NDEBUG
    CountingThread thread; // the count is not atomic
#endif
    // The table starts at the first byte after the header. This is aligned only while sizeof(Head)
    // is a multiple of LineRef's alignment, which create() asserts.
    LineRef *lines() { return reinterpret_cast<LineRef *>(this + 1); }
};
static_assert(sizeof(LineRef) == 8);

SharedRead::SharedRead(const SharedRead &other) noexcept : d(other.d)
{
    if (d) {
#ifndef NDEBUG
        d->thread.counted();
#endif
        ++d->ref;
    }
}

// Copy and swap: the new block is counted before the old one is released, so assigning a handle to
// itself cannot free the block in between.
SharedRead &SharedRead::operator=(const SharedRead &other) noexcept
{
    SharedRead copy(other);
    std::swap(d, copy.d);
    return *this;
}

SharedRead::~SharedRead()
{
#ifndef NDEBUG
    if (d)
        d->thread.counted();
#endif
    // The Head was built by placement new in malloc memory, so its destructor is called by hand,
    // which releases the text, before the raw block is freed.
    if (d && --d->ref == 0) {
        d->~Head();
        std::free(d);
    }
}

// Needs a handle that is not null, as lines() does; lineCount() and lfOnly() also answer for a
// null one.
const QByteArray &SharedRead::text() const
{
    return d->text;
}

const LineRef *SharedRead::lines() const
{
    return d->lines();
}

qsizetype SharedRead::lineCount() const
{
    return d ? d->count : 0;
}

bool SharedRead::lfOnly() const
{
    return d && d->lfOnly;
}

// Makes room for `capacity` refs but leaves them uninitialised. The line count stays 0 until
// finish() sets it, so the table must be filled through room() before that.
SharedRead SharedRead::create(const QByteArray &text, qsizetype capacity)
{
    static_assert(sizeof(Head) % alignof(LineRef) == 0);
    void *block = std::malloc(sizeof(Head) + size_t(capacity) * sizeof(LineRef));
    if (!block)
        qBadAlloc();
    SharedRead r;
    r.d = new (block) Head(text);
    return r;
}

// Raises the count once for the whole batch and then sets the pointers directly: with one handle
// and 1000 records it goes from 1 to 1001. The records must hold no read yet, since the
// overwritten pointer is not released.
void SharedRead::shareWith(Cs2Record *records, qsizetype count) const
{
    if (!d || count <= 0)
        return;
#ifndef NDEBUG
    d->thread.counted();
#endif
    d->ref += int(count);
    for (qsizetype i = 0; i < count; ++i) {
        Q_ASSERT(records[i].m_read.isNull());
        records[i].m_read.d = d;
    }
}

#ifndef NDEBUG
void SharedRead::handOver() const
{
    if (d)
        d->thread.handOver();
}
#endif

// Writable view of the table for the code that fills it; it must write no more than the capacity
// given to create(), and the pointer may be stale after finish().
LineRef *SharedRead::room()
{
    return d->lines();
}

// Spare room up to a sixteenth of the capacity, or 8 refs if that is more, is kept. With capacity
// 1000 the limit is 62: 950 lines leave 50 spare and the block stays, 900 leave 100 and it is
// shrunk. Shrinking may move the block and updates this handle alone, so no other handle may share
// it yet.
void SharedRead::finish(qsizetype count, qsizetype capacity, bool lfOnly)
{
    d->count = quint32(count);
    d->lfOnly = lfOnly;
    // Little room left over stays: giving it back would cost a copy or, for a large block, make
    // the next read of a text of that size take fresh pages again.
    if (capacity - count <= qMax<qsizetype>(capacity / 16, 64 / sizeof(LineRef)))
        return;
    // Head holds nothing that points into itself, so the block may move.
    if (void *moved = std::realloc(static_cast<void *>(d), sizeof(Head) + size_t(count) * sizeof(LineRef)))
        d = static_cast<Head *>(moved);
}

// Refers to the bytes from begin up to, not including, end. Own lines are dropped because a set
// m_read is what tells the other methods to read from the shared text.
void TextLines::setPart(const SharedRead &read, qsizetype begin, qsizetype end)
{
    if (!m_own.isEmpty())
        m_own.clear();
    m_read = read;
    m_begin = begin;
    m_end = end;
}

// Reads one line from offset `at`, stores its length in `size` and returns the offset where the
// next line starts. m_end bounds the scan, so it does not run into text behind this part.
qsizetype TextLines::nextLine(qsizetype at, qsizetype *size) const
{
    ByteLines lines(m_read.text().constData(), m_end, at);
    lines.next(size);
    return lines.position();
}

// For a shared part the lines are counted by walking them on each call, so a loop should not ask
// for the size again at every step.
qsizetype TextLines::size() const
{
    if (m_read.isNull())
        return m_own.size();
    qsizetype n = 0;
    visit([&n](QAnyStringView) { return ++n, true; });
    return n;
}

QString TextLines::at(qsizetype i) const
{
    if (m_read.isNull())
        return m_own.value(i);
    QString found;
    // i counts down to the wanted line, and the walk has to stop there, or a later line would
    // overwrite the result. An index past the end leaves the string null.
    visit([&](QAnyStringView line) {
        if (i-- > 0)
            return true;
        found = line.toString();
        return false;
    });
    return found;
}

QStringList TextLines::toList() const
{
    if (m_read.isNull())
        return m_own;
    QStringList list;
    visit([&list](QAnyStringView line) { return list.append(line.toString()), true; });
    return list;
}

QByteArrayView TextLines::unchangedBytes() const
{
    if (m_read.isNull() || m_begin == m_end)
        return {};
    const QByteArrayView part(m_read.text().constData() + m_begin, m_end - m_begin);
    // The bytes can stand for the lines only if each line ends in a single LF, the last included:
    // "a\nb\n" is returned, while "a\nb" and "a\r\nb\r\n" give an empty view.
    return part.back() == '\n' && !part.contains('\r') ? part : QByteArrayView();
}

TextLines &TextLines::operator<<(const QString &line)
{
    // A shared part cannot grow, so its lines are first copied out. The list is taken before the
    // assignment, which drops the reference to the read text.
    if (!m_read.isNull()) {
        QStringList lines = toList();
        *this = TextLines(lines);
    }
    m_own.append(line);
    return *this;
}

} // namespace cs2

// --- the lines of a record ------------------------------------------------------------------

using cs2::LineRef;

namespace {

// Compares views directly, so a key in the UTF-8 text can be matched with a UTF-16 name without
// building a string.
bool sameName(QAnyStringView a, QAnyStringView b)
{
    return QAnyStringView::compare(a, b, Qt::CaseInsensitive) == 0;
}

// These two types belong to the struct line above them; itemEnd() uses this to find where an
// occurrence stops.
bool isField(LineRef::Type t)
{
    return t == LineRef::SubKey || t == LineRef::KeptField;
}

} // namespace

// The edited part is created on the first write. Reading methods test m_own instead of calling
// this, so an unedited record stays without one.
Cs2Record::Own &Cs2Record::own()
{
    if (!m_own)
        m_own = new Own;
    return *m_own.data(); // copied first when another record shares it
}

// On the first line edit the record's stretch of the table is copied, still pointing into the
// text. The linesOwn flag, not the list's content, marks the switch, so a record whose lines were
// all removed does not fall back to the table.
QList<LineRef> &Cs2Record::editLines()
{
    if (!ownsLines()) {
        Own &o = own();
        o.lines = QList<LineRef>(m_read.isNull() ? nullptr : m_read.lines() + m_first,
                                 m_read.isNull() ? nullptr : m_read.lines() + m_first + m_count);
        o.linesOwn = true;
    }
    return own().lines;
}

// An own entry line hides the one read, and kNone means there is neither. The view points into the
// record's string or the shared text, so it must not be kept across an edit.
QAnyStringView Cs2Record::entryLineView() const
{
    if (m_own && m_own->entryOwn)
        return m_own->entryLine;
    if (m_entryAt == kNone)
        return {};
    const QByteArray &text = m_read.text();
    const qsizetype end = cs2::byteLineEnd(text.constData(), text.size(), m_entryAt);
    return QUtf8StringView(text.constData() + m_entryAt, end - m_entryAt);
}

void Cs2Record::setEntryLine(const QString &line)
{
    Own &o = own();
    o.entryLine = line;
    o.entryOwn = true;
}

QAnyStringView Cs2Record::previousNameView() const
{
    if (m_own && m_own->previousOwn)
        return m_own->previousName;
    if (m_nameLine == kNone)
        return {};
    // m_nameLine counts within the record's stretch of the read table, not in the edited lines, so
    // inserting or removing lines does not shift it.
    const LineRef &r = m_read.lines()[m_first + m_nameLine];
    const qsizetype from = r.at + r.keyAt + r.keySize + 1; // after the "="
    return QUtf8StringView(m_read.text().constData() + from, lineEnd(from) - from);
}

// Tells a previous name that is empty from one that does not exist; previousNameView() looks empty
// in both cases.
bool Cs2Record::hasPreviousName() const
{
    return m_own && m_own->previousOwn ? m_own->hasPrevious : m_nameLine != kNone;
}

void Cs2Record::setPreviousName(const QString &name)
{
    Own &o = own();
    o.previousName = name;
    o.previousOwn = true;
    o.hasPrevious = true;
}

// previousOwn is set although the name is cleared: it hides the name line in the read text, which
// would otherwise be found again.
void Cs2Record::forgetPreviousName()
{
    Own &o = own();
    o.previousName.clear();
    o.previousOwn = true;
    o.hasPrevious = false;
}

qsizetype Cs2Record::lineEnd(qsizetype from) const
{
    const QByteArray &text = m_read.text();
    return cs2::byteLineEnd(text.constData(), text.size(), from);
}

// A struct line's view stops at the end of its key, other lines run to the line end. That scan
// starts behind the key, as the bytes before it are already known to be on the line.
QUtf8StringView Cs2Record::readLine(const LineRef &r) const
{
    const char *text = m_read.text().constData();
    const qsizetype end = r.type() == LineRef::Struct ? r.at + r.keyAt + r.keySize
                                                      : lineEnd(r.at + r.keyAt + r.keySize);
    return QUtf8StringView(text + r.at, end - r.at);
}

// Gives the whole record as one stretch of the read text, from the entry line to the last line
// without its line end. An edited line or entry line makes the result empty.
QByteArrayView Cs2Record::unchangedBytes() const
{
    // A CV group row has no entry line: the writer tells whether it gets one.
    if (!m_read.lfOnly() || m_entryAt == kNone || (m_own && (m_own->linesOwn || m_own->entryOwn)))
        return {};
    const char *text = m_read.text().constData();
    const qsizetype begin = m_entryAt;
    qsizetype end = begin + entryLineView().size();
    if (m_count > 0) {
        const LineRef &last = m_read.lines()[m_first + m_count - 1];
        end = last.at + readLine(last).size();
    }
    return QByteArrayView(text + begin, end - begin);
}

// Finds the longest stretch from line `from` (-1 for the entry line) that is unedited and
// contiguous in the read text. It returns the index after the stretch; getting `from` back means
// there are no bytes to take and the line must be handled by itself.
qsizetype Cs2Record::unchangedRun(qsizetype from, QByteArrayView *bytes) const
{
    if (!m_read.lfOnly() || from < -1 || from >= lineCount())
        return from;
    // The record's lines as read: each follows the one before it (and the first its entry line)
    // after a single LF, so where a line ends is told by where the next one starts.
    const LineRef *table = m_read.lines() + m_first;
    const qsizetype tableCount = m_count;
    qsizetype begin = 0;
    qsizetype last = -1; // the run's last line in the table; -1: the entry line
    qsizetype next = from;
    if (from == -1) {
        if (m_entryAt == kNone || (m_own && m_own->entryOwn))
            return from;
        begin = m_entryAt;
        next = 0;
    } else {
        const LineRef &r = lineRef(from);
        if (r.owned())
            return from;
        // An edited record keeps its unedited lines in the order they were read: the table line
        // of the first one is found by its place in the text.
        last = ownsLines() ? std::lower_bound(table, table + tableCount, r.at,
                                              [](const LineRef &l, quint32 v) { return l.at < v; })
                                 - table
                           : from;
        begin = r.at;
        next = from + 1;
        if (last >= tableCount || table[last].at != r.at) {
            // Not a line of the table: taken alone.
            *bytes = QByteArrayView(m_read.text().constData() + begin, readLine(r).size());
            return next;
        }
    }
    for (const qsizetype n = lineCount(); next < n; ++next) {
        const LineRef &r = lineRef(next);
        if (r.owned() || last + 1 >= tableCount || table[last + 1].at != r.at)
            break;
        ++last;
    }
    // The next table line's start less its LF gives the end without a scan. Only after the table's
    // last line, or for an entry line with no lines below, must the line end be searched.
    qsizetype end = 0;
    if (last + 1 < tableCount)
        end = table[last + 1].at - 1;
    else if (last >= 0)
        end = table[last].at + readLine(table[last]).size();
    else
        end = lineEnd(begin);
    *bytes = QByteArrayView(m_read.text().constData() + begin, end - begin);
    return next;
}

QAnyStringView Cs2Record::lineKey(qsizetype i) const
{
    // `at` has two meanings: for an owned ref it is an index into the record's own lines,
    // otherwise an offset in the read text. Test owned() before using it.
    const LineRef &r = lineRef(i);
    if (r.owned())
        return ownLine(r.at).key;
    if (r.type() == LineRef::KeptLine || r.type() == LineRef::KeptField)
        return {};
    return QUtf8StringView(m_read.text().constData() + r.at + r.keyAt, r.keySize);
}

// Only key and sub-key lines read from the text have a value. For " .adr=12" at offset 100, keyAt
// is 2 and keySize 3, so the value starts at 106.
QAnyStringView Cs2Record::lineValue(qsizetype i) const
{
    const LineRef &r = lineRef(i);
    if (r.owned())
        return ownLine(r.at).value;
    if (r.type() != LineRef::Key && r.type() != LineRef::SubKey)
        return {};
    const qsizetype from = r.at + r.keyAt + r.keySize + 1; // after the "="
    return QUtf8StringView(m_read.text().constData() + from, lineEnd(from) - from);
}

// Null means the line has the standard lead, " ." before a key or struct key and " .." before a
// sub-key. Thus " .adr=5" gives null, while "  .adr=5" is returned whole because its key starts at
// 3.
QAnyStringView Cs2Record::lineAsRead(qsizetype i) const
{
    const LineRef &r = lineRef(i);
    if (r.owned())
        return ownLine(r.at).asRead;
    const QUtf8StringView whole = readLine(r);
    const char *line = whole.data();
    switch (r.type()) {
    case LineRef::Key:
    case LineRef::Struct:
        return r.keyAt == 2 && line[0] == ' ' && line[1] == '.' ? QAnyStringView() : whole;
    case LineRef::SubKey:
        return r.keyAt == 3 && line[0] == ' ' && line[1] == '.' && line[2] == '.' ? QAnyStringView()
                                                                                  : whole;
    default:
        return whole;
    }
}

// An item is one line, except that a struct takes the field lines directly below it. The result is
// the index after the item and so the start of the next.
qsizetype Cs2Record::itemEnd(qsizetype position) const
{
    qsizetype end = position + 1;
    if (lineRef(position).type() == LineRef::Struct)
        while (end < lineCount() && isField(lineRef(end).type()))
            ++end;
    return end;
}

// Builds a detached copy with its own strings, which stays usable while the record's lines are
// edited. A position out of range gives a default item; a line that is neither key nor struct
// becomes a Line item.
Cs2Item Cs2Record::item(qsizetype position) const
{
    Cs2Item result;
    if (position < 0 || position >= lineCount())
        return result;
    switch (lineRef(position).type()) {
    case LineRef::Key:
        result.value = lineValue(position).toString();
        break;
    case LineRef::Struct:
        result.type = Cs2Item::Struct;
        for (qsizetype i = position + 1, end = itemEnd(position); i < end; ++i)
            result.fields.append(Cs2Field{lineKey(i).toString(), lineValue(i).toString(),
                                          lineAsRead(i).toString(),
                                          lineRef(i).type() == LineRef::KeptField});
        break;
    default:
        result.type = Cs2Item::Line;
        break;
    }
    result.key = lineKey(position).toString();
    result.asRead = lineAsRead(position).toString();
    return result;
}

QList<Cs2Item> Cs2Record::items() const
{
    QList<Cs2Item> result;
    for (qsizetype p = 0; p < lineCount(); p = itemEnd(p))
        result.append(item(p));
    return result;
}

// The text goes to the end of ownLines, so indexes held by earlier refs stay right. The ref is not
// yet part of the record; the caller has to insert it. The kept flag is set from the type,
// whatever the caller passed.
LineRef Cs2Record::ownRef(LineRef::Type type, Cs2Field field)
{
    Own &o = own();
    LineRef r;
    r.at = quint32(o.ownLines.size());
    r.kind = quint8(type | LineRef::kOwned);
    field.kept = type == LineRef::KeptLine || type == LineRef::KeptField;
    o.ownLines.append(std::move(field));
    return r;
}

void Cs2Record::appendOwn(LineRef::Type type, Cs2Field field)
{
    const LineRef r = ownRef(type, std::move(field));
    editLines().append(r);
}

// Turns a line read from the text into an owned one at the same index, so that it can be changed
// without touching the text other records share. A line already owned is left alone.
void Cs2Record::makeOwn(qsizetype i)
{
    if (lineRef(i).owned())
        return;
    Cs2Field field{lineKey(i).toString(), lineValue(i).toString(), lineAsRead(i).toString(), false};
    const LineRef r = ownRef(lineRef(i).type(), std::move(field));
    editLines()[i] = r;
}

// Looks at key lines only, so a struct or sub-key of the same name does not match. Of repeated
// keys the first is found.
int Cs2Record::indexOfKey(QStringView key) const
{
    for (qsizetype i = 0, n = lineCount(); i < n; ++i)
        if (lineRef(i).type() == LineRef::Key && sameName(lineKey(i), key))
            return int(i);
    return -1;
}

QString Cs2Record::value(QStringView key) const
{
    const int i = indexOfKey(key);
    return i < 0 ? QString() : lineValue(i).toString();
}

void Cs2Record::setValue(const QString &key, const QString &value, const QStringList &columnOrder)
{
    if (const int i = indexOfKey(key); i >= 0) {
        makeOwn(i);
        own().ownLines[lineRef(i).at].value = value;
        return;
    }
    // Where the new key line goes is told among the items: after the last key line whose key
    // comes before it in the column order, at the front when none does; a key outside the order
    // goes after the leading key lines.
    QList<qsizetype> positions;
    // Holds the first line of each item, so a new key cannot split a struct from its fields. Key,
    // struct, sub-key, key gives 0, 1, 3.
    for (qsizetype p = 0; p < lineCount(); p = itemEnd(p))
        positions.append(p);
    qsizetype rank = -1;
    for (qsizetype r = 0; r < columnOrder.size() && rank < 0; ++r)
        if (sameText(columnOrder.at(r), key))
            rank = r;
    qsizetype at = positions.size();
    if (rank >= 0) {
        at = 0;
        // With the order a, b, c and key lines a and c, the new key b has rank 1: a moves the
        // place to 1 and c leaves it, so b goes between them.
        for (qsizetype i = 0; i < positions.size(); ++i) {
            if (lineRef(positions.at(i)).type() != LineRef::Key)
                continue;
            const QAnyStringView k = lineKey(positions.at(i));
            for (qsizetype r = 0; r < rank; ++r)
                if (sameName(columnOrder.at(r), k)) {
                    at = i + 1;
                    break;
                }
        }
    }
    if (at == positions.size())
        for (at = 0; at < positions.size() && lineRef(positions.at(at)).type() == LineRef::Key;)
            ++at;
    // Changes the item index back to a line index; past the last item this is the end of the
    // record.
    const qsizetype line = at < positions.size() ? positions.at(at) : lineCount();
    const LineRef r = ownRef(LineRef::Key, Cs2Field{key, value, {}, false});
    editLines().insert(line, r);
}

// Removes the first matching key line only. Callers that want repeated keys gone call it until it
// returns false.
bool Cs2Record::removeKey(QStringView key)
{
    const int i = indexOfKey(key);
    if (i < 0)
        return false;
    editLines().removeAt(i);
    return true;
}

// Gives line indexes, not item numbers; inserting or removing a line makes them stale.
QList<int> Cs2Record::occurrenceIndexes(QStringView structKey) const
{
    QList<int> result;
    for (qsizetype i = 0, n = lineCount(); i < n; ++i)
        if (lineRef(i).type() == LineRef::Struct && sameName(lineKey(i), structKey))
            result << int(i);
    return result;
}

QList<QList<Cs2Field>> Cs2Record::occurrences(QStringView structKey) const
{
    QList<QList<Cs2Field>> result;
    for (int i : occurrenceIndexes(structKey))
        result << item(i).fields;
    return result;
}

// Replaces all occurrences of a struct key. The new ones stand together where the first old one
// was, or at the end if there was none, and keep the first one's key spelling. An empty list just
// removes the old ones.
void Cs2Record::setOccurrences(const QString &structKey,
                               const QList<QList<Cs2Field>> &newOccurrences)
{
    const QList<int> old = occurrenceIndexes(structKey);
    qsizetype at = old.isEmpty() ? lineCount() : old.first();
    const QString written = old.isEmpty() ? structKey : lineKey(old.first()).toString();
    // Goes from the last occurrence to the first, so removing lines does not shift the indexes
    // still to be used, nor `at`.
    for (qsizetype i = old.size() - 1; i >= 0; --i) {
        const qsizetype end = itemEnd(old.at(i));
        editLines().remove(old.at(i), end - old.at(i));
    }
    for (const QList<Cs2Field> &fields : newOccurrences) {
        LineRef r = ownRef(LineRef::Struct, Cs2Field{written, {}, {}, false});
        editLines().insert(at++, r);
        for (const Cs2Field &f : fields) {
            r = ownRef(f.kept ? LineRef::KeptField : LineRef::SubKey, f);
            editLines().insert(at++, r);
        }
    }
}

int Cs2Record::firstStruct() const
{
    for (qsizetype i = 0, n = lineCount(); i < n; ++i)
        if (lineRef(i).type() == LineRef::Struct)
            return int(i);
    return -1;
}

// Changes the key in the struct line alone; the fields below stay. A position that is not a struct
// line is ignored.
void Cs2Record::renameStruct(qsizetype position, const QString &key)
{
    if (position < 0 || position >= lineCount() || lineRef(position).type() != LineRef::Struct)
        return;
    makeOwn(position);
    own().ownLines[lineRef(position).at].key = key;
}

void Cs2Record::setFieldValue(qsizetype position, const QString &subKey, const QString &value,
                              const QStringList &columnOrder)
{
    if (position < 0 || position >= lineCount() || lineRef(position).type() != LineRef::Struct)
        return;
    // The occurrence is copied out, changed, and its field lines are put back in place of the old
    // ones. All its fields become owned lines by this, even those whose value did not change; the
    // struct line is not touched.
    Cs2Item occurrence = item(position);
    occurrence.setFieldValue(subKey, value, columnOrder);
    const qsizetype end = itemEnd(position);
    editLines().remove(position + 1, end - position - 1);
    qsizetype at = position + 1;
    for (const Cs2Field &f : std::as_const(occurrence.fields)) {
        const LineRef r = ownRef(f.kept ? LineRef::KeptField : LineRef::SubKey, f);
        editLines().insert(at++, r);
    }
}

// Compares content, not storage, so an edited record can equal one still read from the text.
// hasPreviousName() is compared as well because a missing and an empty name have equal views.
bool Cs2Record::operator==(const Cs2Record &other) const
{
    return entryLineView() == other.entryLineView()
           && previousNameView() == other.previousNameView()
           && hasPreviousName() == other.hasPreviousName() && items() == other.items();
}

void Cs2Document::clear()
{
    *this = Cs2Document();
}

bool Cs2Document::isElementRecord(int row) const
{
    if (row < 0 || row >= records.size())
        return false;
    const App &a = App::get();
    return sameText(kind, a.gMetaFileIDGleisBild)
           && cs2::startsWithWord(cs2::withoutLeadingBlanks(records.at(row).entryLine()),
                                  a.gMetaEntryElement);
}

QString Cs2Document::cellText(int row, int column) const
{
    if (row < 0 || row >= records.size() || column < 0 || column >= columns.keys.size())
        return {};
    const App &a = App::get();
    const Cs2Record &record = records.at(row);
    const QString &key = columns.keys.at(column);
    if (sameText(kind, a.gMetaFileIDGleisBild)) {
        const int idColumn = columns.specialColumnGBSelementID;
        // With the column defaults this is columns 2 to 5. Columns 0 and 1 then belong to page
        // records, and those from 6 on are read from either sort of record.
        const bool inElementPart = column >= columns.specialColumnsGBSseite
                                   && column <= columns.specialColumnGBSkoordX;
        if (!isElementRecord(row))
            return inElementPart ? QString() : record.value(key);
        if (column < columns.specialColumnsGBSseite)
            return {};
        const QString id = record.value(a.gMetaKeywordGBSid);
        if (column == idColumn)
            return id;
        if (inElementPart) {
            // Page, Y and X are not stored but computed from the id, so they stay blank without an
            // id line or with the coordinate option off.
            if (!a.gMetaAddGleisBildCoords || !record.hasKey(a.gMetaKeywordGBSid))
                return {};
            const cs2::ElementCoordinates c = cs2::elementCoordinatesFromId(id);
            if (column == columns.specialColumnGBSseitenID)
                return QString::number(c.page);
            if (column == columns.specialColumnGBSkoordY)
                return QString::number(c.y);
            if (column == columns.specialColumnGBSkoordX)
                return QString::number(c.x);
            return {};
        }
        return record.value(key);
    }
    // The last column is a label rather than a key: an entry line "x" in row 3 shows as "x  #3".
    if (sameText(kind, a.gMetaFileIDPrefs) && column == columns.keys.size() - 1)
        return record.entryLine() + QStringLiteral("  #") + QString::number(row);
    if (sameText(kind, a.gMetaFileIDCVGruppe)) {
        const int at = record.firstStruct();
        if (column == 0)
            return at < 0 ? QString() : record.lineKey(at).toString();
        // A field of the row's first struct goes before a key line of the same name, even when the
        // field is empty. setCellText follows the same preference.
        if (at >= 0) {
            const Cs2Item rowStruct = record.item(at);
            if (rowStruct.indexOfField(key) >= 0)
                return rowStruct.fieldValue(key);
        }
        return record.value(key);
    }
    return record.value(key);
}

void Cs2Document::setCellText(int row, int column, const QString &text)
{
    if (row < 0 || row >= records.size() || column < 0 || column >= columns.keys.size())
        return;
    const App &a = App::get();
    Cs2Record &record = records[row];
    const QString &key = columns.keys.at(column);
    // A cell the user clears takes its key line away: an empty cell writes nothing. A key read
    // with an empty value is left as it was read. A track diagram with its coordinate
    // columns, and a CV group row, write empty cells as lines, so there the line stays with an
    // empty value.
    const bool keepsEmptyLines = (sameText(kind, a.gMetaFileIDGleisBild) && a.gMetaAddGleisBildCoords)
                                 || sameText(kind, a.gMetaFileIDCVGruppe);
    // Clearing a cell removes a key line that has a value, unless this kind keeps empty lines;
    // then the value is emptied. In both cases an empty text for a key that is absent adds no
    // line.
    auto setKey = [&](const QString &k, const QString &v) {
        if (v.isEmpty() && !keepsEmptyLines) {
            if (!record.value(k).isEmpty())
                record.removeKey(k);
            return;
        }
        if (record.hasKey(k) || !v.isEmpty())
            record.setValue(k, v, columns.keys);
    };
    if (sameText(kind, a.gMetaFileIDGleisBild)) {
        const bool inElementPart = column >= columns.specialColumnsGBSseite
                                   && column <= columns.specialColumnGBSkoordX;
        if (!isElementRecord(row)) {
            if (!inElementPart)
                setKey(key, text);
            return;
        }
        // These columns show blank for an element record, so an edit there is dropped.
        if (column < columns.specialColumnsGBSseite)
            return;
        if (column == columns.specialColumnGBSelementID) {
            // With the coordinate columns the id is written the way they rebuild it.
            const cs2::ElementCoordinates c = cs2::elementCoordinatesFromId(text);
            setKey(a.gMetaKeywordGBSid, a.gMetaAddGleisBildCoords && !text.trimmed().isEmpty()
                                            ? cs2::elementIdFromCoordinates(c.page, c.y, c.x)
                                            : text);
            return;
        }
        if (inElementPart) {
            if (!a.gMetaAddGleisBildCoords)
                return;
            bool ok = false;
            const qint64 number = text.trimmed().toLongLong(&ok);
            if (ok && number < 0)
                return; // the id stays; its page, Y and X show again
            cs2::ElementCoordinates c =
                cs2::elementCoordinatesFromId(record.value(a.gMetaKeywordGBSid));
            qint64 page = c.page, y = c.y, x = c.x;
            // "300" becomes 255, while empty text, "abc" or a number too large for 64 bits becomes
            // 0.
            const qint64 v = ok ? qMin<qint64>(number, 255) : 0;
            if (column == columns.specialColumnGBSseitenID)
                page = v;
            else if (column == columns.specialColumnGBSkoordY)
                y = v;
            else if (column == columns.specialColumnGBSkoordX)
                x = v;
            // Only the edited part differs from the current id; the other two are taken from it,
            // and the id is written anew as a whole.
            setKey(a.gMetaKeywordGBSid, cs2::elementIdFromCoordinates(page, y, x));
            return;
        }
        setKey(key, text);
        return;
    }
    if (sameText(kind, a.gMetaFileIDPrefs) && column == columns.keys.size() - 1)
        return; // the label is made from the entry line
    if (sameText(kind, a.gMetaFileIDCVGruppe)) {
        const int at = record.firstStruct();
        if (column == 0) {
            if (text.isEmpty())
                return;
            if (at >= 0) {
                record.renameStruct(at, text);
                return;
            }
            // A new row: its row word opens it, and values it was given before go under it.
            QList<Cs2Field> fields;
            // Column 0 is the row word itself, so collecting starts at column 1. Fields are
            // gathered in column order.
            for (const QString &k : columns.keys.mid(1)) {
                if (!record.hasKey(k))
                    continue;
                fields.append(Cs2Field{k, record.value(k), {}, false});
                // Repeated key lines go too; otherwise the key would remain in the record beside
                // its new field.
                while (record.removeKey(k)) {
                }
            }
            record.setOccurrences(text, {fields});
            return;
        }
        const bool hasField = at >= 0 && record.item(at).indexOfField(key) >= 0;
        // An existing field is set, even to empty. Without field or key line, a non-empty text
        // adds a field to the struct. If only a key line holds the name, that line is edited
        // below.
        if (at >= 0 && (hasField || !record.hasKey(key))) {
            if (hasField || !text.isEmpty())
                record.setFieldValue(at, key, text, columns.keys);
            return;
        }
        setKey(key, text);
        return;
    }
    setKey(key, text);
}
