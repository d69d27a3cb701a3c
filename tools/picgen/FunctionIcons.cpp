// The function-icon strip: one 34 x 16 band per catalogue name, each a simple symbol of what
// the function does, with a small label where a family of icons needs telling apart.
#include "FunctionIcons.h"

#include "Draw.h"

#include <QHash>
#include <QtMath>
#include <functional>

namespace picgen {
namespace {

// Every helper below paints through this one pointer instead of taking a painter argument, so the
// catalogue's lambdas need no parameters. drawFunctionIconStrip points it at its own painter
// before the loop and clears it afterwards; a helper called outside that span would dereference
// null. Since the whole file shares it, only one strip may be drawn at a time.
QPainter *P = nullptr; // the painter of the band being drawn

const QColor kBrass(205, 160, 45);
const QColor kWhite(255, 255, 255);
const QColor kSteam(170, 170, 175);
// Zero alpha is the signal for "no fill" or "no outline". The closed-shape helpers test alpha()
// and switch to NoBrush or NoPen, which also stops them from inheriting whatever the previous
// shape left on the painter.
const QColor kNone(0, 0, 0, 0);

// ---- primitives -------------------------------------------------------------------------

void L(qreal x1, qreal y1, qreal x2, qreal y2, const QColor &c = kInk, qreal w = 1.2)
{
    // Only the pen is set here, because drawLine ignores the brush. Pen and brush stay on the
    // painter after each helper returns, so every helper sets what it depends on and none may
    // count on the state left by the one before.
    P->setPen(pen(c, w));
    P->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Takes a centre and a radius, while E and R take the top left corner and a size. The outline
// straddles the geometric edge, so a stroke adds about half its width to the visible radius; leave
// room for it near the band's border.
void C(qreal cx, qreal cy, qreal r, const QColor &fill, const QColor &outline = kInk, qreal w = 1.0)
{
    P->setPen(outline.alpha() ? pen(outline, w) : Qt::NoPen);
    P->setBrush(fill.alpha() ? QBrush(fill) : Qt::NoBrush);
    P->drawEllipse(QPointF(cx, cy), r, r);
}

// Here w is the width of the box and pw the pen width, whereas in C the argument called w is the
// pen width. Check the argument order when changing a call from one helper to the other, as the
// compiler accepts both numbers.
void E(qreal x, qreal y, qreal w, qreal h, const QColor &fill, const QColor &outline = kInk, qreal pw = 1.0)
{
    P->setPen(outline.alpha() ? pen(outline, pw) : Qt::NoPen);
    P->setBrush(fill.alpha() ? QBrush(fill) : Qt::NoBrush);
    P->drawEllipse(QRectF(x, y, w, h));
}

// The corner radius comes after the pen width, so a rounded box has to spell out both: the
// trailing 1, 2 in Coach means a pen of 1 and corners of 2. With the default radius of 0 the
// corners stay square.
void R(qreal x, qreal y, qreal w, qreal h, const QColor &fill, const QColor &outline = kInk, qreal pw = 1.0,
       qreal radius = 0)
{
    P->setPen(outline.alpha() ? pen(outline, pw) : Qt::NoPen);
    P->setBrush(fill.alpha() ? QBrush(fill) : Qt::NoBrush);
    if (radius > 0)
        P->drawRoundedRect(QRectF(x, y, w, h), radius, radius);
    else
        P->drawRect(QRectF(x, y, w, h));
}

// drawPolygon joins the last point to the first, so callers list each corner once. It accepts only
// a braced list; Cog and Star, which compute their corners in a loop, set pen and brush and call
// drawPolygon themselves.
void PG(std::initializer_list<QPointF> pts, const QColor &fill, const QColor &outline = kInk, qreal w = 1.0)
{
    P->setPen(outline.alpha() ? pen(outline, w) : Qt::NoPen);
    P->setBrush(fill.alpha() ? QBrush(fill) : Qt::NoBrush);
    P->drawPolygon(QPolygonF(QList<QPointF>(pts)));
}

// The line stays open and is never filled. A caller that wants a closed outline must repeat the
// first point at the end, as Panto does for its diamond.
void PL(std::initializer_list<QPointF> pts, const QColor &c = kInk, qreal w = 1.2)
{
    P->setPen(pen(c, w));
    P->setBrush(Qt::NoBrush);
    P->drawPolyline(QPolygonF(QList<QPointF>(pts)));
}

// Filling treats an open subpath as closed, but the outline follows just the segments that were
// added. Call closeSubpath() on the path first when the closing edge should be stroked too.
void PathF(const QPainterPath &path, const QColor &fill, const QColor &outline = kInk, qreal w = 1.0)
{
    P->setPen(outline.alpha() ? pen(outline, w) : Qt::NoPen);
    P->setBrush(fill.alpha() ? QBrush(fill) : Qt::NoBrush);
    P->drawPath(path);
}

// Angles are in degrees, with 0 at three o'clock and positive values running counter-clockwise on
// screen. Qt expects sixteenths of a degree, hence the factor 16: a start of -45 and a span of 90
// become -720 and 1440, an arc bulging to the right.
void Arc(qreal cx, qreal cy, qreal r, qreal startDeg, qreal spanDeg, const QColor &c = kInk, qreal w = 1.2)
{
    P->setPen(pen(c, w));
    P->setBrush(Qt::NoBrush);
    P->drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), int(startDeg * 16), int(spanDeg * 16));
}

void T(int x, int y, const QString &text, const QColor &c = kInk) { pixelText(*P, x, y, text, c); }

// A label at the right end of the band.
void Lbl(const QString &text, const QColor &c = kInk, int y = 6)
{
    // The text is right-aligned to x 33, so a longer label grows leftwards towards the symbol: one
    // 5 wide starts at 28, one 11 wide at 22. Nothing checks for overlap, so a symbol with a long
    // label has to stay well to the left.
    pixelText(*P, 33 - pixelTextWidth(text), y, text, c);
}

// Has to be called after the symbol it crosses out, since later strokes cover earlier ones. The
// defaults fit a symbol at the left edge; symbols drawn at offset 9 pass wider coordinates such as
// 7, 15 to 27, 1.
void Strike(qreal x1 = 2, qreal y1 = 14, qreal x2 = 16, qreal y2 = 2) { L(x1, y1, x2, y2, kRed, 2.0); }

// The arcs share the centre x, cy and have radii 2.5, 5.3 and 8.1, so x is the point the sound
// comes from and not the left edge of the ink. Waves(19, 8) therefore reaches about x 27; a count
// of 2 stops at x + 5.3 and leaves room for a label.
void Waves(qreal x, qreal cy, int count = 3, const QColor &c = kInk)
{
    for (int i = 0; i < count; ++i)
        Arc(x, cy, 2.5 + 2.8 * i, -45, 90, c, 1.1);
}

// The tip lies 1.5 beyond x2 and the base of the head 2.5 before it, so ArrowR(7, 27, 8) ends at
// 28.5. A run of just 2.5, as in Seq, has its shaft fully under the head and shows as a bare
// triangle.
void ArrowR(qreal x1, qreal x2, qreal y, const QColor &c = kInk)
{
    L(x1, y, x2, y, c, 1.4);
    PG({{x2 + 1.5, y}, {x2 - 2.5, y - 3}, {x2 - 2.5, y + 3}}, c, c, 0.5);
}
// The arguments still run from left to right, with the head at x1: ArrowL(7, 27, 8) has its tip at
// 5.5. Swapping x1 and x2 does not reverse the arrow, it puts the head at the wrong end of the
// shaft.
void ArrowL(qreal x1, qreal x2, qreal y, const QColor &c = kInk)
{
    L(x1, y, x2, y, c, 1.4);
    PG({{x1 - 1.5, y}, {x1 + 2.5, y - 3}, {x1 + 2.5, y + 3}}, c, c, 0.5);
}
// y grows downwards, so y1 is the upper end and carries the head, with the tip at y1 - 1.5. A y1
// below 1.5 would push the tip out of the band, where it is clipped.
void ArrowU(qreal x, qreal y1, qreal y2, const QColor &c = kInk)
{
    L(x, y1, x, y2, c, 1.4);
    PG({{x, y1 - 1.5}, {x - 3, y1 + 2.5}, {x + 3, y1 + 2.5}}, c, c, 0.5);
}
// The head sits at y2 and its tip at y2 + 1.5, so ArrowD(17, 2, 14) ends at 15.5, just inside the
// 16 high band.
void ArrowD(qreal x, qreal y1, qreal y2, const QColor &c = kInk)
{
    L(x, y1, x, y2, c, 1.4);
    PG({{x, y2 + 1.5}, {x - 3, y2 - 2.5}, {x + 3, y2 - 2.5}}, c, c, 0.5);
}

// ---- symbols (each in a 16 x 16 box from x = o) ------------------------------------------

void Lamp(qreal o, const QColor &c = kYellow)
{
    // The offset o shifts a symbol without scaling it. Two values recur in the catalogue: 9
    // centres a 16 wide box in the 34 wide band, with 9 free on either side, and 1 keeps the
    // symbol to the left so that the right half is free for a label or a second symbol.
    C(o + 5, 8, 4, c);
    L(o + 10.5, 8, o + 15, 8, kInk, 1.1);
    L(o + 10, 4.5, o + 14, 2, kInk, 1.1);
    L(o + 10, 11.5, o + 14, 14, kInk, 1.1);
}

void RedLamp(qreal o) { C(o + 7, 8, 5, kRed); C(o + 5.5, 6.5, 1.3, QColor(255, 170, 170), kNone); }

void Bulb(qreal o, const QColor &c = kYellow)
{
    C(o + 7, 6, 4.3, c);
    R(o + 5, 10, 4, 3.5, kGrey, kInk, 0.8);
    L(o + 5, 11.7, o + 9, 11.7, kInk, 0.6);
}

// The curve bulges to the left and closeSubpath() adds the flat right side. A cubic curve does not
// touch its control points: with ends at o + 7 and controls at o + 0.5, the leftmost ink is near o
// + 2.1.
void HBeam(qreal o, const QColor &c = kBlue)
{
    QPainterPath d;
    d.moveTo(o + 7, 3);
    d.cubicTo(o + 0.5, 3, o + 0.5, 13, o + 7, 13);
    d.closeSubpath();
    PathF(d, c, c);
    for (qreal y : {4.0, 6.7, 9.3, 12.0})
        L(o + 9, y, o + 15, y, c, 1.3);
}

void Coach(qreal o, qreal w, const QColor &windows)
{
    R(o + 0.5, 3.5, w, 9, QColor(225, 225, 225), kInk, 1, 2);
    // One window per 5 units of width after taking off 2 for the ends: a width of 30 gives
    // int(5.6) = 5 windows, 22 gives 4. The cast rounds down, so the last window stays inside the
    // body; below a width of 7 there are none. The right wheel is placed from w and moves along
    // with the width.
    const int n = int((w - 2) / 5);
    for (int i = 0; i < n; ++i)
        R(o + 2.5 + i * 5, 5.5, 3, 3, windows, kInk, 0.6);
    C(o + 4, 13.8, 1.6, kInk);
    C(o + w - 3, 13.8, 1.6, kInk);
}

void Speaker(qreal o, const QColor &c = kInk)
{
    R(o + 1, 5.5, 3, 5, c, c);
    PG({{o + 4, 5.5}, {o + 8, 2}, {o + 8, 14}, {o + 4, 10.5}}, c, c);
}

void Notes(qreal o, const QColor &c = kInk)
{
    E(o + 1, 10, 4, 3, c, c);
    E(o + 9, 9, 4, 3, c, c);
    L(o + 4.6, 11, o + 4.6, 3, c, 1.1);
    L(o + 12.6, 10, o + 12.6, 2, c, 1.1);
    PG({{o + 4.6, 3}, {o + 12.6, 2}, {o + 12.6, 4}, {o + 4.6, 5}}, c, c);
}

void Horn(qreal o)
{
    R(o + 1, 7, 6, 2.5, kBrass);
    PG({{o + 7, 7}, {o + 14, 2}, {o + 14, 14.5}, {o + 7, 9.5}}, kBrass);
}

// The dome is a cubic with its ends at y 12 and both controls at 2.5, so its top comes out near y
// 4.9 and not at 2.5. The clapper is drawn after the body and reaches y 15.6, almost the bottom of
// the band.
void BellShape(qreal o)
{
    QPainterPath b;
    b.moveTo(o + 3, 12);
    b.cubicTo(o + 3, 2.5, o + 13, 2.5, o + 13, 12);
    b.lineTo(o + 14.5, 13);
    b.lineTo(o + 1.5, 13);
    b.closeSubpath();
    PathF(b, kBrass);
    C(o + 8, 14.2, 1.4, kInk);
    L(o + 8, 1, o + 8, 3.5, kInk, 1.2);
}

void Whistle(qreal o)
{
    R(o + 5, 7, 6, 8, kBrass);
    R(o + 4, 5.5, 8, 1.8, kInk, kInk);
    L(o + 5, 11, o + 11, 11, kInk, 0.8);
    C(o + 6, 3, 1.6, kSteam, kNone);
    C(o + 9.5, 2, 2.0, kSteam, kNone);
    C(o + 13, 3, 1.5, kSteam, kNone);
}

void CraneHook(qreal o)
{
    L(o + 8, 0, o + 8, 4, kInk, 1.0);
    R(o + 5.5, 3.5, 5, 3, kGrey);
    QPainterPath h;
    h.moveTo(o + 8, 6.5);
    h.lineTo(o + 8, 10);
    h.cubicTo(o + 8, 15.5, o + 2.5, 15.5, o + 3, 11);
    P->setPen(pen(kInk, 1.8));
    // The hook is an open curve that must stay unfilled. Without this line the grey brush left by
    // the block above would fill the area inside the bend.
    P->setBrush(Qt::NoBrush);
    P->drawPath(h);
}

// The puffs run to the right and the last one is centred at o + 14. The #SMOKE icon calls this at
// 4, which puts that puff at 18, and continues the plume with two more at 23 and 28; move them
// together.
void Smoke(qreal o)
{
    R(o + 2, 9, 5, 6, kInk, kInk);
    R(o + 1, 8, 7, 1.8, kInk, kInk);
    C(o + 5.5, 5.5, 2.5, kSteam, kGrey, 0.6);
    C(o + 9.5, 3.8, 3.0, kSteam, kGrey, 0.6);
    C(o + 14, 3.0, 2.3, kSteam, kGrey, 0.6);
}

// half steers the control points and is not the real half width: the widest part is about 0.83 *
// half from the centre, or 4.5 for the default 5.5. The 5 added to top is not scaled with the
// height, so a flame should be taller than 5; the smallest one here, in Grate, is 5.5 high.
void Flame(qreal cx, qreal top = 1, qreal bottom = 15, qreal half = 5.5)
{
    QPainterPath f;
    f.moveTo(cx, top);
    f.cubicTo(cx + half * 1.2, top + 5, cx + half, bottom, cx, bottom);
    f.cubicTo(cx - half, bottom, cx - half * 1.2, top + 5, cx, top);
    PathF(f, kOrange, QColor(190, 60, 0), 0.8);
    QPainterPath in;
    // The yellow core starts 1 above the middle and ends 1 above the bottom. With the default size
    // m is 8, so the core runs from 7 to 14. It is painted second, otherwise the orange body would
    // hide it.
    const qreal m = (top + bottom) / 2;
    in.moveTo(cx, m - 1);
    in.cubicTo(cx + half * 0.6, m + 2, cx + half * 0.5, bottom - 1, cx, bottom - 1);
    in.cubicTo(cx - half * 0.5, bottom - 1, cx - half * 0.6, m + 2, cx, m - 1);
    PathF(in, kYellow, kNone);
}

void Door(qreal o, const QColor &fill = QColor(190, 150, 100))
{
    R(o + 3, 1, 9, 14, fill);
    R(o + 5, 3, 5, 4, kLightBlue, kInk, 0.6);
    C(o + 10, 9.5, 0.9, kInk, kNone);
}

void Fan(qreal cx, qreal cy, qreal r = 6.5)
{
    C(cx, cy, r, kNone, kInk, 1.0);
    for (int k = 0; k < 3; ++k) {
        // Each blade is drawn pointing straight up from the origin and then turned around the hub,
        // which is why the translation comes before the rotation. Saving and restoring on each
        // pass keeps the turns at 15, 135 and 255 degrees; without it they would add up and the
        // origin would wander off.
        P->save();
        P->translate(cx, cy);
        P->rotate(120 * k + 15);
        E(-1.8, -r + 1.2, 3.6, r - 1.6, kBlue, kNone);
        P->restore();
    }
    C(cx, cy, 1.3, kInk, kNone);
}

// Each tooth takes four points: two on the outer radius, then two at 0.72 of it, which gives flat
// tips and flat gaps. Seven teeth make 28 points. The centre is a white disc painted on top, not a
// real hole, so whatever lies under the wheel does not show through.
void Cog(qreal cx, qreal cy, qreal r, int teeth, const QColor &fill = kGrey)
{
    QPolygonF poly;
    const int n = teeth * 4;
    for (int i = 0; i < n; ++i) {
        const qreal a = 2 * M_PI * i / n;
        const qreal rr = (i % 4 < 2) ? r : r * 0.72;
        poly << QPointF(cx + rr * qCos(a), cy + rr * qSin(a));
    }
    P->setPen(pen(kInk, 0.8));
    P->setBrush(fill);
    P->drawPolygon(poly);
    C(cx, cy, r * 0.3, kWhite, kInk, 0.8);
}

void Pump(qreal o, const QColor &fill = kLightBlue)
{
    // The pipe spans the whole box and comes first, so that the round casing covers its middle and
    // it seems to enter on one side and leave on the other.
    R(o + 0, 6.5, 16, 3, kGrey, kInk, 0.8);
    C(o + 8, 8, 5.5, fill);
    PG({{o + 5.5, 5.5}, {o + 11, 8}, {o + 5.5, 10.5}}, kInk, kInk);
}

void Panto(qreal o, const QColor &c = kInk)
{
    L(o + 0.5, 15, o + 15.5, 15, kGrey, 1.6);
    R(o + 6.5, 12.5, 3, 2, kGrey, kInk, 0.6);
    PL({{o + 8, 12.5}, {o + 3.5, 8}, {o + 8, 3.5}, {o + 12.5, 8}, {o + 8, 12.5}}, c, 1.2);
    L(o + 3, 2.5, o + 13, 2.5, c, 1.8);
    L(o + 8, 3.5, o + 8, 2.5, c, 1.2);
}

// scale shrinks the heights towards y 12 while the feet stay at 15. At 0.5 the head's centre moves
// from 3.2 to 3.2 * 0.5 + 6 = 7.6 and the shoulders from 6 to 9. The sides begin at 15 - 6 *
// scale, so they remain above the feet for any positive scale.
void Person(qreal cx, const QColor &c = kInk, qreal scale = 1.0)
{
    C(cx, 3.2 * scale + (1 - scale) * 12, 2.2 * scale, c, kNone);
    const qreal top = 6 * scale + (1 - scale) * 12;
    QPainterPath b;
    b.moveTo(cx - 3.5 * scale, 15);
    b.lineTo(cx - 3.5 * scale, top + 3);
    b.quadTo(cx - 3.5 * scale, top, cx, top);
    b.quadTo(cx + 3.5 * scale, top, cx + 3.5 * scale, top + 3);
    b.lineTo(cx + 3.5 * scale, 15);
    b.closeSubpath();
    PathF(b, c, kNone);
}

void Loco(qreal o, const QColor &body = QColor(60, 60, 60))
{
    R(o + 1, 6, 10, 6, body, kInk, 0.8);
    R(o + 9, 2.5, 6, 9.5, body, kInk, 0.8);
    R(o + 10.5, 4, 3, 2.5, kLightBlue, kNone);
    R(o + 3, 3, 2, 3, body, kInk, 0.6);
    C(o + 4, 13.5, 1.8, kInk, kNone);
    C(o + 8.5, 13.5, 1.8, kInk, kNone);
    C(o + 13, 13.5, 1.8, kInk, kNone);
}

// Each pass draws a full diameter, so the four angles 0, 45, 90 and 135 already give eight spokes.
// The rim is the dark disc showing around a lighter one that is 1.5 smaller, so r has to be larger
// than 1.5.
void Wheel(qreal cx, qreal cy, qreal r)
{
    C(cx, cy, r, QColor(90, 90, 90), kInk, 1.0);
    C(cx, cy, r - 1.5, kLightGrey, kNone);
    for (int k = 0; k < 4; ++k) {
        const qreal a = M_PI / 4 * k;
        L(cx - (r - 1.5) * qCos(a), cy - (r - 1.5) * qSin(a), cx + (r - 1.5) * qCos(a),
          cy + (r - 1.5) * qSin(a), kInk, 0.8);
    }
}

// The two shoes are arcs of 110 degrees centred on the left and right of the drum: 125 to 235 and
// -55 to 55. That leaves a gap of 70 degrees at the top and at the bottom, which makes them read
// as two separate parts.
void Brake(qreal o, const QColor &c = kInk)
{
    C(o + 8, 8, 4.2, kNone, c, 1.5);
    Arc(o + 8, 8, 7, 125, 110, c, 1.5);
    Arc(o + 8, 8, 7, -55, 110, c, 1.5);
}

// The hands are shortened by fixed amounts, 1.8 and 2.2, so r must exceed 2.2 or the second hand
// flips to the other side. The tiny clock in #STATION has a radius of 2.8, which leaves hands of
// 1.0 and 0.6.
void Clock(qreal cx, qreal cy, qreal r)
{
    C(cx, cy, r, kWhite, kInk, 1.2);
    L(cx, cy, cx, cy - r + 1.8, kInk, 1.1);
    L(cx, cy, cx + r - 2.2, cy, kInk, 1.1);
}

void Dice(qreal o)
{
    R(o + 2, 2, 12, 12, kWhite, kInk, 1.2, 2);
    for (QPointF d : {QPointF(5, 5), QPointF(11, 5), QPointF(8, 8), QPointF(5, 11), QPointF(11, 11)})
        C(o + d.x(), d.y(), 1.2, kInk, kNone);
}

void Megaphone(qreal o, const QColor &c = kRed)
{
    PG({{o + 1, 6}, {o + 11, 1.5}, {o + 11, 14.5}, {o + 1, 10}}, c);
    R(o + 3, 10, 2, 4, kInk, kInk);
    R(o + 11, 1.5, 2, 13, kInk, kInk);
}

// The sleepers start at o + 1 and follow every 4 units while x is less than o + w: Rails(1, 32)
// places eight of them, from 2 to 30. The two rails come afterwards so that they lie on top.
void Rails(qreal o, qreal w)
{
    for (qreal x = o + 1; x < o + w; x += 4)
        L(x, 4, x, 12, kBrown, 1.6);
    L(o, 5.5, o + w, 5.5, kInk, 1.3);
    L(o, 10.5, o + w, 10.5, kInk, 1.3);
}

// cy is the middle of the drop, so Drop(25, 8, 10) runs from y 3 to 13. As the control points only
// pull the curve, the full width is about 0.7 of the height, here some 7 units.
void Drop(qreal cx, qreal cy, qreal h, const QColor &c = kWater)
{
    QPainterPath d;
    d.moveTo(cx, cy - h / 2);
    d.cubicTo(cx + h * 0.5, cy, cx + h * 0.45, cy + h / 2, cx, cy + h / 2);
    d.cubicTo(cx - h * 0.45, cy + h / 2, cx - h * 0.5, cy, cx, cy - h / 2);
    PathF(d, c, QColor(20, 70, 140), 0.7);
}

void Battery(qreal o)
{
    R(o + 1, 4, 12, 9, kGreen);
    R(o + 13, 6.5, 2, 4, kInk, kInk);
    L(o + 4, 8.5, o + 8, 8.5, kWhite, 1.3);
    L(o + 6, 6.5, o + 6, 10.5, kWhite, 1.3);
}

void FuelPump(qreal o)
{
    R(o + 1, 2, 8, 13, kRed);
    R(o + 2.5, 4, 5, 3, kWhite, kInk, 0.6);
    PL({{o + 9, 5}, {o + 12.5, 5}, {o + 12.5, 12}, {o + 14, 12}, {o + 14, 8}}, kInk, 1.1);
}

void Bolt(qreal o, const QColor &c = kYellow)
{
    PG({{o + 9, 0.5}, {o + 3, 9}, {o + 7.5, 9}, {o + 5.5, 15.5}, {o + 13, 6}, {o + 8.5, 6}, {o + 11, 0.5}}, c,
       QColor(120, 90, 0), 0.7);
}

// Three lines through the centre, 60 degrees apart and starting with the vertical one, give the
// six arms. The dot comes last and hides the crossing.
void Snowflake(qreal cx, qreal cy, qreal r, const QColor &c = kBlue)
{
    for (int k = 0; k < 3; ++k) {
        const qreal a = M_PI / 3 * k + M_PI / 2;
        L(cx - r * qCos(a), cy - r * qSin(a), cx + r * qCos(a), cy + r * qSin(a), c, 1.3);
    }
    C(cx, cy, 1.5, c, kNone);
}

void House(qreal o, const QColor &fill = QColor(230, 200, 160))
{
    PG({{o + 1, 7}, {o + 8, 1.5}, {o + 15, 7}, {o + 15, 15}, {o + 1, 15}}, fill);
    R(o + 6.5, 10, 3, 5, kBrown, kInk, 0.6);
}

void Shield(qreal o, const QColor &c = kGreen)
{
    QPainterPath s;
    s.moveTo(o + 8, 1);
    s.lineTo(o + 14, 3);
    s.cubicTo(o + 14, 10, o + 11, 13, o + 8, 15);
    s.cubicTo(o + 5, 13, o + 2, 10, o + 2, 3);
    s.closeSubpath();
    PathF(s, c);
    PL({{o + 5, 8}, {o + 7.5, 10.5}, {o + 11.5, 5.5}}, kWhite, 1.5);
}

// The corners alternate between r and 0.45 * r. The first angle is -90 degrees, which points up
// because y grows downwards. Five points give ten corners 36 degrees apart; Event asks for six
// points and gets twelve corners, 30 degrees apart.
void Star(qreal cx, qreal cy, qreal r, const QColor &c, int points = 5)
{
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const qreal a = -M_PI / 2 + M_PI * i / points;
        const qreal rr = i % 2 ? r * 0.45 : r;
        poly << QPointF(cx + rr * qCos(a), cy + rr * qSin(a));
    }
    P->setPen(pen(kInk, 0.7));
    P->setBrush(c);
    P->drawPolygon(poly);
}

