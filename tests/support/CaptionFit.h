#pragma once
// What a user reads of a window, checked as he meets it: every caption, list heading, cell, tab
// and pop-up row is shown whole, in a size that can be read, and inside the window; or, where the
// program shows a text otherwise than whole on one line (cut, smaller, on lines of its making),
// the tool tip that shows when the user points at it holds the whole text. A tool tip is always
// what shows when the user points there (shownToolTip), whoever gives it.
#include <QString>
#include <QStringList>

class QComboBox;
class QFont;
class QLineEdit;
class QPoint;
class QWidget;

namespace testsupport {

// The smallest text size, in pixels, a text may be set in and still be read.
inline constexpr int kLeastReadablePixels = 8;

// The tool tip a control shows when the user points at `at` (in the control's coordinates);
// empty when it shows none.
QString shownToolTip(QWidget *control, QPoint at);

// While it lives, no control inside `window` shows a tool tip: the checks then find every text
// not shown whole where it stands.
class ToolTipsOff
{
public:
    explicit ToolTipsOff(QWidget *window);
    ~ToolTipsOff();
    ToolTipsOff(const ToolTipsOff &) = delete;
    ToolTipsOff &operator=(const ToolTipsOff &) = delete;

private:
    class Filter;
    Filter *pFilter;
};

// Why a visible control's caption does not fit the rectangle the control has, measured with the
// control's own font and style (a label's text, word-wrapped when it wraps; a button's, check
// box's or radio button's caption with its indicator; a group box's title); empty when it fits.
QString captionProblem(const QWidget *control);

// Whether a one-line text field shows the whole of `text` at once (no part scrolled out of its
// frame), measured with the field's own font and style.
bool textFieldShowsWhole(const QLineEdit *field, const QString &text);

// The visible captions inside `window` that do not fit their controls (captionProblem) and whose
// tool tip does not show them whole, one line each ("objectName 'caption' (class): why").
QStringList captionProblems(QWidget *window);

// The visible controls inside `window` whose text is set smaller than kLeastReadablePixels
// (labels, buttons, group boxes, pop-ups, fields, list headings and tab bars), one line each.
QStringList smallTextProblems(const QWidget *window);

// The column headings of the visible lists inside `window` that a user cannot read whole, one
// line each ("objectName heading 'text': why"). A heading is read on the lines its heading row
// shows it on (one line, unless the row lays its headings out itself): every line must lie inside
// the room its column leaves within the style's margins (as far as a list that cannot scroll
// sideways shows the column), the lines together must fit the row's height and hold every letter
// of the heading, and the row's text must be readable. A heading cut so, set on more than one line
// or smaller than its list's text must show whole as its tool tip where the user points at it.
QStringList headingProblems(QWidget *window);

// The cells of the visible tables inside `area` (or of `area` itself) that are not shown whole,
// a text wider than its column leaves inside the style's cell margins or a column past the
// list's edge, and whose tool tip does not show them whole, one line each ("objectName row r
// column c 'text': why"). A column the user can widen in a list that scrolls sideways is left to
// him.
QStringList cellProblems(QWidget *area);

// The rows of a pop-up that are not shown whole, one line each: the pop-up is opened as the user
// opens it (when shown) and every row is painted as its open list paints it, at the list's width,
// and compared with the same row painted far wider (a cut row differs); then each row is chosen in
// turn, and one wider than the face draws it must show whole as the pop-up's tool tip. The pop-up
// is closed again, its chosen row kept and no change of it announced.
QStringList popupProblems(QComboBox *popup);

// The tabs of the visible tab bars inside `window` whose caption is not shown whole (a tab
// narrower than its caption needs, or one scrolled out of the bar), one line each.
QStringList tabProblems(const QWidget *window);

// The visible controls inside `window` that run past the edge of the window or of a control
// they lie in (a description or a check box cut by the window's right edge), one line each.
// The contents of a scrolling area are left out (they are scrolled into view), and so is a
// control that lies wholly outside (kept out of sight until it is moved in).
QStringList beyondEdgeProblems(const QWidget *window);

// Two visible controls inside `window` whose rectangles overlap while neither contains the
// other (a caption running into a field), one line per pair.
QStringList overlaps(const QWidget *window);

// Every problem above for `window` and every pop-up in it: captions, text sizes, list headings,
// cells, tabs, pop-up rows and controls past an edge.
QStringList wholeTextProblems(QWidget *window);

// Why a caption its window fits to its control is not read as the window gave it, or is shown
// otherwise than given without showing whole where the user points at it; empty when neither.
// `given` is the caption as given, `design` the font the form gives it. The caption must read as
// `given` (its lines read together), never in less than kLeastReadablePixels; where `given` lies
// whole on one line inside the control in `design`, it is shown so; where it is shown smaller, on
// lines of its own or cut, the tool tip that shows where the user points at the middle of the
// control (whatever widget takes the pointer there) holds it whole.
QString fittedCaptionProblem(QWidget *control, const QString &given, const QFont &design);

} // namespace testsupport
