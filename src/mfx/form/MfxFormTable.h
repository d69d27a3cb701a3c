#pragma once
// The mfx window's form as data: one table per page in resources/mfx/, read here without any
// widget. The builder (mfx/ui/MfxForm.h) turns the rows into controls.
//
// Table format (UTF-8 text, one control per line, fields separated by one TAB):
//
//   name  index  kind  parent  page  left  top  width  height  tab  textsize  caption  values  events
//
// - Lines that are empty or start with '#' are ignored. The first other line is the header
//   above, word for word; the rows follow in creation order (a parent before its children).
// - name: the control's name. index: the control-array member (0 or above), or "-" for a control
//   outside any array.
// - kind: canvas, cvcanvas, textfield, label, statictext, progresswheel, bevelbutton,
//   pushbutton, cvread, cvwrite, slider, pagepanel, groupbox, listbox, susilist (a SUSI module's
//   CV list, controls/SUSIListBox.h), checkbox, radiobutton,
//   popupmenu, scrollbar, bottombutton.
// - parent: "window" (the window's content area), "PagePanelCV" (a page of the page panel,
//   chosen by `page`), or the name of a control created before; an array member as Name$index.
// - page: the page number as the page panel counts it from 1 (0: not on the page panel). A child
//   carries its parent's page.
// - left, top, width, height: pixels in window coordinates (not relative to the parent).
// - tab: keyboard order among the controls of one parent. textsize: the text size, or "-" for
//   a control without text (0: the standard size).
// - caption: the caption or text; for lists and pop-up menus the rows, separated by \n.
// - values: further settings as Key=Value pairs separated by ';' (or "-"), such as
//   Enabled=false;Visible=false;Multiline=true;ColumnCount=4;ColumnWidths=*,*,*,-1;ListIndex=4;
//   Value=true;Backdrop=menu20loco.png.
// - events: Event:Handler pairs separated by ';' (or "-"), such as Action:PushButtonM4Cancel_Action.
//   The window binds its handlers by these names.
// - In caption and values, \n stands for a line feed, \t for a TAB, \; for ';' and \\ for '\'.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct MfxFormRow
{
    static constexpr int kNoIndex = -1;

    QString file;        // table file the row comes from (for messages)
    int line = 0;        // 1-based line number in that file
    QString name;
    int index = kNoIndex;
    QString kind;
    QString parent;      // "window", "PagePanelCV" or a control name
    int parentIndex = kNoIndex;
    int page = 0;
    int left = 0, top = 0, width = 0, height = 0;
    int tab = 0;
    bool hasText = false;
    double textSize = 0;
    QString caption;
    QList<QPair<QString, QString>> values;   // in table order
    QList<QPair<QString, QString>> events;   // event, handler

    // The value of a key; `fallback` when the row does not set it.
    QString value(const QString &key, const QString &fallback = {}) const;
    bool hasValue(const QString &key) const;
    // "name" or "name[index]".
    QString displayName() const;
};

namespace mfxform {

// The kinds the builder knows.
const QStringList &Kinds();
// The events each kind can raise (the builder wires those).
QStringList EventsOf(const QString &kind);
// Keys the builder applies, and keys it accepts and ignores (settings this toolkit has no use for).
bool IsKnownKey(const QString &key);

// Reads one table. Rows with a fault are left out and described in `errors` (file:line: text).
QList<MfxFormRow> ParseTable(const QString &text, const QString &fileName, QStringList *errors);

// The tables of the window in building order: "window.tsv" first, then every "page*.tsv" sorted
// by name, read once from the resources folder and kept.
struct FormTables
{
    QList<MfxFormRow> rows;
    QStringList errors;
    QStringList files;
};
const FormTables &WindowTables();
// Reads the tables of a folder (tests point it at their own).
FormTables ReadTables(const QString &folder);

QString Unescape(const QString &text);
QString Unescape(QStringView text);
QString Escape(const QString &text);

} // namespace mfxform
