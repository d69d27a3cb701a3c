#pragma once
#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QSharedData>

#include <memory>
#include <utility>

#include "documents/Cs2Columns.h"

class QIODevice;
class Cs2Record;
namespace cs2 {
struct BodyLine;
class ColumnDeriver;
}

// One sub-key line of a struct occurrence: " ..key=value". A line within an occurrence that
// the reader cannot read is kept as a field too (`kept`), so it is written back where it stood;
// it has no key and no list shows it.
struct Cs2Field {
    QString key;
    QString value;
    // The line as read, when it differs from the form the writer builds: written back as it
    // was while key and value are unchanged.
    QString asRead;
    bool kept = false;
    // Placed by the older reader under another name than the line's own: the line is written
    // back as read while its value is the one the line gives.
    bool placed = false;
    bool operator==(const Cs2Field &) const = default;
};

// One body item of a record: a key line, one occurrence of a struct key with its sub-key
// lines, or a line the reader cannot read (`Line`: its text in `asRead`, shown nowhere and
// written back as it stood). A record hands its items out as copies of this form.
struct Cs2Item {
    enum Type : quint8 { Key, Struct, Line };
    Type type = Key;
    QString key;
    QString value;          // key lines
    QList<Cs2Field> fields; // struct occurrences: their sub-key lines, in order
    QString asRead;         // as in Cs2Field

    // First field of that sub-key (exact name, letter case ignored); -1 when none.
    int indexOfField(QStringView subKey) const;
    QString fieldValue(QStringView subKey) const;
    // Changes the first field of that sub-key, or adds it after the fields that come before it
    // in `columnOrder` (the sub list's columns).
    void setFieldValue(const QString &subKey, const QString &value,
                       const QStringList &columnOrder = {});
    bool operator==(const Cs2Item &) const = default;
};

namespace cs2 {
// One line of a record as a record keeps it: a place in the text it was read from (shared by
// every record of that text), or, once edited or when read from a stream, an own copy. The line
// ends at the first CR or LF after its key (or its start, for a kept line).
struct LineRef {
    enum Type : quint8 { Key, Struct, SubKey, KeptLine, KeptField };
    static constexpr quint8 kOwned = 0x80;
    quint32 at = 0;      // read text: where the line starts; own copy: its index
    quint16 keySize = 0; // read text: the key's length in bytes
    quint8 keyAt = 0;    // read text: where the key starts in the line
    quint8 kind = Key;   // Type, with kOwned for an own copy
    Type type() const { return Type(kind & ~kOwned); }
    bool owned() const { return kind & kOwned; }
};

// The text of one read (UTF-8) with the table of the record lines read from it, in one block
// shared by every record of that read and the document's lines kept as a part of it. Nothing in
// it changes once the read is done. Its holders are counted without atomic operations, so all of
// them are on one thread at a time: a document is read on the thread that shows it, or (config
// text that arrived from the central) read on a worker and then moved whole to the UI thread,
// which hands every share over untouched. That is safe only while nothing copies a share (a
// record, the head, the document) before the move: the copy would stay behind on the worker and
// two threads would count the block. Builds with asserts stop the program at such a count
// (see Cs2OneThread.h).
class SharedRead
{
public:
    SharedRead() = default;
    SharedRead(const SharedRead &other) noexcept;
    SharedRead(SharedRead &&other) noexcept : d(other.d) { other.d = nullptr; }
    SharedRead &operator=(const SharedRead &other) noexcept;
    SharedRead &operator=(SharedRead &&other) noexcept
    {
        std::swap(d, other.d);
        return *this;
    }
    ~SharedRead();
    bool isNull() const { return !d; }
    const QByteArray &text() const;
    const LineRef *lines() const;
    qsizetype lineCount() const;