// The rays start at 0.55 * r, so the middle stays free for a lamp. In #BLINK the radius 7.5 gives
// an inner end of 4.1, just outside the lamp's 3.5. Sun adds 3.5 to its own radius for the same
// reason.
void Burst(qreal cx, qreal cy, qreal r, const QColor &c)
{
    for (int k = 0; k < 8; ++k) {
        const qreal a = M_PI / 4 * k;
        L(cx + r * 0.55 * qCos(a), cy + r * 0.55 * qSin(a), cx + r * qCos(a), cy + r * qSin(a), c, 1.2);
    }
}

void Padlock(qreal o, bool open)
{
    R(o + 3, 7, 10, 8, kBrass, kInk, 1, 1);
    // Closed, the shackle spans o + 4.7 to o + 11.3 and both ends stand on the body. Open, it is
    // shifted 3.5 to the right and spans o + 8.2 to o + 14.8, so its right end hangs past the
    // body's edge at o + 13.
    if (open)
        Arc(o + 11.5, 7, 3.3, 0, 180, kInk, 1.6);
    else
        Arc(o + 8, 7, 3.3, 0, 180, kInk, 1.6);
    C(o + 8, 10.5, 1.2, kInk, kNone);
}

void Motor(qreal o, const QColor &fill = kGrey)
{
    R(o + 1, 4, 10, 9, fill, kInk, 1, 1.5);
    for (qreal y : {6.0, 8.5, 11.0})
        L(o + 2.5, y, o + 9.5, y, kInk, 0.6);
    R(o + 11, 7, 4, 2.5, kInk, kInk);
}

