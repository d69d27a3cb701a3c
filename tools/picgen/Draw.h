#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

// Small drawing vocabulary shared by the generator's pictures.
namespace picgen {

inline const QColor kInk(35, 35, 35);
inline const QColor kGrey(125, 125, 125);
inline const QColor kLightGrey(200, 200, 200);
inline const QColor kYellow(255, 205, 0);
inline const QColor kRed(215, 30, 30);
inline const QColor kBlue(30, 90, 215);
inline const QColor kLightBlue(120, 185, 245);
inline const QColor kOrange(245, 135, 0);
inline const QColor kGreen(20, 150, 45);
inline const QColor kBrown(140, 90, 40);
inline const QColor kWater(40, 140, 230);

// Text in a 3 x 5 pixel font (capitals, digits, + - ? ! / . :), top-left at (x, y); returns
// the width drawn. M, N, W and Q are wider.
int pixelText(QPainter &p, int x, int y, const QString &text, const QColor &c = kInk, int scale = 1);
int pixelTextWidth(const QString &text, int scale = 1);

// A painter with antialiasing on.
void beginSmooth(QPainter &p);

QPen pen(const QColor &c, qreal width = 1.2);

// Writes a picture as PNG with bytes that are the same on every CPU. Qt stores a semi-transparent
// pixel of a Format_ARGB32 picture by dividing its premultiplied colour by the alpha, on a CPU
// with SSE4.1 with the CPU's reciprocal estimate, so a channel exactly halfway between two values
// comes out one up on one CPU and one down on another. Either of the two multiplies back to the
// colour Qt painted, so each channel is worked out again from that colour with integers, halves
// rounded up (as Qt's integer code does).
bool savePicture(const QImage &picture, const QString &path);

} // namespace picgen
