/*
 * Turns the tab-separated control tables into checked MfxFormRow records. WindowTables calls
 * ReadTables on first use, ReadTables puts the files in order and passes each text to ParseTable,
 * and ParseTable checks the rows against the kinds, events and keys listed here. A faulty row adds
 * one message to the error list and is dropped, while the rows after it are still read; only a
 * wrong header ends a table early. Rows keep their file order, because parents have to come before
 * their children.
 */
#include "mfx/form/MfxFormTable.h"

#include "platform/Pictures.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

// Compared as a whole with the first content line of a table, so a renamed, moved or added column
// has to be changed here, in kFields and in the field numbers ParseTable uses.
const QString kHeader = QStringLiteral(
    "name\tindex\tkind\tparent\tpage\tleft\ttop\twidth\theight\ttab\ttextsize\tcaption\tvalues\tevents");
constexpr int kFields = 14;

// Splits at every separator that is not escaped by a backslash; the parts keep their escapes.
QList<QStringView> splitUnescaped(QStringView text, QChar separator)
{
    QList<QStringView> parts;
    qsizetype start = 0;
    // The character after a backslash is passed over, so "A=x\;y;B=1" gives "A=x\;y" and "B=1".
    // Decoding is left to Unescape after the split; done before it, an escaped semicolon would
    // look like a separator.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size())
            ++i;
        else if (c == separator) {
            parts << text.sliced(start, i - start);
            start = i + 1;
        }
    }
    parts << text.sliced(start);
    return parts;
}

bool toInt(QStringView text, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    // Writes the target only on success, so a field keeps its default when the text is not a
    // number.
    if (ok)
        *value = v;
    return ok;
}

// A text that many rows carry (a kind, a parent, a key, an event) is shared between them.
QString shared(QStringView text, const QStringList &common)
{
    // Returning the listed QString shares its character data instead of allocating it again for
    // each row. A text that is not listed comes back as its own copy, so the result does not tell
    // whether the text was valid.
    for (const QString &c : common)
        if (c == text)
            return c;
    return text.toString();
}

const QStringList &commonParents()
{
    static const QStringList parents = {QStringLiteral("window"), QStringLiteral("PagePanelCV")};
    return parents;
}

// The events of each kind, made once.
const QStringList &eventsOfKind(const QString &kind)
{
    // EventsOf builds a fresh list on each call, which this map avoids. It is filled from Kinds(),
    // so a kind missing there gets the empty list even if EventsOf handles it. The references
    // handed out stay valid because the map is not changed once built.
    static const QHash<QString, QStringList> events = [] {
        QHash<QString, QStringList> h;
        for (const QString &k : mfxform::Kinds())
            h.insert(k, mfxform::EventsOf(k));
        return h;
    }();
    static const QStringList none;
    const auto it = events.constFind(kind);
    return it == events.constEnd() ? none : *it;
}

} // namespace

QString MfxFormRow::value(const QString &key, const QString &fallback) const
{
    for (const auto &kv : values)
        if (kv.first == key)
            return kv.second;
    return fallback;
}

bool MfxFormRow::hasValue(const QString &key) const
{
    for (const auto &kv : values)
        if (kv.first == key)
            return true;
    return false;
}

QString MfxFormRow::displayName() const
{
    return index == kNoIndex ? name : name + u'[' + QString::number(index) + u']';
}

