/*
 * Checks what may be typed into the lists of a document window and runs the row commands on them,
 * with a one-level undo. The docedit functions take what they need as arguments and read keywords,
 * file kinds and icons from App. DocumentEditor changes the document through its list models: menu
 * commands enter at Run, deletions go through Delete, which fills the undo copy before rows
 * vanish, and RestoreFromUndo puts them back. Edits end in changed(), which raises the unsaved
 * mark. ShowRecord must follow a change of the main list's row, so that the sub lists and the undo
 * copy stay in step with it.
 */
#include "documents/DocumentEdit.h"

#include "app/App.h"
#include "documents/Cs2Text.h"
#include "documents/DocumentTexts.h"
#include "documents/MetaInfosModels.h"
#include "links/CommandLink.h"
#include "operation/LocoRecord.h"
#include "platform/Dialogs.h"
#include "platform/PopupMenu.h"

#include <QItemSelectionModel>

#include <algorithm>

using cs2::sameText;

namespace docedit {

namespace {

// Stricter than the number conversion it guards: a sign or a second "0x", which a base-16
// conversion would accept, is refused here. Empty text is refused too.
bool isHexDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar ch : text)
        if (!ch.isDigit() && !(ch.toLower() >= u'a' && ch.toLower() <= u'f'))
            return false;
    return true;
}

// The digits of an element id without its marker, as the id conversion reads them.
QString idDigits(const QString &text)
{
    QString t = text.trimmed();
    // The two-character markers are tested before the single letters; "0x1F" begins with neither x
    // nor h, so its marker has to be taken off as a pair.
    if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
        || t.startsWith(QStringLiteral("&h"), Qt::CaseInsensitive))
        t = t.mid(2);
    else if (t.startsWith(u'x', Qt::CaseInsensitive) || t.startsWith(u'h', Qt::CaseInsensitive))
        t = t.mid(1);
    // "hex" goes before the single letters, because it ends in x itself: "1Fhex" would otherwise
    // lose one letter and leave "1Fhe".
    if (t.endsWith(QStringLiteral("hex"), Qt::CaseInsensitive))
        t.chop(3);
    else if (t.endsWith(u'h', Qt::CaseInsensitive) || t.endsWith(u'x', Qt::CaseInsensitive))
        t.chop(1);
    return t;
}

