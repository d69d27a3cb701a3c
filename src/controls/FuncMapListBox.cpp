/*
 * Shows and edits a decoder's function mapping in three tables: rows of check boxes, lines of
 * three byte cells, and icon entries of two rows. Rows get their keys, such as CV numbers, as cell
 * tags when they are added, so they must exist before values are set. A setter finds the row by
 * its key, unpacks the value into cells and notes the byte in the row's mask of known bytes; a
 * getter packs the cells into a byte again. The shared base keeps that mask, the change mark, the
 * column widths and the click handling.
 */
#include "controls/FuncMapListBox.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "platform/Pictures.h"
#include "platform/PopupMenu.h"
#include "tools/CalcNumbers.h"

#include <QChildEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using funcmap::MappingRow;

namespace {

const QString kMenuTriangle = QStringLiteral("blacktriangleformenu.png");
const QString kMenuClickZone = QStringLiteral("blacktriangleforiconmenu.png");
constexpr int kRowPictureHeightFallback = 20;

int rowHeightOfPicture()
{
    const QImage p = platform::picture(QStringLiteral("CVLoadButton24whitePlain.png"));
    return p.isNull() ? kRowPictureHeightFallback : p.height();
}

// A cell holding a whole number 0..255 (blanks around it allowed).
bool byteText(const QString &text, qint64 *value)
{
    // An empty text, "12.5" and "256" all fail, and `value` is then left untouched, so callers
    // give it a start value.
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > 255)
        return false;
    *value = v;
    return true;
}

} // namespace

// =============================================================================================
// MappingListBase

MappingListBase::MappingListBase(int columns, int markColumn, QWidget *parent)
    : ListBoxExt(columns, parent), pMarkColumn(markColumn)
{
    SetMultipleSelection(true);
    SetHasHeading(true);
    // Narrow columns (45 pixels for an output): their headings take the lines they need.
    SetHeadingsWrap(true);
    // Cell editors are made inside the viewport: their keystrokes are reported per cell.
    viewport()->installEventFilter(this);
}

bool MappingListBase::eventFilter(QObject *watched, QEvent *event)
{
    // Polished: the editor is made whole (when it is added it is still being constructed).
    if (watched == viewport() && event->type() == QEvent::ChildPolished) {
        auto *edit = qobject_cast<QLineEdit *>(static_cast<QChildEvent *>(event)->child());
        // The property marks an editor already connected. Without it, an editor polished twice
        // would report each keystroke twice.
        if (edit && !edit->property("mappingKeys").toBool()) {
            edit->setProperty("mappingKeys", true);
            connect(edit, &QLineEdit::textEdited, this, [this, edit] {
                // The cell is looked up at the keystroke, from where the editor stands then, not
                // remembered from when it was made.
                const QModelIndex index = indexAt(edit->geometry().center());
                if (index.isValid())
                    emit CellTextChange(index.row(), index.column());
            });
        }
    }
    return ListBoxExt::eventFilter(watched, event);
}

// The mark lives in the tag of pMarkColumn, apart from the visible text, and that is what
// IsChanged reads. With debugging on, column 0 also turns italic. ShowRowChanged runs on each call
// for a valid row, even if the mark does not change.
void MappingListBase::MarkAsChanged(int row, bool changed)
{
    if (!ValidRow(row))
        return;
    SetCellTag(row, pMarkColumn, changed);
    if (App::get().gDebugging)
        SetCellItalic(row, 0, changed);
    ShowRowChanged(row, changed);
}

void MappingListBase::MarkAllAsChanged(bool changed)
{
    for (int r = 0; r < RowCount(); ++r)
        MarkAsChanged(r, changed);
}

bool MappingListBase::IsChanged(int row) const
{
    return ValidRow(row) && CellTag(row, pMarkColumn).toBool();
}

int MappingListBase::GetTextSize() const
{
    // A font set in points reports a pixel size of -1, and its point size, cut to a whole number,
    // is used instead. After SetTextSize the size is in pixels.
    return font().pixelSize() > 0 ? font().pixelSize() : int(font().pointSizeF());
}

void MappingListBase::SetTextSize(int size)
{
    QFont f = font();
    f.setPixelSize(std::max(1, size));
    setFont(f);
}

// Bit n stands for byte n: bytes 1 and 3 known give 2 + 8 = 10. A known byte has been set from
// outside or edited; FuncMapListBox::GetValueM4 gives -1 for one whose bit is clear.
unsigned MappingListBase::KnownBytes(int row) const
{
    return ValidRow(row) ? RowTag(row).toUInt() : 0U;
}

void MappingListBase::SetKnownBytes(int row, unsigned mask)
{
    if (ValidRow(row))
        SetRowTag(row, mask);
}

bool MappingListBase::OnMenuTriangle(int x, int width)
{
    const int t = platform::picture(kMenuClickZone).width();
    // `x` counts from the cell's left edge. With a zone picture 12 wide and a cell of 52, clicks
    // from 38 on hit. The zone is measured on another picture than the one drawn; if it cannot be
    // loaded, the last 2 pixels remain.
    return x >= width - t - 2;
}

void MappingListBase::PaintMenuTriangle(QPainter &g, const QRect &cell)
{
    const QImage p = platform::picture(kMenuTriangle);
    // QRect::right() is the last pixel inside the cell, so 1 is added to reach the edge before the
    // picture's width and a gap of 2 are taken off.
    if (!p.isNull())
        g.drawImage(cell.right() + 1 - p.width() - 2, cell.top() + 1, p);
}

qint64 MappingListBase::CellNumber(int row, int column) const
{
    return CalcNumbers::Val(Cell(row, column));
}

QStringList MappingListBase::WidthTable() const
{
    // Empty parts are dropped, which moves later widths one column left: a hidden column needs
    // "0", not nothing. Missing parts are filled with "*", so applyWidthTable can index up to
    // ColumnCount() without a test.
    QStringList parts = property("mfxColumnWidths").toString().split(u',', Qt::SkipEmptyParts);
    while (parts.size() < ColumnCount())
        parts << QStringLiteral("*");
    return parts;
}

void MappingListBase::SetWidthTable(const QStringList &parts)
{
    setProperty("mfxColumnWidths", parts.join(u','));
    applyWidthTable();
}