namespace mfxform {

const QStringList &Kinds()
{
    // A new kind needs an entry here to pass ParseTable, and a branch in EventsOf if its rows are
    // to name events.
    static const QStringList kinds = {
        QStringLiteral("canvas"),      QStringLiteral("cvcanvas"),    QStringLiteral("textfield"),
        QStringLiteral("label"),       QStringLiteral("statictext"),  QStringLiteral("progresswheel"),
        QStringLiteral("bevelbutton"), QStringLiteral("pushbutton"),  QStringLiteral("cvread"),
        QStringLiteral("cvwrite"),     QStringLiteral("slider"),      QStringLiteral("pagepanel"),
        QStringLiteral("groupbox"),    QStringLiteral("listbox"),     QStringLiteral("checkbox"),
        QStringLiteral("radiobutton"), QStringLiteral("popupmenu"),   QStringLiteral("scrollbar"),
        QStringLiteral("bottombutton"), QStringLiteral("susilist"),
        QStringLiteral("funcmaplist"), QStringLiteral("funcmapmsd3list"), QStringLiteral("funcmapiconlist")};
    return kinds;
}

QStringList EventsOf(const QString &kind)
{
    // Open and Paint are accepted everywhere a control can have them; Open handlers of this form
    // are empty, so the builder only checks the name.
    if (kind == u"canvas" || kind == u"cvcanvas")
        return {QStringLiteral("Open"), QStringLiteral("Paint"), QStringLiteral("MouseDown"),
                QStringLiteral("MouseUp"), QStringLiteral("MouseDrag"), QStringLiteral("MouseEnter"),
                QStringLiteral("MouseExit"), QStringLiteral("ConstructContextualMenu"),
                QStringLiteral("ContextualMenuAction")};
    if (kind == u"textfield")
        return {QStringLiteral("TextChange"), QStringLiteral("TextEdited"), QStringLiteral("KeyDown"),
                QStringLiteral("GotFocus"), QStringLiteral("LostFocus")};
    if (kind == u"label" || kind == u"statictext")
        return {QStringLiteral("MouseDown")};
    if (kind == u"bevelbutton" || kind == u"pushbutton" || kind == u"cvread" || kind == u"cvwrite")
        return {QStringLiteral("Action"), QStringLiteral("Open")};
    if (kind == u"checkbox" || kind == u"radiobutton")
        return {QStringLiteral("Action")};
    if (kind == u"slider" || kind == u"scrollbar")
        return {QStringLiteral("ValueChanged")};
    if (kind == u"pagepanel")
        return {QStringLiteral("Change")};
    if (kind == u"popupmenu")
        return {QStringLiteral("Change"), QStringLiteral("Activated"), QStringLiteral("MouseDown")};
    if (kind == u"listbox" || kind == u"susilist")
        return {QStringLiteral("Change"), QStringLiteral("GotFocus"),
                QStringLiteral("ConstructContextualMenu"), QStringLiteral("ContextualMenuAction"),
                QStringLiteral("CellBackgroundPaint"), QStringLiteral("MouseWheel"),
                QStringLiteral("CollapseRow"), QStringLiteral("ExpandRow"), QStringLiteral("DoubleClick"),
                QStringLiteral("CellAction"), QStringLiteral("CellTextChange"), QStringLiteral("KeyDown"),
                QStringLiteral("CellClick")};
    // The function mapping lists: a list box with the row added and the scroll.
    if (kind == u"funcmaplist" || kind == u"funcmapmsd3list" || kind == u"funcmapiconlist")
        return EventsOf(QStringLiteral("listbox"))
               + QStringList{QStringLiteral("RowAdded"), QStringLiteral("RowScrolled")};
    if (kind == u"bottombutton")
        return {QStringLiteral("MouseDown"), QStringLiteral("MouseEnter"), QStringLiteral("MouseExit")};
    // Reached for "groupbox" and "progresswheel" as well as for unknown kinds; ParseTable then
    // reports any event named in such a row.
    return {};
}

// The keys the builder knows, each kept once.
const QSet<QString> &knownKeys()
{
    // ParseTable treats both groups alike, so moving a key between them changes nothing there. A
    // key in neither group makes it drop the row.
    static const QSet<QString> keys = {
        // applied
        QStringLiteral("Visible"), QStringLiteral("Enabled"), QStringLiteral("Multiline"),
        QStringLiteral("TextAlign"), QStringLiteral("Bold"), QStringLiteral("Italic"),
        QStringLiteral("Underline"), QStringLiteral("Value"), QStringLiteral("State"),
        QStringLiteral("ListIndex"), QStringLiteral("ColumnCount"), QStringLiteral("ColumnWidths"),
        QStringLiteral("HasHeading"), QStringLiteral("SelectionType"),
        QStringLiteral("ColumnsResizable"), QStringLiteral("ScrollBarVertical"),
        QStringLiteral("ScrollbarHorizontal"), QStringLiteral("Minimum"), QStringLiteral("Maximum"),
        QStringLiteral("LineStep"), QStringLiteral("PageStep"), QStringLiteral("PanelCount"),
        QStringLiteral("Backdrop"), QStringLiteral("ReadOnly"), QStringLiteral("LimitText"),
        QStringLiteral("HelpTag"), QStringLiteral("TabStop"), QStringLiteral("CVnr"),
        QStringLiteral("CVStartIndex"), QStringLiteral("CVByteCount"), QStringLiteral("Rangfolge"),
        QStringLiteral("Password"), QStringLiteral("Alignment"), QStringLiteral("Headings"),
        QStringLiteral("Vertical"),
        // accepted, no effect in this toolkit
        QStringLiteral("AutoDeactivate"), QStringLiteral("UseFocusRing"),
        QStringLiteral("EraseBackground"), QStringLiteral("Transparent"),
        QStringLiteral("AcceptFocus"), QStringLiteral("AcceptTabs"), QStringLiteral("DoubleBuffer"),
        QStringLiteral("CaptionAlign"), QStringLiteral("CaptionPlacement"),
        QStringLiteral("CaptionDelta"), QStringLiteral("IconAlign"), QStringLiteral("IconDX"),
        QStringLiteral("IconDY"), QStringLiteral("Bevel"), QStringLiteral("HasMenu"),
        QStringLiteral("MenuValue"), QStringLiteral("ButtonType"), QStringLiteral("HasBackColor"),
        QStringLiteral("BackColor"), QStringLiteral("TextColor"), QStringLiteral("LockLeft"),
        QStringLiteral("LockTop"), QStringLiteral("LockRight"), QStringLiteral("LockBottom"),
        QStringLiteral("DataSource"), QStringLiteral("DataField"), QStringLiteral("_ScrollWidth"),
        QStringLiteral("_ScrollOffset"), QStringLiteral("HasFocus"), QStringLiteral("HasCellFocus"),
        QStringLiteral("RowBackColorAlternating"), QStringLiteral("Hierarchical"),
        QStringLiteral("EnableDrag"), QStringLiteral("EnableDragReorder"),
        QStringLiteral("RequiresSelection"), QStringLiteral("AutoHideScrollbars"),
        QStringLiteral("ShowDropIndicator"), QStringLiteral("GridLinesHorizontal"),
        QStringLiteral("GridLinesVertical"), QStringLiteral("DefaultRowHeight"),
        QStringLiteral("HeadingIndex"), QStringLiteral("TickStyle"), QStringLiteral("LiveScroll"),
        QStringLiteral("Border"), QStringLiteral("Format"), QStringLiteral("Mask"),
        QStringLiteral("CueText"), QStringLiteral("AutomaticallyCheckSpelling"),
        QStringLiteral("Selectable"), QStringLiteral("TextFont"), QStringLiteral("TextUnit"),
        QStringLiteral("ButtonStyle"), QStringLiteral("Cancel"), QStringLiteral("Default"),
        QStringLiteral("HelpTagType")};
    return keys;
}

bool IsKnownKey(const QString &key)
{
    return knownKeys().contains(key);
}

QString Unescape(const QString &text)
{
    // The explicit view selects the other overload; passing the QString itself would call this
    // function again without end. Text with no backslash is returned as a shared copy.
    return text.contains(u'\\') ? Unescape(QStringView(text)) : text;
}

QString Unescape(QStringView text)
{
    if (!text.contains(u'\\'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar n = text.at(++i);
        if (n == u'n')
            out += u'\n';
        else if (n == u't')
            out += u'\t';
        else
            out += n;   // \\ and \; (and any other escaped character) stand for themselves
    }
    return out;
}

QString Escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The backslash itself is doubled so that Unescape can restore it: a backslash followed by
        // "n" becomes two backslashes and "n", and comes back as the same two characters, not as a
        // line feed.
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

QList<MfxFormRow> ParseTable(const QString &text, const QString &fileName, QStringList *errors)
{
    QList<MfxFormRow> rows;
    rows.reserve(text.count(u'\n') + 1);
    const auto fail = [&](int line, const QString &what) {
        if (errors)
            errors->append(fileName + u':' + QString::number(line) + QStringLiteral(": ") + what);
    };
    const QStringView all(text);
    bool headerSeen = false;
    int lineNo = 0;
    // The start may equal the size: text that ends in a line feed gives one last empty line, which
    // is skipped, and the next start lies past the size and ends the loop. Empty text passes
    // through once and is reported as having no header.
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        QStringView line = all.sliced(start, end - start);
        start = end + 1;
        // Counted before any line is skipped, so the numbers in the messages match the file as an
        // editor shows it.
        ++lineNo;
        // Without this a CR LF file would fail the header comparison and carry the CR into the
        // last field.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (!headerSeen) {
            // The columns are addressed by position, so rows under a different header could not be
            // read reliably and none is returned.
            if (line != kHeader) {
                fail(lineNo, QStringLiteral("the first line must be the header"));
                return rows;
            }
            headerSeen = true;
            continue;
        }
        QStringView f[kFields];
        qsizetype count = 0;
        for (qsizetype from = 0;;) {
            const qsizetype tab = line.indexOf(u'\t', from);
            // Fields past the fourteenth are counted but not stored, which stays inside the array
            // and lets the message give the true number: 16 TABs report 17 fields.
            if (count < kFields)
                f[count] = line.sliced(from, (tab < 0 ? line.size() : tab) - from);
            ++count;
            if (tab < 0)
                break;
            from = tab + 1;
        }
        if (count != kFields) {
            fail(lineNo, QStringLiteral("%1 fields instead of %2").arg(count).arg(kFields));
            continue;
        }
        MfxFormRow r;
        r.file = fileName;
        r.line = lineNo;
        r.name = f[0].toString();
        if (r.name.isEmpty()) {
            fail(lineNo, QStringLiteral("no name"));
            continue;
        }
        // "-" leaves the index at kNoIndex; a written "-1" is refused, so it cannot pass for a
        // control outside any array.
        if (f[1] != u"-" && (!toInt(f[1], &r.index) || r.index < 0)) {
            fail(lineNo, QStringLiteral("bad index ") + f[1].toString());
            continue;
        }
        r.kind = shared(f[2], Kinds());
        if (!Kinds().contains(r.kind)) {
            fail(lineNo, QStringLiteral("unknown kind ") + r.kind);
            continue;
        }
        // "List$2" gives the parent "List" and the parentIndex 2. Nothing or a negative number
        // after the $ is a bad parent, whereas "$2" is reported as no parent further down.
        const qsizetype dollar = f[3].indexOf(u'$');
        r.parent = shared(dollar < 0 ? f[3] : f[3].first(dollar), commonParents());
        if (dollar >= 0 && (!toInt(f[3].sliced(dollar + 1), &r.parentIndex) || r.parentIndex < 0)) {
            fail(lineNo, QStringLiteral("bad parent ") + f[3].toString());
            continue;
        }
        if (r.parent.isEmpty()) {
            fail(lineNo, QStringLiteral("no parent"));
            continue;
        }
        // The pointers stand in the order of fields 4 to 9. After the first failure the && skips
        // the remaining conversions. Only the page has a range check; positions may be negative.
        int *numbers[] = {&r.page, &r.left, &r.top, &r.width, &r.height, &r.tab};
        bool numbersOk = true;
        for (int i = 0; i < 6; ++i)
            numbersOk = numbersOk && toInt(f[4 + i], numbers[i]);
        if (!numbersOk || r.page < 0 || r.page > 18) {
            fail(lineNo, QStringLiteral("bad page or geometry"));
            continue;
        }
        // A size of 0 still sets hasText, which tells it from "-", where textSize is 0 as well but
        // hasText stays false.
        if (f[10] != u"-") {
            bool ok = false;
            r.textSize = f[10].toDouble(&ok);
            if (!ok || r.textSize < 0) {
                fail(lineNo, QStringLiteral("bad text size ") + f[10].toString());
                continue;
            }
            r.hasText = true;
        }
        r.caption = Unescape(f[11]);
        bool valuesOk = true;
        if (f[12] != u"-" && !f[12].isEmpty()) {
            const QList<QStringView> pairs = splitUnescaped(f[12], u';');
            r.values.reserve(pairs.size());
            for (const QStringView pair : pairs) {
                // Splits at the first equals sign, so the value may hold more of them:
                // "CueText=a=b" sets "a=b". The key is stored from the set's own string, which the
                // rows then share.
                const qsizetype eq = pair.indexOf(u'=');
                const auto key = knownKeys().constFind(eq < 0 ? pair.toString() : pair.first(eq).toString());
                if (eq < 0 || key == knownKeys().constEnd() || r.hasValue(*key)) {
                    fail(lineNo, QStringLiteral("bad or repeated setting ") + pair.toString());
                    valuesOk = false;
                    break;
                }
                r.values.append({*key, Unescape(pair.sliced(eq + 1))});
            }
        }
        // The break above leaves just the loop over the pairs; the flag drops the whole row,
        // including settings already taken.
        if (!valuesOk)
            continue;
        bool eventsOk = true;
        if (f[13] != u"-" && !f[13].isEmpty()) {
            const QStringList &known = eventsOfKind(r.kind);
            // A plain split, since no escapes are read in this field. A trailing semicolon yields
            // an empty pair, which is reported as a bad event.
            for (const QStringView pair : f[13].split(u';')) {
                const qsizetype colon = pair.indexOf(u':');
                const QStringView event = colon < 0 ? pair : pair.first(colon);
                const QStringView handler = colon < 0 ? QStringView() : pair.sliced(colon + 1);
                const qsizetype at = known.indexOf(event);
                if (colon < 0 || handler.isEmpty() || at < 0) {
                    fail(lineNo, QStringLiteral("bad event ") + pair.toString());
                    eventsOk = false;
                    break;
                }
                r.events.append({known.at(at), handler.toString()});
            }
        }
        if (!eventsOk)
            continue;
        rows.append(std::move(r));
    }
    if (!headerSeen)
        fail(1, QStringLiteral("no header"));
    return rows;
}