void SpeechBubble(qreal o, qreal w, const QColor &fill = kWhite)
{
    QPainterPath b;
    b.addRoundedRect(QRectF(o + 0.5, 1, w, 10), 3, 3);
    QPainterPath tail;
    tail.moveTo(o + 3, 10);
    tail.lineTo(o + 2.5, 15);
    tail.lineTo(o + 7.5, 10);
    // Merging the tail into the bubble gives one continuous outline. As two separate shapes, the
    // border would cut across the neck of the tail. The tail starts at y 10, above the bubble's
    // lower edge at 11, so that the two areas overlap and really join.
    b = b.united(tail);
    PathF(b, fill);
}

void Head(qreal o)
{
    QPainterPath h;
    h.moveTo(o + 4, 15);
    h.lineTo(o + 4, 12);
    h.cubicTo(o + 0.5, 10, o + 0.5, 1.5, o + 6.5, 1.5);
    h.cubicTo(o + 11, 1.5, o + 11.5, 5, o + 11, 6);
    h.lineTo(o + 12.5, 8.5);
    h.lineTo(o + 11, 9);
    h.lineTo(o + 11, 11);
    h.lineTo(o + 8.5, 11.5);
    h.lineTo(o + 8.5, 15);
    h.closeSubpath();
    PathF(h, kInk, kNone);
}

void Ramp(qreal o, const QColor &c = kGreen)
{
    PG({{o + 1, 14}, {o + 15, 14}, {o + 15, 3}}, c);
}

void Radiator(qreal o)
{
    for (int i = 0; i < 4; ++i)
        R(o + 1.5 + i * 3.5, 3, 2.5, 11, QColor(235, 235, 235), kInk, 0.8, 1);
    L(o + 1, 5, o + 15, 5, kInk, 0.8);
    L(o + 1, 12, o + 15, 12, kInk, 0.8);
    for (qreal x : {4.0, 9.0, 14.0})
        PL({{o + x, 2.5}, {o + x + 1, 1.5}, {o + x, 0.5}}, kRed, 0.9);
}

void Wrench(qreal o)
{
    P->save();
    P->translate(o + 8, 8);
    P->rotate(-45);
    R(-1.5, -1, 9, 3, kGrey, kInk, 0.8);
    C(-4, 0.5, 3.8, kGrey, kInk, 0.8);
    // The jaw is not cut out of the ring but painted over it in white, together with the next
    // rectangle. This works because the strip is filled with white; on another background colour
    // the patches would show.
    R(-5, -0.5, 2.5, 2, kWhite, kNone);
    R(-8.5, -0.5, 3.5, 2, kWhite, kNone);
    P->restore();
}

void HammerSym(qreal o)
{
    P->save();
    P->translate(o + 8, 8);
    P->rotate(-35);
    R(-1, -2, 2.5, 11, kBrown, kInk, 0.7);
    R(-5.5, -6, 11, 4.5, kGrey, kInk, 0.8);
    P->restore();
}

// The tool is drawn upright around the origin, handle up and blade down, and then turned. A
// positive angle is clockwise on screen, so the end of the handle moves to the upper right and the
// blade to the lower left.
void Shovel(qreal o)
{
    P->save();
    P->translate(o + 8, 8);
    P->rotate(40);
    R(-0.8, -8, 1.8, 9, kBrown, kNone);
    R(-2.5, -8.5, 5, 1.8, kBrown, kNone);
    PG({{-4, 1}, {4, 1}, {3.5, 6}, {0, 8}, {-3.5, 6}}, kGrey);
    P->restore();
}

void Saw(qreal o)
{
    PG({{o + 1, 5}, {o + 14, 8}, {o + 14, 12}, {o + 1, 12}}, kLightGrey);
    for (qreal x = 1.5; x < 14; x += 2)
        PG({{o + x, 12}, {o + x + 1, 14}, {o + x + 2, 12}}, kInk, kNone);
    R(o + 11, 6, 4.5, 5, kBrown, kInk, 0.7, 1.5);
}

void Drill(qreal o)
{
    R(o + 1, 3, 9, 6, kOrange, kInk, 0.8, 1.5);
    R(o + 3, 9, 4, 6, kOrange, kInk, 0.8);
    R(o + 10, 5, 2, 2, kInk, kInk);
    L(o + 12, 6, o + 16, 6, kInk, 1.2);
}

void Brush(qreal o)
{
    R(o + 1, 3, 14, 5, kBrown, kInk, 0.8, 1);
    for (qreal x = 2; x < 15; x += 2)
        L(o + x, 8, o + x, 14, kInk, 0.9);
}

void Ship(qreal o)
{
    PG({{o + 0.5, 9}, {o + 15.5, 9}, {o + 13, 14}, {o + 3, 14}}, kRed);
    R(o + 4, 5, 7, 4, kWhite, kInk, 0.8);
    R(o + 6, 2, 2.5, 3, kInk, kInk);
    L(o + 0, 15, o + 16, 15, kWater, 1.2);
}

void Sun(qreal cx, qreal cy, qreal r)
{
    Burst(cx, cy, r + 3.5, kOrange);
    C(cx, cy, r, kYellow, kOrange);
}

// The crescent is what remains of the large disc after removing a smaller one set further up and
// to the right. Subtracting the paths, instead of painting a white disc over the moon, gives the
// inner curve its outline as well.
void Moon(qreal o)
{
    QPainterPath a, b;
    a.addEllipse(QPointF(o + 8, 8), 6.5, 6.5);
    b.addEllipse(QPointF(o + 11, 6), 5.5, 5.5);
    PathF(a.subtracted(b), QColor(240, 220, 110), kInk, 0.8);
}

void Turtle(qreal o)
{
    E(o + 2, 4, 11, 8, kGreen);
    C(o + 14, 9, 2, kGreen);
    for (qreal x : {3.5, 10.5})
        R(o + x, 11.5, 2, 3, kGreen, kInk, 0.6);
    L(o + 4.5, 6, o + 10.5, 6, kInk, 0.6);
    L(o + 7.5, 4.5, o + 7.5, 11, kInk, 0.6);
}

void Snail(qreal o)
{
    C(o + 7, 7, 5, QColor(210, 160, 90));
    Arc(o + 7, 7, 2.7, 0, 300, kInk, 0.9);
    PG({{o + 1, 14}, {o + 15, 14}, {o + 15, 11}, {o + 12, 11}}, QColor(170, 170, 110));
    L(o + 14, 11, o + 15.5, 7, kInk, 0.8);
    L(o + 13, 11, o + 13.5, 7, kInk, 0.8);
}

void Cab(qreal o)
{
    PG({{o + 1, 15}, {o + 1, 4}, {o + 4, 1.5}, {o + 15, 1.5}, {o + 15, 15}}, QColor(80, 120, 80));
    R(o + 4, 3.5, 9, 5, kLightBlue, kInk, 0.7);
}

void Radio(qreal o)
{
    L(o + 11, 4, o + 14, 0.5, kInk, 1.0);
    R(o + 1, 4, 14, 10, kBrown, kInk, 1, 1.5);
    C(o + 5, 9, 3, kLightGrey, kInk, 0.7);
    L(o + 10, 7, o + 13, 7, kInk, 0.8);
    L(o + 10, 9.5, o + 13, 9.5, kInk, 0.8);
    L(o + 10, 12, o + 13, 12, kInk, 0.8);
}

void Crossbuck(qreal o)
{
    P->save();
    P->translate(o + 8, 7);
    for (int a : {35, -35}) {
        // The inner save and restore make both boards turn from the upright position, to 35 and
        // -35 degrees. Without them the second turn would start from the first and end at 0,
        // leaving a flat board. The post is drawn after the outer restore, so it uses the band's
        // coordinates again.
        P->save();
        P->rotate(a);
        R(-7.5, -1.6, 15, 3.2, kWhite, kRed, 1.0);
        P->restore();
    }
    P->restore();
    L(o + 8, 10, o + 8, 15.5, kInk, 1.4);
}

void Wagon(qreal o, bool loaded)
{
    // The load has to come before the body: it reaches down to y 7 and the body starts at 6.5, so
    // the body hides its lower edge and the heap seems to lie inside the wagon.
    if (loaded)
        PG({{o + 2, 7}, {o + 5, 2.5}, {o + 9, 4}, {o + 13, 2.5}, {o + 14, 7}}, kBrown, kInk, 0.7);
    R(o + 1, 6.5, 14, 6, QColor(160, 70, 50), kInk, 0.9);
    C(o + 4, 13.8, 1.7, kInk, kNone);
    C(o + 12, 13.8, 1.7, kInk, kNone);
}

void Tank(qreal o)
{
    // A corner radius of 4 is half of the height of 8, which makes the ends fully round.
    R(o + 1, 4, 14, 8, kLightGrey, kInk, 1, 4);
}

void Box(qreal o, const QString &text, const QColor &fill = kWhite, const QColor &ink = kInk)
{
    // The frame grows with its text: for a text 11 wide it is 15 wide. The text starts at o + 3
    // and the frame at o + 0.5, which leaves 2.5 on the left and 1.5 on the right. Text positions
    // are whole numbers, so a fractional o is cut off by the int cast.
    const int w = pixelTextWidth(text) + 4;
    R(o + 0.5, 4.5, w, 8, fill, ink, 1, 1.5);
    T(int(o) + 3, 6, text, ink);
}

void InfoSign(qreal o)
{
    C(o + 7, 8, 6.5, kBlue, kBlue);
    R(o + 6, 7, 2.2, 5, kWhite, kNone);
    C(o + 7.1, 4.6, 1.2, kWhite, kNone);
}

void WarnSign(qreal o)
{
    PG({{o + 8, 1}, {o + 15, 14.5}, {o + 1, 14.5}}, kYellow, kInk, 1.2);
    R(o + 7.3, 5, 1.6, 5.5, kInk, kNone);
    R(o + 7.3, 11.5, 1.6, 1.6, kInk, kNone);
}

void Gauge(qreal cx, qreal cy, qreal r, qreal angleDeg)
{
    C(cx, cy, r, kWhite, kInk, 1.1);
    const qreal a = qDegreesToRadians(angleDeg);
    // The angle counts counter-clockwise from three o'clock, as in Arc. The vertical part is
    // subtracted because y grows downwards. 60 points to the upper right, as in Panel, while the
    // 160 used by #SLOW points left and slightly up, like a low reading.
    L(cx, cy, cx + (r - 1.5) * qCos(a), cy - (r - 1.5) * qSin(a), kRed, 1.3);
    C(cx, cy, 1, kInk, kNone);
}

void Seq(qreal o)
{
    R(o + 0.5, 5, 4, 6, kWhite);
    ArrowR(o + 5, o + 7.5, 8);
    R(o + 9.5, 5, 4, 6, kWhite);
}

void Branch(qreal o)
{
    L(o + 1, 8, o + 7, 8, kInk, 1.4);
    ArrowR(o + 7, o + 13, 3.5);
    ArrowR(o + 7, o + 13, 12.5);
    L(o + 7, 8, o + 9, 3.5, kInk, 1.4);
    L(o + 7, 8, o + 9, 12.5, kInk, 1.4);
}

