// The program icon of the desktop's menus and file manager: a red electric loco on its track,
// on a blue tile. Drawn on a 64-unit grid and scaled, so every theme size is the same drawing.
#include "Draw.h"
#include "ProgramIcon.h"

#include <QLinearGradient>

namespace picgen {

QList<int> programIconSizes() { return {16, 24, 32, 48, 64, 128, 256}; }

QImage drawProgramIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    beginSmooth(p);
    p.scale(size / 64.0, size / 64.0);

    // The tile.
    QLinearGradient sky(0, 2, 0, 62);
    sky.setColorAt(0, QColor(70, 150, 235));
    sky.setColorAt(1, QColor(20, 55, 140));
    p.setPen(pen(QColor(15, 40, 100), 1.5));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // The track: sleepers, then the rail.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 75, 40));
    for (int x = 7; x < 57; x += 8)
        p.drawRect(QRectF(x, 50, 4, 4));
    p.setBrush(QColor(215, 215, 215));
    p.drawRect(QRectF(5, 48.5, 54, 2.5));

    // Pantograph above the roof.
    p.setPen(pen(QColor(25, 25, 25), 1.8));
    p.drawLine(QPointF(26, 22), QPointF(32, 14));
    p.drawLine(QPointF(32, 14), QPointF(38, 22));
    p.drawLine(QPointF(24, 13), QPointF(40, 13));

    // The body, with its cab windows at both ends and a yellow stripe.
    p.setPen(pen(QColor(60, 10, 10), 1.5));
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(8, 22, 48, 20), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 230, 255));
    p.drawRoundedRect(QRectF(11, 26, 9, 7), 1.5, 1.5);
    p.drawRoundedRect(QRectF(44, 26, 9, 7), 1.5, 1.5);
    p.setBrush(kYellow);
    p.drawRect(QRectF(22, 35, 20, 3));

    // Bogies and wheels.
    p.setBrush(QColor(30, 30, 30));
    for (const qreal x : {15.0, 23.0, 41.0, 49.0})
        p.drawEllipse(QPointF(x, 44.5), 3.8, 3.8);
    return image;
}

} // namespace picgen