    // For the reader: a block for the text with room for `capacity` lines, filled through
    // `room()` and closed by `finish`, which gives back the room not used unless it is little
    // (the block may move: no other holder may share it before it is closed). `lfOnly`: the
    // records' part of the text ends its lines with LF alone.
    static SharedRead create(const QByteArray &text, qsizetype capacity);
    LineRef *room();
    void finish(qsizetype count, qsizetype capacity, bool lfOnly);
    // For the reader: the `count` records (that hold no read yet) share the closed block, all
    // counted at once.
    void shareWith(Cs2Record *records, qsizetype count) const;
    // The records' part of the text ends its lines with LF alone (no CR there).
    bool lfOnly() const;
    // The block goes to another thread with every share of it (checked in builds with asserts;
    // nothing to do otherwise).
#ifndef NDEBUG
    void handOver() const;
#else
    void handOver() const {}
#endif

private:
    struct Head; // the block's head; the table follows it
    Head *d = nullptr;
};

// Lines kept as a part of a read text (the lines between two line starts), turned into own
// copies only when changed, so a document's head costs no copy of its text, and sharing the read
// with the records costs no atomic operation.
class TextLines
{
public:
    TextLines() = default;
    TextLines(const QStringList &lines) : m_own(lines) {} // NOLINT: a list of lines is lines
    // The lines of the read's text from `begin` up to `end` (both line starts).
    void setPart(const SharedRead &read, qsizetype begin, qsizetype end);
    qsizetype size() const;
    bool isEmpty() const { return m_read.isNull() ? m_own.isEmpty() : m_begin == m_end; }
    QString at(qsizetype i) const;
    QStringList toList() const;
    operator QStringList() const { return toList(); } // NOLINT: read as a list where one is asked
    void clear() { *this = TextLines(); }
    TextLines &operator<<(const QString &line);
    // Visits the lines in order (each as a view, UTF-8 or UTF-16) until `visit` returns false;
    // false then.
    template <class Visit>
    bool visit(Visit &&visit) const
    {
        if (m_read.isNull()) {
            for (const QString &line : m_own)
                if (!visit(QAnyStringView(line)))
                    return false;
            return true;
        }
        const char *text = m_read.text().constData();
        for (qsizetype at = m_begin; at < m_end;) {
            qsizetype size = 0;
            const qsizetype next = nextLine(at, &size);
            if (!visit(QAnyStringView(QUtf8StringView(text + at, size))))
                return false;
            at = next;
        }
        return true;
    }
    // The lines as written (each ended by LF), when they are a part of a text that ends them
    // with LF alone, and so are written as they are; empty otherwise.
    QByteArrayView unchangedBytes() const;
    // See SharedRead::handOver.
    void handOver() const { m_read.handOver(); }
    friend bool operator==(const TextLines &a, const QStringList &b) { return a.toList() == b; }
    friend bool operator==(const TextLines &a, const TextLines &b)
    {
        return a.toList() == b.toList();
    }

private:
    // The line that starts at `at`: its size, and where the next one starts.
    qsizetype nextLine(qsizetype at, qsizetype *size) const;
    SharedRead m_read; // null: the lines are `m_own`
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    QStringList m_own;
};
} // namespace cs2

// One record: its own entry line and its body lines. A key that is present with an empty
// value is kept apart from a key that is absent. A record read from a text is a place in that
// text (its lines stay views into it, shared by the records of one read) until it is edited,
// so reading a file copies no key or value, and writing an unedited line copies its bytes as
// they were. Items are found by position: the index of an item's first line among the record's
// lines.
class Cs2Record
{
public:
    // The entry line as read (empty for the rows of a cvgruppe text).
    QString entryLine() const { return entryLineView().toString(); }
    QAnyStringView entryLineView() const;
    bool hasEntryLine() const
    {
        return m_own && m_own->entryOwn ? !m_own->entryLine.isEmpty() : m_entryAt != kNone;
    }
    void setEntryLine(const QString &line);
    // The name under which the central knows the record: the name as loaded, renewed by each
    // upload. An upload text carries it when the name was changed.
    QString previousName() const { return previousNameView().toString(); }
    QAnyStringView previousNameView() const;
    bool hasPreviousName() const;
    void setPreviousName(const QString &name);
    // The central knows the record by no name (a copy of a record).
    void forgetPreviousName();

    // The items in file order, as copies.
    QList<Cs2Item> items() const;
    // The item whose first line stands at that position (a struct occurrence with its fields).
    Cs2Item item(qsizetype position) const;

    // Position of the first key line of that key (exact name, letter case ignored); -1 when none.
    int indexOfKey(QStringView key) const;
    bool hasKey(QStringView key) const { return indexOfKey(key) >= 0; }
    QString value(QStringView key) const;
    // Changes the first key line of that key, or adds one after the key lines that come before
    // it in `columnOrder` (the main list's keys); at the front when none does.
    void setValue(const QString &key, const QString &value, const QStringList &columnOrder = {});
    bool removeKey(QStringView key);

    // Positions of the occurrences of that struct key, in order.
    QList<int> occurrenceIndexes(QStringView structKey) const;
    QList<QList<Cs2Field>> occurrences(QStringView structKey) const;
    // Replaces every occurrence of the struct key: the new ones stand where the first old one
    // stood (at the end when there was none).
    void setOccurrences(const QString &structKey, const QList<QList<Cs2Field>> &occurrences);
    // The first struct occurrence (a cvgruppe row's prg or reg structure): its position, -1 when
    // none; renaming it and changing one of its fields as Cs2Item::setFieldValue does.
    int firstStruct() const;
    void renameStruct(qsizetype position, const QString &key);
    void setFieldValue(qsizetype position, const QString &subKey, const QString &value,
                       const QStringList &columnOrder = {});