void Tunnel(qreal o)
{
    R(o + 0.5, 1.5, 15, 14, QColor(150, 140, 120), kInk, 0.8);
    QPainterPath t;
    t.moveTo(o + 3.5, 15.5);
    t.lineTo(o + 3.5, 9);
    // The negative span takes the arc clockwise from the left side over the top to the right side.
    // It starts at o + 3.5, 9, exactly where the line before it ends; if one is moved without the
    // other, arcTo adds a connecting line and the portal gets a kink.
    t.arcTo(QRectF(o + 3.5, 4, 9, 10), 180, -180);
    t.lineTo(o + 12.5, 15.5);
    t.closeSubpath();
    PathF(t, kInk, kNone);
}

void Skyline(qreal o)
{
    R(o + 0.5, 6, 4, 9.5, kGrey, kInk, 0.6);
    R(o + 4.5, 2, 5, 13.5, QColor(150, 150, 170), kInk, 0.6);
    R(o + 9.5, 8, 3, 7.5, kGrey, kInk, 0.6);
    R(o + 12.5, 4, 3.5, 11.5, QColor(170, 160, 150), kInk, 0.6);
    for (qreal y : {4.0, 7.0, 10.0})
        R(o + 6, y, 2, 1.5, kYellow, kNone);
}

void IBeam(qreal o)
{
    R(o + 1, 2, 14, 3, QColor(110, 120, 140), kInk, 0.7);
    R(o + 6.5, 5, 3, 6, QColor(110, 120, 140), kInk, 0.7);
    R(o + 1, 11, 14, 3, QColor(110, 120, 140), kInk, 0.7);
}

void Mixer(qreal o)
{
    P->save();
    P->translate(o + 8, 7);
    P->rotate(-20);
    E(-6.5, -4.5, 13, 9, QColor(190, 190, 190));
    L(-3, -4, 3, 4, kInk, 0.8);
    // The tilt applies to the drum alone. The wheels are drawn after this restore, so they stay
    // level and keep plain coordinates.
    P->restore();
    C(o + 4, 14, 1.6, kInk, kNone);
    C(o + 12, 14, 1.6, kInk, kNone);
}

void Crate(qreal o)
{
    R(o + 3, 6, 10, 9, QColor(200, 150, 80));
    L(o + 3, 6, o + 13, 15, kInk, 0.7);
    L(o + 13, 6, o + 3, 15, kInk, 0.7);
    L(o + 8, 0, o + 8, 3, kInk, 1.0);
    PL({{o + 8, 3}, {o + 4, 6}}, kInk, 0.8);
    PL({{o + 8, 3}, {o + 12, 6}}, kInk, 0.8);
}

void Hills(qreal o)
{
    R(o + 0.5, 0.5, 15, 15, QColor(200, 230, 255), kInk, 0.7);
    QPainterPath h;
    h.moveTo(o + 0.5, 15.5);
    h.lineTo(o + 0.5, 10);
    h.quadTo(o + 5, 4, o + 9, 10);
    h.quadTo(o + 12, 6, o + 15.5, 9);
    h.lineTo(o + 15.5, 15.5);
    h.closeSubpath();
    PathF(h, QColor(90, 170, 80), kNone);
}

// The links are 6.5 wide but placed 5 apart, so neighbours overlap by 1.5 and look interlocked.
// They have no fill, since a filled link would cover the end of the one before it.
void Chain(qreal o)
{
    for (int i = 0; i < 3; ++i)
        E(o + 0.5 + i * 5, 5 + (i % 2) * 0.5, 6.5, 5, kNone, kGrey, 1.6);
}

void Grinder(qreal o)
{
    C(o + 7, 8, 6, QColor(160, 160, 160));
    C(o + 7, 8, 1.5, kInk, kNone);
    for (int k = 0; k < 4; ++k)
        L(o + 13, 11 + k * 0.3, o + 15.5, 9 + k * 2, kOrange, 0.9);
}

void Torch(qreal o)
{
    R(o + 1, 9, 8, 3, kGrey, kInk, 0.8);
    L(o + 9, 10.5, o + 12, 8, kInk, 1.4);
    Burst(o + 13, 6, 3.5, kOrange);
    C(o + 13, 6, 1.3, kLightBlue, kNone);
}

void AngleGrinder(qreal o)
{
    R(o + 1, 4, 10, 4, kGreen, kInk, 0.8, 1.5);
    E(o + 9, 7, 6.5, 8, kLightGrey, kInk, 0.8);
    L(o + 9, 14.5, o + 15.5, 14.5, kOrange, 1.0);
}

void Jackhammer(qreal o)
{
    L(o + 3, 2, o + 13, 2, kInk, 1.6);
    R(o + 5, 3, 6, 7, kOrange, kInk, 0.8);
    L(o + 8, 10, o + 8, 14.5, kInk, 1.4);
    L(o + 5, 15, o + 3.5, 13.5, kInk, 0.7);
    L(o + 11, 15, o + 12.5, 13.5, kInk, 0.7);
}

void OilCan(qreal o)
{
    PG({{o + 2, 8}, {o + 10, 8}, {o + 10, 14.5}, {o + 2, 14.5}}, QColor(110, 110, 110));
    PG({{o + 4, 8}, {o + 6, 5}, {o + 8, 8}}, QColor(110, 110, 110));
    L(o + 10, 10, o + 15, 5, kInk, 1.3);
    Drop(o + 15, 9.5, 3.5, QColor(60, 50, 20));
}

void GreaseGun(qreal o)
{
    R(o + 1, 5, 9, 5, kRed, kInk, 0.8, 2);
    L(o + 10, 7.5, o + 15.5, 7.5, kInk, 1.4);
    R(o + 4, 10, 2, 5, kInk, kInk);
}

void Valve(qreal o)
{
    PG({{o + 1, 8}, {o + 8, 11}, {o + 15, 8}, {o + 15, 15}, {o + 8, 12}, {o + 1, 15}}, kRed);
    L(o + 8, 11, o + 8, 4, kInk, 1.3);
    E(o + 3.5, 2, 9, 3, kNone, kInk, 1.3);
}

void ValveChest(qreal o)
{
    R(o + 1, 5, 11, 8, kLightGrey, kInk, 1.0);
    R(o + 3, 7, 7, 4, kGrey, kInk, 0.7);
    L(o + 12, 9, o + 16, 9, kInk, 1.4);
}

void PistonSym(qreal o)
{
    R(o + 0.5, 3, 10, 10, kNone, kInk, 1.2);
    R(o + 5, 4.5, 3, 7, kGrey, kInk, 0.8);
    L(o + 8, 8, o + 16, 8, kInk, 1.6);
}

void CylinderSym(qreal o)
{
    E(o + 1, 3, 4, 10, kLightGrey, kInk, 0.8);
    // This borderless rectangle hides the right half of the rear ellipse, so that only its left
    // curve stays visible as the far end. The two lines below then draw the missing edges, and the
    // front ellipse must come last to cover the open right side.
    R(o + 3, 3, 10, 10, kLightGrey, kNone);
    L(o + 3, 3, o + 13, 3, kInk, 0.8);
    L(o + 3, 13, o + 13, 13, kInk, 0.8);
    E(o + 11, 3, 4, 10, QColor(215, 215, 215), kInk, 0.8);
}

void Grate(qreal o)
{
    R(o + 1, 3, 14, 7, kNone, kInk, 1.0);
    for (qreal x = 3.5; x < 15; x += 2.5)
        L(o + x, 3, o + x, 10, kInk, 0.9);
    for (qreal x : {4.0, 8.0, 12.0})
        Flame(o + x, 10, 15.5, 1.5);
}

void Cinder(qreal o)
{
    R(o + 2, 10, 5, 6, kInk, kInk);
    for (QPointF d : {QPointF(6, 7), QPointF(9, 4), QPointF(12, 6), QPointF(11, 2), QPointF(14, 3.5),
                      QPointF(8, 1.5)})
        C(o + d.x(), d.y(), 1.0, kOrange, kNone);
}

void Crank(qreal o)
{
    C(o + 4, 11, 3, kNone, kInk, 1.4);
    L(o + 4, 11, o + 12, 4, kInk, 1.6);
    R(o + 11, 1.5, 3, 5, kRed, kInk, 0.7, 1);
}

void SmokeboxDoor(qreal o)
{
    C(o + 8, 8, 7, QColor(70, 70, 70));
    C(o + 8, 8, 1.5, kLightGrey, kNone);
    L(o + 1, 8, o + 15, 8, kLightGrey, 1.0);
}

void EmergencyHandle(qreal o)
{
    L(o + 3, 1, o + 3, 15, kInk, 1.4);
    L(o + 3, 5, o + 13, 5, kRed, 2.4);
    R(o + 11, 3, 4, 8, kRed, kInk, 0.7, 1.5);
}

// The teeth start at o + 1 and follow every 2.5 units up to o + w, so the rack takes any length.
// Their tops are at y 10.5; the wheels drawn above it reach down to 11 or 11.5, which makes them
// seem to mesh.
void Rack(qreal o, qreal w)
{
    R(o, 12, w, 3, kGrey, kInk, 0.6);
    for (qreal x = o + 1; x < o + w; x += 2.5)
        R(x, 10.5, 1.2, 1.5, kInk, kNone);
}

void Wiper(qreal o)
{
    Arc(o + 8, 15, 7.5, 0, 180, kLightBlue, 3);
    L(o + 8, 15, o + 3, 4, kInk, 1.5);
    C(o + 8, 15, 1.2, kInk, kNone);
}

void Generator(qreal o)
{
    C(o + 7, 8, 6, kWhite, kInk, 1.2);
    T(int(o) + 6, 6, QStringLiteral("G"));
    L(o + 2, 3, o + 12, 13, kNone);
}

void Stairs(qreal o)
{
    PL({{o + 1, 15}, {o + 1, 12}, {o + 5, 12}, {o + 5, 8}, {o + 9, 8}, {o + 9, 4}, {o + 13, 4}, {o + 13, 1},
        {o + 15, 1}},
       kInk, 1.4);
}

void Desk(qreal o)
{
    L(o + 1, 12, o + 15, 12, kBrown, 1.8);
    L(o + 3, 12, o + 3, 15.5, kBrown, 1.3);
    L(o + 13, 12, o + 13, 15.5, kBrown, 1.3);
    PL({{o + 5, 12}, {o + 5, 6}, {o + 9, 3}}, kInk, 1.1);
    PG({{o + 8, 1.5}, {o + 12.5, 3.5}, {o + 10, 6.5}}, kYellow, kInk, 0.7);
}

void Ceiling(qreal o)
{
    L(o + 0.5, 1, o + 15.5, 1, kInk, 1.6);
    L(o + 8, 1, o + 8, 4, kInk, 1.0);
    PG({{o + 4.5, 7.5}, {o + 8, 3.5}, {o + 11.5, 7.5}}, kYellow, kInk, 0.8);
    L(o + 5, 10, o + 3.5, 13.5, QColor(200, 150, 0), 1.0);
    L(o + 8, 10, o + 8, 14, QColor(200, 150, 0), 1.0);
    L(o + 11, 10, o + 12.5, 13.5, QColor(200, 150, 0), 1.0);
}

void Seat(qreal o) // a compartment bench
{
    R(o + 2, 2, 3, 12, QColor(60, 110, 170), kInk, 0.7);
    R(o + 2, 9, 10, 3, QColor(60, 110, 170), kInk, 0.7);
    L(o + 11, 12, o + 11, 15, kInk, 1.0);
}

void Corridor(qreal o)
{
    PL({{o + 1, 1}, {o + 6, 5}, {o + 6, 11}, {o + 1, 15}}, kInk, 1.1);
    PL({{o + 15, 1}, {o + 10, 5}, {o + 10, 11}, {o + 15, 15}}, kInk, 1.1);
    R(o + 6, 5, 4, 6, QColor(250, 240, 200), kInk, 0.6);
}

void Suitcase(qreal o)
{
    R(o + 1, 5, 14, 9.5, kBrown, kInk, 1, 1.5);
    R(o + 5.5, 2.5, 5, 2.5, kNone, kInk, 1.1);
    L(o + 1, 9, o + 15, 9, kInk, 0.6);
}

void Pot(qreal o)
{
    R(o + 2, 7, 12, 7.5, kGrey, kInk, 1, 1.5);
    L(o + 0.5, 8.5, o + 2, 8.5, kInk, 1.4);
    L(o + 14, 8.5, o + 15.5, 8.5, kInk, 1.4);
    for (qreal x : {5.0, 8.0, 11.0})
        PL({{o + x, 5}, {o + x + 1, 3.5}, {o + x, 2}, {o + x + 1, 0.5}}, kSteam, 0.9);
}

void Glass(qreal o)
{
    PG({{o + 2, 2}, {o + 14, 2}, {o + 8, 9}}, QColor(240, 160, 190));
    L(o + 8, 9, o + 8, 14, kInk, 1.2);
    L(o + 4.5, 14.5, o + 11.5, 14.5, kInk, 1.3);
    L(o + 11, 0.5, o + 9, 5, kGreen, 1.0);
}