void MappingListBase::SetTableWidth(int column, int width)
{
    QStringList parts = WidthTable();
    if (column < 0 || column >= parts.size())
        return;
    // A negative width becomes 0, and applyWidthTable hides a column of width 0.
    parts[column] = QString::number(std::max(0, width));
    SetWidthTable(parts);
}

int MappingListBase::TableWidth(int column) const
{
    const QString p = WidthTable().value(column).trimmed();
    // A fixed column gives its number from the table; a "*" column has none there, so the width it
    // has now is used, 0 if hidden.
    return p == u"*" ? (isColumnHidden(column) ? 0 : columnWidth(column)) : p.toInt();
}

// Two passes: the first adds up the fixed widths and counts the "*" columns, the second hands out
// the rest in equal parts. "24,*,*,*,0,40,0,0" in a viewport of 300 has 64 fixed, so each "*" gets
// 236 / 3 = 78 and 2 pixels stay free. When the fixed columns fill the viewport, the "*" columns
// get 0 and are hidden.
void MappingListBase::applyWidthTable()
{
    const QStringList parts = WidthTable();
    int fixed = 0, shares = 0;
    for (int c = 0; c < ColumnCount(); ++c) {
        if (parts[c].trimmed() == u"*")
            ++shares;
        else
            fixed += std::max(0, parts[c].toInt());
    }
    const int share = shares ? std::max(0, viewport()->width() - fixed) / shares : 0;
    for (int c = 0; c < ColumnCount(); ++c) {
        const int w = parts[c].trimmed() == u"*" ? share : std::max(0, parts[c].toInt());
        setColumnHidden(c, w == 0);
        if (w > 0)
            setColumnWidth(c, w);
    }
}

void MappingListBase::resizeEvent(QResizeEvent *event)
{
    ListBoxExt::resizeEvent(event);
    // The "*" columns live on what the viewport leaves over, so their widths are worked out again
    // at each new size.
    applyWidthTable();
}

// The hook for a derived table. False means not handled, and mousePressEvent then asks
// onCellClick.
bool MappingListBase::CellClick(int, int, int, int)
{
    return false;
}

void MappingListBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !App::get().gmIsContextualClick(*event)) {
        const QPoint at = event->position().toPoint();
        const QModelIndex index = indexAt(at);
        if (index.isValid()) {
            const QRect cell = visualRect(index);
            const int row = index.row(), column = index.column();
            const int x = at.x() - cell.left(), y = at.y() - cell.top();
            // The class's own CellClick comes first, and if it returns true onCellClick is not
            // asked. When either takes the click, the base gets no press event, so whatever it
            // does on a press, such as selecting, must be done by the handler.
            if (CellClick(row, column, x, y) || (onCellClick && onCellClick(row, column, x, y))) {
                event->accept();
                return;
            }
        }
    }
    ListBoxExt::mousePressEvent(event);
}

// =============================================================================================
// FuncMapListBox

FuncMapListBox::FuncMapListBox(QWidget *parent) : MappingListBase(funcmap::kColumns, kMarkColumn, parent)
{
    SetHeading(0, QStringLiteral(" "));
    SetHeading(1, QStringLiteral("Name"));
}

void FuncMapListBox::RaiseOpen()
{
    SetColumnType(0, ListCellType::Normal);
    SetColumnType(1, ListCellType::Normal);
    for (int c = funcmap::kFirstBoxColumn; c <= funcmap::kLastBoxColumn; ++c)
        SetColumnType(c, ListCellType::CheckBox);
    SetColumnType(funcmap::kSlotColumn, ListCellType::Editable);
    // Twenty entries: 24, 55, sixteen times 45, then 60 and a hidden last column. A column added
    // to the table needs its width here, or WidthTable fills it with "*".
    QStringList widths{QStringLiteral("24"), QStringLiteral("55")};
    for (int c = 2; c <= 17; ++c)
        widths << QStringLiteral("45");
    widths << QStringLiteral("60") << QStringLiteral("0");
    SetWidthTable(widths);
    verticalHeader()->setDefaultSectionSize(rowHeightOfPicture());
    // The list opens when it is first shown; words set for the language before stay.
    if (!pLanguageSet) {
        thisTextStand = QStringLiteral("Stand");
        thisTextFahrt = QStringLiteral("Fahrt");
        thisTextForward = QStringLiteral(" v");
        thisTextReverse = QStringLiteral(" r");
    }
    MappingListBase::RaiseOpen();
}

void FuncMapListBox::AdjustToLanguage()
{
    using namespace Sonderzeichen;
    const App &app = App::get();
    // Columns 2, 3, 10, 11, 12, 17, 18, then the four row-label words.
    QStringList t;
    // Each language must give all eleven texts in the same order, because they are taken by index
    // below: 0..6 are headings and 7..10 the words for row labels.
    switch (app.gLanguage) {
    case 1: t = {"L. ant.", "L. post.", "ADD", "M. triage", "Son", "Freinage", "Snd-Slot",
                 "Arr" + ckec + "t", "Marche", " av", " ar"}; break;
    case 2: t = {"Licht v", "Licht h", "ABV", "Rangier", "Snd", "Dyn.Br.", "Snd-Slot", "Stand", "Fahrt", " v", " r"}; break;
    case 3: t = {"Fari a", "Fari d", "Acc/Dec", "Shunt", "Suono", "Dyn.Br.", "Snd-Slot", "Stop", "Marcia", " a", " i"}; break;
    case 4: t = {"Licht v", "Licht a", "Opt/Aft", "Shunt", "Geluid", "Dyn.Br.", "Snd-Slot", "Stilstand", "Rijden", " v", " a"}; break;
    case 5: t = {"Ljus fr.", "Ljus bak", "Acc/Dec", "Rang" + ckea + "r", "Ljud", "Dyn.Br.", "Snd-Slot",
                 "Stop", "K" + ckoe + "r", " fr", " bk"}; break;
    case 6: t = {"Luz del.", "Luz atr.", "Acc/Dec", "Maniot", "Sonido", "Dyn.Br.", "Snd-Slot", "Alto", "Marcha", " del", " atr"}; break;
    case 7: t = {"Lys for.", "Lys bag", "Acc/Dec", "Rang" + ckea + "r", "Lyd", "Dyn.Br.", "Lyd-Slot",
                 "St" + ckao + "ende", "K" + ckoo + "rsel", " for.", " bag"}; break;
    case 8: t = {"Luz fr.", "Luz ant.", "Acc/Dec", "Lev" + ckac + "nico", "Som", "Dyn.Br.", "Som-Slot",
                 "Alta", "Mar" + ckccedille + "o", " fr.", " ant."}; break;
    case 9: t = {"Lys foran", "Lys bak", "Acc/Dec", "Rang" + ckea + "r", "Lyd", "Dyn.Br.", "Lyd-Slot",
                 "St" + ckao + "ende", "Kj" + ckoo + "ring", " fo.", " bak"}; break;
    default: t = {"ant. Light", "post. Light", "Acc/Dec", "Shunt", "Snd", "Dyn.Br.", "Snd-Slot", "Stand", "Drive", " f", " r"}; break;
    }
    if (HasHeading()) {
        // Paired by position with t[0] to t[6], so column 10 takes t[2].
        const int columns[] = {2, 3, 10, 11, 12, 17, 18};
        for (int i = 0; i < 7; ++i)
            SetHeading(columns[i], t[i]);
        for (int n = 1; n <= 6; ++n)
            SetHeading(3 + n, QStringLiteral("AUX") + QString::number(n));
        SetHeading(13, QStringLiteral("Shift"));
        SetHeading(14, QStringLiteral("Fan"));
        SetHeading(15, QStringLiteral("Doppler"));
    }
    pLanguageSet = true;
    // The words are kept even when the table has no heading, since wordsOf hands them to the row
    // builders. Labels of rows already in the table are not rewritten here.
    thisTextStand = t[7];
    thisTextFahrt = t[8];
    thisTextForward = t[9];
    thisTextReverse = t[10];
    if (HasHeading()) {
        SetHeading(0, QStringLiteral(" "));
        SetHeading(1, app.LanguageStringName());
        SetHeading(16, app.LanguageStringVolume());
        SetHeading(19, QString());
        // Column 13 has just been given its usual heading; type 24 uses another one, which must be
        // put back after it.
        if (pLastSetDecoderType == 24)
            SetHeading(13, QStringLiteral("Alt-Snd"));
    }
}

