/*
 * Gives small widgets their behaviour: buttons that carry a CV binding, the face of a tool button,
 * and a scroll bar that turns wheel events into value steps. A binding is set or cleared in one
 * call, which keeps its numbers, help tag and enabled state in step. A button's face is set anew
 * on each call, so no earlier picture stays behind.
 */
#include "controls/SmallControls.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>

CVReadWritePushButton::CVReadWritePushButton(QWidget *parent) : QPushButton(parent) {}

void CVReadWritePushButton::SetToM4CV(qint64 cvNr, qint64 startIndex, qint64 byteCount, bool enable)
{
    if (enable) {
        CVnr = cvNr;
        CVStartIndex = startIndex;
        CVByteCount = byteCount;
        QString tag = QStringLiteral("CV %1, Idx %2").arg(cvNr).arg(startIndex);
        // The last index is inclusive: start 2 with 3 bytes reads "Idx 2 - 4".
        if (byteCount > 1)
            tag += QStringLiteral(" - %1").arg(startIndex + byteCount - 1);
        setToolTip(tag);
    } else {
        CVnr = -1;
        CVStartIndex = 0;
        CVByteCount = 0;
        setToolTip(QString());
    }
    setEnabled(enable);
}

CVReadPushButton::CVReadPushButton(QWidget *parent) : CVReadWritePushButton(parent)
{
    Rangfolge = 0;
}

CVWritePushButton::CVWritePushButton(QWidget *parent) : CVReadWritePushButton(parent)
{
    Rangfolge = 1;
}

BevelButtonExt::BevelButtonExt(QWidget *parent) : QToolButton(parent) {}

void SetBevelButtonLook(QToolButton *button, const QString &caption, const QImage &picture)
{
    button->setText(caption);
    if (picture.isNull()) {
        button->setIcon(QIcon());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    QImage face = picture;
    if (!caption.isEmpty()) {
        // The caption goes into a converted copy, so the caller's picture stays as it was;
        // QPainter also cannot paint on indexed images.
        face = picture.convertToFormat(QImage::Format_ARGB32);
        QPainter p(&face);
        p.setFont(button->font());
        p.drawText(face.rect(), Qt::AlignCenter, caption);
    }
    // Without this a face larger than the style's icon size would be shrunk.
    button->setIconSize(face.size());
    button->setIcon(QIcon(QPixmap::fromImage(face)));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

StaticTextExt::StaticTextExt(QWidget *parent) : QLabel(parent) {}

StaticTextExt::StaticTextExt(const QString &text, QWidget *parent) : QLabel(text, parent) {}

ScrollBarExtVertically::ScrollBarExtVertically(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {}

void ScrollBarExtVertically::wheelEvent(QWheelEvent *event)
{
    // Downward turns count positive. A touchpad gives pixels; a wheel gives notches, taken as
    // the platform's lines per notch.
    int delta = -event->pixelDelta().y();
    // Without pixels, one notch down (-120) at 3 lines per notch gives 3.
    if (delta == 0)
        delta = -event->angleDelta().y() * QApplication::wheelScrollLines() / 120;
    // setValue holds the sum within the bar's range.
    setValue(value() + delta);
    event->accept();
}
