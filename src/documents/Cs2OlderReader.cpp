// The older reader of config text: it reads a file from a byte stream (lines end at LF, CR bytes
// are dropped wherever they stand), its analyser prepares the document window from the file's
// first record only, and its loader fills the document with its own frame: preface, record
// starts and the record-start lines kept for saving. Where its rules would lose or misplace what
// the file holds, they are mended: a record starts only at a line that begins with a record
// word (never at a value that contains one), and every body line keeps its own key, struct key
// and sub-key (the document stores values by name, not by the column a lookup happened to reach).
#include "documents/Cs2OlderReader.h"

#include "documents/Cs2ReadFrame.h"

#include <QIODevice>

using cs2::BodyLine;
using cs2::sameText;

namespace {

// The lines of a byte stream as the older reader takes them, each decoded on its own; bounded
// like every config text.
class StreamLines
{
public:
    explicit StreamLines(QIODevice *stream) : m_stream(stream) {}
    bool atEnd() const { return m_stream->atEnd() || m_read > cs2::kMaxConfigBytes; }
    QString next()
    {
        const QByteArray bytes = App::get().gmReadLine(m_stream, 0);
        m_read += bytes.size() + 1;
        return cs2::decodeConfigBytes(bytes);
    }

private:
    QIODevice *m_stream;
    qint64 m_read = 0;
};

bool isElementLine(QStringView line)
{
    return cs2::startsWithWord(cs2::withoutLeadingBlanks(line), App::get().gMetaEntryElement);
}

} // namespace

QString Cs2OlderLayout::widthsText(const QList<int> &widths)
{
    QStringList parts;
    for (const int w : widths)
        parts << QString::number(w);
    return parts.join(u',');
}

QString AppFiles::Analyze60213File_obsolete(QIODevice *stream, Cs2Document *document)
{
    return cs2::analyzeOlder(stream, document, nullptr);
}