// Changes several widths in one copy of the table and applies it once at the end, so the columns
// are laid out a single time. Column numbers outside the table are skipped.
void FuncMapListBox::setWidths(const QList<std::pair<int, int>> &widths)
{
    QStringList parts = WidthTable();
    for (const auto &[column, width] : widths)
        if (column >= 0 && column < parts.size())
            parts[column] = QString::number(width);
    SetWidthTable(parts);
}

// Chooses the visible columns by kind, a width of 0 hiding one. For kind 24, columns 8 and 9 and
// 14 to 16 vanish, 12, 13 and 17 are 45 wide, 18 is 60, and 13 is headed "Alt-Snd". A layout
// without a heading text leaves the present one.
void FuncMapListBox::AdjustColumnsM4LoPi(qint64 kind)
{
    // Columns 8 and 9, 12, 13, 14..16, 17, 18, and the heading of 13.
    struct Layout { int c89, c12, c13, c1416, c17, c18; const char *heading13; };
    const auto apply = [this](const Layout &l) {
        setWidths({{8, l.c89}, {9, l.c89}, {12, l.c12}, {13, l.c13}, {14, l.c1416}, {15, l.c1416},
                   {16, l.c1416}, {17, l.c17}, {18, l.c18}});
        if (l.heading13 && HasHeading())
            SetHeading(13, QString::fromLatin1(l.heading13));
    };
    switch (kind) {
    case 0: case 11: apply({0, 0, 0, 0, 0, 0, nullptr}); break;
    case 1: apply({0, 45, 45, 0, 45, 60, "Shift"}); break;
    case 2: apply({45, 45, 0, 0, 45, 60, "Shift"}); break;
    case 12: apply({0, 45, 0, 0, 45, 60, nullptr}); break;
    case 21: case 22: case 23: apply({45, 45, 0, 0, 45, 60, nullptr}); break;
    case 24: apply({0, 45, 45, 0, 45, 60, "Alt-Snd"}); break;
    default: break;
    }
    // Stored for an unknown kind too, although the widths then stay. AdjustToLanguage reads it for
    // the heading of column 13, BytesOfColumn for the byte layout.
    pLastSetDecoderType = kind;
}

void FuncMapListBox::AdjustColumnsMSD2011DCC(qint64 kind)
{
    if (kind == 21)
        setWidths({{8, 45}, {9, 45}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}});
    else if (kind == 22 || kind == 23)
        setWidths({{8, 45}, {9, 45}, {12, 45}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 45}, {18, 60}});
    pLastSetDecoderType = kind;
}

void FuncMapListBox::AdjustColumnsLoPi3(qint64 variant)
{
    // Columns 8 and 9, 13 and 14, 15 and 16, 17, 18.
    static const int table[5][5] = {{0, 0, 0, 45, 0}, {0, 45, 0, 0, 60}, {45, 45, 0, 0, 60},
                                    {0, 45, 45, 45, 60}, {45, 45, 45, 45, 60}};
    if (variant >= 1 && variant <= 5) {
        // Variants count from 1 and table rows from 0. Variant 2 takes {0, 45, 0, 0, 60}: 13 and
        // 14 are shown, 18 is 60 wide, and 8, 9, 15, 16 and 17 are hidden. Column 12 is not
        // touched.
        const int *w = table[variant - 1];
        setWidths({{8, w[0]}, {9, w[0]}, {13, w[1]}, {14, w[1]}, {15, w[2]}, {16, w[2]}, {17, w[3]}, {18, w[4]}});
    }
    pLastSetDecoderType = variant;
}

void FuncMapListBox::AdjustColumnsTrix49()
{
    setWidths({{8, 0}, {9, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}});
    pLastSetDecoderType = 0;
}

// Collects the boxes and the slot text of a row for the funcmap helpers. A row that does not exist
// gives a default MappingRow, which looks like an empty one, so callers that must tell them apart
// test ValidRow first.
MappingRow FuncMapListBox::RowData(int row) const
{
    MappingRow d;
    if (!ValidRow(row))
        return d;
    for (int c = funcmap::kFirstBoxColumn; c <= funcmap::kLastBoxColumn; ++c)
        d.box[size_t(c)] = CellCheck(row, c);
    d.slotText = Cell(row, funcmap::kSlotColumn);
    return d;
}