void Firebox(qreal o)
{
    R(o + 1, 2, 14, 13, QColor(60, 60, 60), kInk, 1.0, 1);
    R(o + 3.5, 5, 9, 8, QColor(40, 20, 10), kInk, 0.6);
    Flame(o + 6, 6, 13, 2);
    Flame(o + 10, 7, 13, 2);
}

void Panel(qreal o)
{
    R(o + 0.5, 2, 15, 12, QColor(70, 70, 80), kInk, 0.8, 1.5);
    Gauge(o + 5, 8, 3.5, 60);
    C(o + 11.5, 5.5, 1.4, kGreen, kNone);
    C(o + 11.5, 10.5, 1.4, kRed, kNone);
}

void Disco(qreal o)
{
    L(o + 8, 0, o + 8, 3, kInk, 0.9);
    C(o + 8, 9, 6, kLightGrey, kInk, 0.9);
    // The colours are paired with the points in the loop below by position, through i++. There are
    // six of each, so a new point needs a new colour, otherwise the index runs past the array.
    const QColor cs[] = {kRed, kBlue, kGreen, kYellow, kOrange, QColor(170, 60, 200)};
    int i = 0;
    for (QPointF d : {QPointF(6, 7), QPointF(10, 7), QPointF(8, 10), QPointF(5, 11), QPointF(11, 11),
                      QPointF(8, 5)})
        R(o + d.x() - 1, d.y() - 1, 2, 2, cs[i++], kNone);
}

void TowerSym(qreal o)
{
    R(o + 3, 1.5, 10, 6, kBlue, kInk, 0.9, 2);
    L(o + 4, 7.5, o + 2, 15, kInk, 1.2);
    L(o + 12, 7.5, o + 14, 15, kInk, 1.2);
    L(o + 3, 11, o + 13, 11, kInk, 0.9);
}

void WindowSym(qreal o)
{
    R(o + 1, 1.5, 10, 13, kLightBlue, kInk, 1.2);
    L(o + 1, 8, o + 11, 8, kInk, 1.1);
}

void Magnet(qreal o)
{
    QPainterPath m;
    m.moveTo(o + 2, 1);
    m.lineTo(o + 2, 8);
    // This arc runs counter-clockwise from the left side through the bottom to the right and forms
    // the outer bend. The inner one further down has a span of -180 and returns from right to left
    // through the bottom, so the path goes around the U once and encloses only the metal.
    m.arcTo(QRectF(o + 2, 2, 12, 12), 180, 180);
    m.lineTo(o + 14, 1);
    m.lineTo(o + 10.5, 1);
    m.lineTo(o + 10.5, 8);
    m.arcTo(QRectF(o + 5.5, 5.5, 5, 5), 0, -180);
    m.lineTo(o + 5.5, 1);
    m.closeSubpath();
    PathF(m, kRed);
    R(o + 2, 0.5, 3.5, 3, kLightGrey, kInk, 0.6);
    R(o + 10.5, 0.5, 3.5, 3, kLightGrey, kInk, 0.6);
}

void Boom(qreal o)
{
    R(o + 1, 12, 7, 3, kOrange, kInk, 0.8);
    PL({{o + 3, 12}, {o + 15, 1}}, kOrange, 2.2);
    L(o + 15, 1, o + 15, 9, kInk, 0.8);
    R(o + 13.5, 9, 3, 2.5, kInk, kInk);
}

void Chassis(qreal o)
{
    R(o + 1, 5, 14, 6, kOrange, kInk, 0.8);
    C(o + 4, 13, 2, kInk, kNone);
    C(o + 12, 13, 2, kInk, kNone);
}

void CraneSym(qreal o)
{
    L(o + 4, 15, o + 4, 2, kOrange, 2.0);
    L(o + 1, 2.5, o + 16, 2.5, kOrange, 1.8);
    L(o + 13, 2.5, o + 13, 8, kInk, 0.8);
    R(o + 11.5, 8, 3, 2, kInk, kInk);
    R(o + 1, 13.5, 7, 2, kInk, kInk);
}

void Coupler(qreal o)
{
    E(o + 0.5, 5, 9, 6, kNone, kInk, 1.6);
    E(o + 6.5, 5, 9, 6, kNone, kGrey, 1.6);
}

void Buffers(qreal o)
{
    // Two buffer heads pressed against each other.
    R(o + 0, 6.5, 5, 3, kGrey, kInk, 0.7);
    // The two heads meet exactly at o + 8: one spans 4.5 to 8, the other 8 to 11.5. The red line
    // marks that point of contact and is drawn last so that it stays visible over the black.
    E(o + 4.5, 2, 3.5, 12, kInk, kInk);
    E(o + 8, 2, 3.5, 12, kInk, kInk);
    R(o + 11, 6.5, 5, 3, kGrey, kInk, 0.7);
    L(o + 8, 0.5, o + 8, 15.5, kRed, 0.8);
}

void Spark(qreal o)
{
    PL({{o + 1, 12}, {o + 5, 5}, {o + 8, 11}, {o + 11, 4}, {o + 15, 10}}, kBlue, 1.6);
}

void Turnout(qreal o)
{
    L(o + 0.5, 12, o + 15.5, 12, kInk, 1.5);
    L(o + 0.5, 12, o + 15.5, 3, kInk, 1.5);
}

// Both rails are quarter circles around the same centre at o + 16, 16, from the top to the left.
// Sharing the centre keeps them 5 units apart along the whole bend.
void CurveTrack(qreal o)
{
    Arc(o + 16, 16, 12, 90, 90, kInk, 1.4);
    Arc(o + 16, 16, 7, 90, 90, kInk, 1.4);
}

void SandSym(qreal o)
{
    PG({{o + 3, 1}, {o + 13, 1}, {o + 10, 6}, {o + 6, 6}}, QColor(220, 190, 120));
    for (QPointF d : {QPointF(7, 8), QPointF(9, 9), QPointF(8, 11), QPointF(6, 12.5), QPointF(10, 12.5),
                      QPointF(8, 14.5), QPointF(5, 15), QPointF(11, 15)})
        C(o + d.x(), d.y(), 0.8, kBrown, kNone);
}

void SteamCloud(qreal o)
{
    C(o + 4, 10, 3.5, kSteam, kGrey, 0.7);
    C(o + 8, 7, 4.5, kSteam, kGrey, 0.7);
    C(o + 12.5, 9.5, 3.5, kSteam, kGrey, 0.7);
    R(o + 4, 9, 8.5, 4.5, kSteam, kNone);
}

void Wind(qreal o, const QColor &c = kInk)
{
    PL({{o + 1, 4}, {o + 11, 4}}, c, 1.3);
    // The curl continues the line above it without a gap: around the centre o + 11, 2 with radius
    // 2, the start at -90 degrees is the point o + 11, 4, where that line ends. The lower curl
    // does the same from 90 degrees, with a negative span so that it mirrors this one.
    Arc(o + 11, 2, 2, -90, 240, c, 1.3);
    PL({{o + 1, 8}, {o + 14, 8}}, c, 1.3);
    PL({{o + 1, 12}, {o + 9, 12}}, c, 1.3);
    Arc(o + 9, 14, 2, 90, -240, c, 1.3);
}

void CoalPile(qreal o, bool fine)
{
    if (fine) {
        // The multiplications scatter the grains without random numbers, so the icon is identical
        // on each run. Grain 1 lands at o + 9, 12 and grain 2 at o + 4, 9. The pairs would repeat
        // only after 24 grains, so these 14 all lie apart.
        for (int i = 0; i < 14; ++i)
            C(o + 2 + (i * 7) % 12, 7 + (i * 5) % 8, 0.9, kInk, kNone);
        return;
    }
    for (QPointF d : {QPointF(4, 13), QPointF(8, 13.5), QPointF(12, 13), QPointF(6, 9.5), QPointF(10, 9.5),
                      QPointF(8, 6)})
        PG({{o + d.x() - 2.5, d.y()}, {o + d.x() - 1, d.y() - 2.2}, {o + d.x() + 2, d.y() - 1.5},
            {o + d.x() + 2.3, d.y() + 1.5}, {o + d.x() - 1, d.y() + 2}},
           QColor(30, 30, 30), kGrey, 0.5);
}

void Boil(qreal o)
{
    R(o + 2, 6, 12, 9, kGrey, kInk, 1, 1.5);
    R(o + 3, 7.5, 10, 4, kWater, kNone);
    for (QPointF d : {QPointF(6, 4), QPointF(9, 2.5), QPointF(11, 4.5)})
        C(o + d.x(), d.y(), 1.2, kNone, kWater, 0.9);
}

void Blowdown(qreal o)
{
    R(o + 1, 6, 7, 4, kGrey, kInk, 0.8);
    for (int k = 0; k < 4; ++k)
        L(o + 9, 8, o + 15, 3 + k * 3.3, kWater, 1.0);
}

void Lever(qreal o) // gear shift: H pattern with knob
{
    PL({{o + 2, 3}, {o + 2, 13}}, kGrey, 1.0);
    PL({{o + 8, 3}, {o + 8, 13}}, kGrey, 1.0);
    PL({{o + 14, 3}, {o + 14, 13}}, kGrey, 1.0);
    L(o + 2, 8, o + 14, 8, kGrey, 1.0);
    L(o + 8, 8, o + 8, 3, kInk, 1.6);
    C(o + 8, 3, 2.2, kInk, kNone);
}

// The centres are 6.5 apart while the radii add up to 8, so the wheels overlap and appear to
// engage. The lighter one is drawn second and lies on top.
void Gearbox(qreal o)
{
    Cog(o + 5, 8, 4.5, 7);
    Cog(o + 11.5, 8, 3.5, 6, kLightGrey);
}

void Compressor(qreal o)
{
    Tank(o);
    ArrowR(o + 3, o + 12, 8, kBlue);
}

void TasterNot(qreal o)
{
    R(o + 2, 10, 12, 5, kYellow, kInk, 0.8);
    E(o + 2.5, 3, 11, 8, kRed);
}

void TasterPush(qreal o)
{
    R(o + 1, 8, 14, 7, kLightGrey, kInk, 0.8);
    R(o + 4.5, 4, 7, 4, kGreen, kInk, 0.8, 1);
}

void TasterToggle(qreal o)
{
    R(o + 1, 9, 14, 6, kLightGrey, kInk, 0.8);
    L(o + 8, 10, o + 12, 2.5, kInk, 1.6);
    C(o + 12, 2.5, 1.8, kRed, kInk, 0.6);
}

void TasterKnob(qreal o)
{
    C(o + 8, 8.5, 6.5, kLightGrey, kInk, 0.8);
    C(o + 8, 8.5, 4, kInk, kNone);
    L(o + 8, 8.5, o + 10.5, 5.5, kWhite, 1.2);
}

void RollerDoor(qreal o)
{
    R(o + 1, 1, 14, 14, kLightGrey, kInk, 1.0);
    // The slats stop at y 9 to leave the lower part of the door free for the arrow, whose tip
    // reaches up to 9.
    for (qreal y = 3; y < 10; y += 2)
        L(o + 1, y, o + 15, y, kInk, 0.6);
    ArrowU(o + 8, 10.5, 14.5, kBlue);
}

void SlidingGate(qreal o)
{
    R(o + 1, 2, 9, 13, QColor(190, 150, 100), kInk, 1.0);
    L(o + 0.5, 1, o + 15.5, 1, kInk, 1.2);
    ArrowR(o + 11, o + 14, 8);
}

// Marks an icon as part of the event family. The star takes the first 11 units, which is why these
// icons call it at 0 and put their second symbol at 14 or further right.
void Event(qreal o)
{
    Star(o + 5.5, 8, 5.5, kYellow, 6);
}

void RefillMark(qreal o) // a small round arrow meaning "fill up"
{
    // The arc covers 280 degrees, starting at 30, and leaves a gap of 80 on the right for the
    // arrowhead. The mark sits in the right part of its box and ends slightly beyond it, at o +
    // 16.2; at the offset 16 used by the refill icons that is 32.2, still inside the band.
    Arc(o + 13, 12, 2.6, 30, 280, kGreen, 1.2);
    PG({{o + 15.8, 10.2}, {o + 16.2, 13.5}, {o + 13.4, 12.4}}, kGreen, kGreen, 0.4);
}

void Canister(qreal o, const QString &letter)
{
    PG({{o + 2, 4}, {o + 5, 1.5}, {o + 12, 1.5}, {o + 12, 15}, {o + 2, 15}}, kRed);
    T(int(o) + 5, 6, letter, kWhite);
}

void Plate(qreal o)
{
    R(o + 0.5, 7, 15, 7, kWhite, kInk, 1.0);
    T(int(o) + 2, 8, QStringLiteral("12"));
    for (qreal x : {4.0, 8.0, 12.0})
        L(o + x, 5, o + x, 2, QColor(200, 150, 0), 1.1);
}

