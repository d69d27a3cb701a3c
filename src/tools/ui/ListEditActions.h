#pragma once
#include <QString>

class QAbstractItemView;

// Copy, Cut, Clear and Select All on a list view of the program's own models (the traffic log,
// the raw sending answers, the setup window's icon paths). They act on the rows shown selected
// (none selected: nothing). Clipboard text: a row is its cells joined by Tab; one row without a
// line end, two or more every selected row in list order, each followed by CR LF. Rows are
// removed through the view's model, so a log model keeps its own rows.
namespace listedit {

// The text Copy would put on the clipboard; empty when it would copy nothing.
QString CopyText(const QAbstractItemView *view);
// Copy (true, false), Cut (true, true) or Clear (false, true). Only selected rows are removed.
void CutCopyClear(QAbstractItemView *view, bool copy, bool remove);
void SelectAll(QAbstractItemView *view);
int SelectedCount(const QAbstractItemView *view);

} // namespace listedit