// Writes back just the cells that differ; the others are not set again.
void FuncMapListBox::SetRowData(int row, const MappingRow &d)
{
    if (!ValidRow(row))
        return;
    for (int c = funcmap::kFirstBoxColumn; c <= funcmap::kLastBoxColumn; ++c)
        if (CellCheck(row, c) != d.box[size_t(c)])
            SetCellCheck(row, c, d.box[size_t(c)]);
    if (Cell(row, funcmap::kSlotColumn) != d.slotText)
        SetCell(row, funcmap::kSlotColumn, d.slotText);
}

int FuncMapListBox::FindRowOfCV(qint64 cv) const
{
    for (int r = 0; r < RowCount(); ++r)
        if (CellTag(r, 2).isValid() && CellTag(r, 2).toLongLong() == cv)
            return r;
    return -1;
}

// Takes in one byte: the row is read, this byte's part changed and the whole written back, so the
// fields of its other bytes keep their values. The value counts as known and unchanged; the mark
// belongs to the row, so a change pending in another of its bytes loses its mark too.
void FuncMapListBox::SetValueM4(qint64 cv, qint64 index, qint64 value, qint64 kind)
{
    const funcmap::Family family = funcmap::FamilyOfKind(kind);
    if (!funcmap::HasByte(family, int(index)))
        return;
    const int row = FindRowOfCV(cv);
    if (row < 0)
        return;
    MappingRow d = RowData(row);
    funcmap::ApplyByte(family, int(index), value, d);
    SetRowData(row, d);
    AddKnownBytes(row, 1U << index);
    MarkAsChanged(row, false);
}

qint64 FuncMapListBox::GetValueM4(int row, qint64 index, qint64 kind) const
{
    const funcmap::Family family = funcmap::FamilyOfKind(kind);
    // Two different answers: 0 for a byte this family does not have, -1 for one that exists but is
    // not known yet. Otherwise the byte is packed from the cells as they stand, user edits
    // included.
    if (!funcmap::HasByte(family, int(index)))
        return 0;
    if (!ValidRow(row) || !(KnownBytes(row) & (1U << index)))
        return -1;
    return funcmap::EncodeByte(family, int(index), RowData(row));
}

// The way back from a cell to its bytes: a bit for each byte whose layout uses the column. A box
// found in byte 2 alone gives 4, a column in no byte gives 0. The layout is that of the last
// AdjustColumns call, so it must have been made for the decoder shown.
unsigned FuncMapListBox::BytesOfColumn(int column) const
{
    const funcmap::Family family = funcmap::FamilyOfKind(pLastSetDecoderType);
    unsigned mask = 0;
    for (int index = 1; index <= funcmap::ByteCount(family); ++index) {
        const funcmap::ByteLayout l = funcmap::LayoutOf(family, index);
        if (column == funcmap::kSlotColumn && l.firstSlotBit >= 0)
            mask |= 1U << index;
        for (int c : l.boxColumn)
            if (c == column)
                mask |= 1U << index;
    }
    return mask;
}

void FuncMapListBox::ClearAllValues(bool allRows)
{
    const int rows = RowCount();
    for (int r = 0; r < rows; ++r) {
        if (!allRows && !Selected(r))
            continue;
        SetRowData(r, MappingRow());
        // With the mask at 0, GetValueM4 answers -1 again for the family's bytes, so a cleared row
        // is not taken for one full of zeros.
        SetKnownBytes(r, 0);
        MarkAsChanged(r, false);
    }
}

void FuncMapListBox::AddRowLabel(const QString &label)
{
    AddingRow(QString());
    const int row = RowCount() - 1;
    SetCellType(row, 0, ListCellType::Normal);
    SetCell(row, 1, label);
}

// --- DCC row layouts ---

void FuncMapListBox::fillDcc(const QList<funcmap::DccRow> &rows)
{
    DeleteAllRows();
    for (const funcmap::DccRow &r : rows) {
        AddRowLabel(r.label);
        // The row's first CV is its key; GetCVvalue and rowOfFirstCV read it back from this tag.
        SetCellTag(RowCount() - 1, 1, r.cv);
    }
}

namespace {
funcmap::RowWords wordsOf(const FuncMapListBox &l)
{
    // The words as they are now: rows built from them need the language set beforehand, or filling
    // again after a change.
    return {l.thisTextStand, l.thisTextFahrt, l.thisTextForward, l.thisTextReverse};
}
} // namespace

void FuncMapListBox::InitFuncMapListBoxLoPi3(qint64 firstCV, qint64 lastCV)
{
    fillDcc(funcmap::RowsLoPi3(firstCV, lastCV, wordsOf(*this)));
}

void FuncMapListBox::InitFuncMapListBoxTrix49(qint64 firstCV, qint64 lastCV)
{
    fillDcc(funcmap::RowsTrix49(firstCV, lastCV, wordsOf(*this)));
}

void FuncMapListBox::InitFuncMapListBoxMSD2011DCC(qint64 firstCV)
{
    fillDcc(funcmap::RowsMSD2011DCC(firstCV, wordsOf(*this)));
}

qint64 FuncMapListBox::GetCVvalue(int row, int byte) const
{
    if (!ValidRow(row))
        return -1;
    // A row holds consecutive CVs: with 100 in its tag, byte 2 is CV 102.
    return CalcNumbers::Val(CellTag(row, 1).toString()) + byte;
}

int FuncMapListBox::rowOfFirstCV(qint64 cv) const
{
    for (int r = 0; r < RowCount(); ++r)
        if (GetCVvalue(r, 0) == cv)
            return r;
    return -1;
}

// False means that the table is empty or the CV is not one of its own. True also covers a CV that
// belongs here but has no row, in which case nothing is stored.
bool FuncMapListBox::SetCVLoPi3(qint64 cv, qint64 value)
{
    if (RowCount() == 0)
        return false;
    const int byte = funcmap::DccByteOf(GetCVvalue(0, 0), cv, 3, 3);
    if (byte < 0)
        return false;
    // Going back by the byte's place gives the row's key: CV 102 as byte 2 belongs to the row
    // tagged 100.
    const int row = rowOfFirstCV(cv - byte);
    if (row < 0)
        return true;
    // Byte 2 is the slot number and goes in as text. Byte 0 covers the boxes in columns 2 to 9 and
    // byte 1 those in 10 to 17; entry 3 of byte 1 is column 13.
    if (byte == 2) {
        SetCell(row, funcmap::kSlotColumn, QString::number(value));
    } else {
        MappingRow d = RowData(row);
        funcmap::ByteLayout l;
        for (int k = 0; k < 8; ++k)
            l.boxColumn[size_t(k)] = (byte == 0 ? 2 : 10) + k;
        funcmap::ApplyLayout(l, value, d);
        SetRowData(row, d);
    }
    // Bytes count from 0 here but from 1 in the mask, hence the + 1.
    AddKnownBytes(row, 1U << (byte + 1));
    // Unlike SetValueM4, a value set this way marks the row as changed.
    MarkAsChanged(row, true);
    return true;
}