void MediaPlay(qreal o) { PG({{o + 4, 2}, {o + 14, 8}, {o + 4, 14}}, kInk, kInk); }
void MediaPause(qreal o)
{
    R(o + 3.5, 2, 3.5, 12, kInk, kInk);
    R(o + 9, 2, 3.5, 12, kInk, kInk);
}
void MediaStop(qreal o) { R(o + 3, 3, 10, 10, kInk, kInk); }
void MediaFfw(qreal o)
{
    PG({{o + 1, 3}, {o + 8, 8}, {o + 1, 13}}, kInk, kInk);
    PG({{o + 8, 3}, {o + 15, 8}, {o + 8, 13}}, kInk, kInk);
}
void MediaFbw(qreal o)
{
    PG({{o + 15, 3}, {o + 8, 8}, {o + 15, 13}}, kInk, kInk);
    PG({{o + 8, 3}, {o + 1, 8}, {o + 8, 13}}, kInk, kInk);
}

void BufferStop(qreal o)
{
    L(o + 0.5, 14.5, o + 15.5, 14.5, kInk, 1.3);
    PG({{o + 9, 14.5}, {o + 13, 4}, {o + 15, 4}, {o + 15, 14.5}}, kBrown);
    R(o + 6, 4, 7, 4, kRed, kInk, 0.8);
    C(o + 6, 6, 1.8, kLightGrey, kInk, 0.7);
}

void Weight(qreal o, const QString &mark)
{
    PG({{o + 4, 4}, {o + 12, 4}, {o + 15, 15}, {o + 1, 15}}, kInk, kInk);
    Arc(o + 8, 4, 2.5, 0, 180, kInk, 1.3);
    // Centres the mark on the weight. The halving is an integer division: a mark 5 wide starts at
    // o + 6, since 5 / 2 gives 2.
    T(int(o) + 8 - pixelTextWidth(mark) / 2, 8, mark, kWhite);
}

void Feather(qreal o)
{
    QPainterPath f;
    f.moveTo(o + 2, 15);
    f.cubicTo(o + 3, 6, o + 9, 1, o + 15, 1);
    f.cubicTo(o + 14, 8, o + 9, 13, o + 3, 13.5);
    f.closeSubpath();
    PathF(f, QColor(230, 230, 250), kInk, 0.8);
    L(o + 2, 15, o + 12, 4, kInk, 0.8);
}

// The lids are curves with control points at y 1 and 15, but a quadratic curve gets only halfway
// there, so the eye is open from y 4.5 to 11.5. The iris, with a radius of 2.6, fits between them.
void Eye(qreal o)
{
    QPainterPath e;
    e.moveTo(o + 1, 8);
    e.quadTo(o + 8, 1, o + 15, 8);
    e.quadTo(o + 8, 15, o + 1, 8);
    PathF(e, kWhite, kInk, 1.1);
    C(o + 8, 8, 2.6, kBlue, kNone);
    C(o + 8, 8, 1.1, kInk, kNone);
}

void Balloons(qreal o)
{
    E(o + 1, 1, 6, 7, kRed, kNone);
    E(o + 8, 2, 6, 7, kBlue, kNone);
    E(o + 5, 5, 5.5, 6.5, kYellow, kNone);
    L(o + 4, 8, o + 7, 15, kInk, 0.6);
    L(o + 11, 9, o + 8, 15, kInk, 0.6);
    L(o + 7.7, 11.5, o + 7.5, 15, kInk, 0.6);
}

void Pendulum(qreal o) // a back-and-forth run between two stops
{
    L(o + 1, 3, o + 1, 13, kInk, 1.6);
    L(o + 15, 3, o + 15, 13, kInk, 1.6);
    ArrowR(o + 3, o + 12, 5.5);
    ArrowL(o + 4, o + 13, 10.5);
}

} // namespace

// ---- the catalogue ----------------------------------------------------------------------