// The text of a record's main-list cell found by keyword; null when no column matches.
QString keywordCell(const Cs2Document &document, int row, const QString &keyword)
{
    const int column = ColumnByIdentifier(document.columns.headings(), keyword);
    if (column < 0)
        return {};
    // An existing column with no value gives an empty but non-null string, so that callers can
    // tell it from a missing column by isNull().
    const QString text = document.cellText(row, column);
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QString CellRefusal(const Cs2Document &document, int row, int column, const QString &text)
{
    const App &a = App::get();
    const Cs2Columns &c = document.columns;
    // The row is range-checked here because records.at(row) is read further down; a row outside
    // the records falls through to the element check.
    if (sameText(document.kind, a.gMetaFileIDCVGruppe) && row >= 0 && row < document.records.size()) {
        // A row is written as its row word with its values under it, and only a word that
        // reads back as a row start keeps it a row of its own.
        if (column == 0 && !text.isEmpty() && !cs2::isCvGroupRowWord(text))
            return doctexts::cvGroupRowWordRefusal(text, a.gMetaEntryCVprg, a.gMetaEntryCVreg);
        // Values need a row word to stand under, so a non-empty value is refused while the record
        // has no struct. Clearing a cell is allowed in either column.
        if (column > 0 && !text.isEmpty() && document.records.at(row).firstStruct() < 0)
            return doctexts::cvGroupRowWordFirst(a.gMetaEntryCVprg, a.gMetaEntryCVreg);
        return {};
    }
    if (!sameText(document.kind, a.gMetaFileIDGleisBild) || !document.isElementRecord(row))
        return {};
    if (column == c.specialColumnGBSelementID) {
        const QString digits = idDigits(text);
        bool ok = false;
        const qint64 value = digits.toLongLong(&ok, 16);
        // The digit test also keeps out negative numbers, which the upper limit alone would let
        // pass. The limit is on the value, not the length: "00FFFFFF" passes, "1000000" is
        // refused. ok is false when the number overflows 64 bits.
        if (!isHexDigits(digits) || !ok || value > 0xFFFFFF)
            return doctexts::elementIdRefusal(text);
        return {};
    }
    // Coordinates are checked only while the coordinate setting is on. The converted number is not
    // used; just the success of the conversion counts.
    if (a.gMetaAddGleisBildCoords
        && (column == c.specialColumnGBSseitenID || column == c.specialColumnGBSkoordY
            || column == c.specialColumnGBSkoordX)) {
        int value = 0;
        if (!App::gmByteFromText(text, &value))
            return doctexts::coordinateRefusal(text);
    }
    return {};
}

const QStringList &AccessoryTypes()
{
    // Split once, on the first call; later calls return a reference to the same list. The position
    // of a name matters, since the type picker fetches its icon by the same index. Each string
    // piece but the last has to end with a semicolon, or two names would run together.
    static const QStringList types = QStringLiteral(
        "std_rot_gruen;std_rot;std_gruen;entkupplungsgleis;entkupplungsgleis_1;rechtsweiche;"
        "linksweiche;y_weiche;k84_ausgang;k84_doppelausgang;dreiwegweiche;dkw_2antriebe;"
        "dkw_1antrieb;lichtsignal_HP01;lichtsignal_HP02;lichtsignal_HP012;lichtsignal_HP012_SH01;"
        "lichtsignal_SH01;formsignal_HP01;formsignal_HP02;formsignal_HP012;formsignal_HP012_SH01;"
        "formsignal_SH01;urc_lichtsignal_HP01;urc_lichtsignal_HP012;urc_lichtsignal_HP012_SH01;"
        "urc_lichtsignal_SH01;schiebebuehne;drehscheibe_alt;digitaldrehscheibe;licht_str_lampe;"
        "licht_str_neon;licht_mast;licht_lampe;licht_neon;andreas;schranke")
                                          .split(u';');
    return types;
}

QString PopupMenuMagnetartikelText(const QString &current)
{
    const App &a = App::get();
    platform::PopupMenu menu;
    const QStringList &types = AccessoryTypes();
    // value(i) gives an empty icon when the icon list is shorter than the type list, so the type
    // still appears in the menu.
    for (int i = 0; i < types.size(); ++i)
        menu << platform::PopupEntry{types.at(i), a.gMagnetIconMini.value(i),
                                     sameText(types.at(i), current), types.at(i)};
    return platform::popUpForTag(menu);
}

QString PopupMenuFunctionIconNumber(const QString &current)
{
    const App &a = App::get();
    platform::PopupMenu menu;
    for (int i = 0; i <= 296 && i < a.gFuncIconInactive.size(); ++i) {
        // Numbers without an icon are left out, so a position in the menu is not the icon number.
        // Each entry therefore carries its index as its tag: with icon 3 missing, the entry after
        // 2 still returns "4".
        if (a.gFuncIconInactive.at(i).isNull())
            continue;
        const QString number = QString::number(i);
        menu << platform::PopupEntry{number, a.gFuncIconInactive.at(i), number == current, number};
    }
    return platform::popUpForTag(menu);
}

bool IsTypeColumn(const QString &fileType, const QString &heading, bool editable)
{
    return editable && sameText(fileType, App::get().gMetaFileIDMagnetartikel)
           && heading.startsWith(QStringLiteral("typ"), Qt::CaseInsensitive);
}

bool IsFunctionIconColumn(int subList, const QString &fileType, const QString &heading,
                          bool editable)
{
    return editable && subList == 0 && sameText(fileType, App::get().gMetaFileIDLokomotive)
           && heading.startsWith(QStringLiteral("typ"), Qt::CaseInsensitive);
}

// Matches by prefix, and the leftmost match wins: with the headings "typ2" and "typ", the
// identifier "typ" gives 0. Callers have to test for -1 before using the result as an index.
int ColumnByIdentifier(const QStringList &headings, const QString &identifier)
{
    for (qsizetype c = 0; c < headings.size(); ++c)
        if (headings.at(c).startsWith(identifier, Qt::CaseInsensitive))
            return int(c);
    return -1;
}

bool IsMfxLocoUid(qint64 uid)
{
    return uid >= 0x4000 && uid <= 0x7FFF;
}

LocoControlRecord LocoRecordOf(const Cs2Document &document, int row)
{
    LocoControlRecord r;
    if (row < 0 || row >= document.records.size())
        return r;
    const App &a = App::get();
    const QString uid = keywordCell(document, row, a.gMetaKeywordUIDid);
    const QString sid = keywordCell(document, row, a.gMetaKeywordSIDid);
    // -1 stands for a missing UID or SID column. An empty cell in an existing column is not null
    // and goes through HexToInt like any other text.
    r.uid = uid.isNull() ? -1 : App::HexToInt(uid);
    r.sid = sid.isNull() ? -1 : App::HexToInt(sid);
    r.name = keywordCell(document, row, a.gMetaKeywordName);
    r.icon = keywordCell(document, row, a.gMetaKeywordIcon);

    // The record's own functions: the occurrences of its first struct key, read by keyword.
    const Cs2Columns &c = document.columns;
    // Functions are looked up in the first struct key alone; a document without struct keys leaves
    // the function list empty.
    if (!c.structKeys.isEmpty()) {
        const QStringList subKeys = c.subKeys.value(0);
        // The keyword may be just the beginning of a sub key, so the full sub key is looked up
        // first and then used to read the field. A sub key that does not exist counts as 0.
        auto field = [&](const Cs2Item &item, const QString &keyword) -> qint64 {
            const int column = ColumnByIdentifier(subKeys, keyword);
            return column < 0 ? 0 : LocoControlRecord::Number(item.fieldValue(subKeys.at(column)));
        };
        const Cs2Record &record = document.records.at(row);
        for (int index : record.occurrenceIndexes(c.structKeys.first())) {
            // At most 32 functions are taken, F0 to F31; further occurrences are ignored.
            if (r.functions.size() >= 32)
                break;
            const Cs2Item item = record.item(index);
            r.functions << LocoControlRecord::Function{field(item, a.gMetaEntryTyp),
                                                       field(item, a.gMetaEntryDauer),
                                                       field(item, a.gMetaEntryFS)};
        }
    }
    // Depends on r.uid being set above. For other UIDs the mode cell is not read and fuelHandling
    // keeps its default.
    if (IsMfxLocoUid(r.uid)) {
        const QString mode = keywordCell(document, row, a.gMetaKeywordZuzizuviruModus);
        r.fuelHandling = !mode.isEmpty() && LocoControlRecord::Number(mode) > 0;
    }
    return r;
}

// Returns a reference to one shared function object, so the opener is set by assigning to the
// result. Test it before calling: an empty std::function throws when called.
std::function<void(qint64 uid)> &MfxWindowOpener()
{
    static std::function<void(qint64)> opener;
    return opener;
}

namespace {

constexpr int kMinimumListWidth = 20;
constexpr int kGap = 10;

} // namespace

ListSpans DragMainHandle(ListSpans s, int windowWidth, int delta)
{
    // Spans that are empty or whose two lists differ in length come back unchanged, which keeps
    // the indexing below in range.
    if (s.widths.isEmpty() || s.lefts.size() != s.widths.size())
        return s;
    const int v = int(s.widths.size()) - 1;
    // Every list keeps a usable width: the handle stops where one would get too narrow.
    const int most = v > 0 ? windowWidth - v * (kMinimumListWidth + kGap) : windowWidth;
    // The minimum is applied last, so it wins over the upper limit when the window is too narrow
    // for both.
    s.widths[0] = std::max(kMinimumListWidth, std::min(s.widths[0] + delta, most));
    // The sub lists share the remaining width equally, each after a gap. With a window of 1000,
    // two sub lists and the main list dragged from 300 to 350, each gets 650 / 2 - 10 = 315; they
    // start at 360 and 685, and the last one ends at 1000. Integer division may leave a few pixels
    // over at the right.
    for (int k = 0; k < v; ++k) {
        const int w = (windowWidth - s.widths[0]) / v - kGap;
        s.widths[k + 1] = w;
        s.lefts[k + 1] = k * w + s.widths[0] + kGap + k * kGap;
    }
    return s;
}

ListSpans DragSubHandle(ListSpans s, int windowWidth, int subList, int delta)
{
    // Sub list 0 sits at index 1, behind the main list. An index below 1 is refused, so this
    // handle cannot resize the main list.
    const int i = subList + 1;
    if (i < 1 || i >= s.widths.size() || s.lefts.size() != s.widths.size())
        return s;
    // j is the number of lists to the right of the dragged one. Lists to its left keep their place
    // and width.
    const int j = int(s.widths.size()) - 1 - i;
    const int most = windowWidth - s.lefts[i] - j * (kMinimumListWidth + kGap);
    s.widths[i] = std::max(kMinimumListWidth, std::min(s.widths[i] + delta, most));
    // The last list has no neighbours to move, and returning here also avoids dividing by zero
    // below.
    if (j == 0)
        return s;
    // e is the step from one list to the next, gap included. Window 1000, a list at 360 narrowed
    // from 315 to 215, one list after it: e = 425, so that list starts at 585, is 415 wide and
    // ends at 1000.
    const int e = (windowWidth - s.lefts[i] - s.widths[i]) / j;
    for (int g = i + 1; g <= i + j; ++g) {
        s.widths[g] = e - kGap;
        s.lefts[g] = s.lefts[i] + s.widths[i] + kGap + (g - i - 1) * e;
    }
    return s;
}

} // namespace docedit

