/*
 * Flags value cells that do not parse as a byte when a cell action arrives, and joins the writable
 * ones into one hex string with the same parser, so both agree on what is valid.
 */
#include "controls/SUSIListBox.h"

#include "app/AppListUtils.h"

SUSIListBox::SUSIListBox(QWidget *parent) : ListBoxExt(3, parent)
{
    connect(Model(), &ListBoxModel::CellAction, this, &SUSIListBox::CheckValueCell);
}

void SUSIListBox::RaiseOpen()
{
    for (int c = 0; c < 3; ++c)
        SetColumnType(c, ListCellType::Normal);
    // Only the rows there when the list opens become editable.
    for (int r = 2; r < RowCount(); ++r)
        SetCellType(r, 1, ListCellType::Editable);
    ListBoxExt::RaiseOpen();
}

void SUSIListBox::CheckValueCell(int row, int column)
{
    if (row < 2 || column != 1)
        return;
    int value = 0;
    // A valid entry also takes away the mark an earlier bad one left.
    Model()->SetCellMarked(row, column, !AppListUtils::gmByteFromText(Cell(row, column), &value));
}

void SUSIListBox::ClearSUSICVvalues(bool allRows)
{
    for (int r = 0; r < RowCount(); ++r) {
        if (allRows || Selected(r))
            SetCell(r, 1, QString());
    }
    viewport()->repaint();
}

void SUSIListBox::SetSUSICVValue(int row, qint64 value)
{
    if (row >= 0 && row < RowCount())
        SetCell(row, 1, QString::number(value));
}

QString SUSIListBox::GetWritableSUSICVValueHexed()
{
    QString hex;
    bool refused = false;
    for (int r = 2; r < RowCount(); ++r) {
        int value = 0;
        if (AppListUtils::gmByteFromText(Cell(r, 1), &value)) {
            // Values 1 and 16 in rows 2 and 3 give 0110.
            hex += AppListUtils::HexFormat(value, 2);
        } else {
            // The loop goes on after a bad cell, so one call marks them all.
            Model()->SetCellMarked(r, 1, true);
            refused = true;
        }
    }
    return refused ? QString() : hex;
}