bool FuncMapListBox::SetCVTrix49(qint64 cv, qint64 value)
{
    if (RowCount() == 0 || GetCVvalue(0, 0) < 0)
        return false;
    // Here a row stands for a single CV, so the key is compared directly and the mask uses bit 1
    // alone. Which columns the byte fills depends on the CV itself.
    const int row = rowOfFirstCV(cv);
    if (row >= 0) {
        funcmap::ByteLayout l;
        const std::array<int, 8> columns = funcmap::Trix49Columns(cv);
        for (int k = 0; k < 8; ++k)
            l.boxColumn[size_t(k)] = columns[size_t(k)];
        MappingRow d = RowData(row);
        funcmap::ApplyLayout(l, value, d);
        SetRowData(row, d);
        AddKnownBytes(row, 1U << 1);
        MarkAsChanged(row, true);
    }
    return true;
}

bool FuncMapListBox::SetCVMrklMSD(qint64 cv, qint64 value)
{
    if (RowCount() == 0)
        return false;
    const int byte = funcmap::DccByteOf(GetCVvalue(0, 0), cv, 5, 4);
    if (byte < 0)
        return false;
    const int row = rowOfFirstCV(cv - byte);
    if (row >= 0) {
        MappingRow d = RowData(row);
        // The MSD layout counts its bytes from 1. GetValueMSD adds the same 1, and the two must
        // stay in step.
        funcmap::ApplyByte(funcmap::Family::MSD, byte + 1, value, d);
        SetRowData(row, d);
        AddKnownBytes(row, 1U << (byte + 1));
        MarkAsChanged(row, true);
    }
    return true;
}

// Packs with the same columns as SetCVLoPi3 unpacks, so a change to one layout needs the other
// changed too. The known mask is not asked: a byte never set is packed from its empty boxes
// instead of giving -1.
qint64 FuncMapListBox::GetValueLoPi3(int row, int byte) const
{
    if (!ValidRow(row))
        return -1;
    if (byte == 2)
        return CalcNumbers::Val(Cell(row, funcmap::kSlotColumn));
    funcmap::ByteLayout l;
    for (int k = 0; k < 8; ++k)
        l.boxColumn[size_t(k)] = (byte == 0 ? 2 : 10) + k;
    return funcmap::EncodeLayout(l, RowData(row));
}

qint64 FuncMapListBox::GetValueTrix49(int row, qint64 cv) const
{
    if (!ValidRow(row))
        return -1;
    funcmap::ByteLayout l;
    // The columns follow from `cv`, not from the row, so the caller must pass the CV that belongs
    // to this row.
    const std::array<int, 8> columns = funcmap::Trix49Columns(cv);
    for (int k = 0; k < 8; ++k)
        l.boxColumn[size_t(k)] = columns[size_t(k)];
    return funcmap::EncodeLayout(l, RowData(row));
}

qint64 FuncMapListBox::GetValueMSD(int row, int byte) const
{
    if (!ValidRow(row))
        return -1;
    return funcmap::EncodeByte(funcmap::Family::MSD, byte + 1, RowData(row));
}

// =============================================================================================
// FuncMapMSD3ListBox

FuncMapMSD3ListBox::FuncMapMSD3ListBox(QWidget *parent) : MappingListBase(8, kMarkColumn, parent)
{
    const char *headings[] = {".", "Byte1", "Byte2", "Byte3", "Size", "CV#", "Idx#", "Changed"};
    for (int c = 0; c < 8; ++c)
        SetHeading(c, QString::fromLatin1(headings[c]));
}

void FuncMapMSD3ListBox::RaiseOpen()
{
    SetColumnType(0, ListCellType::Normal);
    for (int c = 1; c <= 3; ++c)
        SetColumnType(c, ListCellType::Editable);
    for (int c = 4; c <= 7; ++c)
        SetColumnType(c, ListCellType::Normal);
    // Set once: a later change of the debugging switch keeps them.
    SetWidthTable((App::get().gDebugging ? QStringLiteral("24,*,*,*,50,50,50,0") : QStringLiteral("24,*,*,*,0,40,0,0"))
                      .split(u','));
    // Drawn once for the entries of ConditionBox, which has no icons for them until the table has
    // opened.
    pPictCharS = DrawStandFahrt(QStringLiteral("S"));
    pPictCharF = DrawStandFahrt(QStringLiteral("F"));
    MappingListBase::RaiseOpen();
}

void FuncMapMSD3ListBox::AdjustToLanguage()
{
    if (!HasHeading())
        return;
    const App &app = App::get();
    SetHeading(0, QStringLiteral(" "));
    SetHeading(1, app.LanguageStringTrigger());
    SetHeading(2, app.LanguageStringCondition());
    SetHeading(3, app.LanguageStringEffect());
    SetHeading(7, QString());
}

// Empties columns 0 to 3 and takes off their marks. The tags in columns 4 to 6 stay, so
// SetLineByte still finds the lines. With the mask at 0, an empty cell reads as -1 and no longer
// as an empty code.
void FuncMapMSD3ListBox::ClearAllValues(bool allRows)
{
    for (int r = 0; r < RowCount(); ++r) {
        if (!allRows && !Selected(r))
            continue;
        for (int c = 0; c <= 3; ++c) {
            SetCell(r, c, QString());
            Model()->SetCellMarked(r, c, false);
        }
        SetKnownBytes(r, 0);
        MarkAsChanged(r, false);
    }
}

qint64 FuncMapMSD3ListBox::GetValueM4(int row, int column, qint64) const
{
    if (!ValidRow(row) || column < 1 || column > 3)
        return -1;
    // An empty cell the user emptied (its byte known) is the empty code: 0 for a condition,
    // 255 for a trigger or an effect; one never read nor edited is never written.
    if (Cell(row, column).trimmed().isEmpty())
        return KnownBytes(row) & (1U << column) ? (column == 2 ? 0 : 255) : -1;
    qint64 v = 0;
    // A text that is no byte, such as "300", gives -1 like a cell never filled.
    if (!byteText(Cell(row, column), &v))
        return -1;
    return v;
}