namespace {

using Draw = std::function<void()>;

// Maps each name to a function that draws its icon; building the table draws nothing. The
// functions use band coordinates, x 0 to 34 and y 0 to 16, and may run only while P is set. Names
// are matched exactly, including case. Assigning a name twice silently replaces the earlier icon,
// so check that a new name is not taken.
QHash<QString, Draw> buildIcons()
{
    QHash<QString, Draw> m;
    // Lights
    m["#EMPTY"] = [] { R(0.5, 0.5, 33, 15, kNone, QColor(215, 215, 215), 1.0, 2); };
    m["#LIGHT"] = [] { Lamp(1); L(17, 8, 31, 8, QColor(200, 150, 0), 1.1); L(16, 3, 30, 0.5, QColor(200, 150, 0), 1.0); L(16, 13, 30, 15.5, QColor(200, 150, 0), 1.0); };
    m["#RED"] = [] { RedLamp(10); };
    m["#INTERN"] = [] { Coach(2, 30, kYellow); };
    m["#INTERNT"] = [] { Coach(1, 22, kYellow); Lbl("T"); };
    m["#INTERNE"] = [] { Coach(1, 22, kYellow); Lbl("E"); };
    m["#FAR"] = [] { C(4, 8, 3.2, kYellow); PG({{7, 6}, {33, 1}, {33, 15}, {7, 10}}, QColor(255, 240, 160), kNone); L(7, 6, 33, 1, QColor(200, 150, 0), 0.8); L(7, 10, 33, 15, QColor(200, 150, 0), 0.8); };
    m["#HBEAM"] = [] { HBeam(8); };
    m["#PLATE"] = [] { Plate(9); };
    m["#MARS"] = [] { Lamp(1); PL({{19, 8}, {21.5, 4}, {26, 12}, {28.5, 8}, {31, 4}}, kRed, 1.2); Arc(25, 8, 6, 200, -220, kRed, 0.9); };
    m["#DITCH"] = [] { C(7, 11, 2.8, kYellow); C(20, 11, 2.8, kYellow); L(3, 5, 24, 5, kInk, 1.2); L(10, 12, 16, 15, kInk, 0.9); L(23, 12, 30, 15, kInk, 0.9); };
    m["#BLUE"] = [] { R(11, 12, 12, 3, kInk, kInk); QPainterPath d; d.moveTo(12, 12); d.cubicTo(12, 3, 22, 3, 22, 12); PathF(d, kBlue); L(9, 3, 6, 1, kBlue, 1.2); L(25, 3, 28, 1, kBlue, 1.2); L(8, 8, 4, 8, kBlue, 1.2); L(26, 8, 30, 8, kBlue, 1.2); };
    m["#ORANGE"] = [] { R(11, 12, 12, 3, kInk, kInk); QPainterPath d; d.moveTo(12, 12); d.cubicTo(12, 3, 22, 3, 22, 12); PathF(d, kOrange); L(9, 3, 6, 1, kOrange, 1.2); L(25, 3, 28, 1, kOrange, 1.2); L(8, 8, 4, 8, kOrange, 1.2); L(26, 8, 30, 8, kOrange, 1.2); };
    m["#BLINK"] = [] { C(17, 8, 3.5, kYellow); Burst(17, 8, 7.5, QColor(200, 150, 0)); L(4, 8, 7, 8, kInk, 1.0); L(27, 8, 30, 8, kInk, 1.0); };
    m["#WHEELS"] = [] { Wheel(9, 9, 5.5); Wheel(24, 9, 5.5); L(14.5, 2, 18.5, 2, QColor(200, 150, 0), 1.0); C(16.5, 2.5, 1.6, kYellow, kNone); };
    // The two icons below differ in the colour of the lower right lamp alone. They capture this
    // helper by value because the table outlives the call to buildIcons, and a reference to a
    // local would then dangle.
    auto swiss = [](const QColor &lowRight) { C(17, 3.5, 2.8, kYellow); C(10, 12, 2.8, kYellow); C(24, 12, 2.8, lowRight); };
    m["#SUISSEW"] = [swiss] { swiss(kWhite); };
    m["#SUISSER"] = [swiss] { swiss(kRed); };
    m["#LIGHTT"] = [] { Lamp(1); Lbl("T"); };
    m["#LIGHTA"] = [] { Lamp(1); Lbl("A"); };
    m["#LIGHTB"] = [] { Lamp(1); Lbl("1+2"); };
    m["#LIGHT1"] = [] { Lamp(1); Lbl("1"); };
    m["#LIGHT2"] = [] { Lamp(1); Lbl("2"); };
    m["#RED1"] = [] { RedLamp(2); Lbl("1"); };
    m["#RED2"] = [] { RedLamp(2); Lbl("2"); };
    // The lamps span x 4 to 14 and 15 to 25, so they sit side by side and leave the last units for
    // the label.
    m["#REDBOTH"] = [] { RedLamp(2); RedLamp(13); Lbl("B"); };
    m["#NOLIGHT1"] = [] { Lamp(1); Strike(1, 14, 15, 2); Lbl("1"); };
    m["#NOLIGHT2"] = [] { Lamp(1); Strike(1, 14, 15, 2); Lbl("2"); };
    m["#INTERN1"] = [] { Coach(1, 22, kYellow); Lbl("1"); };
    m["#INTERN2"] = [] { Coach(1, 22, kYellow); Lbl("2"); };
    m["#HBEAM1"] = [] { HBeam(1); Lbl("1"); };
    m["#HBEAM2"] = [] { HBeam(1); Lbl("2"); };
    m["#HBEAM3"] = [] { HBeam(1); Lbl("3"); };
    m["#HBEAMB"] = [] { HBeam(1); Lbl("1+2"); };
    m["#FARBOTH"] = [] { for (qreal y : {4.0, 12.0}) { C(4, y, 2.6, kYellow); PG({{6.5, y - 1.5}, {33, y - 3.5}, {33, y + 3.5}, {6.5, y + 1.5}}, QColor(255, 240, 160), kNone); } };
    m["#LIGHTF"] = [] { Lamp(1); Lbl("F"); };
    m["#LIGHTH"] = [] { Lamp(1); Lbl("H"); };
    m["#LIGHTR"] = [] { Lamp(1); Lbl("R"); };
    m["#DECKE"] = [] { Ceiling(9); };
    m["#DESK2"] = [] { Desk(1); Lbl("2"); };
    m["#DESK3"] = [] { Desk(1); Lbl("3"); };
    m["#DESK4"] = [] { Desk(1); Lbl("4"); };
    // The icons for a lit place pair a bulb at offset 0 with the place's own symbol at 17, so each
    // half of the band holds one of them.
    m["#LIABTEIL"] = [] { Bulb(0); Seat(17); };
    m["#LIGANG"] = [] { Bulb(0); Corridor(17); };
    m["#LIGEPAECK"] = [] { Bulb(0); Suitcase(17); };
    m["#LIKUECHE"] = [] { Bulb(0); Pot(17); };
    m["#LIBAR"] = [] { Bulb(0); Glass(17); };
    m["#FIREBOX"] = [] { Firebox(9); };
    m["#WAGPLATE"] = [] { Plate(1); Wagon(17, false); };
    m["#PANEL"] = [] { Panel(9); };
    m["#STAIRS"] = [] { Stairs(2); Bulb(18); };
    m["#DISCO"] = [] { Disco(9); };
    m["#SMOKE"] = [] { Smoke(4); C(23, 2.5, 2.5, kSteam, kGrey, 0.6); C(28, 3.5, 2.0, kSteam, kGrey, 0.6); };
    m["#FIRE"] = [] { Flame(12, 1, 15, 5); Flame(21, 4, 15, 4); };
    // Couplers and cranes
    m["#TELEX"] = [] { CraneHook(9); ArrowU(20, 3, 13, kBlue); };
    m["#TELE1"] = [] { CraneHook(1); ArrowU(17, 3, 13, kBlue); Lbl("1"); };
    m["#TELE2"] = [] { CraneHook(1); ArrowU(17, 3, 13, kBlue); Lbl("2"); };
    m["#WALTZT"] = [] { CraneHook(0); ArrowR(14, 21, 5); ArrowL(14, 21, 11); Lbl("T"); };
    m["#WALTZ1"] = [] { CraneHook(0); ArrowR(14, 21, 5); ArrowL(14, 21, 11); Lbl("1"); };
    m["#WALTZ2"] = [] { CraneHook(0); ArrowR(14, 21, 5); ArrowL(14, 21, 11); Lbl("2"); };
    m["#TURN"] = [] { Arc(17, 8, 6, 60, 300, kInk, 1.6); PG({{21, 1.5}, {24.5, 5.5}, {19, 6}}, kInk, kInk, 0.5); };
    // One shaft with two heads. ArrowL supplies the shaft and the left tip at 4.5, and the polygon
    // adds a matching right tip at 30.5; #UPDOWN is built the same way.
    m["#ARROWS"] = [] { ArrowL(6, 28, 8); PG({{30.5, 8}, {26.5, 5}, {26.5, 11}}, kInk, kInk, 0.5); };
    m["#UPDOWN"] = [] { ArrowU(17, 2, 12); PG({{17, 15.5}, {14, 11.5}, {20, 11.5}}, kInk, kInk, 0.5); };
    m["#MAGNET"] = [] { Magnet(9); };
    m["#BOOM"] = [] { Boom(9); };
    m["#RLBOOM"] = [] { Boom(0); ArrowL(20, 31, 5); ArrowR(20, 31, 12); };
    m["#HOOK0"] = [] { CraneHook(1); Lbl("0"); };
    m["#HOOK1"] = [] { CraneHook(1); Lbl("1"); };
    m["#HOOK2"] = [] { CraneHook(1); Lbl("2"); };
    m["#HOOK3"] = [] { CraneHook(1); Lbl("3"); };
    m["#HOOK4"] = [] { CraneHook(1); Lbl("4"); };
    m["#CHASEL"] = [] { Chassis(15); ArrowL(3, 12, 8); };
    m["#CHASER"] = [] { Chassis(2); ArrowR(20, 30, 8); };
    m["#CRANEON"] = [] { CraneSym(1); C(26, 8, 4.5, kGreen); T(25, 6, "I", kWhite); };
    m["#CRANEOFF"] = [] { CraneSym(1); C(26, 8, 4.5, kRed); C(26, 8, 2, kNone, kWhite, 1.0); };
    m["#ARROWU"] = [] { ArrowU(17, 2, 14); };
    m["#ARROWD"] = [] { ArrowD(17, 2, 14); };
    m["#ARROWR"] = [] { ArrowR(7, 27, 8); };
    m["#ARROWL"] = [] { ArrowL(7, 27, 8); };
    m["#TURNB"] = [] { Arc(17, 8, 6, 20, 140, kInk, 1.5); Arc(17, 8, 6, 200, 140, kInk, 1.5); PG({{11.5, 3}, {13.5, 7.5}, {9, 7}}, kInk, kInk, 0.5); PG({{22.5, 13}, {20.5, 8.5}, {25, 9}}, kInk, kInk, 0.5); };
    m["#COOL"] = [] { Snowflake(17, 8, 7); };
    m["#PANTO"] = [] { Panto(9); };
    m["#PANTO1"] = [] { Panto(1); Lbl("1"); };
    m["#PANTO2"] = [] { Panto(1); Lbl("2"); };
    m["#TOWER"] = [] { TowerSym(9); };
    m["#OPENED"] = [] { Padlock(9, true); };
    m["#CLOSED"] = [] { Padlock(9, false); };
    m["#WINDOWM"] = [] { WindowSym(4); ArrowU(22, 2, 7, kBlue); ArrowD(22, 9, 14, kBlue); };
    m["#PERSONM"] = [] { Person(12); ArrowR(19, 28, 8); };
    // Sounds
    m["#SND"] = [] { Speaker(7); Waves(15, 8); };
    m["#MUSIC"] = [] { Notes(9); };
    m["#DRIVE"] = [] { Loco(1); Waves(19, 8); };
    m["#NOSND"] = [] { Speaker(7); Waves(15, 8); Strike(5, 15, 27, 1); };
    m["#NORANDOM"] = [] { Dice(9); Strike(7, 15, 27, 1); };
    m["#FADEOUT"] = [] { Speaker(1); PG({{14, 4}, {32, 11}, {14, 12}}, kGrey, kInk, 0.7); };
    m["#FADEIN"] = [] { Speaker(1); PG({{14, 11}, {32, 3}, {32, 12}}, kGrey, kInk, 0.7); };
    // Both sets of arcs show wave fronts, spread out on one side and crowded on the other. In the
    // first, centre and radius both grow by 2.5, so the fronts lie at 10.5, 15.5, 20.5 and 25.5, 5
    // units apart. In the second they lie at 25, 22.5 and 20, 2.5 apart.
    m["#DOPPLER"] = [] { for (int i = 0; i < 4; ++i) Arc(8 + i * 2.5, 8, 2.5 + i * 2.5, -70, 140, kInk, 1.0); for (int i = 0; i < 3; ++i) Arc(27 - i * 1, 8, 2 + i * 1.5, 110, 140, kInk, 1.0); };
    m["#PIPE"] = [] { Whistle(9); };
    // The length of the bar tells the pair apart: 4 units for the short sound and 13 for the long
    // one. The horn and bell icons use the same two bars, so change them together.
    m["#SHORTPIPE"] = [] { Whistle(1); L(20, 8, 24, 8, kInk, 2.2); };
    m["#LONGPIPE"] = [] { Whistle(1); L(19, 8, 32, 8, kInk, 2.2); };
    m["#HORN"] = [] { Horn(5); Waves(21, 8); };
    m["#THUNDER"] = [] { C(12, 5, 3.5, kSteam, kGrey, 0.6); C(17, 4, 4, kSteam, kGrey, 0.6); C(22, 5.5, 3.2, kSteam, kGrey, 0.6); Bolt(10); };
    m["#SHORTHORN"] = [] { Horn(1); L(20, 8, 24, 8, kInk, 2.2); };
    m["#LONGHORN"] = [] { Horn(1); L(19, 8, 32, 8, kInk, 2.2); };
    m["#BELL"] = [] { BellShape(9); };
    m["#SHORTBELL"] = [] { BellShape(1); L(20, 8, 24, 8, kInk, 2.2); };
    m["#LONGBELL"] = [] { BellShape(1); L(19, 8, 32, 8, kInk, 2.2); };
    m["#STATION"] = [] { House(2); Clock(9, 7.5, 2.8); L(18, 14.5, 33, 14.5, kInk, 1.4); L(20, 14.5, 20, 4, kInk, 1.0); L(31, 14.5, 31, 4, kInk, 1.0); PG({{17, 5}, {33, 2}, {33, 4}, {17, 7}}, kGrey); };
    m["#HBF"] = [] { R(6, 3, 22, 10, kBlue, kBlue, 1, 1.5); T(11, 5, "HBF", kWhite); };
    m["#BRAKES"] = [] { Brake(9); };
    m["#RELEASE"] = [] { Brake(1); ArrowR(20, 30, 8); };
    m["#NOBRAKES"] = [] { Brake(9); Strike(8, 15, 26, 1); };
    m["#DYNAMICBRAKE"] = [] { Brake(1); Bolt(18); };
    m["#HANDBRAKE"] = [] { C(17, 8, 6.5, kNone, kInk, 1.6); L(17, 1.5, 17, 14.5, kInk, 1.0); L(10.5, 8, 23.5, 8, kInk, 1.0); C(17, 8, 1.6, kInk, kNone); R(22, 2, 3, 3, kRed, kInk, 0.6); };
    m["#COUP"] = [] { Coupler(9); };
    m["#BUFFER"] = [] { Buffers(9); };
    m["#FUNK"] = [] { Spark(9); };
    m["#TRACKS"] = [] { Rails(1, 32); L(17, 3, 17, 13, kRed, 1.0); };
    m["#TURNOUTSND"] = [] { Turnout(0); Waves(19, 8); };
    m["#CURVE"] = [] { CurveTrack(1); Waves(20, 8); };
    m["#SAND"] = [] { SandSym(9); };
    m["#DAMPF"] = [] { CylinderSym(1); C(20, 10, 2.5, kSteam, kNone); C(25, 7, 3.5, kSteam, kNone); C(30, 9, 3, kSteam, kNone); };
    m["#AIR"] = [] { Wind(9, kBlue); };
    m["#LUFT"] = [] { Tank(1); Wind(17, kLightBlue); };
    m["#COAL"] = [] { CoalPile(9, false); };
    m["#PULVERIZED"] = [] { CoalPile(9, true); };
    m["#BOIL"] = [] { Boil(9); };
    m["#SCHIEBERKASTEN"] = [] { ValveChest(9); };
    m["#PISTON"] = [] { PistonSym(9); };
    m["#NOPISTON"] = [] { PistonSym(9); Strike(7, 15, 27, 1); };
    m["#CINDER"] = [] { Cinder(9); };
    m["#ABSCHLAMMEN"] = [] { Blowdown(9); };
    m["#STEAM"] = [] { SteamCloud(9); };
    m["#CYLINDER"] = [] { CylinderSym(9); };
    m["#SCHIEBER"] = [] { R(5, 5, 10, 6, kLightGrey, kInk, 1); ArrowL(18, 30, 5); ArrowR(18, 30, 11); };
    m["#ROST"] = [] { Grate(9); };
    m["#GEAR"] = [] { Gearbox(9); };
    // The order matters: the shaft is drawn after the box and the first wheel, and the second
    // wheel after the shaft, so that it seems to be mounted on it.
    m["#TRANSM"] = [] { R(2, 3, 13, 10, kLightGrey, kInk, 1, 1.5); Cog(8.5, 8, 3.5, 6); L(15, 8, 32, 8, kInk, 1.8); Cog(26, 8, 3, 5, kLightGrey); };
    m["#SPEAK"] = [] { Head(9); Waves(21, 6, 2); };
    m["#SPEECH"] = [] { SpeechBubble(9, 16); L(12, 4.5, 22, 4.5, kInk, 0.9); L(12, 7.5, 19, 7.5, kInk, 0.9); };
    // One icon per code, named #LANG plus the code, as in #LANGCH, with the code as its label. c
    // is captured by value because it is destroyed at the end of each pass, long before the icon
    // is drawn.
    for (const char *code : {"CH", "NL", "FR", "BE", "OE", "GE", "DK", "IT", "HU", "PL", "SP", "SE", "UK", "US"}) {
        const QString c = QString::fromLatin1(code);
        m[QStringLiteral("#LANG") + c] = [c] { SpeechBubble(1, 13); L(4, 4.5, 11, 4.5, kInk, 0.8); L(4, 7.5, 9, 7.5, kInk, 0.8); Lbl(c, kBlue); };
    }
    m["#SIFA"] = [] { R(2, 9, 12, 5, kGrey, kInk, 0.8); PG({{3, 9}, {12, 4}, {14, 7}}, kInk, kInk); Lbl("!", kRed); WarnSign(16); };
    m["#SNDTASTERNOT"] = [] { TasterNot(1); Waves(19, 8); };
    m["#SNDTASTERSCHALT"] = [] { TasterPush(1); Waves(19, 8); };
    m["#SNDTASTERKIPP"] = [] { TasterToggle(1); Waves(19, 8); };
    m["#SNDTASTERDREH"] = [] { TasterKnob(1); Waves(19, 8); };
    // Doors, fans, pumps, auxiliaries
    m["#DOORS"] = [] { Door(3); Door(14); };
    m["#DOORR"] = [] { Door(1); ArrowR(19, 30, 8); };
    m["#DOORL"] = [] { Door(15); ArrowL(3, 14, 8); };
    m["#DOOR5"] = [] { Door(1); Lbl("5"); };
    m["#DOOR6"] = [] { Door(1); Lbl("6"); };
    m["#DOOR7"] = [] { Door(1); Lbl("7"); };
    m["#ROLLTOR"] = [] { RollerDoor(9); };
    m["#SCHIEBETOR"] = [] { SlidingGate(9); };
    m["#FAN"] = [] { Fan(17, 8); };
    m["#PLUS"] = [] { L(17, 2, 17, 14, kInk, 2.6); L(11, 8, 23, 8, kInk, 2.6); };
    m["#MINUS"] = [] { L(11, 8, 23, 8, kInk, 2.6); };
    // The large lettering calls pixelText directly, since T and Lbl do not pass on its last
    // argument.
    m["#VPLUS"] = [] { pixelText(*P, 7, 3, "V+", kInk, 2); };
    m["#VMINUS"] = [] { pixelText(*P, 7, 3, "V-", kInk, 2); };
    m["#PUMPIN"] = [] { Pump(1); ArrowL(21, 31, 8, kBlue); };
    m["#PUMPOUT"] = [] { Pump(1); ArrowR(20, 30, 8, kBlue); };
    m["#PUMPWATER"] = [] { Pump(1); Drop(25, 8, 10); };
    m["#PUMPSTD"] = [] { Pump(1); Lbl("S"); };
    m["#PUMPD"] = [] { Pump(1); Lbl("D"); };
    m["#COGWHEEL"] = [] { Cog(17, 8, 7, 10); };
    m["#VALVE"] = [] { Valve(9); };
    m["#HEATINGD"] = [] { Radiator(1); Lbl("D"); };
    m["#HEATINGS"] = [] { Radiator(1); Lbl("S"); };
    m["#HEATINGZ"] = [] { Radiator(1); Lbl("Z"); };
    m["#GENERATOR"] = [] { Generator(10); };
    m["#OIL"] = [] { OilCan(9); };
    m["#GREASE"] = [] { GreaseGun(9); };
    m["#SHIFT"] = [] { Lever(9); };
    m["#PANTOSND"] = [] { Panto(1); Waves(19, 8); };
    m["#ABLASS"] = [] { R(2, 4, 10, 4, kGrey, kInk, 0.8); R(12, 4, 3, 8, kGrey, kInk, 0.8); L(9, 3, 9, 0.5, kInk, 1.2); L(6, 0.5, 12, 0.5, kInk, 1.2); Drop(13.5, 13.5, 4); Drop(24, 10, 8); };
    m["#KOMPRESS"] = [] { Compressor(9); };
    m["#KURBEL"] = [] { Crank(9); };
    m["#RAUCHKAMMERT"] = [] { SmokeboxDoor(9); };
    m["#SNDNOTBREMSE"] = [] { EmergencyHandle(1); Waves(19, 8); };
    m["#SNDZAHNANTRIEB"] = [] { Cog(7, 6, 5, 8); Rack(0, 16); Waves(19, 8); };
    m["#TACHOKLACKERN"] = [] { Gauge(8, 9, 6.5, 150); Waves(19, 8); };
    m["#SNDWISCHER"] = [] { Wiper(1); Waves(19, 8); };
    m["#GENERATORLICHT"] = [] { Generator(1); Lamp(17); };
    m["#GENERATORLI1"] = [] { Generator(1); C(19, 8, 3, kYellow); Lbl("1"); };
    m["#GENERATORLI2"] = [] { Generator(1); C(19, 8, 3, kYellow); Lbl("2"); };
    m["#SNDLUEFTENL"] = [] { Fan(8, 8); Waves(16, 8, 2); Lbl("L"); };
    m["#SNDLUEFTENH"] = [] { Fan(8, 8); Waves(16, 8, 2); Lbl("H"); };
    m["#SNDWIN"] = [] { Wind(1); Waves(19, 8); };
    m["#SNDFIRE"] = [] { Flame(8); Waves(19, 8); };
    m["#SNDSTOKER"] = [] { Shovel(1); Waves(19, 8); };
    // Works like the language loop: each letter becomes the end of the name, as in #SNDTANKENF,
    // and also the label. The waves are limited to two arcs, ending near x 21, so that they stay
    // clear of the letter.
    for (const char *s : {"F", "W", "D", "C", "K", "O", "S", "A"}) {
        const QString l = QString::fromLatin1(s);
        m[QStringLiteral("#SNDTANKEN") + l] = [l] { FuelPump(0); Waves(16, 8, 2); Lbl(l); };
    }
    m["#MOTORSND"] = [] { Motor(1); Waves(19, 8); };
    m["#MOTORP"] = [] { Motor(1); Lbl("+"); };
    m["#MOTORM"] = [] { Motor(1); Lbl("-"); };
    // Tools and workshop
    m["#WRENCH"] = [] { Wrench(9); };
    m["#HILFSM"] = [] { Motor(1, QColor(170, 200, 170)); Lbl("H"); };
    m["#SCHLEIF"] = [] { Grinder(9); };
    m["#BOHRM"] = [] { Drill(9); };
    m["#SCHWEISS"] = [] { Torch(9); };
    m["#KETTENZ"] = [] { Chain(9); };
    m["#FLEX"] = [] { AngleGrinder(9); };
    m["#PLHAMMER"] = [] { Jackhammer(9); };
    m["#BUERSTE"] = [] { Brush(9); };
    m["#HAMMER"] = [] { HammerSym(9); };
    m["#SCHIPPE"] = [] { Shovel(9); };
    m["#SAEGE"] = [] { Saw(9); };
    // Announcements and ambience
    m["#ANSAGE"] = [] { Megaphone(6); Waves(22, 8, 2); };
    m["#DEPART"] = [] { Loco(1); ArrowR(20, 30, 8, kGreen); };
    m["#ARRIVE"] = [] { Loco(17); ArrowR(2, 12, 8, kBlue); };
    m["#ANSAGEZIEL"] = [] { Megaphone(1); L(22, 15, 22, 2, kInk, 1.2); PG({{22, 2}, {31, 4.5}, {22, 7}}, kRed); };
    m["#WARTENDE"] = [] { Person(9); Person(17); Clock(27, 8, 5); };
    m["#DEPARTSEQU1"] = [] { Loco(0); ArrowR(17, 23, 8, kGreen); Lbl("1"); };
    m["#DEPARTSEQU2"] = [] { Loco(0); ArrowR(17, 23, 8, kGreen); Lbl("2"); };
    m["#ANSAGESTD"] = [] { Megaphone(1); Lbl("STD"); };
    m["#ANSAGEZUG"] = [] { Megaphone(0); Loco(17); };
    // Seq draws the first two boxes and the arrow between them, ending at 15.5. The rest of the
    // row is added here, and the fourth box ends at 33, so there is no room for another step.
    m["#SEQUENZ"] = [] { Seq(2); ArrowR(16, 19, 8); R(20.5, 5, 4, 6, kWhite); ArrowR(25, 27.5, 8); R(29, 5, 4, 6, kWhite); };
    m["#INFO0"] = [] { InfoSign(1); Lbl("0"); };
    m["#INFO1"] = [] { InfoSign(1); Lbl("1"); };
    m["#INFO2"] = [] { InfoSign(1); Lbl("2"); };
    m["#INFO3"] = [] { InfoSign(1); Lbl("3"); };
    m["#WARN"] = [] { WarnSign(9); };
    m["#CABIN"] = [] { Cab(9); };
    m["#RADIO"] = [] { Radio(9); };
    m["#SONG"] = [] { Head(1); Notes(17); };
    m["#PARTY"] = [] { Balloons(9); };
    m["#HUMANS"] = [] { Person(9, kInk); Person(17, kGrey); Person(25, kInk); };
    m["#AMBIANSAGE"] = [] { Megaphone(1); Skyline(17); };
    m["#AMBISTADT"] = [] { Skyline(9); };
    m["#AMBIBELADEN"] = [] { Crate(9); };
    m["#AMBITUNNEL"] = [] { Tunnel(9); };
    m["#AMBISTAHL"] = [] { IBeam(9); };
    m["#AMBIBETON"] = [] { Mixer(9); };
    m["#BACKGR"] = [] { Hills(9); };
    m["#RRCROSSING"] = [] { Crossbuck(9); };
    m["#RRCROSSBELL"] = [] { Crossbuck(1); BellShape(17); };
    // Media keys and volume
    m["#MPLAY"] = [] { MediaPlay(9); };
    m["#MPAUSE"] = [] { MediaPause(9); };
    m["#MSTOP"] = [] { MediaStop(9); };
    m["#MFFW"] = [] { MediaFfw(9); };
    m["#MFBW"] = [] { MediaFbw(9); };
    m["#MLAUT"] = [] { Speaker(1); Waves(9, 8, 2); Lbl("+"); };
    m["#MLEISE"] = [] { Speaker(1); Waves(9, 8, 1); Lbl("-"); };
    // Driving
    m["#BOCK"] = [] { BufferStop(9); };
    m["#TURTLE"] = [] { Turtle(9); };
    m["#SNAIL"] = [] { Snail(9); };
    m["#NOABV"] = [] { Ramp(9); Strike(7, 15, 27, 1); };
    m["#ABV"] = [] { Ramp(9); };
    m["#TABV"] = [] { Ramp(1); Lbl("T"); };
    m["#NOTABV"] = [] { Ramp(1); Strike(0, 15, 18, 1); Lbl("T"); };
    m["#SLOW"] = [] { Gauge(17, 9, 6.5, 160); };
    m["#NOSLOW"] = [] { Gauge(17, 9, 6.5, 160); Strike(8, 15, 26, 1); };
    m["#LOAD"] = [] { Wagon(9, true); };
    m["#NOLOAD"] = [] { Wagon(9, false); };
    m["#HEAVYW"] = [] { Weight(9, "T"); };
    m["#LIGHTW"] = [] { Feather(9); };
    m["#FSHIFT"] = [] { pixelText(*P, 6, 3, "F", kInk, 2); ArrowU(24, 3, 14, kBlue); };
    m["#FSWITCH"] = [] { pixelText(*P, 3, 3, "F", kInk, 2); TasterToggle(15); };
    m["#CVTEXT"] = [] { pixelText(*P, 5, 3, "CV", kInk, 2); };
    m["#CVPLUS"] = [] { pixelText(*P, 1, 3, "CV", kInk, 2); Lbl("+"); };
    m["#CVMINUS"] = [] { pixelText(*P, 1, 3, "CV", kInk, 2); Lbl("-"); };
    m["#NOFAHRT"] = [] { Loco(9); Strike(7, 15, 27, 1); };
    m["#FAHRT"] = [] { Loco(11); L(2, 5, 8, 5, kInk, 1.0); L(0, 8.5, 8, 8.5, kInk, 1.0); L(3, 12, 8, 12, kInk, 1.0); };
    m["#IGNORE"] = [] { Eye(9); Strike(8, 15, 26, 1); };
    m["#PENDEL"] = [] { Pendulum(9); };
    // Events
    m["#EVENTPENDEL"] = [] { Event(0); Pendulum(15); };
    m["#EVENTABLAUF"] = [] { Event(0); Seq(14); ArrowR(28, 30.5, 8); };
    m["#EVENTRANDOM"] = [] { Event(0); Dice(15); };
    m["#EVENTVERZWEIGEN"] = [] { Event(0); Branch(15); };
    m["#EVENTSNDABLAUF"] = [] { Event(0); Notes(15); };
    m["#EVENTSICHERHEIT"] = [] { Event(0); Shield(15); };
    m["#EVENTZEIT"] = [] { Event(0); Clock(24, 8, 6.5); };
    m["#EVENTEREIGNIS"] = [] { Event(0); Bolt(16, kOrange); };
    // Refilling the simulated supplies
    m["#REFUEL"] = [] { FuelPump(1); RefillMark(16); };
    m["#REDIESEL"] = [] { Canister(1, "D"); RefillMark(16); };
    m["#RECOAL"] = [] { CoalPile(1, false); RefillMark(16); };
    m["#REWATER"] = [] { Drop(8, 8, 13); RefillMark(16); };
    m["#RESAND"] = [] { SandSym(1); RefillMark(16); };
    m["#RESTAUB"] = [] { CoalPile(1, true); RefillMark(16); };
    m["#REOIL"] = [] { OilCan(0); RefillMark(16); };
    m["#REACCU"] = [] { Battery(1); RefillMark(16); };
    // Other
    m["#ZAHNRADANTRIEB"] = [] { Cog(17, 6, 5.5, 8); Rack(4, 27); };
    m["#WISCHER"] = [] { Wiper(9); };
    m["#REQUESTLOCO"] = [] { Loco(1); pixelText(*P, 21, 3, "?", kBlue, 2); };
    m["#ZUGGATTUNG"] = [] { Box(5, "ICE", kWhite, kRed); };
    m["#SHIP"] = [] { Ship(9); };
    m["#SUN"] = [] { Sun(17, 8, 3.5); };
    m["#MOON"] = [] { Moon(9); };
    m["#FUNC"] = [] { R(8.5, 1.5, 17, 13, QColor(240, 240, 240), kInk, 1.0, 2); pixelText(*P, 14, 3, "F", kInk, 2); };
    m["#AUX"] = [] { R(6.5, 2.5, 21, 11, QColor(240, 240, 240), kInk, 1.0, 2); T(12, 6, "AUX"); };
    // Sets up the painter by hand because R builds its own pen and offers no way to ask for a
    // dashed one.
    m["#NONE"] = [] { QPen dash = pen(kGrey, 1.0); dash.setStyle(Qt::DashLine); P->setPen(dash); P->setBrush(Qt::NoBrush); P->drawRoundedRect(QRectF(6.5, 2.5, 21, 11), 2, 2); };
    // The pencil is drawn upright around its own origin and then turned by 45 degrees. Its tip at
    // 0, 6 ends up near x 22.8, y 11.2, at the lower right corner of the input field. The save and
    // restore keep the turn away from anything drawn afterwards.
    m["#ENTERF"] = [] { R(1.5, 3.5, 21, 9, kWhite, kInk, 1.0); T(4, 6, "12"); L(13, 5, 13, 11, kBlue, 1.0); P->save(); P->translate(27, 7); P->rotate(45); R(-1.5, -7, 3, 10, kYellow, kInk, 0.6); PG({{-1.5, 3}, {1.5, 3}, {0, 6}}, kInk, kInk, 0.4); P->restore(); };
    return m;
}

} // namespace

