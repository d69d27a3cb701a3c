#pragma once

class QWidget;

namespace toolui {

// Smallest text size, in pixels, a caption is set in to make it fit.
constexpr int kSmallestCaptionPixels = 7;

// Sets a label's or button's caption in `designPixels` (the form's text size, meant at 72 dots
// per inch and so given as pixels), or, where the caption of the current language does not lie
// whole inside its control at that size, in the largest smaller size that does, down to
// kSmallestCaptionPixels. Run after every change of the caption.
void FitCaptionSize(QWidget *control, int designPixels);

} // namespace toolui
