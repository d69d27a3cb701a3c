// The older reader of config text: it reads a file from a byte stream (lines end at LF, CR bytes
// are dropped wherever they stand), its analyser prepares the document window from the file's
// first record only, and its loader fills the document with its own frame: preface, record
// starts and the record-start lines kept for saving, and its own rules for the body lines
// (OlderRecordFill below). Where its rules would lose what the file holds, they are mended: a
// record starts only at a line that begins with a record word (never at a value that contains
// one), two dots after the "=" belong to the value, and a line its rules place elsewhere or
// replace is kept as it stood.
#include "documents/Cs2OlderReader.h"

#include "documents/Cs2ReadFrame.h"

#include <QIODevice>
#include <QMap>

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

// The first column from `start` (from column 0 when start is below 1 or not below the column
// count) whose heading begins with the key, letter case ignored; -1 when none.
qsizetype findColumn(const QStringList &headings, QStringView key, qsizetype start)
{
    if (start < 1 || start >= headings.size())
        start = 0;
    for (qsizetype c = start; c < headings.size(); ++c)
        if (headings.at(c).startsWith(key, Qt::CaseInsensitive))
            return c;
    return -1;
}

// The body lines of one record, placed by the older loader's own rules: the document window's
// main list has a column per heading of the first record; each line writes a cell's text, or
// the packed tag of a struct column, at the column its rule reaches, by position rather than by
// name. Preferences pack the struct key lines of a run into one column and their sub-key values
// in line order; track-diagram elements split their id into page, Y and X and keep their tags
// beside the column their struct key names; CV group rows fill their cells from left to right;
// the other kinds write keys into the columns they name (a key that names none into the current
// column) and sub-key values at the field of their sub-list column.
//
// The record keeps what the rules place, under the name of the column (or sub-list column) it
// shows in, and every line as it stood: a line written under another name than its own, or whose
// value a later line replaced, is written back as read, so nothing the file holds is lost. What
// the rules put where the list cannot show it (beyond the last column, into a hidden struct
// column's text, into the page, Y and X columns of an element) keeps its own name. A value
// holding ";" or "|" stays one value, and an empty first value of a part keeps its field.
class OlderRecordFill
{
public:
    explicit OlderRecordFill(const Cs2Document &doc)
        : m_list(doc.columns.older), m_columns(doc.columns), m_coords(App::get().gMetaAddGleisBildCoords)
    {
        const App &a = App::get();
        m_mode = sameText(doc.kind, a.gMetaFileIDPrefs)       ? Mode::Prefs
                 : sameText(doc.kind, a.gMetaFileIDGleisBild) ? Mode::Gleisbild
                 : sameText(doc.kind, a.gMetaFileIDCVGruppe)  ? Mode::Group
                                                              : Mode::Keys;
    }

    // A record starts: the current column at 0 (1 in a CV group row, whose first cell is its
    // structure), no struct open.
    void start(bool groupRow, bool element)
    {
        m_lines.clear();
        m_cells.clear();
        m_cur = groupRow ? 1 : 0;
        m_open = false;
        m_lastStruct.clear();
        m_element = element;
    }

    void take(const QString &line, const BodyLine &body)
    {
        const qsizetype i = m_lines.size();
        m_lines.append(Line{line, body.type, body.key.toString(), body.value.toString()});
        const Line &l = m_lines.last();
        switch (m_mode) {
        case Mode::Prefs: prefsLine(i, l); break;
        case Mode::Gleisbild: m_element ? elementLine(i, l) : keyLine(i, l); break;
        case Mode::Group: groupLine(i, l); break;
        case Mode::Keys: keyLine(i, l); break;
        }
    }

    // Writes the record's lines in file order, each under the name its place gives it.
    void finish(Cs2Record &record)
    {
        QList<Role> roles(m_lines.size());
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            roles[i].kind = hasForm(m_lines.at(i).type) ? Role::Kept : Role::Skip;
        for (auto c = m_cells.cbegin(); c != m_cells.cend(); ++c)
            placeCell(c.key(), c.value(), roles);
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const Line &l = m_lines.at(i);
            const Role &r = roles.at(i);
            BodyLine body;
            body.key = r.name;
            body.value = r.value;
            switch (r.kind) {
            case Role::Skip: break; // a line of no form is passed over
            case Role::Kept: record.keepLine(l.text); break;
            case Role::Key:
                body.type = BodyLine::Key;
                record.takePlacedLine(body, l.text);
                break;
            case Role::Struct:
                body.type = BodyLine::Struct;
                record.takePlacedLine(body, l.text);
                break;
            case Role::Field:
                body.type = BodyLine::SubKey;
                if (!record.takePlacedLine(body, l.text))
                    record.keepLine(l.text); // no struct line open above it
                break;
            }
        }
        m_lines.clear();
        m_cells.clear();
    }