void FuncMapMSD3ListBox::AddLine(qint64 bytesLeft, qint64 cv, qint64 firstIndex)
{
    AddingRow(QString());
    const int r = RowCount() - 1;
    const qint64 values[] = {bytesLeft, cv, firstIndex};
    for (int i = 0; i < 3; ++i) {
        // Kept twice: the tag is what SetLineByte searches, the text is what the column shows when
        // it is visible.
        SetCellTag(r, 4 + i, values[i]);
        SetCell(r, 4 + i, QString::number(values[i]));
    }
}

bool FuncMapMSD3ListBox::SetLineByte(qint64 cv, qint64 index, qint64 value)
{
    for (int r = 0; r < RowCount(); ++r) {
        if (!CellTag(r, 5).isValid() || CellTag(r, 5).toLongLong() != cv)
            continue;
        const qint64 t = CellTag(r, 6).toLongLong();
        // A line covers three indexes from its first one. With first index 4, index 5 falls in
        // this line and goes to column (5 - 1) % 3 + 1 = 2. The column comes from the index alone,
        // so first indexes must be 1, 4, 7 and so on.
        if (t <= index && index <= t + 2) {
            const int column = int((index - 1) % 3) + 1;
            SetCell(r, column, QString::number(value));
            Model()->SetCellMarked(r, column, false);
            AddKnownBytes(r, 1U << column);
            return true;
        }
    }
    return false;
}

bool FuncMapMSD3ListBox::CheckTypedValue(int row, int column)
{
    if (!ValidRow(row) || column < 1 || column > 3)
        return false;
    const QString text = Cell(row, column);
    qint64 v = 0;
    // Empty is a valid entry, as GetValueM4 has a meaning for it. A wrong text is left standing
    // and its cell marked, so the user can correct it.
    const bool ok = text.trimmed().isEmpty() || byteText(text, &v);
    Model()->SetCellMarked(row, column, !ok);
    return ok;
}

// Offers the named codes in a menu and returns the chosen one. -1 stands for typing the value by
// hand, and 255 for clearing, the same code GetValueM4 gives for an emptied trigger or effect. A
// tag that is no number leaves the current value.
qint64 FuncMapMSD3ListBox::TriggerEffectBox(qint64 current)
{
    App &app = App::get();
    platform::PopupMenu menu;
    for (int code = 0; code <= 254; ++code) {
        const QString name = funcmap::TextTriggerMSD3(code);
        if (name == QLatin1String("reserved"))
            continue;
        menu.append({QString::number(code) + QStringLiteral(" - ") + name, QImage(), code == current,
                     QString::number(code)});
    }
    app.SetupPopupMenuIconEditfield(&menu);
    // last() is the entry App has just added, so its tag must be set before the next one is added.
    menu.last().tag = QStringLiteral("-1");
    app.SetupPopupMenuIconClear(&menu);
    menu.last().tag = QStringLiteral("255");
    const QString tag = platform::popUpForTag(menu);
    bool ok = false;
    const qint64 chosen = tag.toLongLong(&ok);
    return ok ? chosen : current;
}

qint64 FuncMapMSD3ListBox::ConditionBox(qint64 c)
{
    App &app = App::get();
    // Texts, icons and kConditionTags are matched by position: an entry added or moved in one must
    // be so in all three. Entry 5 is the "-" line and gets an empty tag.
    const QString texts[10] = {
        app.gLanguage == 2 ? QStringLiteral("Standard") : app.LanguageStringDefaults(),
        app.LanguageStringNurImStand(),
        app.LanguageStringNurBeiFahrt(),
        app.LanguageStringNurVorwaerts(),
        app.LanguageStringNurRueckwaerts(),
        QStringLiteral("-"),
        app.LanguageStringPegelMit(),
        app.LanguageStringPegelOhne(),
        app.LanguageStringPegelMit() + QStringLiteral(", ") + app.LanguageStringFlankeSteigend(),
        app.LanguageStringPegelOhne() + QStringLiteral(", ") + app.LanguageStringFlankeFallend(),
    };
    const QImage icons[10] = {
        platform::picture(QStringLiteral("blacktriangledirboth.png")), pPictCharS, pPictCharF,
        platform::picture(QStringLiteral("blacktriangledirforward.png")),
        platform::picture(QStringLiteral("blacktriangledirbackward.png")), QImage(),
        platform::picture(QStringLiteral("pegelistan.png")), platform::picture(QStringLiteral("pegelistaus.png")),
        platform::picture(QStringLiteral("pegelflankesteigend.png")),
        platform::picture(QStringLiteral("pegelflankefallend.png")),
    };
    platform::PopupMenu menu;
    for (int e = 0; e < 10; ++e)
        menu.append({texts[e], icons[e], funcmap::ConditionEntryTicked(e, c),
                     e == 5 ? QString() : QString::number(funcmap::kConditionTags[size_t(e)])});
    app.SetupPopupMenuIconEditfield(&menu);
    menu.last().tag = QStringLiteral("-1");
    app.SetupPopupMenuIconClear(&menu);
    menu.last().tag = QStringLiteral("0");
    const QString tag = platform::popUpForTag(menu);
    bool ok = false;
    const qint64 t = tag.toLongLong(&ok);
    // The choice is combined with the present condition `c`, and the tags -1 and 0 pass through
    // ConditionResult too. An empty tag returns `c` as it was.
    return ok ? funcmap::ConditionResult(c, t) : c;
}

QImage FuncMapMSD3ListBox::DrawStandFahrt(const QString &letter) const
{
    const App &app = App::get();
    QImage p = app.gmNewPicture(16, 12, app.gColorDepthToolbarButtons, false);
    if (p.isNull())
        return p;
    QPainter g(&p);
    g.fillRect(3, 2, 13, 9, QColor(0xE6, 0xE6, 0xE6));
    g.setPen(Qt::black);
    QFont f = g.font();
    f.setPixelSize(8);
    g.setFont(f);
    g.drawText(9, 9, letter);
    // The painter must be finished before the picture's pixels are changed below.
    g.end();
    // White is see-through, so the letter sits on any menu background.
    app.gmSetTransparency(p, 1);
    return p;
}

