// The gauge picture of a measurement channel: 274 x 20 pixels, the channel name on the left,
// the four range bars (x 60 to 219) greyed out to the right of the current value, and the
// value with its unit on the right.
#include "can/CS2AbfrageKanal.h"

#include "platform/Resources.h"
#include "platform/TextSize.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The picture that covers the bar beyond the current value. Without the file a plain grey
// does the same.
const QImage &greyCover()
{
    static const QImage picture(platform::resourcePath(QStringLiteral("greyedout500x50.png")));
    return picture;
}

} // namespace

void CS2AbfrageKanal::CreatePicture(bool selected, const QColor &background)
{
    const QColor textColor = selected ? QColor(243, 240, 243) : QColor(Qt::black);
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    if (picture.isNull())
        return;
    picture.fill(background);

    QPainter p(&picture);
    // Text size 9 in pixels, as the window's other sizes, so the gauge looks alike on every
    // screen. A name longer than the room before the bar is set smaller, as every fitted text
    // (down to the smallest readable size), and only then ends in an ellipsis rather than
    // running under the bar.
    QFont font = p.font();
    font.setPixelSize(kTextPixels);
    const QFontMetrics metrics(font, &picture);
    const int h = picture.height();
    const int baseline = (h - metrics.height()) / 2 + metrics.height();
    const int nameRoom = kBarLeft - 2 - 4;
    QFont nameFont = font;
    const int nameSize = platform::LargestFittingSize(kTextPixels, [&](int pixels) {
        nameFont.setPixelSize(pixels);
        return QFontMetrics(nameFont, &picture).horizontalAdvance(dBezTranslated) <= nameRoom;
    });
    const QFontMetrics nameMetrics(nameFont, &picture);
    const QString name = nameMetrics.elidedText(dBezTranslated, Qt::ElideRight, nameRoom);
    pNameNotShownAsGiven = nameSize < kTextPixels || name != dBezTranslated ? dBezTranslated : QString();
    p.setFont(nameFont);
    p.setPen(textColor);
    p.drawText(4, baseline, name);

    // Range bars, drawn only inside the bar area: ranges out of order give widths that do not
    // fit, which are kept in the record as computed but never drawn outside.
    qint64 x = kBarLeft;
    for (int i = 0; i < 4; ++i) {
        const qint64 left = std::max<qint64>(x, kBarLeft);
        const qint64 right = std::min<qint64>(x + dWidthBereich[i], kBarLeft + kBarWidth);
        if (right > left)
            p.fillRect(int(left), 2, int(right - left), h - 4, dFarbeBereich[i]);
        x += dWidthBereich[i];
    }

    // Grey from 61 + position to the end of the bar; the position is kept inside the bar.
    const int position = int(std::clamp<qint64>(BarPosition(), 0, kBarWidth - 1));
    const QRect target(kBarLeft + 1 + position, 2, kBarWidth - 1 - position, h - 4);
    if (target.width() > 0) {
        const QImage &cover = greyCover();
        const QRect source(position + 1, 2, target.width(), target.height());
        if (!cover.isNull() && cover.rect().contains(source))
            p.drawImage(target, cover, source);
        else
            p.fillRect(target, QColor(192, 192, 192));
    }

    // The value and its unit stay right of the bar: a text too wide for that room is drawn
    // smaller, down to the smallest readable size, and then its unit is shortened with an
    // ellipsis.
    const int valueLeft = kBarLeft + kBarWidth + 2;
    const int room = kPictureWidth - 4 - valueLeft;
    const QString given = ValueText();
    QString value = given;
    QFont valueFont = font;
    const int valueSize = platform::LargestFittingSize(kTextPixels, [&](int pixels) {
        valueFont.setPixelSize(pixels);
        return QFontMetrics(valueFont, &picture).horizontalAdvance(value) <= room;
    });
    const QFontMetrics valueMetrics(valueFont, &picture);
    if (valueMetrics.horizontalAdvance(value) > room) {
        const qsizetype blank = value.indexOf(QLatin1Char(' '));
        const QString number = value.left(blank + 1);
        value = number + valueMetrics.elidedText(value.mid(blank + 1), Qt::ElideRight,
                                                 std::max(0, room - valueMetrics.horizontalAdvance(number)));
    }
    pValueNotShownAsGiven = valueSize < kTextPixels || value != given ? given : QString();
    p.setFont(valueFont);
    p.setClipRect(valueLeft, 0, kPictureWidth - valueLeft, h);
    p.drawText(kPictureWidth - 4 - valueMetrics.horizontalAdvance(value), baseline, value);
    p.end();
    GrafischeDarstellung = picture;
}

QString CS2AbfrageKanal::TextNotShownAsGivenAt(int x) const
{
    if (x < kBarLeft)
        return pNameNotShownAsGiven;
    if (x >= kBarLeft + kBarWidth)
        return pValueNotShownAsGiven;
    return {};
}