QString cs2::analyzeOlder(QIODevice *stream, Cs2Document *document, Cs2OlderLayout *layout)
{
    if (!stream || !document)
        return {};
    App &a = App::get();
    Cs2OlderLayout unused;
    Cs2OlderLayout &out = layout ? *layout : unused;
    StreamLines in(stream);
    const QString kind = a.Identify60213BackupFile(in.atEnd() ? QString() : in.next());
    if (kind.isEmpty())
        return {};

    // Title and task buttons.
    out.title = kind;
    document->columns.kind = kind;
    const QString loco = a.Identify60213BackupFile(a.gMetaFileIDLokomotive);
    out.locoTaskButtons = sameText(kind, loco);
    out.uploadTaskButton = out.locoTaskButtons
                           || sameText(kind, a.Identify60213BackupFile(a.gMetaFileIDMagnetartikel))
                           || sameText(kind, a.Identify60213BackupFile(a.gMetaFileIDFahrstrassen));

    // The preface is passed over up to the first record start.
    const cs2::EntryMatcher entry(kind);
    bool found = false;
    while (!in.atEnd()) {
        if (entry.matches(in.next())) {
            found = true;
            break;
        }
    }
    if (!found || in.atEnd())
        return kind;

    // The first record: every kind but gleisbild up to the next record start; gleisbild files
    // the page record up to its first element, then that element up to the next one (a further
    // page record between them is passed over).
    const bool gleisbild = sameText(kind, a.gMetaFileIDGleisBild);
    QStringList headings;
    QList<int> widths;
    QStringList subKeys;
    QString caption;
    qint64 pageColumns = document->columns.specialColumnsGBSseite;
    qint64 elementIdColumn = document->columns.specialColumnGBSelementID;
    bool elementSeen = false, paused = false, pageCountStored = false;
    while (!in.atEnd()) {
        const QString line = in.next();
        bool ends = false;
        bool used = true;
        if (!gleisbild) {
            ends = entry.matches(line);
            used = !ends;
        } else {
            if (!paused && entry.matches(line))
                paused = true;
            if (isElementLine(line)) {
                ends = elementSeen;
                elementSeen = true;
                paused = false;
                if (!pageCountStored) {
                    pageColumns = headings.size();
                    pageCountStored = true;
                }
            }
            used = !ends && !paused;
        }
        if (used && headings.size() < Cs2Columns::kMaxNames) {
            const BodyLine body = cs2::classifyBodyLine(line);
            if (body.type == BodyLine::SubKey) {
                if (subKeys.size() < Cs2Columns::kMaxNames)
                    subKeys << body.key.toString();
            } else if (body.type == BodyLine::Key) {
                const QString key = body.key.toString();
                if (!headings.isEmpty() && a.gMetaAddGleisBildCoords && gleisbild
                    && sameText(key, a.gMetaKeywordGBSid)) {
                    headings << key << QStringLiteral("Seiten-ID") << QStringLiteral("Y")
                             << QStringLiteral("X");
                    widths << 120 << 120 << 120 << 120;
                    elementIdColumn = headings.size() - 4;
                } else {
                    headings << key;
                    widths << 120;
                }
            } else if (body.type == BodyLine::Struct) {
                subKeys.clear();
                // A struct key right after another struct key column adds no column.
                if (widths.size() < 2 || widths.last() != 0) {
                    headings << body.key.toString();
                    widths << 0;
                    caption = body.key.toString();
                }
            }
        }
        if (ends)
            break;
    }
    Cs2Columns &columns = document->columns;
    columns.specialColumnsGBSseite = int(pageColumns);
    columns.specialColumnGBSelementID = int(elementIdColumn);
    if (headings.isEmpty())
        return kind;

    if (sameText(kind, a.gMetaFileIDPrefs)) {
        headings << QStringLiteral("Page");
        widths << 120;
    } else if (sameText(kind, a.gMetaFileIDCVGruppe)) {
        // One column for the row's structure, then its sub-keys; the widths are the list's own.
        headings = QStringList{QStringLiteral("prg/reg")}
                   + (subKeys.isEmpty() ? QStringList{QString()} : subKeys);
        subKeys.clear();
        widths.clear();
    }

    out.columnsSet = true;
    out.headings = headings;
    out.widths = widths;
    out.subCaption = caption;
    out.subListVisible = !subKeys.isEmpty();
    out.mainListHalfWidth = out.subListVisible;
    out.subHeadings = subKeys;
    out.subWidths = QList<int>(subKeys.size(), 100);
    out.allColumnsEditable = true;

    // The document's columns: key columns in order, struct key columns (0 wide) after them; only
    // the struct key of the first sub list has sub-key columns.
    columns.keys.clear();
    columns.structKeys.clear();
    columns.subKeys.clear();
    for (qsizetype i = 0; i < headings.size(); ++i)
        (i < widths.size() && widths.at(i) == 0 ? columns.structKeys : columns.keys) << headings.at(i);
    for (const QString &s : std::as_const(columns.structKeys))
        columns.subKeys << (sameText(s, caption) ? subKeys : QStringList());
    columns.mainColumnWidth = 120;
    columns.subColumnWidth = 100;
    columns.gleisbild = gleisbild;
    return kind;
}

bool Cs2Document::Load60213File_old(QIODevice *stream, const QString &fileKind)
{
    if (!stream)
        return false;
    StreamLines in(stream);
    QString entryLine;
    if (!cs2::readHead(in, *this, fileKind, &entryLine))
        return false;

    // The record-start lines kept for saving: the first one goes to element 0 unless element 0
    // already holds another line; every later one to element 0 while it is empty, else to
    // element 1, so element 1 ends with the file's last record start.
    if (!thisBackupEntryId[0].isEmpty() && !sameText(thisBackupEntryId[0], entryLine))
        thisBackupEntryId[1] = entryLine;
    else
        thisBackupEntryId[0] = entryLine;

    const cs2::RecordStarts starts(kind);
    Cs2Record *record = nullptr;
    if (starts.cvGruppe()) {
        groupLines << entryLine; // the group line opens no row
    } else {
        records.append(Cs2Record());
        record = &records.last();
        record->setEntryLine(entryLine);
    }
    while (!in.atEnd()) {
        const QString line = in.next();
        const BodyLine body = cs2::classifyBodyLine(line);
        if (starts(line, body)) {
            thisBackupEntryId[thisBackupEntryId[0].isEmpty() ? 0 : 1] = line;
            records.append(starts.open(line, body));
            record = &records.last();
            continue;
        }
        if (!record) {
            groupLines << line; // CV group lines before the first row stay where they stood
            continue;
        }
        record->takeBodyLine(body, line); // the older reader passes over lines without a place
    }
    return true;
}
