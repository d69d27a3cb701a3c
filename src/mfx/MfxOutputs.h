#pragma once
// The outputs page of the mfx window without widgets: the rows of the outputs list (one per
// output element of block 7), what each cell and cell tag holds, how read bytes go into cells
// and how cells become the bytes of a write.
//
// Row layout (11 columns): 0 "#" and the element number, tag = element CV (the row's key);
// 1 name; 2 kind text, tag = element type 16..26; 3 size, tag = size; 4..9 the value cells
// (mode, dimmer, blinking style, parameter, sound type, volume); 10 empty, tag = changed flag.
//
// The rules (mended where the old behaviour lost or invented data):
// - An edited value must be a number from 0 to 255 (a fraction is cut toward zero); anything
//   else is refused and marked, never wrapped to its low byte or taken as 0.
// - A value cell that holds nothing is never written when it was never read nor edited; one
//   the user emptied is written as 0 (its cell tag records the user's edit).
// - The caller clears a row's changed flag only once every byte written for it was
//   acknowledged.
#include <QList>
#include <QString>
#include <QtGlobal>

#include "mfx/MfxEngine.h"

class ListBoxModel;

namespace mfxoutputs {

constexpr int kColumns = 11;
constexpr int kIndexColumn = 0, kNameColumn = 1, kKindColumn = 2, kSizeColumn = 3;
constexpr int kModeColumn = 4, kSoundTypeColumn = 8, kChangedColumn = 10;
constexpr int kFirstValueColumn = 4, kLastValueColumn = 9;
constexpr qint64 kPhysical = 16, kLogical = 17, kSound = 18, kHobbyLight = 21;

// The value column of an element index for an element type (1..3 only), -1 when that byte has
// no cell: physical 1..3 -> 4, 5, 6; logical 1 -> 4, 2 -> 7; sound 1 -> 8, 2 -> 9; hobby
// light 1 -> 5.
int ValueColumn(qint64 type, qint64 index);
// Whether a value column can be edited for an element type.
bool IsEditable(qint64 type, int column);
// "Physical" .. "Bus-Func" for 16..26; empty otherwise.
QString KindText(qint64 type);
// The name of a logical output's function by its index-1 byte ("ABV" .. "Alt. Motorsound",
// "undefined in v3" for any other value).
QString LogicalFunctionName(qint64 value);
// Whether the cell at (row, column) is a pop-up cell: the mode of a physical output or the
// sound type of a sound slot.
bool IsPopupCell(const ListBoxModel &list, int row, int column);

// What an edited value becomes.
struct EditResult
{
    bool ok = true;       // false: refused (text kept, cell marked)
    QString text;         // the cell's text after the edit
    QString error;        // the status-line text of a refusal
};
// An edited cell text: empty stays empty; else the number at its start, cut toward zero, must
// lie in 0..255 and is written back as plain decimal.
EditResult CleanEditedValue(const QString &text);

// The rows of one write: the steps and, per element CV, how many bytes it sends.
struct WritePlan
{
    QList<MfxStep> steps;
    QList<qint64> rowCVs;       // element CVs of the rows written, in list order
    QList<int> bytesPerRow;     // bytes each of those rows sends (0: nothing to send)
    QString error;              // a cell holds no byte value: nothing may be sent
    int errorRow = -1;
    int errorColumn = -1;
};

class OutputsList
{
public:
    explicit OutputsList(ListBoxModel &model) : m(model) {}

    // Empties the list and sets the column types (0, 1, 2 and 10 normal, 4..9 editable).
    void InitListboxOutputs();
    // Empties the value cells and tags of columns 4..10 of every row; the rows stay.
    void ClearAllOutputsCVs();
    // Creates or updates the row of an output element (element CV, element number, type,
    // size). `light`, `front` and `back` name the two first physical outputs. True when a new
    // row was added.
    bool EnableOutputs(qint64 cv, qint64 number, qint64 type, qint64 size, const QString &light,
                       const QString &front, const QString &back);
    // A read byte: into its cell of the first row whose element CV is cv; a logical output's
    // index-1 byte also names the row.
    void SetMFXOutputsValue(qint64 cv, qint64 index, qint64 value);

    // The first row whose element CV is cv, else -1.
    int FindRow(qint64 cv) const;
    qint64 RowCV(int row) const;
    qint64 RowType(int row) const;
    qint64 RowSize(int row) const;
    bool ListBoxOutputsIsChanged(int row) const;
    void ListboxOutputsMarkAsChanged(int row, bool changed);
    // The text of the cell that holds an element index; empty when it has none.
    QString CellOfIndex(int row, qint64 index) const;
    // Records that the user edited a value cell: emptied, it is then written as 0.
    void MarkValueEdited(int row, int column);

    // The bytes of the given rows (those whose flag is set in `rows`), index 1 up to the size:
    // bytes without a cell and empty cells never edited are left out, an empty cell the user
    // emptied gives 0; a cell that holds no number from 0 to 255 makes the whole plan an error.
    WritePlan PlanWrite(const QList<int> &rows) const;

private:
    ListBoxModel &m;
};

} // namespace mfxoutputs