// ---------------------------------------------------------------------------------------------
DocumentEditor::DocumentEditor(Cs2Document *document, MetaMainListModel *main,
                               const QList<MetaSubListModel *> &subs)
    : pDocument(document), pMain(main), pSubs(subs)
{
}

void DocumentEditor::changed() const
{
    if (markChanged)
        markChanged(true);
}

// Compares pointers only and never reads through the argument, so null simply gives false.
bool DocumentEditor::isSubList(const MetaListModel *list) const
{
    for (const MetaSubListModel *sub : pSubs)
        if (sub == list)
            return true;
    return false;
}

void DocumentEditor::InsertAbove(MetaListModel *list)
{
    if (!list)
        return;
    // An empty list, or one without a current row, gets the new row at its end.
    const int r = list->ListIndex();
    if (list->RowCount() > 0 && r >= 0)
        list->InsertRow(r, QString());
    else
        list->AddRow(QString());
    changed();
}

void DocumentEditor::InsertBelow(MetaListModel *list)
{
    if (!list)
        return;
    const int r = list->ListIndex();
    // Below the last row there is no row to insert before, so that case appends, as does a list
    // without a current row.
    if (list->RowCount() > 0 && r >= 0 && r < list->RowCount() - 1)
        list->InsertRow(r + 1, QString());
    else
        list->AddRow(QString());
    changed();
}