private:
    enum class Mode { Prefs, Gleisbild, Group, Keys };
    struct Line {
        QString text;
        BodyLine::Type type;
        QString key;
        QString value;
    };
    // A cell text or a field: the line that wrote it (-1: none) and the value written.
    struct Slot {
        qsizetype line = -1;
        QString value;
    };
    // One part of a packed tag: the struct key line that began it (-1: none), its fields by
    // position and the values that have no position.
    struct Part {
        qsizetype structLine = -1;
        QList<Slot> fields;
        QList<qsizetype> unplaced;
    };
    struct Cell {
        Slot text;
        QList<Part> parts;
    };
    struct Role {
        enum Kind { Skip, Kept, Key, Struct, Field } kind = Skip;
        QString name;
        QString value;
    };

    static bool hasForm(BodyLine::Type t) { return t != BodyLine::Other && t != BodyLine::SubKeyNoValue; }
    qsizetype count() const { return m_list.headings.size(); }
    bool inList(qsizetype c) const { return c >= 0 && c < count() && !m_list.headings.at(c).isEmpty(); }
    // A column the list does not have (or has without a heading): the older program fails there.
    bool pastTheList(qsizetype c) const { return c >= count() || (c >= 0 && m_list.headings.at(c).isEmpty()); }
    bool structColumn(qsizetype c) const { return inList(c) && c < m_list.widths.size() && m_list.widths.at(c) == 0; }
    // The lookup moves the current column only to a column the list has.
    void moveTo(qsizetype c)
    {
        if (c >= 0 && c < count())
            m_cur = c;
    }
    void write(qsizetype column, qsizetype line, const QString &value) { m_cells[column].text = {line, value}; }
    // A struct key line opens the tag of a column afresh (earlier parts dropped) or begins a
    // further part of it.
    void openTag(qsizetype column, qsizetype line) { m_cells[column].parts = {Part{line, {}, {}}}; }
    void nextPart(qsizetype column, qsizetype line) { m_cells[column].parts.append(Part{line, {}, {}}); }
    Part &lastPart(qsizetype column)
    {
        QList<Part> &parts = m_cells[column].parts;
        if (parts.isEmpty())
            parts.append(Part{});
        return parts.last();
    }

    void prefsLine(qsizetype i, const Line &l)
    {
        switch (l.type) {
        case BodyLine::SubKey: lastPart(m_cur).fields.append(Slot{i, l.value}); break;
        case BodyLine::Key:
            moveTo(findColumn(m_list.headings, l.key, 0));
            write(m_cur, i, l.value);
            m_open = false;
            break;
        case BodyLine::Struct:
            if (m_open) {
                nextPart(m_cur, i); // the run goes on in the same column, whatever its key
            } else {
                moveTo(findColumn(m_list.headings, l.key, 0));
                openTag(m_cur, i);
                m_open = true;
            }
            break;
        default: break;
        }
    }

    void elementLine(qsizetype i, const Line &l)
    {
        const qsizetype pages = m_columns.specialColumnsGBSseite;
        const qsizetype idColumn = m_columns.specialColumnGBSelementID;
        switch (l.type) {
        case BodyLine::SubKey: lastPart(m_cur - 1 + pages).fields.append(Slot{i, l.value}); break;
        case BodyLine::Key:
            moveTo(findColumn(m_list.headings, l.key, m_columns.specialColumnGBSkoordX + 1));
            if (m_coords && m_cur + pages == idColumn) {
                // The element id, by position: its page, Y and X follow it in the list.
                write(m_cur + pages, i, l.value);
                m_cur += 3;
            } else {
                write(m_cur, i, l.value);
            }
            ++m_cur;
            m_open = false;
            break;
        case BodyLine::Struct:
            if (m_open) {
                nextPart(m_cur - 1 + pages, i);
            } else {
                moveTo(findColumn(m_list.headings, l.key, idColumn));
                openTag(m_cur + pages, i);
                ++m_cur;
                m_open = true;
            }
            break;
        default: break;
        }
    }

    void groupLine(qsizetype i, const Line &l)
    {
        switch (l.type) {
        case BodyLine::SubKey: write(m_cur++, i, l.value); break; // left to right, whatever its name
        case BodyLine::Key:
            moveTo(findColumn(m_list.headings, l.key, 0));
            write(m_cur++, i, l.value);
            break;
        case BodyLine::Struct:
            moveTo(findColumn(m_list.headings, l.key, 0));
            write(m_cur++, i, l.text.mid(2));
            break;
        default: break;
        }
    }

    void keyLine(qsizetype i, const Line &l)
    {
        switch (l.type) {
        case BodyLine::SubKey: {
            // Into the tag of the struct column opened last, at the field of its sub-list column.
            if (m_cur < 1 || m_lastStruct.isEmpty())
                break; // no struct key opened in this record, or a key line since
            Part &part = lastPart(m_cur - 1);
            const qsizetype k = m_list.subCaption.startsWith(m_lastStruct, Qt::CaseInsensitive)
                                    ? findColumn(m_list.subHeadings, l.key, 0)
                                    : -1;
            if (k < 0) {
                part.unplaced.append(i);
                break;
            }
            if (part.fields.size() <= k)
                part.fields.resize(k + 1);
            part.fields[k] = Slot{i, l.value}; // the same sub-key again: the later value stands
            break;
        }
        case BodyLine::Key:
            moveTo(findColumn(m_list.headings, l.key, 0));
            write(m_cur++, i, l.value);
            m_open = false;
            m_lastStruct.clear();
            break;
        case BodyLine::Struct:
            if (m_open && sameText(l.key, m_lastStruct)) {
                nextPart(m_cur - 1, i);
            } else {
                m_lastStruct = l.key;
                moveTo(findColumn(m_list.headings, l.key, 0));
                openTag(m_cur++, i);
                m_open = true;
            }
            break;
        default: break;
        }
    }

    // A cell text shows where the document window shows the column's key: not in a hidden
    // struct column, not in the page part of an element, not in an element's page, Y and X.
    bool showsText(qsizetype c) const
    {
        if (!inList(c) || structColumn(c))
            return false;
        if (m_mode == Mode::Group)
            return c >= 1; // the row's structure fills the first cell
        if (m_mode != Mode::Gleisbild)
            return true;
        const bool elementPart = c >= m_columns.specialColumnsGBSseite && c <= m_columns.specialColumnGBSkoordX;
        if (!m_element)
            return !elementPart;
        return c >= m_columns.specialColumnsGBSseite && (c == m_columns.specialColumnGBSelementID || !elementPart);
    }

    // The name of field j of a part packed in line order: the sub list's column j.
    QString lineOrderName(const QString &structKey, qsizetype j, const Line &own) const
    {
        if (m_list.subCaption.startsWith(structKey, Qt::CaseInsensitive) && j < m_list.subHeadings.size()
            && !m_list.subHeadings.at(j).isEmpty())
            return m_list.subHeadings.at(j);
        return own.key;
    }

    void placeCell(qsizetype column, const Cell &cell, QList<Role> &roles) const
    {
        if (cell.text.line >= 0) {
            const Line &l = m_lines.at(cell.text.line);
            Role &r = roles[cell.text.line];
            r.value = cell.text.value;
            if (showsText(column)) {
                r.kind = m_mode == Mode::Group ? Role::Field : Role::Key;
                r.name = m_list.headings.at(column);
            } else if (pastTheList(column) && (l.type == BodyLine::Key || l.type == BodyLine::SubKey)) {
                // A column the list does not have: the value keeps its own name.
                r.kind = m_mode == Mode::Group && l.type == BodyLine::SubKey ? Role::Field : Role::Key;
                r.name = l.key;
                r.value = l.value;
            }
            // Else a cell no column shows (a hidden struct column, an element's page, Y or X):
            // the line stays as it stood.
        }
        const bool named = structColumn(column);
        if (!named && !pastTheList(column))
            return; // the tag of a key column: shown in no sub list, its lines stay as they stood
        const QString structKey = named ? m_list.headings.at(column) : QString();
        for (const Part &part : cell.parts) {
            if (part.structLine < 0)
                continue; // values with no struct key line above them stay as they stood
            roles[part.structLine] = Role{Role::Struct, named ? structKey : m_lines.at(part.structLine).key, {}};
            const bool byPosition = m_mode == Mode::Keys || (m_mode == Mode::Gleisbild && !m_element);
            for (qsizetype j = 0; j < part.fields.size(); ++j) {
                const Slot &f = part.fields.at(j);
                if (f.line < 0)
                    continue;
                const Line &own = m_lines.at(f.line);
                QString name = own.key;
                if (named)
                    name = byPosition ? m_list.subHeadings.at(j) : lineOrderName(structKey, j, own);
                roles[f.line] = Role{Role::Field, name, f.value};
            }
            for (const qsizetype u : part.unplaced)
                roles[u] = Role{Role::Field, m_lines.at(u).key, m_lines.at(u).value};
        }
    }

    const Cs2Columns::OlderList &m_list;
    const Cs2Columns &m_columns;
    const bool m_coords;
    Mode m_mode = Mode::Keys;
    QList<Line> m_lines;
    QMap<qsizetype, Cell> m_cells;
    qsizetype m_cur = 0;
    bool m_open = false;
    QString m_lastStruct;
    bool m_element = false;
};

} // namespace

