#include "mfx/form/MfxFormTable.h"

#include "platform/Pictures.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

const QString kHeader = QStringLiteral(
    "name\tindex\tkind\tparent\tpage\tleft\ttop\twidth\theight\ttab\ttextsize\tcaption\tvalues\tevents");
constexpr int kFields = 14;

// Splits at every separator that is not escaped by a backslash; the parts keep their escapes.
QStringList splitUnescaped(const QString &text, QChar separator)
{
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            part += c;
            part += text.at(++i);
        } else if (c == separator) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    return parts;
}

bool toInt(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        *value = v;
    return ok;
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
    return {};
}

bool IsKnownKey(const QString &key)
{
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
    return keys.contains(key);
}

QString Unescape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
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
    const auto fail = [&](int line, const QString &what) {
        if (errors)
            errors->append(fileName + u':' + QString::number(line) + QStringLiteral(": ") + what);
    };
    const QStringList lines = text.split(u'\n');
    bool headerSeen = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(u'\r'))
            line.chop(1);
        const int lineNo = int(n) + 1;
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (!headerSeen) {
            if (line != kHeader) {
                fail(lineNo, QStringLiteral("the first line must be the header"));
                return rows;
            }
            headerSeen = true;
            continue;
        }
        const QStringList f = line.split(u'\t');
        if (f.size() != kFields) {
            fail(lineNo, QStringLiteral("%1 fields instead of %2").arg(f.size()).arg(kFields));
            continue;
        }
        MfxFormRow r;
        r.file = fileName;
        r.line = lineNo;
        r.name = f[0];
        if (r.name.isEmpty()) {
            fail(lineNo, QStringLiteral("no name"));
            continue;
        }
        if (f[1] != u"-" && (!toInt(f[1], &r.index) || r.index < 0)) {
            fail(lineNo, QStringLiteral("bad index ") + f[1]);
            continue;
        }
        r.kind = f[2];
        if (!Kinds().contains(r.kind)) {
            fail(lineNo, QStringLiteral("unknown kind ") + r.kind);
            continue;
        }
        const qsizetype dollar = f[3].indexOf(u'$');
        r.parent = dollar < 0 ? f[3] : f[3].left(dollar);
        if (dollar >= 0 && (!toInt(f[3].mid(dollar + 1), &r.parentIndex) || r.parentIndex < 0)) {
            fail(lineNo, QStringLiteral("bad parent ") + f[3]);
            continue;
        }
        if (r.parent.isEmpty()) {
            fail(lineNo, QStringLiteral("no parent"));
            continue;
        }
        int *numbers[] = {&r.page, &r.left, &r.top, &r.width, &r.height, &r.tab};
        bool numbersOk = true;
        for (int i = 0; i < 6; ++i)
            numbersOk = numbersOk && toInt(f[4 + i], numbers[i]);
        if (!numbersOk || r.page < 0 || r.page > 18) {
            fail(lineNo, QStringLiteral("bad page or geometry"));
            continue;
        }
        if (f[10] != u"-") {
            bool ok = false;
            r.textSize = f[10].toDouble(&ok);
            if (!ok || r.textSize < 0) {
                fail(lineNo, QStringLiteral("bad text size ") + f[10]);
                continue;
            }
            r.hasText = true;
        }
        r.caption = Unescape(f[11]);
        bool valuesOk = true;
        if (f[12] != u"-" && !f[12].isEmpty()) {
            for (const QString &pair : splitUnescaped(f[12], u';')) {
                const qsizetype eq = pair.indexOf(u'=');
                const QString key = eq < 0 ? pair : pair.left(eq);
                if (eq < 0 || !IsKnownKey(key) || r.hasValue(key)) {
                    fail(lineNo, QStringLiteral("bad or repeated setting ") + pair);
                    valuesOk = false;
                    break;
                }
                r.values.append({key, Unescape(pair.mid(eq + 1))});
            }
        }
        if (!valuesOk)
            continue;
        bool eventsOk = true;
        if (f[13] != u"-" && !f[13].isEmpty()) {
            const QStringList known = EventsOf(r.kind);
            for (const QString &pair : f[13].split(u';')) {
                const qsizetype colon = pair.indexOf(u':');
                const QString event = colon < 0 ? pair : pair.left(colon);
                const QString handler = colon < 0 ? QString() : pair.mid(colon + 1);
                if (colon < 0 || handler.isEmpty() || !known.contains(event)) {
                    fail(lineNo, QStringLiteral("bad event ") + pair);
                    eventsOk = false;
                    break;
                }
                r.events.append({event, handler});
            }
        }
        if (!eventsOk)
            continue;
        rows.append(r);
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
    QStringList pages = dir.entryList({QStringLiteral("page*.tsv")}, QDir::Files, QDir::Name);
    files << pages;
    for (const QString &name : std::as_const(files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly) || file.size() > 4 * 1024 * 1024) {
            t.errors << name + QStringLiteral(": cannot be read");
            continue;
        }
        t.rows += ParseTable(QString::fromUtf8(file.readAll()), name, &t.errors);
        t.files << name;
    }
    return t;
}

const FormTables &WindowTables()
{
    static const FormTables tables = ReadTables(platform::resourcesFolder() + QStringLiteral("/mfx"));
    return tables;
}

} // namespace mfxform
