#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "documents/Cs2Document.h"

class MetaListModel;
class MetaMainListModel;
class MetaSubListModel;
struct LocoControlRecord;

// The editing of a document window's lists without the widgets: the row tasks (insert,
// duplicate, delete) with the one-level undo, the list commands of the Edit and contextual
// menus, the pickers, the value checks of track-diagram cells and what a loco record hands to a
// loco or mfx window.
namespace docedit {

// Why a main-list cell may not take the text (a message in the user's language); empty when it
// may. Track-diagram elements: the id is at most six hex digits, page, Y and X whole numbers
// 0..255.
QString CellRefusal(const Cs2Document &document, int row, int column, const QString &text);

// The accessory types of the type picker, in menu order (37).
const QStringList &AccessoryTypes();
// The type picker at the mouse: the chosen type, or "" when dismissed.
QString PopupMenuMagnetartikelText(const QString &current);
// The function-icon picker at the mouse: the chosen icon number as text, or "".
QString PopupMenuFunctionIconNumber(const QString &current);

// The type column of an accessory document: heading beginning with "typ", editable.
bool IsTypeColumn(const QString &fileType, const QString &heading, bool editable);
// The function-icon column: the first sub list of a loco document, heading beginning with
// "typ", editable.
bool IsFunctionIconColumn(int subList, const QString &fileType, const QString &heading,
                          bool editable);

// Index of the first heading that begins with `identifier` (letter case ignored), or -1.
int ColumnByIdentifier(const QStringList &headings, const QString &identifier);

// What a loco window gets of record `row`: UID, SID, name, picture, its own functions (from the
// record's first struct key, F0 upward) and, for mfx UIDs, the fuel handling from its game-world
// mode. A row outside the document gives UID -1 and nothing else.
LocoControlRecord LocoRecordOf(const Cs2Document &document, int row);
// 0x4000..0x7FFF.
bool IsMfxLocoUid(qint64 uid);

// Opens a new mfx programming window for a decoder UID; set by the mfx window's side. Unset,
// the hand-over has no window to open.
std::function<void(qint64 uid)> &MfxWindowOpener();

// The list widths after a drag of a size handle by `delta` pixels. `lefts` and `widths` hold
// the main list first, then the visible sub lists; `windowWidth` is the content width.
struct ListSpans
{
    QList<int> lefts;
    QList<int> widths;
};
ListSpans DragMainHandle(ListSpans spans, int windowWidth, int delta);
ListSpans DragSubHandle(ListSpans spans, int windowWidth, int subList, int delta);

} // namespace docedit

// The editing state of one document window: the undo copy and the commands on its lists.
class DocumentEditor
{
public:
    enum class Command {
        Separator,
        Undo,
        Cut,
        Copy,
        Clear,
        Paste,
        SelectAll,
        CopyAllWithHeader,
        RecalcSensorAddr,
        LoadLokinfo,
    };

    // The one-level undo copy: what the last delete removed, from which list. A copy taken in a
    // sub list belongs to the record that list showed then.
    struct UndoCopy
    {
        qint64 line = -1; // -1 nothing, -99 all rows of the list, else the row removed
        MetaListModel *list = nullptr;
        int record = -1;
        QList<Cs2Record> records;
        QList<QList<Cs2Field>> occurrences;
    };

    DocumentEditor(Cs2Document *document, MetaMainListModel *main,
                   const QList<MetaSubListModel *> &subs);

    // Sets or clears the window's unsaved-edits mark.
    std::function<void(bool)> markChanged;
    // The file kind of the open document.
    std::function<QString()> fileType;
    // Opens the address recalculation for a track-diagram page list; false when there is none.
    std::function<bool(MetaListModel *list, int keywordColumn, int valueColumn)> recalcDialog;

    MetaMainListModel *main() const { return pMain; }
    const QList<MetaSubListModel *> &subs() const { return pSubs; }

    UndoCopy undo;
    bool CanUndo() const { return undo.line >= 0 || undo.line == -99; }
    void ClearUndo() { undo = UndoCopy(); }

    // ---- row tasks on a list (the main list or a sub list) ----
    void InsertAbove(MetaListModel *list);
    void InsertBelow(MetaListModel *list);
    // Beeps without a current row.
    void Duplicate(MetaListModel *list);
    // Several selected rows: all rows are kept for undo, the selected ones go. Else the current
    // row goes (kept for undo) and the next one becomes current; beeps without one.
    void Delete(MetaListModel *list);
    void StoreActualLineToUndoElement(MetaListModel *list, int row);
    void StoreAllLinesToUndoElement(MetaListModel *list);
    // Puts the copy back into its list (and record) and empties it.
    void RestoreFromUndo();

    // ---- commands of the Edit and contextual menus ----
    // The entries of the lists' contextual menu, as the main list's state allows.
    QList<Command> ContextualEntries(bool clipboardHasText) const;
    // Runs a command on a list. Commands that find nothing to do still count as run.
    void Run(Command command, MetaListModel *list);
    // Asks the central for the info of the loco in the main list's current row.
    void LoadLokinfo();

    // The record selected in the main list changed: the sub lists show it, and an undo copy
    // taken in a sub list for another record is dropped.
    void ShowRecord(int row);

private:
    void changed() const;
    bool isSubList(const MetaListModel *list) const;

    Cs2Document *pDocument;
    MetaMainListModel *pMain;
    QList<MetaSubListModel *> pSubs;
};
