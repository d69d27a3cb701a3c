/*
 * Lowers a caption's font size until the text fits its control. FitCaptionSize steps down from the
 * design size and asks captionFits about each trial font. The measuring uses the control's present
 * text, size and style, so these must be set before the call, and a later change needs a new one.
 */
#include "tools/ui/CaptionSize.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace toolui {

namespace {

// Whether the caption, shown in `font`, lies whole inside its control: a label's text in its
// contents (over several lines where it wraps), a button's beside its indicator or inside its
// frame, with a pixel or two to spare.
bool captionFits(const QWidget *control, const QFont &font)
{
    const QFontMetrics metrics(font);
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        // With wrapping on, a long text grows in height instead of width, so the height test
        // decides.
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed = metrics.boundingRect(room, flags, label->text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button)
        return true;
    QStyleOptionButton option;
    option.initFrom(button);
    // initFrom has put in the metrics of the control's current font; the trial font's must replace
    // them.
    option.fontMetrics = metrics;
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const int slack = contents == QStyle::SE_PushButtonContents ? 2 : 1;
    const QSize lines = metrics.size(Qt::TextShowMnemonic, button->text());
    return lines.width() + slack <= room.width() && std::max(metrics.height(), lines.height()) <= button->height();
}

} // namespace

// The smallest size is set even if the caption still does not fit. A design size at or below it is
// used unchanged, without measuring.
void FitCaptionSize(QWidget *control, int designPixels)
{
    QFont font = control->font();
    int size = designPixels;
    font.setPixelSize(size);
    while (size > kSmallestCaptionPixels && !captionFits(control, font))
        font.setPixelSize(--size);
    control->setFont(font);
}

} // namespace toolui