    // Adds a body line of the record: a key line, a struct key line, or a sub-key line to the
    // struct key line before it; a line in another form than the writer's keeps its form until
    // edited. False for a line that fits no place (nothing added). `nameKey`: the name key of the
    // settings (read from them when null).
    bool takeBodyLine(const cs2::BodyLine &body, QStringView line, const QString *nameKey = nullptr);
    // Keeps a line that fits no place where it stood, to be written back unchanged.
    void keepLine(QStringView line);
    // For the older reader: adds a body line under the key (and value) of the place its rules
    // give it, which need not be the line's own; the line is written back as read until edited
    // when the writer would build it differently. False for a sub-key line with no struct open.
    bool takePlacedLine(const cs2::BodyLine &place, QStringView line);

    bool operator==(const Cs2Record &other) const;

    // The lines, for the reader and the writer: each refers into the read text or to an own
    // copy (`ownLine(ref.at)`).
    qsizetype lineCount() const { return ownsLines() ? m_own->lines.size() : m_count; }
    const cs2::LineRef &lineRef(qsizetype i) const
    {
        return ownsLines() ? m_own->lines.at(i) : m_read.lines()[m_first + i];
    }
    const Cs2Field &ownLine(qsizetype at) const { return m_own->ownLines.at(at); }
    // A line's key and value (UTF-8 from the read text or UTF-16 from an own copy).
    QAnyStringView lineKey(qsizetype i) const;
    QAnyStringView lineValue(qsizetype i) const;
    // The line as read (empty when it is in the writer's form or is an own copy made by an edit).
    QAnyStringView lineAsRead(qsizetype i) const;
    // The record as written, entry line and lines, when it is a part of a read text that ends its
    // lines with LF alone, has an entry line, and neither the entry line nor a line was changed;
    // empty otherwise.
    QByteArrayView unchangedBytes() const;
    // The unedited lines from position `from` on (-1: from the entry line) that stand together
    // in a read text that ends its lines with LF alone: the position after them (`from` when
    // there are none), and in `bytes` the text they are, without the last line's LF. A writer
    // copies them in one piece.
    qsizetype unchangedRun(qsizetype from, QByteArrayView *bytes) const;
    // An unedited line of the read text, whole.
    QUtf8StringView readLine(const cs2::LineRef &r) const;
    // The read text the record's lines refer to (empty for a record made otherwise).
    QByteArrayView readText() const
    {
        return m_read.isNull() ? QByteArrayView() : QByteArrayView(m_read.text());
    }

private:
    friend class Cs2Document;
    friend class cs2::SharedRead;
    static constexpr quint32 kNone = 0xFFFFFFFF;

    // What an edit keeps apart from the read text; shared between copies until one changes.
    struct Own : QSharedData {
        QList<cs2::LineRef> lines; // the record's lines once they are its own
        QList<Cs2Field> ownLines;
        QString entryLine;
        QString previousName;
        bool linesOwn = false;
        bool entryOwn = false;
        bool previousOwn = false;
        bool hasPrevious = false;
    };

    bool ownsLines() const { return m_own && m_own->linesOwn; }
    Own &own();
    QList<cs2::LineRef> &editLines();
    qsizetype itemEnd(qsizetype position) const;
    void appendOwn(cs2::LineRef::Type type, Cs2Field field);
    cs2::LineRef ownRef(cs2::LineRef::Type type, Cs2Field field);
    void makeOwn(qsizetype i);
    // Where the line of the read text that goes on at `from` ends (at its first CR or LF).
    qsizetype lineEnd(qsizetype from) const;