// Draws what the number in a cell means to the right of it, from 36 pixels on. Columns 1 and 3 get
// the name of the code. Column 2 gets a direction picture at 36, the letters F at 54 and S at 64
// where they apply, and a level or edge picture at 72.
bool FuncMapMSD3ListBox::RaiseCellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell)
{
    if (ValidRow(row) && column >= 1 && column <= 3) {
        PaintMenuTriangle(g, cell);
        const QString text = Cell(row, column);
        if (!text.isEmpty()) {
            // Pen and font are changed for this cell; restoring them keeps the base's painting
            // below as it would be.
            g.save();
            g.setPen(Selected(row) && HasFocus ? Qt::white : Qt::black);
            QFont f = font();
            f.setPixelSize(std::max(1, GetTextSize() - 1));
            g.setFont(f);
            const int baseline = cell.top() + cell.height() - 3;
            const qint64 v = CellNumber(row, column);
            if (column != 2) {
                g.drawText(cell.left() + 36, baseline, funcmap::TextTriggerMSD3(v));
            } else if (v >= 0 && v <= 255) {
                const auto pic = [&](const char *name, int x) {
                    g.drawImage(cell.left() + x, cell.top() + 1, platform::picture(QString::fromLatin1(name)));
                };
                pic(funcmap::IsConditionNurBeiVorwaerts(v)     ? "blacktriangledirforward.png"
                    : funcmap::IsConditionNurBeiRueckwaerts(v) ? "blacktriangledirbackward.png"
                                                               : "blacktriangledirboth.png",
                    36);
                if (funcmap::IsConditionNurBeiFahrt(v))
                    g.drawText(cell.left() + 54, baseline, QStringLiteral("F"));
                if (funcmap::IsConditionNurImStand(v))
                    g.drawText(cell.left() + 64, baseline, QStringLiteral("S"));
                // Edges are tested before levels, so a condition that is both is shown as an edge.
                // With no test true, the "on" picture is drawn.
                pic(funcmap::IsConditionFlankeFallend(v)     ? "pegelflankefallend.png"
                    : funcmap::IsConditionFlankeSteigend(v) ? "pegelflankesteigend.png"
                    : funcmap::IsConditionPegelAus(v)       ? "pegelistaus.png"
                                                            : "pegelistan.png",
                    72);
            }
            g.restore();
        }
    }
    return MappingListBase::RaiseCellBackgroundPaint(g, row, column, cell);
}

// =============================================================================================
// FuncMapIconBasic

FuncMapIconBasic::FuncMapIconBasic(QWidget *parent) : MappingListBase(6, kMarkColumn, parent)
{
    const char *headings[] = {" ", "Name", "Icon", "Gruppe", "Moment", ""};
    for (int c = 0; c < 6; ++c)
        SetHeading(c, QString::fromLatin1(headings[c]));
    // Actions in the model's cells arrive in FuncBasicCellAction, which brings the entry up to
    // date and then emits CellActionDone.
    connect(Model(), &ListBoxModel::CellAction, this, &FuncMapIconBasic::FuncBasicCellAction);
}

void FuncMapIconBasic::RaiseOpen()
{
    verticalHeader()->setDefaultSectionSize(rowHeightOfPicture());
    SetWidthTable(QStringLiteral("24,46,52,52,50,0").split(u','));
    SetColumnType(1, ListCellType::Normal);
    SetColumnType(2, ListCellType::Editable);
    SetColumnType(3, ListCellType::Editable);
    SetColumnType(4, ListCellType::CheckBox);
    MappingListBase::RaiseOpen();
}

void FuncMapIconBasic::AdjustToLanguage()
{
    if (!HasHeading())
        return;
    const App &app = App::get();
    SetHeading(0, QStringLiteral(" "));
    SetHeading(1, app.LanguageStringName());
    SetHeading(2, QStringLiteral("Icon"));
    SetHeading(3, app.LanguageStringGroup());
    SetHeading(4, app.LanguageStringPulse());
}

// An entry takes two rows. The even one holds the label, the key, the pulse box and the pictures,
// the odd one below it the numbers to edit. Code that gets an odd row therefore goes back one to
// reach the entry, and rows must be added through here to keep the pairs.
void FuncMapIconBasic::AddEntry(const QString &label, qint64 key)
{
    AddingRow(QString());
    const int first = RowCount() - 1;
    SetCell(first, 1, label);
    SetCellTag(first, 1, key);
    // Columns 2 and 3 are editable as a whole, so the picture cells of the upper row are switched
    // back one by one.
    SetCellType(first, 2, ListCellType::Normal);
    SetCellType(first, 3, ListCellType::Normal);
    SetCellType(first, 4, ListCellType::CheckBox);
    AddingRow(QString());
    SetCellType(RowCount() - 1, 4, ListCellType::Normal);
}

int FuncMapIconBasic::FindEntry(qint64 key) const
{
    // Steps over the lower rows; the r + 1 test leaves out an entry without its second row.
    for (int r = 0; r + 1 < RowCount(); r += 2)
        if (CellTag(r, 1).isValid() && CellTag(r, 1).toLongLong() == key)
            return r;
    return -1;
}

// Gathers an entry from the tags, not from the visible texts, so a wrong number still standing in
// a cell does not get into the bytes. The pulse comes from its box. An odd or missing row gives a
// default entry.
funcmap::IconBytes FuncMapIconBasic::Entry(int row) const
{
    funcmap::IconBytes e;
    if (!ValidRow(row) || row % 2 != 0 || row + 1 >= RowCount())
        return e;
    e.group = CellTag(row + 1, 3).toLongLong();
    e.pulse = CellCheck(row, 4);
    e.low = CellTag(row, 2).toLongLong();
    e.high = CellTag(row + 1, 2).toLongLong();
    return e;
}

void FuncMapIconBasic::showEntry(int r, const funcmap::IconBytes &e, unsigned known)
{
    // Bytes 2 and 3 make the icon number, byte 1 the group and the pulse box.
    if (known & (1U << 1)) {
        if (CellCheck(r, 4) != e.pulse)
            SetCellCheck(r, 4, e.pulse);
        SetCellTag(r + 1, 3, e.group);
        SetCell(r + 1, 3, QString::number(e.group));
        SetCell(r, 3, QStringLiteral(" "));
    }
    // The number needs both halves, so either bit is enough to show it anew.
    if (known & ((1U << 2) | (1U << 3))) {
        SetCellTag(r, 2, e.low);
        SetCellTag(r + 1, 2, e.high);
        // This tag holds the whole number, from which the picture in the upper row is looked up
        // when painting.
        SetCellTag(r + 1, 1, e.icon());
        SetCell(r + 1, 2, QString::number(e.icon()));
        SetCell(r, 2, QStringLiteral(" "));
    }
}