void DocumentEditor::Duplicate(MetaListModel *list)
{
    if (!list)
        return;
    const int r = list->ListIndex();
    if (r < 0 || r >= list->RowCount()) {
        platform::dialogs().beep();
        return;
    }
    list->DuplicateRow(r);
    changed();
}

void DocumentEditor::Delete(MetaListModel *list)
{
    if (!list)
        return;
    if (list->SelCount() >= 2) {
        // Clearing a selection can remove rows that are not adjacent, which a single row number
        // could not describe. The copy therefore holds the whole list, and has to be taken before
        // the rows go.
        StoreAllLinesToUndoElement(list);
        App::get().gmEditClearListBoxAction(list);
        changed();
        return;
    }
    const int r = list->ListIndex();
    if (r < 0 || r >= list->RowCount()) {
        platform::dialogs().beep();
        return;
    }
    // The copy reads the row out of the list, so it has to come before RemoveRow.
    StoreActualLineToUndoElement(list, r);
    list->RemoveRow(r);
    changed();
    // The next row becomes current; after the last one, the new last row.
    if (list->RowCount() > 0)
        list->SetListIndex(std::min(r, list->RowCount() - 1));
}

// Fills a local copy and assigns it to undo at the end. A bad row or a list of another kind
// returns early and leaves the earlier undo copy as it was.
void DocumentEditor::StoreActualLineToUndoElement(MetaListModel *list, int row)
{
    if (!list || row < 0 || row >= list->RowCount())
        return;
    UndoCopy copy;
    copy.line = row;
    copy.list = list;
    if (list == pMain) {
        copy.records = {pDocument->records.at(row)};
    } else if (auto *sub = dynamic_cast<MetaSubListModel *>(list)) {
        // The record number is kept with the occurrence, because the same sub list model shows
        // different records in turn.
        copy.occurrences = {sub->occurrences().at(row)};
        copy.record = sub->record();
    } else {
        return;
    }
    undo = copy;
}

