#pragma once
// The three list controls of the mfx window's function mapping page: the 16-entry mapping list
// (FuncMapListBox), the 64-entry mapping list (FuncMapMSD3ListBox) and the function icon list
// (FuncMapIconBasic). They keep their values in their cells; the byte codecs are the plain
// functions of mfx/MfxFuncMapCodec.h.
//
// Every row has a changed mark (a cell tag of a hidden column, shown as the row's pencil) and a
// record of which of its bytes are known, read from the decoder or edited by the user: a byte
// never known is never written (the getters give -1 for it).
#include "controls/ListBoxExt.h"
#include "mfx/MfxFuncMapCodec.h"

#include <QImage>

#include <functional>

// What the three lists share: the changed mark, the known bytes, the text size and the click on
// a cell with the menu triangle at its right edge.
class MappingListBase : public ListBoxExt
{
    Q_OBJECT
public:
    MappingListBase(int columns, int markColumn, QWidget *parent);

    void MarkAsChanged(int row, bool changed);
    void MarkAllAsChanged(bool changed);
    bool IsChanged(int row) const;
    int GetTextSize() const;
    void SetTextSize(int size);
    bool GetMouseOverOpensEditCell() const { return false; }

    // The bytes of a row known so far (bit n for byte n).
    unsigned KnownBytes(int row) const;
    void SetKnownBytes(int row, unsigned mask);
    void AddKnownBytes(int row, unsigned mask) { SetKnownBytes(row, KnownBytes(row) | mask); }

    // A left click on a cell: row, column and the position inside the cell. True: handled, the
    // list does nothing more with the click.
    std::function<bool(int row, int column, int x, int y)> onCellClick;

signals:
    // A key typed into an open cell editor changed its text (before the cell takes it).
    void CellTextChange(int row, int column);

public:
    // Whether a click at x of a cell `width` wide lies on the menu triangle.
    static bool OnMenuTriangle(int x, int width);
    // Draws the menu triangle at the right edge of a cell.
    static void PaintMenuTriangle(QPainter &g, const QRect &cell);
    // The row pair's or row's cell value as a number (the number at the start of the text).
    qint64 CellNumber(int row, int column) const;
    bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }

    // The column widths as a table ("24,*,45,0": pixels, "*" an equal share of the rest, 0 a
    // hidden column); kept with the list, so the window's layout keeps them too.
    QStringList WidthTable() const;
    void SetWidthTable(const QStringList &parts);
    // One column's width in the table.
    void SetTableWidth(int column, int width);
    int TableWidth(int column) const;

protected:
    // The list's own handling of a click, before the owner's onCellClick.
    virtual bool CellClick(int row, int column, int x, int y);
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void applyWidthTable();

private:
    int pMarkColumn;
};

// The 16-entry mapping list: a row per mapping line (a function and direction, or a state), one
// check box per output or function bit (columns 2..17), the sound slots as text (column 18).
// Column 1: the label, its tag the line's offset; column 2's tag: the row's mapping CV.
class FuncMapListBox : public MappingListBase
{
    Q_OBJECT
public:
    static constexpr int kMarkColumn = 19;
    explicit FuncMapListBox(QWidget *parent = nullptr);

    QString thisTextStand = QStringLiteral("Stand");
    QString thisTextFahrt = QStringLiteral("Fahrt");
    QString thisTextForward = QStringLiteral(" v");
    QString thisTextReverse = QStringLiteral(" r");
    qint64 pLastSetDecoderType = 0;

    void AdjustToLanguage();
    // Column widths of a decoder kind (kinds 0, 1, 2, 11, 12, 21..24).
    void AdjustColumnsM4LoPi(qint64 kind);
    // The mLD1/mSD1 layout (kinds 21, 22, 23).
    void AdjustColumnsMSD2011DCC(qint64 kind);
    void AdjustColumnsLoPi3(qint64 variant);
    void AdjustColumnsTrix49();

    // Files a byte read from the decoder into the first row carrying the CV, by the family of
    // the kind; the row ends unmarked and the byte known. Nothing for an unknown CV or index.
    void SetValueM4(qint64 cv, qint64 index, qint64 value, qint64 kind);
    // The byte of a row for writing: 0..255; -1 for a missing row or a byte never known; 0 for
    // an index the family lacks.
    qint64 GetValueM4(int row, qint64 index, qint64 kind) const;
    // The first row carrying the mapping CV, or -1.
    int FindRowOfCV(qint64 cv) const;

    void ClearAllValues(bool allRows);
    void AddRowLabel(const QString &label);

