// Reading config text into a document from a text held in memory. (The older reader over a byte
// stream has its own frame in Cs2OlderReader.cpp and shares the body lines of a record.)
#include "documents/Cs2Document.h"

#include "app/App.h"
#include "documents/Cs2ColumnDeriver.h"
#include "documents/Cs2Text.h"

#include <cstring>

using cs2::BodyLine;
using cs2::LineRef;
using cs2::sameText;

namespace {

// The line as the writer builds it from what `body` found in it: " .key=value", " .key" or
// " ..key=value". Told from where the key starts, so no line is built to compare.
bool inWriterForm(const BodyLine &body, QStringView line)
{
    const qsizetype keyAt = body.key.utf16() - line.utf16();
    if (body.type == BodyLine::SubKey)
        return keyAt == 2 + 1 && line.startsWith(u" ..");
    return keyAt == 2 && line.startsWith(u" .");
}

// The lines of UTF-8 text, split as LineCursor splits a text (CR LF and LF CR are one line end,
// two equal ones are two; no line after a final line end).
class ByteLines
{
public:
    explicit ByteLines(const QByteArray &text) : m_d(text.constData()), m_n(text.size()) {}
    bool atEnd() const { return m_pos >= m_n; }
    // The next line: where it starts and how long it is.
    qsizetype next(qsizetype *size)
    {
        const qsizetype start = m_pos;
        const char *from = m_d + start;
        const qsizetype rest = m_n - start;
        const char *lf = static_cast<const char *>(std::memchr(from, '\n', size_t(rest)));
        const qsizetype scan = lf ? lf - from : rest;
        const char *cr = static_cast<const char *>(std::memchr(from, '\r', size_t(scan)));
        const qsizetype p = start + (cr ? cr - from : scan);
        qsizetype after = p + 1;
        if (p + 1 < m_n && m_d[p + 1] != m_d[p] && (m_d[p + 1] == '\r' || m_d[p + 1] == '\n'))
            after = p + 2;
        m_pos = after;
        *size = p - start;
        return start;
    }
    QUtf8StringView view(qsizetype start, qsizetype size) const { return {m_d + start, size}; }

private:
    const char *m_d;
    qsizetype m_n;
    qsizetype m_pos = 0;
};

// What classifyBodyLine finds in a line, told on its UTF-8 bytes: the line kind and where the
// key stands (the value follows the key's "=" up to the line end).
struct RawBody {
    BodyLine::Type type = BodyLine::Other;
    qsizetype keyAt = 0;
    qsizetype keySize = 0;
};

RawBody classifyRaw(const char *d, qsizetype n)
{
    // Only what stands before the first "=" decides the kind.
    qsizetype dot = -1, dd = -1, eq = -1;
    for (qsizetype i = 0; i < n; ++i) {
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
                m_words.append({w, w.toUtf8(), isAscii(w)});
    }
    bool startsAny(const char *d, qsizetype n) const
    {
        for (const Word &w : m_words) {
            if (w.ascii) {
                // Most lines differ from a word in their first letter.
                if (n < 1 || (d[0] | 0x20) != (w.bytes.at(0) | 0x20))
                    continue;
                if (n >= w.bytes.size() && qstrnicmp(d, w.bytes.constData(), w.bytes.size()) == 0)
                    return true;
            } else if (cs2::startsWithWord(QString::fromUtf8(d, n), w.text)) {
                return true;
            }
        }
        return false;
    }
    // The line without its leading blanks begins with one of the words.
    bool lineStarts(const char *d, qsizetype n) const
    {
        qsizetype i = 0;
        while (i < n && d[i] == ' ')
            ++i;
        return startsAny(d + i, n - i);
    }

private:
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
    bool operator()(const char *d, qsizetype n, const RawBody &body) const
    {
        if (m_cvGruppe)
            return body.type == BodyLine::Struct && m_words.startsAny(d + body.keyAt, body.keySize);
        return m_words.lineStarts(d, n);
    }

private:
    bool m_gleisbild;
    bool m_cvGruppe;
    ByteWords m_words;
};

} // namespace