void DocumentEditor::StoreAllLinesToUndoElement(MetaListModel *list)
{
    if (!list)
        return;
    UndoCopy copy;
    // Marks a copy of the whole list; CanUndo and RestoreFromUndo test for this same value.
    copy.line = -99;
    copy.list = list;
    if (list == pMain) {
        copy.records = pDocument->records;
    } else if (auto *sub = dynamic_cast<MetaSubListModel *>(list)) {
        copy.occurrences = sub->occurrences();
        copy.record = sub->record();
    } else {
        return;
    }
    undo = copy;
}

void DocumentEditor::RestoreFromUndo()
{
    // Works on its own copy because undo is emptied first. An undo can thus run once, and a copy
    // refused below is dropped as well.
    const UndoCopy copy = undo;
    ClearUndo();
    if (!copy.list)
        return;
    auto *sub = dynamic_cast<MetaSubListModel *>(copy.list);
    // A sub-list copy goes back only into the record it came from.
    if (sub && sub->record() != copy.record)
        return;
    if (copy.line == -99) {
        if (sub)
            sub->ReplaceOccurrences(copy.occurrences);
        else
            pMain->ReplaceRecords(copy.records);
        App::get().gmSelectAllListboxEntries(copy.list, false);
    } else if (copy.line >= 0) {
        // The list may have shrunk since the delete, so the row is capped at the row count, which
        // appends: row 7 goes back as row 4 into a list of four rows.
        const int row = int(std::min<qint64>(copy.line, copy.list->RowCount()));
        if (sub && !copy.occurrences.isEmpty())
            sub->InsertOccurrence(row, copy.occurrences.first());
        else if (!sub && !copy.records.isEmpty())
            pMain->InsertRecord(row, copy.records.first());
    } else {
        return;
    }
    // The rows came back after the document may have been saved: it differs from the file again.
    changed();
}

// Builds the menu group by group and puts a separator between groups that are present. With an
// undo copy, no current row, text in the clipboard and a filled list, the result starts with Undo,
// Separator, Paste, Separator, SelectAll.
QList<DocumentEditor::Command> DocumentEditor::ContextualEntries(bool clipboardHasText) const
{
    QList<Command> entries;
    bool undoAdded = false;
    bool editAdded = false;
    if (CanUndo()) {
        entries << Command::Undo;
        undoAdded = true;
    }
    const int current = pMain->ListIndex();
    if ((current >= 0 && current < pMain->RowCount()) || pMain->SelCount() > 1) {
        if (undoAdded)
            entries << Command::Separator;
        entries << Command::Cut << Command::Copy << Command::Clear;
        editAdded = true;
    }
    if (clipboardHasText) {
        // Paste joins the Cut, Copy and Clear group when that is present; it needs a separator of
        // its own only directly after Undo.
        if (undoAdded && !editAdded)
            entries << Command::Separator;
        entries << Command::Paste;
        editAdded = true;
    }
    if (pMain->RowCount() > 0) {
        if (undoAdded || editAdded)
            entries << Command::Separator;
        entries << Command::SelectAll << Command::CopyAllWithHeader;
        const App &a = App::get();
        // Without a fileType callback, the kind stored in the document decides.
        const QString kind = fileType ? fileType() : pDocument->kind;
        if (sameText(kind, a.gMetaFileIDSeiteGleisBild))
            entries << Command::Separator << Command::RecalcSensorAddr;
        else if (sameText(kind, a.gMetaFileIDLokomotive))
            entries << Command::Separator << Command::LoadLokinfo;
    }
    return entries;
}