qint64 FuncMapIconBasic::GetM4Value(int row, int byte) const
{
    // Anything that is no entry or no byte 1..3 gives 0; a byte not known yet gives -1.
    if (!ValidRow(row) || row % 2 != 0 || byte < 1 || byte > 3)
        return 0;
    if (!(KnownBytes(row) & (1U << byte)))
        return -1;
    return funcmap::IconByte(Entry(row), byte);
}

void FuncMapIconBasic::ClearAllValues()
{
    for (int r = 0; r < RowCount(); r += 2) {
        // Clears the numbers and halves, so no picture is drawn any more. The key in column 1 of
        // the upper row is left out on purpose of lookup: FindEntry needs it to fill the entry
        // again.
        for (int c : {1, 2, 3})
            if (r + 1 < RowCount())
                SetCellTag(r + 1, c, QVariant());
        SetCellTag(r, 2, QVariant());
        for (int c : {2, 3}) {
            SetCell(r, c, QString());
            if (r + 1 < RowCount()) {
                SetCell(r + 1, c, QString());
                Model()->SetCellMarked(r + 1, c, false);
            }
        }
        if (CellCheck(r, 4))
            SetCellCheck(r, 4, false);
        SetKnownBytes(r, 0);
        MarkAsChanged(r, false);
    }
}

bool FuncMapIconBasic::SetIconByte(qint64 cv, qint64 index, qint64 value)
{
    const int r = FindEntry(cv);
    if (r < 0)
        return false;
    // An index outside 1..3 changes nothing, yet the result is true, because the entry was found.
    // A byte set here leaves the change mark alone but clears the mark of a wrong number.
    if (index >= 1 && index <= 3) {
        funcmap::IconBytes e = Entry(r);
        funcmap::ApplyIconByte(e, int(index), value);
        AddKnownBytes(r, 1U << index);
        showEntry(r, e, 1U << index);
        Model()->SetCellMarked(r + 1, 2, false);
    }
    viewport()->update();
    return true;
}

void FuncMapIconBasic::FuncBasicCellAction(int r, int c)
{
    if (ValidRow(r) && r + 1 <= RowCount()) {
        if (r % 2 == 0 && c == 4) {
            // The pulse box shares byte 1 with the group, so ticking it makes that byte known.
            AddKnownBytes(r, 1U << 1);
            MarkAsChanged(r, true);
        } else if (r % 2 == 1 && c == 2) {
            // The icon number: a whole number 0..65535, else the cell is marked and the entry
            // keeps its bytes. The group is a value of its own and stays.
            bool ok = false;
            const qint64 v = Cell(r, 2).trimmed().isEmpty() ? 0 : CalcNumbers::Val(Cell(r, 2));
            funcmap::IconBytes e = Entry(r - 1);
            ok = e.setIcon(v);
            Model()->SetCellMarked(r, 2, !ok);
            if (ok) {
                // One typed number settles both halves, so both bytes become known, even if
                // neither was read before.
                AddKnownBytes(r - 1, (1U << 2) | (1U << 3));
                showEntry(r - 1, e, 1U << 2);
                MarkAsChanged(r - 1, true);
            }
        } else if (r % 2 == 1 && c == 3) {
            funcmap::IconBytes e = Entry(r - 1);
            // The group has four bits: 15 stays, 18 becomes 2. showEntry writes the cut number
            // back into the cell.
            e.group = CalcNumbers::Val(Cell(r, 3)) & 15;
            e.pulse = CellCheck(r - 1, 4);
            AddKnownBytes(r - 1, 1U << 1);
            showEntry(r - 1, e, 1U << 1);
            MarkAsChanged(r - 1, true);
        }
    }
    // Emitted for actions that changed nothing as well, such as a rejected number.
    emit CellActionDone(r, c);
}

bool FuncMapIconBasic::CellClick(int row, int column, int x, int)
{
    // Just the number cells of the lower rows are handled; other clicks return false and go on to
    // onCellClick and the base.
    if (!ValidRow(row) || row % 2 == 0 || (column != 2 && column != 3))
        return false;
    SetListIndex(row);
    App &app = App::get();
    // A click on the triangle opens the pop-up, one elsewhere in the cell starts typing. An empty
    // answer from the pop-up starts typing as well.
    if (!OnMenuTriangle(x, columnWidth(column))) {
        EditCell(row, column);
    } else {
        const qint64 n = CellNumber(row, column);
        const QString chosen = column == 2 ? app.IconCS3FuncBox(QString(), QString::number(n))
                                           : app.IconMS1FuncBox(QString(), QString::number(n));
        if (chosen.isEmpty()) {
            EditCell(row, column);
        } else {
            // The pop-ups give the chosen number; the clear entry gives 0.
            bool ok = false;
            qint64 number = chosen.toLongLong(&ok);
            if (!ok)
                number = 0;
            SetCell(row, column, QString::number(column == 3 ? (number & 15) : number));
            // Sends the chosen number down the same path as a typed one, so bytes, marks and
            // CellActionDone follow alike.
            FuncBasicCellAction(row, column);
        }
    }
    viewport()->update();
    return true;
}

bool FuncMapIconBasic::RaiseCellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell)
{
    if (ValidRow(row) && (column == 2 || column == 3)) {
        if (row % 2 == 1) {
            PaintMenuTriangle(g, cell);
        } else if (row + 1 < RowCount()) {
            const App &app = App::get();
            QImage p;
            // The picture stands in the upper row but is looked up from the tags of the row below.
            // An unset tag draws none, while a stored 0 is looked up like any other number.
            if (column == 2 && CellTag(row + 1, 1).isValid())
                p = app.Name2Icon(app.GetFuncIconText(CellTag(row + 1, 1).toLongLong()));
            if (column == 3 && CellTag(row + 1, 3).isValid())
                p = app.Name2Icon(app.Index2MS1IconText(CellTag(row + 1, 3).toLongLong()));
            if (!p.isNull())
                g.drawImage(cell.left(), cell.top() + (cell.height() - p.height()) / 2, p);
        }
    }
    return MappingListBase::RaiseCellBackgroundPaint(g, row, column, cell);
}
