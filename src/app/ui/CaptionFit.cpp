#include "app/ui/CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

bool CaptionFits(const QWidget *control, const QFont &font)
{
    const QFontMetrics metrics(font);
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed = metrics.boundingRect(room, flags, label->text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button)
        return true;
    QStyleOptionButton option;
    option.initFrom(button);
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

void FitCaptionSize(QWidget *control, int designPixels)
{
    QFont font = control->font();
    int size = designPixels;
    font.setPixelSize(size);
    while (size > kSmallestCaptionPixels && !CaptionFits(control, font))
        font.setPixelSize(--size);
    control->setFont(font);
}

namespace {
const char *const kFittedToHeight = "captionFittedToHeight";
}

void RestoreCaptionFont(QWidget *control)
{
    if (control->property(kFittedToHeight).toBool()) {
        control->setFont(QFont());
        control->setProperty(kFittedToHeight, QVariant());
    }
}

void FitCaptionToHeight(QWidget *control)
{
    // Each call starts again from the window's font, so a language whose caption fits gets it back.
    RestoreCaptionFont(control);
    if (control->sizeHint().height() <= control->height())
        return;
    QFont font = control->font();
    int size = QFontInfo(font).pixelSize();
    control->setProperty(kFittedToHeight, true);
    while (size > kSmallestCaptionPixels && control->sizeHint().height() > control->height()) {
        font.setPixelSize(--size);
        control->setFont(font);
    }
}

int PopupFaceWidth(const QComboBox *popup, const QString &text)
{
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.editable = popup->isEditable();
    option.currentText = text;
    // The face draws its text a pixel inside each end of its field.
    const QSize contents(popup->fontMetrics().horizontalAdvance(text) + 2, popup->fontMetrics().height());
    return popup->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, popup).width();
}