    cs2::SharedRead m_read;
    quint32 m_first = 0;         // the record's first line in the read's table
    quint32 m_count = 0;         // its lines there
    quint32 m_entryAt = kNone;   // where its entry line starts in the read text
    quint32 m_nameLine = kNone;  // its first name key line as read, among its lines
    QSharedDataPointer<Own> m_own;
};
Q_DECLARE_TYPEINFO(Cs2Field, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(Cs2Record, Q_RELOCATABLE_TYPE);

// What a read of a config text takes from the settings, taken before it (see Cs2Document::planRead).
struct Cs2ReadPlan;

// A whole config text: preface, records and epilog, with the columns the document window shows.
class Cs2Document
{
public:
    QString kind;          // as written in the first line
    cs2::TextLines preface;    // the first line and the lines before the first record, unchanged
    cs2::TextLines groupLines; // cvgruppe: the group line and any lines before the first row
    QList<Cs2Record> records;
    QStringList epilog;    // written after the last record; reading leaves it empty
    Cs2Columns columns;
    // The first record entry line read, and the latest one that differs from it: the entry
    // lines given to records that have none of their own (added by the user).
    QString thisBackupEntryId[2];

    void clear();

    // Reads a config text of the given kind (letter case ignored). False when the first line
    // names another kind, no record starts, or the only record entry line is the last line;
    // what was read by then stays.
    bool Load60213File(const QString &content, const QString &fileKind);
    // Reads a config text as opening a file does: the kind from its first line, the columns
    // derived in the same pass that reads the records (what App::Analyze60214File and
    // Load60213File do one after the other). Returns the kind, empty when the first line names
    // none (nothing read then); `read` tells what Load60213File tells.
    QString readWithColumns(const QString &content, bool *read = nullptr);
    // What reading a config text whose first line is `firstLine` (UTF-8, without its line end)
    // takes from the settings and the program's prepared reads, taken on the thread that owns
    // them; null when the line names no known kind. A plan serves one read.
    static std::shared_ptr<Cs2ReadPlan> planRead(QByteArrayView firstLine);
    // Reads as readWithColumns does, from what the plan holds alone: it touches no setting and
    // nothing shared, so it may run on a worker. `planFits` false (and nothing read) when the
    // text's first line is not the one the plan was made for. The document read on a worker
    // goes to the thread that shows it by a move of the whole document, never a copy (its read
    // text is shared without atomic counts: see cs2::SharedRead); the plan may be dropped on
    // any thread after the read.
    QString readWithPlan(const QString &content, Cs2ReadPlan &plan, bool *read, bool *planFits);
    // The same from a file's bytes, decoded as cs2::decodeConfigBytes decodes them; bytes that
    // are UTF-8 throughout are read as they are, without a decoded copy.
    QString readFileWithColumns(const QByteArray &bytes, bool *read = nullptr);
    // The older loader: the same from a byte stream at its start, by the older reader's rules
    // (lines end at LF, CR bytes are dropped; Cs2OlderReader.cpp). The columns come from
    // App::Analyze60213File_obsolete beforehand.
    bool Load60213File_old(QIODevice *stream, const QString &fileKind);

    // Writes the whole document through App::gmWriteLine (UTF-8, LF). False for no stream or a
    // failed write.
    bool Save60213File(QIODevice *stream, const QString &kind) const;
    // One record as text, every line ended by LF; empty for a row outside the document. After
    // the name key line comes " .vor<name key>=<previous name>" when the name was changed.
    QString Save60213Entry(qint64 row, const QString &kind, bool withPreface,
                           bool withEpilog) const;
    // The whole document as written to a file.
    QByteArray toBytes() const;
    // Saves atomically through docsave::saveFile, with a backup when `backup` and
    // App::gCreateBackupsWhenSaving: false with the reason when any step fails, the file and its
    // backup then as they were. Save As passes no backup: the user chose to replace whatever
    // stands at the chosen place.
    bool saveToPath(const QString &path, QString *error = nullptr, bool backup = true) const;

    // Cells of the main list as the document window shows them (columns from `columns`):
    // a key column shows the record's value of that key; track-diagram elements show their id
    // split into page, Y and X; Preferences records their label; struct columns are empty.
    QString cellText(int row, int column) const;
    // Changes a cell: sets the key's value (adding the key when it is absent and the text is not
    // empty); for track-diagram elements the id and its page, Y and X columns follow each other.
    void setCellText(int row, int column, const QString &text);

    // The entry line written for a record that has none of its own.
    QString entryLineFor(int row, const QString &kind) const;
    bool isElementRecord(int row) const;

private:
    // Reads UTF-8 text whose first line names `fileKind` (any kind when null); with columns,
    // derives them in the same pass. `found`: the kind the first line names.
    // `highFrom` (when given): where the records part starts and whether a byte of it is not
    // plain ASCII, told in the pass that counts its lines; -1 when the read ended before.
    // `from`: where the read takes the kinds and what it needs of the settings: this thread's
    // prepared reads, or a plan taken before (see planRead). A template, so that the choice is
    // made once per read and the line loop of each stays as tight as a read of one source alone.
    template <class From>
    bool readText(const QByteArray &source, From &from, const QString *fileKind, bool withColumns,
                  QString *found, qsizetype *highFrom = nullptr, bool *high = nullptr);
    QString readUtf8WithColumns(const QByteArray &source, bool *read);
    // Every share of the document's read texts goes to another thread with the document (see
    // cs2::SharedRead::handOver).
    void handOverReads() const;
    // `same`: the line as a text of its own already, when there is one.
    void noteEntryLine(QAnyStringView line, const QString *same = nullptr);
};