void Cs2Document::noteEntryLine(QAnyStringView line)
{
    if (thisBackupEntryId[0].isEmpty())
        thisBackupEntryId[0] = line.toString();
    else if (QAnyStringView::compare(thisBackupEntryId[0], line, Qt::CaseInsensitive) != 0
             && !QAnyStringView::equal(thisBackupEntryId[1], line))
        thisBackupEntryId[1] = line.toString();
}

bool Cs2Record::takeBodyLine(const cs2::BodyLine &body, QStringView line)
{
    // The line as read is kept only when the writer would build it differently.
    const QString asRead = inWriterForm(body, line) ? QString() : line.toString();
    const bool open = !lines.isEmpty() && lines.last().type() != LineRef::Key
                      && lines.last().type() != LineRef::KeptLine;
    switch (body.type) {
    case BodyLine::Key:
        appendOwn(LineRef::Key, Cs2Field{body.key.toString(), body.value.toString(), asRead, false});
        if (!hasPreviousName && sameText(body.key, App::get().gMetaKeywordName)) {
            previousName = body.value.toString();
            hasPreviousName = true;
        }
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
    const bool open = !lines.isEmpty() && lines.last().type() != LineRef::Key
                      && lines.last().type() != LineRef::KeptLine;
    appendOwn(open ? LineRef::KeptField : LineRef::KeptLine, Cs2Field{{}, {}, line.toString(), true});
}

// Reads the text as UTF-8 held by the document's records: each body line becomes a place in that
// text, so no key, value or line is copied.
namespace {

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
    return readText(keptUtf8(content), fileKind, nullptr);
}

QString Cs2Document::readWithColumns(const QString &content, bool *read)
{
    return readUtf8WithColumns(keptUtf8(content), read);
}

QString Cs2Document::readFileWithColumns(const QByteArray &bytes, bool *read)
{
    const bool mark = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray text = mark ? bytes.sliced(3) : bytes;
    return readUtf8WithColumns(text.isValidUtf8() ? text : keptUtf8(cs2::decodeConfigBytes(bytes)),
                               read);
}

QString Cs2Document::readUtf8WithColumns(const QByteArray &source, bool *read)
{
    qsizetype end = 0;
    while (end < source.size() && source.at(end) != '\n' && source.at(end) != '\r')
        ++end;
    const QString kind = App::get().Identify60213BackupFile(QString::fromUtf8(source.constData(), end));
    if (kind.isEmpty()) {
        if (read)
            *read = false;
        return {};
    }
    cs2::ColumnDeriver derive(kind);
    const bool done = readText(source, kind, &derive);
    columns = derive.finish();
    if (read)
        *read = done;
    return kind;
}

bool Cs2Document::readText(const QByteArray &source, const QString &fileKind,
                           cs2::ColumnDeriver *derive)
{
    ByteLines lines(source);
    const char *d = source.constData();
    qsizetype size = 0;

    // The head: the kind line and the preface up to the first record start.
    if (lines.atEnd())
        return false;
    qsizetype at = lines.next(&size);
    const QString first = QString::fromUtf8(d + at, size);
    preface << first;
    const QString found = App::get().Identify60213BackupFile(first);
    if (found.isEmpty() || !sameText(found, fileKind))
        return false;
    kind = found;
    const ByteWords entry(cs2::EntryMatcher(found).words());
    QString entryLine;
    for (;;) {
        if (lines.atEnd())
            return false;
        at = lines.next(&size);
        if (entry.lineStarts(d + at, size)) {
            entryLine = QString::fromUtf8(d + at, size);
            break;
        }
        preface << QString::fromUtf8(d + at, size);
    }
    if (lines.atEnd())
        return false; // a lone entry line as the last line opens no record

    const RawRecordStarts starts(kind);
    noteEntryLine(entryLine);
    Cs2Record *record = nullptr;
    bool open = false; // the record's last line is a struct key line or one of its fields
    if (starts.cvGruppe()) {
        groupLines << entryLine;
    } else {
        records.append(Cs2Record());
        record = &records.last();
        record->entryLine = entryLine;
        record->text = source;
    }
    const QString &nameKey = App::get().gMetaKeywordName;
    // Records of one kind mostly share their entry line: one copy serves them all.
    QByteArray lastEntryBytes = entryLine.toUtf8();
    QString lastEntry = entryLine;
    // Lines beyond what a place in the text can tell become copies of their own.
    const bool small = source.size() < qsizetype(0xFFFFFFFF);

    while (!lines.atEnd()) {
        at = lines.next(&size);
        const char *line = d + at;
        const RawBody body = classifyRaw(line, size);
        const bool start = starts(line, size, body);
        if (derive) {
            // The column analysis starts records at the entry words also in a CV group.
            if (starts.cvGruppe() ? entry.lineStarts(line, size) : start)
                derive->recordStart();
            else
                derive->bodyLine(body.type, QUtf8StringView(line + body.keyAt, body.keySize));
        }
        if (start) {
            // Records of one file tend to be alike: room for as many lines as the last one had.
            const qsizetype expected = record ? record->lines.size() : 0;
            records.append(Cs2Record());
            record = &records.last();
            record->text = source;
            record->lines.reserve(expected);
            open = false;
            if (!starts.cvGruppe()) {
                const QByteArrayView bytes(line, size);
                if (bytes != lastEntryBytes) {
                    lastEntryBytes = bytes.toByteArray();
                    lastEntry = QString::fromUtf8(bytes);
                }
                record->entryLine = lastEntry;
                noteEntryLine(lastEntry);
                continue;
            }
            // A CV group row holds its structure as its first line; it has no entry line.
        }
        if (!record) { // cvgruppe: lines between the group line and the first row
            groupLines << QString::fromUtf8(line, size);
            continue;
        }
        LineRef ref;
        ref.at = quint32(at);
        ref.size = quint32(size);
        // A line that fits no line kind, or a sub-key line without a struct key line above it, is
        // the user's all the same: it is kept where it stood and written back unchanged.
        LineRef::Type type = open ? LineRef::KeptField : LineRef::KeptLine;
        if (body.type == BodyLine::Key || body.type == BodyLine::Struct
            || (body.type == BodyLine::SubKey && open)) {
            type = body.type == BodyLine::Key      ? LineRef::Key
                   : body.type == BodyLine::Struct ? LineRef::Struct
                                                   : LineRef::SubKey;
            ref.keyAt = quint8(body.keyAt);
            ref.keySize = quint16(body.keySize);
            if (body.keyAt > 0xFF || body.keySize > 0xFFFF || !small) {
                // Too far out for a place in the text: read from a copy of the line.
                const QString copy = QString::fromUtf8(line, size);
                if (!record->takeBodyLine(cs2::classifyBodyLine(copy), copy))
                    record->keepLine(copy);
                open = record->lines.last().type() != LineRef::Key
                       && record->lines.last().type() != LineRef::KeptLine;
                continue;
            }
            if (type == LineRef::Key && !record->hasPreviousName
                && QAnyStringView::compare(QUtf8StringView(line + body.keyAt, body.keySize), nameKey,
                                           Qt::CaseInsensitive) == 0) {
                const qsizetype from = body.keyAt + body.keySize + 1;
                record->previousName = QString::fromUtf8(line + from, size - from);
                record->hasPreviousName = true;
            }
        } else if (!small) {
            record->keepLine(QString::fromUtf8(line, size));
            continue;
        }
        ref.kind = type;
        record->lines.append(ref);
        open = type != LineRef::Key && type != LineRef::KeptLine;
    }
    return true;
}