FormTables ReadTables(const QString &folder)
{
    FormTables t;
    QDir dir(folder);
    QStringList files;
    if (dir.exists(QStringLiteral("window.tsv")))
        files << QStringLiteral("window.tsv");
    else
        t.errors << folder + QStringLiteral("/window.tsv: missing");
    // The names sort as text, so "page10.tsv" comes before "page2.tsv"; numeric order needs
    // leading zeros, as in "page02.tsv".
    QStringList pages = dir.entryList({QStringLiteral("page*.tsv")}, QDir::Files, QDir::Name);
    files << pages;
    t.rows.reserve(2048);
    for (const QString &name : std::as_const(files)) {
        QFile file(dir.filePath(name));
        // The whole file is read into memory at once, hence the limit of 4 MiB. A larger file gets
        // the same message as one that does not open, and the other tables are still read.
        if (!file.open(QIODevice::ReadOnly) || file.size() > 4 * 1024 * 1024) {
            t.errors << name + QStringLiteral(": cannot be read");
            continue;
        }
        t.rows.append(ParseTable(QString::fromUtf8(file.readAll()), name, &t.errors));
        t.files << name;
    }
    return t;
}

const FormTables &WindowTables()
{
    // Initialised by the first call, even when several threads arrive together. Errors are kept
    // along with the rows, and later changes to the table files are not seen while the program
    // runs.
    static const FormTables tables = ReadTables(platform::resourcesFolder() + QStringLiteral("/mfx"));
    return tables;
}

} // namespace mfxform