// Lists the names that have a drawing. Only the keys are read and no icon function runs, so this
// works without a painter. QHash returns its keys in no fixed order, so they are sorted to give
// the same list each time.
QStringList drawnFunctionIconNames()
{
    const QHash<QString, Draw> icons = buildIcons();
    QStringList names = icons.keys();
    names.sort();
    return names;
}

// Draws one band per name, in the order given, so entry i is found at y 16 * i. A name without a
// drawing leaves its band white instead of being skipped, which keeps the later bands in place,
// and a repeated name is simply drawn again. An empty list gives an image of height 0, which Qt
// treats as a null image.
QImage drawFunctionIconStrip(const QStringList &names)
{
    const QHash<QString, Draw> icons = buildIcons();
    QImage strip(34, 16 * int(names.size()), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before painting. White is also
    // the colour that some symbols use to hide parts of themselves, such as the jaw of the wrench.
    strip.fill(Qt::white);
    QPainter p(&strip);
    P = &p;
    for (int i = 0; i < names.size(); ++i) {
        // Each band starts from the same clean painter state. Without the save and restore the
        // translations would add up: band 2 would land at 16 + 32 = 48 instead of 32, and the clip
        // of the first band would go on limiting the later ones.
        p.save();
        p.translate(0, 16 * i);
        // Set after the translation, so the rectangle is in the band's own coordinates. It stops
        // shapes that overshoot from marking the neighbouring icon; the pivot of the wiper, for
        // example, reaches y 16.2.
        p.setClipRect(0, 0, 34, 16);
        // Repeated for each band, because restore() drops the painter settings made since the
        // matching save().
        beginSmooth(p);
        // constFind leaves the table unchanged when the name is missing, and the check below then
        // skips the drawing.
        const auto it = icons.constFind(names[i]);
        if (it != icons.constEnd())
            it.value()();
        p.restore();
    }
    // The painter is a local variable and ends with this function, so the shared pointer is
    // cleared before it could dangle.
    P = nullptr;
    return strip;
}

} // namespace picgen