    // The DCC row layouts: fill, file a byte by its CV number (true when a setter took it), read
    // a byte of a row.
    void InitFuncMapListBoxLoPi3(qint64 firstCV, qint64 lastCV);
    void InitFuncMapListBoxTrix49(qint64 firstCV, qint64 lastCV);
    void InitFuncMapListBoxMSD2011DCC(qint64 firstCV);
    bool SetCVLoPi3(qint64 cv, qint64 value);
    bool SetCVTrix49(qint64 cv, qint64 value);
    bool SetCVMrklMSD(qint64 cv, qint64 value);
    qint64 GetCVvalue(int row, int byte) const;        // byte 0 = A ...; -1 for a bad row
    qint64 GetValueLoPi3(int row, int byte) const;     // A, B, C
    qint64 GetValueTrix49(int row, qint64 cv) const;
    qint64 GetValueMSD(int row, int byte) const;       // A .. E

    // A row's check boxes and sound-slot text, and setting them (user edits of a row are made
    // in the cells).
    funcmap::MappingRow RowData(int row) const;
    void SetRowData(int row, const funcmap::MappingRow &data);
    // The bytes of the last layout's family that a column belongs to (for user edits).
    unsigned BytesOfColumn(int column) const;

protected:
    void RaiseOpen() override;

private:
    void setWidths(const QList<std::pair<int, int>> &widths);
    bool pLanguageSet = false;   // AdjustToLanguage ran: opening keeps its words
    int rowOfFirstCV(qint64 cv) const;
    void fillDcc(const QList<funcmap::DccRow> &rows);
};

// The 64-entry mapping list: a row per mapping line of three bytes (trigger, condition,
// effect in columns 1..3, decimal), the element's bytes left, CV and first index in the tags
// of columns 4..6.
class FuncMapMSD3ListBox : public MappingListBase
{
    Q_OBJECT
public:
    static constexpr int kMarkColumn = 7;
    explicit FuncMapMSD3ListBox(QWidget *parent = nullptr);

    QImage pPictCharS;
    QImage pPictCharF;

    void AdjustToLanguage();
    void ClearAllValues(bool allRows);
    // One byte of a line for writing (column 1..3): 0..255, or -1 for a row or column outside,
    // an empty cell never read nor edited, or a value that is no byte. An empty cell whose byte
    // is known (the user emptied it) gives 0 for the condition, 255 for trigger and effect.
    qint64 GetValueM4(int row, int column, qint64 ignored = 0) const;
    // Adds a line of an element (Size, CV#, Idx# tags and texts).
    void AddLine(qint64 bytesLeft, qint64 cv, qint64 firstIndex);
    // Files a byte read from the decoder into the line covering (cv, index); false when no line
    // does. The changed mark stays.
    bool SetLineByte(qint64 cv, qint64 index, qint64 value);
    // A typed value: a whole number 0..255 or an empty cell is taken (true); anything else is
    // refused: the cell is marked and never written.
    bool CheckTypedValue(int row, int column);

    static QString TextTriggerMSD3(qint64 code) { return funcmap::TextTriggerMSD3(code); }
    // The code menu: the chosen code, -1 for the edit entry, 255 for the clear entry, the
    // argument when nothing was chosen.
    qint64 TriggerEffectBox(qint64 current);
    // The condition menu: the new byte, -1 for the edit entry, 0 for the clear entry, the
    // argument when nothing was chosen.
    qint64 ConditionBox(qint64 current);
    QImage DrawStandFahrt(const QString &letter) const;

protected:
    void RaiseOpen() override;
    bool RaiseCellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell) override;
};

// The function icon list: a row pair per function. First row: label (tag: the Info element's
// CV), icon picture, group picture, pulse check box; second row: icon number (tag of column 1
// and text of column 2), its high byte (tag of column 2), the group (tag and text of column 3).
// The first row's column-2 tag holds the icon's low byte.
class FuncMapIconBasic : public MappingListBase
{
    Q_OBJECT
public:
    static constexpr int kMarkColumn = 5;
    explicit FuncMapIconBasic(QWidget *parent = nullptr);

    void AdjustToLanguage();
    void AddEntry(const QString &label, qint64 key);
    // Byte 1..3 of the entry starting at an even row; 0 for a bad row or byte, -1 for a byte
    // never known.
    qint64 GetM4Value(int row, int byte) const;
    void ClearAllValues();
    // A cell the user changed: takes the value over into the tags and marks the entry. A typed
    // icon number outside 0..65535 is refused (the cell is marked, nothing else changes).
    void FuncBasicCellAction(int row, int column);
    // Files a byte read from the decoder into the entry whose key is the CV; false when no
    // entry has it. The changed mark stays.
    bool SetIconByte(qint64 cv, qint64 index, qint64 value);
    // The first row of the entry with that key, or -1.
    int FindEntry(qint64 key) const;
    funcmap::IconBytes Entry(int row) const;

signals:
    void CellActionDone(int row, int column);

protected:
    void RaiseOpen() override;
    bool RaiseCellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell) override;
    bool CellClick(int row, int column, int x, int y) override;

private:
    void showEntry(int row, const funcmap::IconBytes &e, unsigned known);
};
