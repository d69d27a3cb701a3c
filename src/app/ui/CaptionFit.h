#pragma once

class QComboBox;
class QFont;
class QString;
class QWidget;

// Captions that must lie whole inside controls of a fixed size, in every language.

// Smallest text size, in pixels, a caption is set in to make it fit: below it nobody reads it. A
// caption that does not fit at this size is made whole another way (more room, a second line,
// or its whole text in the control's tool tip).
constexpr int kSmallestCaptionPixels = 8;

// Whether a label's or button's caption, shown in `font`, lies whole inside the control: a
// label's text in its contents (over several lines where it wraps), a button's beside its
// indicator or inside its frame, with a pixel or two to spare.
bool CaptionFits(const QWidget *control, const QFont &font);

// Sets a label's or button's caption in `designPixels` (the form's text size, meant at 72 dots
// per inch and so given as pixels), or, where the caption of the current language does not lie
// whole inside its control at that size, in the largest smaller size that does, down to
// kSmallestCaptionPixels. Run after every change of the caption.
void FitCaptionSize(QWidget *control, int designPixels);

// A caption of several lines set in a control of a fixed height: where its lines are taller than
// the control (a script whose font has a larger line height), the control's font is made smaller,
// a pixel at a time down to kSmallestCaptionPixels, until they fit; a caption that fits keeps
// the window's font.
void FitCaptionToHeight(QWidget *control);
// Gives a control whose caption was fitted to its height the window's font again.
void RestoreCaptionFont(QWidget *control);

// The width a closed pop-up needs to show `text` whole on its face, in its own font and style.
int PopupFaceWidth(const QComboBox *popup, const QString &text);
