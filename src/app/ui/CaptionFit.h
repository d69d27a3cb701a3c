#pragma once
#include "platform/TextSize.h"

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QFont;
class QHeaderView;
class QModelIndex;
class QPoint;
class QRect;
class QTextLayout;
class QWidget;

// How every window fits its texts (captions, list headings, questions) into the room its controls
// give them, in every language. One rule holds for all of them:
// - a text too wide for its room is set smaller, a pixel at a time from the size it was given,
//   down to kSmallestReadablePixels (LargestFittingSize);
// - a text that may take more lines is broken into them by one line breaker (BreakIntoLines);
// - a text shown otherwise than it was given (set smaller, on lines the fitting made, or still cut
//   by its control, its column or its pop-up's face) shows whole as its tool tip, followed by the
//   control's own help tag (TextNotShownAsGiven, InstallWholeTextTips).

// The smallest readable size and the shrink loop (kSmallestReadablePixels, LargestFittingSize)
// are the platform's, so that pictures drawn below the windows keep to them too.
using platform::kSmallestReadablePixels;
using platform::LargestFittingSize;

// A text broken into lines.
struct TextLines
{
    QStringList lines;    // each without the blanks it ends in
    QList<int> starts;    // where each line begins in the text
    int height = 0;       // of the lines set one under the other (LayOutLines)
    int width = 0;        // of the widest line's letters
    int brokenWords = 0;  // lines that end inside a word, where no break was allowed
};

// Lays `text` out in `layout` (the layout's font) in lines no wider than `width`, one under the
// other from the top, each on a whole pixel as a label sets them: the text's own line breaks,
// then where the script allows a break (between words, after a hyphen or a slash, between two
// characters of a script without blanks), and inside a word only where it is wider than a line
// (a path without blanks). Dots that end a text or stand between blanks ("connecting ...") stay
// with the word before them: never a line of dots alone. Returns the lines' height;
// `brokenWords` counts the breaks inside words.
int LayOutLines(QTextLayout &layout, const QString &text, int width, int *brokenWords = nullptr);
// The lines LayOutLines makes of `text` in `font`, each without the blanks it ends in.
TextLines BreakIntoLines(const QString &text, const QFont &font, int width);

// Whether a label's or button's caption, shown in `font`, lies whole inside the control: a
// label's text in its contents (over several lines where it wraps), a button's beside its
// indicator or inside its frame, with a pixel or two to spare.
bool CaptionFits(const QWidget *control, const QFont &font);

// Sets a label's or button's caption in `designPixels` (the form's text size, meant at 72 dots
// per inch and so given as pixels), or, where the caption of the current language does not lie
// whole inside its control at that size, in the largest smaller size that does. Run after every
// change of the caption.
void FitCaptionSize(QWidget *control, int designPixels);

// As FitCaptionSize, for a control whose form gives its text size in points, read at the screen's
// resolution (`design`): the caption keeps `design` where it lies whole inside the control, else
// it takes the largest whole pixel size below it that does. Run after every change of the caption
// or of the control's size.
void FitCaptionFont(QWidget *control, const QFont &design);

// Sets `text` as a label's or button's caption in `designPixels`: on one line where it fits; where
// it does not and the control is tall enough for more lines, on the lines BreakIntoLines makes of
// it (no word broken); else, or where those lines do not fit either, in the largest smaller size
// at which one of the two does. Run after every change of the caption.
void FitCaptionOnLines(QWidget *control, int designPixels, const QString &text);

// A caption of several lines set in a control of a fixed height: where its lines are taller than
// the control (a script whose font has a larger line height), the control's font is made smaller
// until they fit; a caption that fits keeps the window's font.
void FitCaptionToHeight(QWidget *control);
// Gives a control whose caption was fitted to its height the window's font again.
void RestoreCaptionFont(QWidget *control);

// Tells the tool-tip rule that the fitting shows `control`'s text otherwise than it was given
// (smaller, or on lines of its making): `given` is the text as given; empty: shown as given.
void MarkTextFitted(QWidget *control, const QString &given);

// Tells the tool-tip rule that `control` lays out and shows its whole text itself (the question
// window's label, whose lines scroll where the screen cannot hold them).
void MarkShowsWholeText(QWidget *control);

// The width a closed pop-up needs to show `text` whole on its face, in its own font and style.
int PopupFaceWidth(const QComboBox *popup, const QString &text);

// The room a heading's text has: its column (as far as the list shows it, where the list does
// not scroll sideways) inside the style's margins.
QRect HeadingLabelRoom(const QHeaderView *header, int section);

// A heading row that lays its headings out on lines of its own tells the tool-tip rule which.
class HeadingLinesShown
{
public:
    virtual QStringList ShownLines(int section) const = 0;

protected:
    ~HeadingLinesShown() = default;
};

// A list that draws texts of its own into its cells (the captions of a cell's picture) tells the
// tool-tip rule which of them it shows otherwise than given.
class CellTextsShown
{
public:
    // The text drawn at `at` (in the viewport's coordinates) inside the cell `index` that the
    // list shows smaller than given or cut; empty where it shows it as given.
    virtual QString CellTextNotShownAsGiven(const QModelIndex &index, const QPoint &at) const = 0;

protected:
    ~CellTextsShown() = default;
};

// The text `control` shows at `at` (in the control's coordinates: a label's or button's caption,
// a pop-up's chosen row, the cell or heading of a list's viewport there, a text a list draws into
// that cell itself) where the user does not read it as it was given: set smaller, on lines the
// fitting made, or cut; empty where he does.
QString TextNotShownAsGiven(const QWidget *control, const QPoint &at);

// Shows the rule's tool tips in every window of the program (installed once, on the
// application): where the user points at a text TextNotShownAsGiven finds, the tool tip shows
// it whole, followed by the control's own help tag.
void InstallWholeTextTips();