bool Cs2Record::takePlacedLine(const cs2::BodyLine &place, QStringView line)
{
    QString written;
    switch (place.type) {
    case BodyLine::Key: written = cs2::keyLine(place.key, place.value); break;
    case BodyLine::Struct: written = cs2::structLine(place.key); break;
    case BodyLine::SubKey: written = cs2::subKeyLine(place.key, place.value); break;
    default: return false;
    }
    const QString asRead = written == line ? QString() : line.toString();
    const bool placed = !asRead.isEmpty();
    const qsizetype n = lineCount();
    const bool open = n > 0 && lineRef(n - 1).type() != cs2::LineRef::Key
                      && lineRef(n - 1).type() != cs2::LineRef::KeptLine;
    switch (place.type) {
    case BodyLine::Key:
        appendOwn(cs2::LineRef::Key, Cs2Field{place.key.toString(), place.value.toString(), asRead, false, placed});
        if (!hasPreviousName() && sameText(place.key, App::get().gMetaKeywordName))
            setPreviousName(place.value.toString());
        return true;
    case BodyLine::Struct:
        appendOwn(cs2::LineRef::Struct, Cs2Field{place.key.toString(), {}, asRead, false, placed});
        return true;
    default:
        if (!open)
            return false;
        appendOwn(cs2::LineRef::SubKey, Cs2Field{place.key.toString(), place.value.toString(), asRead, false, placed});
        return true;
    }
}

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

    columns.older = {headings, widths, caption, subKeys};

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

    const App &a = App::get();
    const cs2::RecordStarts starts(kind);
    OlderRecordFill fill(*this);
    Cs2Record *record = nullptr;
    if (starts.cvGruppe()) {
        groupLines << entryLine; // the group line opens no row
    } else {
        records.append(Cs2Record());
        record = &records.last();
        record->setEntryLine(entryLine);
        fill.start(false, false);
    }
    while (!in.atEnd()) {
        const QString line = in.next();
        const BodyLine body = cs2::classifyBodyLine(line);
        if (starts(line, body)) {
            if (record)
                fill.finish(*record);
            thisBackupEntryId[thisBackupEntryId[0].isEmpty() ? 0 : 1] = line;
            records.append(starts.open(line, body));
            record = &records.last();
            const QStringView rest = cs2::withoutLeadingBlanks(line);
            fill.start(starts.cvGruppe(), !cs2::startsWithWord(rest, a.gMetaEntrySeite)
                                              && cs2::startsWithWord(rest, a.gMetaEntryElement));
            continue;
        }
        if (!record) {
            groupLines << line; // CV group lines before the first row stay where they stood
            continue;
        }
        fill.take(line, body);
    }
    if (record)
        fill.finish(*record);
    return true;
}