void DocumentEditor::Run(Command command, MetaListModel *list)
{
    App &app = App::get();
    if (!list)
        return;
    // Most commands need at least one row. Paste does not, so an empty list can still be filled
    // from the clipboard.
    const bool rows = list->RowCount() > 0;
    switch (command) {
    case Command::SelectAll:
        if (rows)
            app.gmSelectAllAction(list);
        break;
    case Command::CopyAllWithHeader:
        if (rows) {
            // The selection is made first, because the copy action is given just the list. It
            // stays changed after the command.
            app.gmSelectAllWithHeaderAction(list);
            app.gmEditCopyListBoxAction(list);
        }
        break;
    case Command::Copy:
        if (rows)
            app.gmEditCopyListBoxAction(list);
        break;
    case Command::Clear:
        if (rows) {
            Delete(list);
            changed();
        }
        break;
    case Command::Cut:
        if (rows) {
            // Copying comes before Delete, while the rows are still in the list.
            app.gmEditCopyListBoxAction(list);
            Delete(list);
            changed();
        }
        break;
    case Command::Paste:
        app.gmEditPasteListBoxAction(list);
        changed();
        break;
    case Command::Undo:
        if (CanUndo() && undo.list)
            RestoreFromUndo();
        break;
    case Command::RecalcSensorAddr: {
        const QString kind = fileType ? fileType() : pDocument->kind;
        // The menu offers this command for the same kind only; the test is repeated because Run
        // can be called with any command.
        if (!sameText(kind, app.gMetaFileIDSeiteGleisBild))
            break;
        const int keyword = docedit::ColumnByIdentifier(list->headings(), app.gMetaEntryTyp);
        const int value = docedit::ColumnByIdentifier(list->headings(), app.gMetaEntryArtikel);
        // Either column may be -1 when its heading is missing, so the dialog has to cope with
        // that. The document is marked changed only when the dialog reports true.
        if (recalcDialog && recalcDialog(list, keyword, value))
            changed();
        break;
    }
    case Command::LoadLokinfo:
        LoadLokinfo();
        break;
    case Command::Separator:
        break;
    }
}

void DocumentEditor::LoadLokinfo()
{
    App &app = App::get();
    // The newer keyword is preferred; the older one is tried only when no heading begins with the
    // newer.
    int c = docedit::ColumnByIdentifier(pMain->headings(), app.gMetaKeywordLokId_new);
    if (c < 0)
        c = docedit::ColumnByIdentifier(pMain->headings(), app.gMetaKeywordLokId_old);
    if (c < 0 || c >= pMain->ColumnCount())
        return;
    const int row = pMain->ListIndex();
    if (row < 0)
        return;
    const QString name = pMain->Cell(row, c);
    if (name.isEmpty())
        return;
    // The serial interface answers loco infos only in its own syntax.
    if (app.gDevice == 9 && app.gSyntax != 201)
        return;
    // Either call may yield no link, in which case the request is dropped without a message.
    CommandLink *link = app.gDevice == 14 ? app.GetConnectedNetworkLink() : app.GetActiveLink();
    if (link)
        link->GetConfigLokinfoFromDevice(name, app.gSyntax);
}

void DocumentEditor::ShowRecord(int row)
{
    // A row outside the document becomes -1 before it is passed on, so the sub lists and the undo
    // comparison below see the same number.
    if (row < 0 || row >= pDocument->records.size())
        row = -1;
    for (MetaSubListModel *sub : pSubs) {
        if (sub->structKey().isEmpty())
            continue;
        // value() gives an empty key list when the struct key has no valid index in this document,
        // so the lookup cannot run out of range.
        sub->show(sub->structKey(),
                  pDocument->columns.subKeys.value(pDocument->columns.structIndex(sub->structKey())),
                  row);
    }
    // A copy taken from the main list survives a change of record, since it belongs to the
    // document as a whole. Showing the same record again also keeps a sub-list copy.
    if (isSubList(undo.list) && undo.record != row)
        ClearUndo();
}
