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


// The smallest text size, in pixels, a caption may be set in and still be read.
inline constexpr int kLeastReadablePixels = 8;

// Whether a control's tool tip carries the whole of `text` (as the control shows it, without
// its mnemonic marks and line breaks): a caption cut by a width the form fixes may be read there.
bool toolTipHolds(const QWidget *control, const QString &text);

// Like captionProblems, but a caption that does not fit is accepted when its control's tool tip
// carries the whole caption.
QStringList captionProblemsUnlessToolTip(const QWidget *window);

// The visible controls inside `window` whose text is set smaller than kLeastReadablePixels
// (labels, buttons, group boxes, pop-ups, fields, list headings and tab bars), one line each.
QStringList smallTextProblems(const QWidget *window);

// The rows of a pop-up that are not shown whole, one line each: the pop-up is opened as the
// user opens it, and every row is painted as its open list paints it, at the list's width, and
// compared with the same row painted far wider (a cut row differs); then the closed face's
// current row, in the room the face draws it in (accepted when the pop-up's tool tip carries it
// whole). The pop-up is closed again.
QStringList popupProblems(QComboBox *popup);

// Like headingProblems, but a heading that does not fit is accepted when the list gives it a tool
// tip with the whole heading, a column out of view when the list scrolls sideways to it, and a
// column of no width is left out.
QStringList headingProblemsUnlessToolTip(const QWidget *window);

// The cells of the visible tables inside `window` that are not shown whole and carry no tool
// tip with their whole text, one line each; a column the user can widen in a list that scrolls
// sideways is left to him.
QStringList cellProblemsUnlessToolTip(const QWidget *window);

// The tabs of the visible tab bars inside `window` whose caption is not shown whole (a tab
// narrower than its caption needs, or one scrolled out of the bar), one line each.
QStringList tabProblems(const QWidget *window);

// The visible controls inside `window` that run past the edge of the window or of a control
// they lie in (a description or a check box cut by the window's right edge), one line each.
// The contents of a scrolling area are left out (they are scrolled into view), and so is a
// control that lies wholly outside (kept out of sight until it is moved in).
QStringList beyondEdgeProblems(const QWidget *window);

// Every problem above for `window` and every pop-up in it: captions, text sizes, list headings,
// cells, tabs, pop-up rows and controls past an edge.
QStringList wholeTextProblems(QWidget *window);

} // namespace testsupport
