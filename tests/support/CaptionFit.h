#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

// Why a visible control's caption does not fit the rectangle the control has, measured with the
// control's own font and style (a label's text, word-wrapped when it wraps; a button's, check
// box's or radio button's caption with its indicator; a group box's title); empty when it fits.
QString captionProblem(const QWidget *control);

// The problems of every visible captioned control inside `window`, one line each
// ("objectName 'caption': why"); empty when every caption fits.
QStringList captionProblems(const QWidget *window);

// Two visible controls inside `window` whose rectangles overlap while neither contains the
// other (a caption running into a field), one line per pair.
QStringList overlaps(const QWidget *window);

} // namespace testsupport
