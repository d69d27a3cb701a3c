#pragma once
#include <QString>
#include <QStringList>

class QComboBox;
class QTableView;
class QLineEdit;
class QWidget;

namespace testsupport {

// Why a visible control's caption does not fit the rectangle the control has, measured with the
// control's own font and style (a label's text, word-wrapped when it wraps; a button's, check
// box's or radio button's caption with its indicator; a group box's title); empty when it fits.
QString captionProblem(const QWidget *control);

// Whether a one-line text field shows the whole of `text` at once (no part scrolled out of its
// frame), measured with the field's own font and style.
bool textFieldShowsWhole(const QLineEdit *field, const QString &text);

// Whether every row of a pop-up menu fits the face of the closed pop-up.
QString popupRowsProblem(const QComboBox *popup);

// The problems of every visible captioned control inside `window`, one line each
// ("objectName 'caption': why"); empty when every caption fits.
QStringList captionProblems(const QWidget *window);

// The column headings of the visible lists inside `window` that are not shown whole, one line
// each ("objectName heading 'text': why"): a heading wider than the room its column leaves
// inside the style's margins, or a column that runs past the list's edge.
QStringList headingProblems(const QWidget *window);

// The cells of a table that are not shown whole, one line each ("objectName row r column c
// 'text': why"): a text wider than its column leaves inside the style's cell margins (the
// list's font), or a column that runs past the list's edge.
QStringList cellProblems(const QTableView *list);

// Two visible controls inside `window` whose rectangles overlap while neither contains the
// other (a caption running into a field), one line per pair.
QStringList overlaps(const QWidget *window);

} // namespace testsupport

class QPoint;

namespace testsupport {

// The column headings of the visible lists inside `window` that a user cannot read whole, one
// line each ("objectName heading 'text': why"). A heading is read on the lines its heading row
// shows it on (a ListHeading's lines, else one line): every line must lie inside the room its
// column leaves within the style's margins (as far as a list that cannot scroll sideways shows
// the column), the lines together must fit the row's height and hold every letter of the heading
// (a hyphen may be added where a word is split), the row's text must be at least `smallest`
// pixels, and a heading set on more than one line or smaller than its list's text must show its
// whole text as a tool tip where the user points at it.
QStringList unreadableHeadings(const QWidget *window, int smallest = 8);

// The visible labels, buttons and group boxes inside `window` whose caption is set below
// `smallest` pixels, one line each ("objectName 'caption': n px").
QStringList smallCaptions(const QWidget *window, int smallest = 8);

// The rows of a pop-up menu that the user does not see whole, one a line: in the opened list
// (the pop-up is opened and closed again), and on the face once chosen, where a row too wide for
// the face must show whole as the pop-up's tool tip. The chosen row is kept, and no change of it
// is announced.
QStringList popupRowsNotWhole(QComboBox *popup);

// The tool tip a control shows when the user points at `at` (in the control's coordinates);
// empty when it shows none.
QString shownToolTip(QWidget *control, QPoint at);

} // namespace testsupport
