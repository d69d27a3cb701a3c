#pragma once
#include "controls/ListBoxExt.h"

// The list of the configuration values of one SUSI module: column 0 the CV's label, column 1
// its value in decimal, column 2 for the owner. Rows 0 and 1 are shown only; the rows from 2 on
// are written and their value cells are editable.
class SUSIListBox : public ListBoxExt
{
    Q_OBJECT
public:
    explicit SUSIListBox(QWidget *parent = nullptr);

    // Empties the value of every row (allRows) or of the selected rows.
    void ClearSUSICVvalues(bool allRows);
    // Sets the value of a row; rows outside the list are ignored.
    void SetSUSICVValue(int row, qint64 value);
    // Two hex digits per writable row, in row order. A value cell that does not hold a whole
    // number 0..255 is never written as some other byte: it is marked and the result is empty,
    // so nothing is written. Empty as well for a list of two rows or fewer.
    QString GetWritableSUSICVValueHexed();

protected:
    void RaiseOpen() override;

private:
    void CheckValueCell(int row, int column);
};
