// Every picture of the resources folder except the function-icon strip.
#include "Draw.h"
#include "FunctionIcons.h"

#include <QFont>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QtMath>
#include <functional>

namespace picgen {
namespace {

// The fonts the pictures write their texts in (pictureFont names which picture needs which).
const QString kTextFont = QStringLiteral("DejaVu Sans");
// Serves as both the family asked for and the key fontInstalled compares with, so it has to match
// the family name the system reports, letter for letter.
const QString kJapaneseFont = QStringLiteral("IPAGothic");

// An opaque picture is RGB32 filled with the given colour. Otherwise it is ARGB32 cleared to full
// transparency, and the fill argument has no effect. Clearing matters in both cases: a new QImage
// holds uninitialised pixels, which would show wherever a drawing leaves a gap.
QImage blank(int w, int h, bool opaque = false, const QColor &fill = Qt::white)
{
    QImage image(w, h, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(opaque ? fill : QColor(Qt::transparent));
    return image;
}

// Sets the painter's pen and leaves it set, as the shape helpers below do with pen and brush. Code
// that draws on the painter directly after a helper must therefore choose its own pen and brush
// first.
void line(QPainter &p, QPointF a, QPointF b, const QColor &c, qreal w = 1.2)
{
    p.setPen(pen(c, w));
    p.drawLine(a, b);
}

void polygon(QPainter &p, const QList<QPointF> &pts, const QColor &fill, const QColor &outline = Qt::transparent,
             qreal w = 1.0)
{
    // Qt::transparent has alpha 0, so the default outline means no pen at all, and the width is
    // then ignored. Without NoPen the pen of the previous drawing step would trace the shape.
    p.setPen(outline.alpha() ? pen(outline, w) : Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(QPolygonF(pts));
}

void ellipse(QPainter &p, QRectF r, const QBrush &fill, const QColor &outline = Qt::transparent, qreal w = 1.0)
{
    p.setPen(outline.alpha() ? pen(outline, w) : Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(r);
}

// The radius is in pixels and applies to both axes; 0 or less gives square corners. An outline is
// centred on the edge of r, so callers inset by half a pixel: a 1 px pen on a rectangle starting
// at 0.5 covers exactly the first pixel row.
void rect(QPainter &p, QRectF r, const QBrush &fill, const QColor &outline = Qt::transparent, qreal w = 1.0,
          qreal radius = 0)
{
    p.setPen(outline.alpha() ? pen(outline, w) : Qt::NoPen);
    p.setBrush(fill);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
}

// The stops lie at painter coordinates, not relative to the shape being filled. A shape that
// covers only part of the range from top to bottom shows only that part of the blend, and beyond
// the ends the end colours continue.
QLinearGradient vertical(qreal top, qreal bottom, const QColor &a, const QColor &b)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// A glossy round lamp.
QImage lamp(int size, const QColor &color, bool lit)
{
    // Lamps are square: drawPicture passes the width as size, and the requested height plays no
    // part.
    QImage image = blank(size, size);
    QPainter p(&image);
    beginSmooth(p);
    // darker(260) divides the brightness by 2.6, so an unlit lamp keeps its hue but turns deep:
    // the black lamp's 30 falls to about 11. The lit lamp uses the colour as given.
    const QColor base = lit ? color : color.darker(260);
    // The gradient centre sits up and left of the middle, which makes the lamp look lit from that
    // side. The small white ellipse drawn afterwards is the reflection, fainter when the lamp is
    // off.
    QRadialGradient g(size * 0.38, size * 0.35, size * 0.6);
    g.setColorAt(0, lit ? color.lighter(160) : base.lighter(140));
    g.setColorAt(1, base);
    ellipse(p, QRectF(1, 1, size - 2, size - 2), g, QColor(40, 40, 40), 1.0);
    ellipse(p, QRectF(size * 0.28, size * 0.2, size * 0.28, size * 0.2), QColor(255, 255, 255, lit ? 190 : 70));
    return image;
}

// Nordic cross flag.
void nordic(QPainter &p, int w, int h, const QColor &field, const QColor &cross, const QColor &inner = QColor())
{
    p.fillRect(0, 0, w, h, field);
    // The upright bar sits left of the middle and both bars are a quarter of the height thick. For
    // a 30 x 20 flag, cx is 10.8 and t is 5, so the upright covers x 8.3 to 13.3 and the crossbar
    // y 7.5 to 12.5.
    const qreal cx = w * 0.36, t = h / 4.0;
    p.fillRect(QRectF(cx - t / 2, 0, t, h), cross);
    p.fillRect(QRectF(0, h / 2.0 - t / 2, w, t), cross);
    // The default QColor() is invalid, which marks a flag with a plain cross. A valid inner colour
    // is painted over the middle half of each bar, so the cross colour remains as a border on both
    // sides.
    if (inner.isValid()) {
        const qreal ti = t / 2;
        p.fillRect(QRectF(cx - ti / 2, 0, ti, h), inner);
        p.fillRect(QRectF(0, h / 2.0 - ti / 2, w, ti), inner);
    }
}

// The file name picks the drawing. A name that ends in Flag.png but is not in the chain gives a
// null image, which drawPicture hands on as an unknown name.
QImage flag(const QString &name, int w, int h)
{
    QImage image = blank(w, h, true);
    QPainter p(&image);
    beginSmooth(p);
    // Bands share the height equally, and each reaches half a pixel into the next, which then
    // paints over it. Without that overlap, fractional band edges would let the background shine
    // through as a thin seam. A colour listed twice makes a double band: the Spanish flag is four
    // quarters, red, yellow, yellow, red.
    auto stripesH = [&](std::initializer_list<QColor> cs) {
        int i = 0;
        const qreal sh = qreal(h) / cs.size();
        for (const QColor &c : cs)
            p.fillRect(QRectF(0, sh * i++, w, sh + 0.5), c);
    };
    // The same scheme turned on its side, with the bands running from left to right in list order.
    auto stripesV = [&](std::initializer_list<QColor> cs) {
        int i = 0;
        const qreal sw = qreal(w) / cs.size();
        for (const QColor &c : cs)
            p.fillRect(QRectF(sw * i++, 0, sw + 0.5, h), c);
    };
    if (name == "FRGFlag.png")
        stripesH({QColor(0, 0, 0), QColor(221, 0, 0), QColor(255, 206, 0)});
    else if (name == "DutchFlag.png")
        stripesH({QColor(174, 28, 40), Qt::white, QColor(33, 70, 139)});
    else if (name == "FrenchFlag.png")
        stripesV({QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)});
    else if (name == "ItalianFlag.png")
        stripesV({QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)});
    else if (name == "SpanishFlag.png")
        stripesH({QColor(198, 11, 30), QColor(255, 196, 0), QColor(255, 196, 0), QColor(198, 11, 30)});
    else if (name == "JapanFlag.png") {
        p.fillRect(0, 0, w, h, Qt::white);
        // The disc takes its size from the height alone, 0.6 of it across, so it stays round
        // whatever the width is.
        ellipse(p, QRectF(w / 2.0 - h * 0.3, h * 0.2, h * 0.6, h * 0.6), QColor(188, 0, 45));
    } else if (name == "DanishFlag.png")
        nordic(p, w, h, QColor(200, 16, 46), Qt::white);
    else if (name == "SwedishFlag.png")
        nordic(p, w, h, QColor(0, 106, 167), QColor(254, 204, 0));
    else if (name == "NorwayFlag.png")
        nordic(p, w, h, QColor(186, 12, 47), Qt::white, QColor(0, 32, 91));
    else if (name == "PortugalFlag.png") {
        p.fillRect(QRectF(0, 0, w * 0.4, h), QColor(0, 102, 0));
        p.fillRect(QRectF(w * 0.4, 0, w * 0.6, h), QColor(255, 0, 0));
        // The emblem is centred on the border between the two fields and has a fixed size of 6 px,
        // so it does not grow with the flag.
        ellipse(p, QRectF(w * 0.4 - 3, h / 2.0 - 3, 6, 6), QColor(255, 220, 0), QColor(120, 90, 0), 0.6);
    } else if (name == "BritishFlag.png") {
        const QColor blue(1, 33, 105), red(200, 16, 46);
        p.fillRect(0, 0, w, h, blue);
        // Painting order builds the flag: the white diagonals first, thinner red ones on them,
        // then the white upright cross hiding the diagonals in the middle, and the red cross last.
        // All widths are pixels: the white cross is 5 wide and the red 3, which leaves a 1 px
        // white edge on each side.
        line(p, {0, 0}, {qreal(w), qreal(h)}, Qt::white, 3.0);
        line(p, {0, qreal(h)}, {qreal(w), 0}, Qt::white, 3.0);
        line(p, {0, 0}, {qreal(w), qreal(h)}, red, 1.0);
        line(p, {0, qreal(h)}, {qreal(w), 0}, red, 1.0);
        p.fillRect(QRectF(w / 2.0 - 2.5, 0, 5, h), Qt::white);
        p.fillRect(QRectF(0, h / 2.0 - 2.5, w, 5), Qt::white);
        p.fillRect(QRectF(w / 2.0 - 1.5, 0, 3, h), red);
        p.fillRect(QRectF(0, h / 2.0 - 1.5, w, 3), red);
    } else
        return {};
    // A faint dark frame goes over every flag, so that white fields stay visible on a light
    // background.
    p.setPen(QColor(0, 0, 0, 70));
    p.setBrush(Qt::NoBrush);
    // Antialiasing goes off so that the 1 px frame lands on whole pixels instead of smearing over
    // two. The size is w - 1 by h - 1 because drawRect puts its right and bottom lines at x +
    // width and y + height, which would otherwise fall outside the image.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(0, 0, w - 1, h - 1);
    return image;
}

// The program name in katakana, drawn stroke by stroke on a 10 x 10 grid per character.
QImage katakanaName(int w, int h)
{
    using Stroke = QList<QPointF>;
    // One character: its strokes in grid units, whether the two voicing ticks are added at the
    // upper right, and whether it is drawn in the reduced size.
    struct Kana
    {
        QList<Stroke> strokes;
        bool voiced;
        bool small;
    };
    const Stroke fuTop = {{1, 2}, {9, 2}, {8.6, 5}, {6.5, 8}, {3, 10.3}};
    // The order of this list is the order of writing. Characters carry no position of their own;
    // the loop below moves x on after each one.
    const QList<Kana> text = {
        {{fuTop}, true, false},                                                              // bu
        {{{{2, 0.8}, {8, 0.8}}, {{1, 4}, {9, 4}, {8.6, 6.5}, {6.5, 9}, {3, 10.5}}}, false, false}, // ra
        {{{{5, 0.3}, {1.5, 8.8}, {9, 7.8}}, {{7, 5.6}, {9.6, 9.8}}}, false, false},            // mu
        {{{{5, 0}, {5, 2.2}}, {{1.5, 4.8}, {1.5, 2.4}, {9, 2.4}, {8.6, 6}, {6.3, 8.8}, {3, 10.6}}}, true,
         false},                                                                              // vu
        {{{{8, 0.5}, {1, 6}}, {{5.5, 3.4}, {5.5, 10.5}}}, false, true},                         // small i
        {{{{1.2, 1.8}, {3.6, 3.6}}, {{1.2, 10.2}, {5, 8.6}, {9.2, 2.8}}}, false, false},        // n
        {{{{2, 0.8}, {8, 0.8}}, {{0.5, 4}, {9.5, 4}}, {{5, 4}, {5, 7}, {3.5, 10.4}}}, true, false}, // de
    };
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    const QColor ink(0x00, 0x00, 0xBD);
    // Left edge of the current character. Six full characters at 23.5 px and one small one at 16
    // bring it from 4 to 161. The ticks of the last character reach to nearly 163, so a narrower
    // image cuts them off.
    qreal x = 4;
    for (const Kana &k : text) {
        // Pixels per grid unit. The strokes reach down to about 10.5 units, so a full character is
        // about 22 px high and the small one about 15.
        const qreal unit = k.small ? 1.45 : 2.1;
        // Full characters are centred vertically, while the small one stands 4 px above the bottom
        // edge. At a height of 30 both end near y 26, so they share a base line; at other heights
        // the small one drifts from it.
        const qreal top = k.small ? h - 4 - 10.5 * unit : (h - 10.5 * unit) / 2;
        // Set again for each character, because the voicing ticks leave a thinner pen behind.
        p.setPen(pen(ink, 2.2));
        p.setBrush(Qt::NoBrush);
        for (const Stroke &s : k.strokes) {
            QPolygonF poly;
            for (const QPointF &pt : s)
                poly << QPointF(x + pt.x() * unit, top + pt.y() * unit);
            p.drawPolyline(poly);
        }
        if (k.voiced) {
            p.setPen(pen(ink, 1.6));
            // The ticks start just above the grid, near its right edge. Their own lengths are
            // fixed in pixels and do not follow the unit.
            const qreal vx = x + 9.4 * unit, vy = top - 0.6 * unit;
            p.drawLine(QPointF(vx, vy), QPointF(vx + 1.6, vy + 3));
            p.drawLine(QPointF(vx + 3, vy - 0.5), QPointF(vx + 4.6, vy + 2.5));
        }
        x += k.small ? 16 : 23.5;
    }
    return image;
}

// The program's icon: a blue ball with the short name across it, over two rails.
QImage blueBall(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    // Only the ball's outline follows w and h. The highlight, the rails and the text band have
    // fixed pixel positions, with the rails ending at x 50 and y 46, so another picture size means
    // moving them too.
    QRadialGradient ball(QPointF(24, 20), 36);
    ball.setColorAt(0.0, QColor(0xB8, 0xD8, 0xFF));
    ball.setColorAt(0.45, QColor(0x2A, 0x6F, 0xD6));
    ball.setColorAt(1.0, QColor(0x0B, 0x2A, 0x6E));
    ellipse(p, QRectF(2, 2, w - 4, h - 4), ball, QColor(0x08, 0x1C, 0x4A), 1.2);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.6));
    p.drawLine(QPointF(12, 41), QPointF(50, 41));
    p.drawLine(QPointF(14, 46), QPointF(48, 46));
    // Any picture written with QFont has to be listed in pictureFont as well, since that is how a
    // caller learns which family the picture depends on.
    QFont font(kTextFont);
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 16, w - 4, 22), Qt::AlignCenter, QStringLiteral("BRWD"));
    return image;
}

// A small loco side view in a box, for the loco symbol pictures.
void locoSide(QPainter &p, qreal x, qreal y, qreal w, qreal h, const QString &kind)
{
    const QColor wheel(30, 30, 30);
    // Wheel centres lie 3 px above the bottom of the box. With a radius of 2.5 the wheels end at y
    // + h - 0.5, which is exactly where the rail is drawn at the end.
    const qreal wheelY = y + h - 3;
    // Only the body depends on kind. An unrecognised kind matches no branch and leaves just three
    // wheels on a rail.
    if (kind == "electric") {
        const QColor body(40, 140, 60);
        line(p, {x + w * 0.3, y + 2}, {x + w * 0.45, y + h * 0.3}, Qt::black, 1.0);
        line(p, {x + w * 0.45, y + h * 0.3}, {x + w * 0.6, y + 2}, Qt::black, 1.0);
        line(p, {x + w * 0.25, y + 1.5}, {x + w * 0.65, y + 1.5}, Qt::black, 1.2);
        rect(p, QRectF(x + 2, y + h * 0.3, w - 4, h * 0.5), body, Qt::black, 0.8, 2);
        // Body parts are placed as fractions of the box, so the same drawing serves the wide
        // symbol and the narrow menu icon. Here the factors give the left edges of the two
        // windows.
        for (qreal f : {0.15, 0.75})
            rect(p, QRectF(x + w * f, y + h * 0.38, w * 0.1, h * 0.16), QColor(190, 225, 255));
    } else if (kind == "diesel") {
        const QColor body(210, 40, 30);
        rect(p, QRectF(x + 2, y + h * 0.45, w - 4, h * 0.35), body, Qt::black, 0.8, 1);
        rect(p, QRectF(x + w * 0.62, y + h * 0.15, w * 0.3, h * 0.35), body, Qt::black, 0.8, 1);
        rect(p, QRectF(x + w * 0.68, y + h * 0.22, w * 0.18, h * 0.16), QColor(190, 225, 255));
        line(p, {x + w * 0.1, y + h * 0.52}, {x + w * 0.55, y + h * 0.52}, QColor(250, 220, 0), 1.0);
    } else if (kind == "steam") {
        const QColor body(40, 40, 40);
        rect(p, QRectF(x + 3, y + h * 0.35, w * 0.62, h * 0.42), body, Qt::black, 0.8, 3);
        rect(p, QRectF(x + w * 0.64, y + h * 0.12, w * 0.3, h * 0.65), body, Qt::black, 0.8, 1);
        rect(p, QRectF(x + w * 0.7, y + h * 0.2, w * 0.17, h * 0.17), QColor(255, 210, 120));
        rect(p, QRectF(x + w * 0.12, y + h * 0.1, w * 0.08, h * 0.27), body);
        rect(p, QRectF(x + 1, y + h * 0.55, 3, h * 0.12), QColor(220, 30, 30));
    }
    for (qreal f : {0.2, 0.42, 0.78})
        ellipse(p, QRectF(x + w * f - 2.5, wheelY - 2.5, 5, 5), wheel);
    line(p, {x, y + h - 0.5}, {x + w, y + h - 0.5}, QColor(110, 110, 110), 1.0);
}

// The kind is the middle part of the file name, as cut out by drawPicture. Unlike flag and
// taskIcon, this never returns a null image for a kind it does not recognise: locoSide still draws
// wheels and rail.
QImage locoSymbol(int w, int h, const QString &kind)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    // "missing" stands for no loco at all, so it gets a dashed empty frame and a question mark and
    // leaves before locoSide runs.
    if (kind == "missing") {
        QPen dash = pen(QColor(140, 140, 140), 1.0);
        dash.setStyle(Qt::DashLine);
        p.setPen(dash);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(10.5, 3.5, 48, 13), 2, 2);
        pixelText(p, 66, 6, QStringLiteral("?"), QColor(140, 140, 140), 2);
        return image;
    }
    locoSide(p, 8, 1, 62, 18, kind);
    return image;
}

// A triangle pointing right (dir > 0) or left (dir < 0), centred at (cx, cy).
void triangle(QPainter &p, qreal cx, qreal cy, qreal half, int dir, const QColor &c = Qt::black)
{
    // The tip reaches a little further from cx than the base does, 0.9 against 0.8 of half. With
    // half 5.5 the triangle is 11 high and about 9.4 long. A dir of 0 counts as left.
    if (dir > 0)
        polygon(p, {{cx - half * 0.8, cy - half}, {cx + half * 0.9, cy}, {cx - half * 0.8, cy + half}}, c);
    else
        polygon(p, {{cx + half * 0.8, cy - half}, {cx - half * 0.9, cy}, {cx + half * 0.8, cy + half}}, c);
}

// The sign of which chooses forward, backward or, for 0, both directions.
QImage directionTriangle(int w, int h, int which)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    if (which > 0)
        triangle(p, w / 2.0, h / 2.0, 5.5, 1);
    else if (which < 0)
        triangle(p, w / 2.0, h / 2.0, 5.5, -1);
    else {
        // Each base lies 0.8 x 4.5 = 3.6 px from its triangle's centre, and the centres are 3.5 px
        // off the middle, so the two bases overlap by 0.2 px. They join into one double arrow
        // without a gap, about 15 px from tip to tip.
        triangle(p, w / 2.0 - 3.5, h / 2.0, 4.5, -1);
        triangle(p, w / 2.0 + 3.5, h / 2.0, 4.5, 1);
    }
    return image;
}

QImage menuTriangle(int w, int h, const QColor &c)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    // Points downwards, with the base at 0.3 and the tip at 0.8 of the height, as a sign of a
    // drop-down menu.
    polygon(p, {{1, h * 0.3}, {w - 1.0, h * 0.3}, {w / 2.0, h * 0.8}}, c);
    return image;
}

// Signal level pictures: a level line, or an edge from one level to the other.
QImage level(int w, int h, const QString &kind)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    // Image y grows downwards, so the high level has the smaller value. These heights and the x
    // positions below are fixed and suit a picture about 16 px square.
    const qreal hi = 3.5, lo = 12.5;
    p.setPen(pen(QColor(20, 20, 20), 1.6));
    p.setBrush(Qt::NoBrush);
    QPolygonF poly;
    // A steady level steps early, at x 4, and then holds; an edge steps in the middle, at x 8,
    // where the arrow is laid over it. The last branch also takes any kind not named before it,
    // but without the arrow.
    if (kind == "an")
        poly << QPointF(1, lo) << QPointF(4, lo) << QPointF(4, hi) << QPointF(15, hi);
    else if (kind == "aus")
        poly << QPointF(1, hi) << QPointF(4, hi) << QPointF(4, lo) << QPointF(15, lo);
    else if (kind == "steigend")
        poly << QPointF(1, lo) << QPointF(8, lo) << QPointF(8, hi) << QPointF(15, hi);
    else
        poly << QPointF(1, hi) << QPointF(8, hi) << QPointF(8, lo) << QPointF(15, lo);
    p.drawPolyline(poly);
    if (kind == "steigend" || kind == "fallend") {
        // The arrow on the edge tells the two edges apart at a glance.
        const bool up = kind == "steigend";
        // The middle between the levels is y 8. The rising arrow has its tip at 5 and its base at
        // 8.5; the falling one mirrors that with 11 and 7.5.
        const qreal my = (hi + lo) / 2;
        polygon(p, {{8, up ? my - 3 : my + 3}, {5.5, up ? my + 0.5 : my - 0.5}, {10.5, up ? my + 0.5 : my - 0.5}},
                QColor(200, 30, 30));
    }
    return image;
}

QImage aquaButton(int w, int h, bool right, bool blue)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    const QColor top = blue ? QColor(140, 195, 255) : QColor(255, 255, 255);
    const QColor bottom = blue ? QColor(20, 90, 210) : QColor(200, 200, 205);
    // A corner radius of half the button's height turns the short sides into full half circles,
    // giving a capsule.
    rect(p, QRectF(1, 1, w - 2, h - 2), vertical(1, h - 1, top, bottom), blue ? QColor(10, 50, 140) : QColor(130, 130, 140),
         1.0, (h - 2) / 2.0);
    // The gloss is a half-transparent white capsule over the upper part. It must follow the body
    // and precede the triangle, or it would be covered or would veil the arrow.
    rect(p, QRectF(4, 2.5, w - 8, h * 0.38), QColor(255, 255, 255, blue ? 90 : 150), Qt::transparent, 1.0, h * 0.19);
    triangle(p, w / 2.0, h / 2.0 + 0.5, 6, right ? 1 : -1, blue ? Qt::white : QColor(60, 60, 70));
    return image;
}

// The lit face of a pressed Go or Stop button: the button's caption is drawn over it, so the
// face stays light enough for dark text to read on it. Go lights green, Stop red, and an
// overload red inside a yellow booster frame.
QImage statusMark(int w, int h, const QString &kind)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    const QRectF face(0.5, 0.5, w - 1, h - 1);
    if (kind == "green") {
        rect(p, face, vertical(0, h, QColor(210, 255, 200), QColor(120, 222, 112)), QColor(20, 120, 30), 1.0, 3);
        return image;
    }
    // Every kind other than "green" gets the red face, since the overload picture is this same
    // face with a frame added.
    rect(p, face, vertical(0, h, QColor(255, 208, 202), QColor(246, 124, 118)), QColor(150, 0, 0), 1.0, 3);
    if (kind == "booster") {
        p.setBrush(Qt::NoBrush);
        p.setPen(pen(QColor(255, 212, 0), 2.0));
        // The red outline covers the outermost pixel. Insetting the frame by 1.5 makes its 2 px
        // pen cover pixels 1 to 3 from the edge, so the yellow lies directly inside the outline
        // without hiding it.
        p.drawRoundedRect(face.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    }
    return image;
}

// The fuel gauge: a dial with its needle near full; without polling the same dial in grey.
QImage fuelGauge(int w, int h, bool active)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(active ? QColor(0xF4, 0xF4, 0xF0) : QColor(0xE4, 0xE4, 0xE4));
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    // The box both arcs are cut from; its centre (15, 19) is also the needle's pivot. The arcs use
    // only the upper half, so the box may extend below the picture.
    const QRectF dial(4, 4, 22, 30);
    p.setPen(QPen(active ? QColor(0xD0, 0x30, 0x20) : QColor(0xA8, 0xA8, 0xA8), 3, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, and a
    // negative span runs clockwise. Red covers 150 down to 125 degrees and green goes on from 125
    // to 30. The flat pen caps keep the two from running into each other at the joint.
    p.drawArc(dial, 150 * 16, -25 * 16);
    p.setPen(QPen(active ? QColor(0x20, 0xA0, 0x30) : QColor(0xC0, 0xC0, 0xC0), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(dial, 125 * 16, -95 * 16);
    const QColor needle = active ? QColor(0x10, 0x10, 0x10) : QColor(0x80, 0x80, 0x80);
    p.setPen(QPen(needle, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 19), QPointF(22, 8));
    p.setBrush(needle);
    p.drawEllipse(QPointF(15, 19), 1.8, 1.8);
    return image;
}

QImage orangeFace(int w, int h)
{
    QImage image = blank(w, h, true);
    QPainter p(&image);
    beginSmooth(p);
    // This picture has no transparency, so the small areas outside the rounded corners show this
    // light grey. The green and red faces from statusMark leave them transparent.
    p.fillRect(0, 0, w, h, QColor(235, 235, 235));
    rect(p, QRectF(0.5, 0.5, w - 1, h - 1), vertical(0, h, QColor(255, 200, 110), QColor(240, 120, 0)), QColor(170, 80, 0), 1.0,
         3);
    return image;
}

QImage pencil(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    // The pencil is drawn upright around the origin, with its point at y 7.5. Moving the origin to
    // the centre first and then turning by 45 degrees swings the point to the lower left, about
    // 5.3 px left of and below the centre.
    p.translate(w / 2.0, h / 2.0);
    p.rotate(45);
    rect(p, QRectF(-2.5, -7, 5, 10), QColor(40, 170, 60), QColor(10, 80, 20), 0.8);
    rect(p, QRectF(-2.5, -8.5, 5, 2), QColor(240, 150, 160), QColor(10, 80, 20), 0.6);
    polygon(p, {{-2.5, 3}, {2.5, 3}, {0, 7.5}}, QColor(240, 210, 160), QColor(10, 80, 20), 0.6);
    polygon(p, {{-0.9, 6}, {0.9, 6}, {0, 7.5}}, QColor(30, 30, 30));
    return image;
}

QImage uploadDot(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    ellipse(p, QRectF(1, 1, w - 2, h - 2), QColor(215, 30, 30), QColor(120, 0, 0), 0.8);
    // The arrow follows the width only through its centre line. Its heights, 3 to 12.5, are fixed,
    // while the disc behind it scales with the picture.
    polygon(p, {{w / 2.0, 3}, {w / 2.0 + 4, 8}, {w / 2.0 + 1.5, 8}, {w / 2.0 + 1.5, 12.5}, {w / 2.0 - 1.5, 12.5},
                {w / 2.0 - 1.5, 8}, {w / 2.0 - 4, 8}},
            Qt::white);
    return image;
}

QImage deleteField(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    rect(p, QRectF(1.5, 1.5, w - 3, h - 3), Qt::white, QColor(110, 110, 110), 1.0, 2);
    line(p, {4.5, 4.5}, {w - 4.5, h - 4.5}, QColor(215, 30, 30), 2.0);
    line(p, {w - 4.5, 4.5}, {4.5, h - 4.5}, QColor(215, 30, 30), 2.0);
    return image;
}

QImage magnifier(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    ellipse(p, QRectF(2, 2, 11, 11), QColor(200, 230, 255, 180), QColor(40, 40, 40), 2.0);
    // The lens has its centre at (7.5, 7.5) and a radius of 5.5, so its rim crosses the diagonal
    // near (11.4, 11.4). The handle begins there and does not show through the half-transparent
    // glass.
    line(p, {11.5, 11.5}, {18, 18}, QColor(40, 40, 40), 3.0);
    return image;
}

// Task-button icons: dark symbols on a transparent 24 x 20 field.
QImage taskIcon(int w, int h, const QString &kind)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    // The lambdas below are building blocks shared by several icons: two list rows from height y
    // down, a plus sign around a centre, and a loco with its upper left corner at (x, y).
    const QColor ink(50, 50, 50), green(30, 150, 50), red(200, 30, 30);
    auto rows = [&](qreal y) {
        for (int i = 0; i < 2; ++i)
            rect(p, QRectF(3, y + i * 5, 12, 3.5), QColor(220, 220, 220), ink, 0.8);
    };
    auto plus = [&](qreal cx, qreal cy) {
        line(p, {cx - 3.5, cy}, {cx + 3.5, cy}, green, 2.2);
        line(p, {cx, cy - 3.5}, {cx, cy + 3.5}, green, 2.2);
    };
    auto smallLoco = [&](qreal x, qreal y) {
        rect(p, QRectF(x, y + 4, 10, 5), QColor(70, 70, 70), ink, 0.7);
        rect(p, QRectF(x + 7, y, 5, 9), QColor(70, 70, 70), ink, 0.7);
        rect(p, QRectF(x + 8.2, y + 1.5, 2.6, 2), QColor(190, 225, 255));
        for (qreal wx : {2.5, 6.5, 10.0})
            ellipse(p, QRectF(x + wx - 1.5, y + 9, 3, 3), ink);
    };
    // The kind is the file name without its "greybutton" prefix and its extension. A kind without
    // a branch returns a null image.
    if (kind == "PlusAbove") {
        plus(9, 5);
        rows(10);
        line(p, {17, 4}, {17, 9}, ink, 1.0);
        polygon(p, {{17, 2}, {15, 5}, {19, 5}}, ink);
    } else if (kind == "PlusBelow") {
        rows(2);
        plus(9, 15);
        line(p, {17, 11}, {17, 16}, ink, 1.0);
        polygon(p, {{17, 18}, {15, 15}, {19, 15}}, ink);
    } else if (kind == "Duplicate") {
        rect(p, QRectF(3, 3, 11, 9), QColor(235, 235, 235), ink, 0.9);
        rect(p, QRectF(8, 7, 11, 9), QColor(210, 230, 255), ink, 0.9);
    } else if (kind == "Minus") {
        rows(3);
        line(p, {8, 16}, {16, 16}, red, 2.4);
    } else if (kind == "ASmall") {
        pixelText(p, 9, 8, QStringLiteral("A"), ink, 1);
        line(p, {16, 11}, {20, 11}, ink, 1.4);
    } else if (kind == "ABig") {
        pixelText(p, 5, 4, QStringLiteral("A"), ink, 2);
        line(p, {15, 9}, {20, 9}, ink, 1.4);
        line(p, {17.5, 6.5}, {17.5, 11.5}, ink, 1.4);
    } else if (kind == "Question") {
        ellipse(p, QRectF(4, 1.5, 16, 16), QColor(30, 90, 215), QColor(10, 40, 120), 0.8);
        pixelText(p, 9, 4, QStringLiteral("?"), Qt::white, 2);
    } else if (kind == "ReLoadData") {
        // A round arrow: fetch the data again.
        p.setPen(pen(QColor(30, 90, 215), 2.2));
        p.setBrush(Qt::NoBrush);
        // The arc starts at 60 degrees and runs 290 anticlockwise, leaving a 70 degree gap at the
        // right. The arrowhead is laid over the start, near (15.5, 3.9), and points clockwise into
        // the gap.
        p.drawArc(QRectF(5, 3, 14, 14), 60 * 16, 290 * 16);
        polygon(p, {{15.5, 1}, {21, 5}, {14.5, 8.5}}, QColor(30, 90, 215));
    } else if (kind == "Upload") {
        rect(p, QRectF(3, 13, 18, 5), QColor(200, 200, 200), ink, 0.8, 1);
        polygon(p, {{12, 1}, {18, 7}, {14.5, 7}, {14.5, 12}, {9.5, 12}, {9.5, 7}, {6, 7}}, red, QColor(120, 0, 0), 0.6);
    } else if (kind == "LocoLoad") {
        smallLoco(2, 4);
        ellipse(p, QRectF(15, 6, 8, 8), Qt::white, ink, 0.9);
        line(p, {19, 10}, {21, 7.5}, red, 1.2);
    } else if (kind == "LocoM4CV") {
        smallLoco(1, 2);
        pixelText(p, 15, 13, QStringLiteral("CV"), QColor(30, 90, 215), 1);
    } else if (kind == "ZahnMenu") {
        QPolygonF cog;
        // Each group of four points puts two on the outer radius 7 and two on the inner radius 5.
        // The 32 points thus form eight teeth with a gap after each, as i 0 and 1 are a tooth and
        // 2 and 3 a gap.
        for (int i = 0; i < 32; ++i) {
            const qreal a = 2 * M_PI * i / 32;
            const qreal r = (i % 4 < 2) ? 7.0 : 5.0;
            cog << QPointF(10 + r * qCos(a), 10 + r * qSin(a));
        }
        p.setPen(pen(ink, 0.8));
        p.setBrush(QColor(150, 150, 150));
        p.drawPolygon(cog);
        ellipse(p, QRectF(8, 8, 4, 4), Qt::white, ink, 0.7);
        polygon(p, {{18, 12}, {23, 12}, {20.5, 16}}, ink);
    } else
        return {};
    return image;
}

QImage dragSwitch(int w, int h, bool on)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    rect(p, QRectF(0.5, 0.5, w - 1, h - 1), vertical(0, h, QColor(240, 240, 240), QColor(200, 200, 200)), QColor(140, 140, 140),
         1.0, 4);
    // Left: a row being dragged (three bars and an up/down arrow).
    for (int i = 0; i < 3; ++i)
        rect(p, QRectF(10, 6 + i * 5, 22, 3), i == 1 && on ? QColor(30, 90, 215) : QColor(120, 120, 120));
    line(p, {40, 6}, {40, 20}, QColor(60, 60, 60), 1.4);
    polygon(p, {{40, 3.5}, {37, 8}, {43, 8}}, QColor(60, 60, 60));
    polygon(p, {{40, 22.5}, {37, 18}, {43, 18}}, QColor(60, 60, 60));
    // Right: the switch itself.
    const QRectF track(62, 6, 52, 14);
    rect(p, track, on ? QColor(40, 170, 60) : QColor(170, 170, 170), QColor(90, 90, 90), 1.0, 7);
    // The knob is 12 px wide in a track from x 62 to 114. When on it covers 101 to 113, when off
    // 63 to 75, which leaves 1 px to the end of the track either way.
    const qreal knobX = on ? track.right() - 13 : track.left() + 1;
    ellipse(p, QRectF(knobX, track.top() + 1, 12, 12), vertical(0, h, Qt::white, QColor(210, 210, 210)), QColor(90, 90, 90), 0.8);
    // The letter goes into the half of the track the knob leaves free: x 68 when on, 88 when off.
    pixelText(p, on ? 68 : 88, 11, on ? QStringLiteral("I") : QStringLiteral("O"), Qt::white, 1);
    return image;
}

// The foot of two lists side by side: each ends in a horizontal scroll bar, and between them
// sits the small grip that is dragged to share the width.
QImage listResizerExample(int w, int h)
{
    QImage image = blank(w, h, true, QColor(236, 236, 236));
    QPainter p(&image);
    // The grip is 10 px wide around the middle. For a width of 100 it spans 45 to 55, and the
    // lists take 0 to 44 and 56 to 100, so a 1 px strip of background separates them on each side.
    const int gripLeft = w / 2 - 5;
    const int gripRight = w / 2 + 5;
    // Draws one list between left, inclusive, and right, exclusive; hence the - 1 in the frame,
    // whose far line would otherwise fall one pixel too far.
    const auto list = [&](int left, int right) {
        p.fillRect(left, 0, right - left, h - 12, Qt::white);
        p.setPen(QColor(150, 150, 150));
        p.drawRect(left, 0, right - left - 1, h - 1);
        // The grey lines stand for text rows. They stop 14 px above the bottom to keep clear of
        // the scroll bar.
        for (int y = 4; y < h - 14; y += 6)
            p.fillRect(left + 4, y, right - left - 12, 2, QColor(200, 200, 200));
        // The scroll bar with its thumb.
        p.fillRect(left + 1, h - 11, right - left - 2, 10, QColor(222, 222, 222));
        p.fillRect(left + 8, h - 9, (right - left) / 2, 6, QColor(160, 160, 160));
    };
    list(0, gripLeft - 1);
    list(gripRight + 1, w);
    // The grip: dark bars between the scroll bars.
    p.fillRect(gripLeft, h - 12, gripRight - gripLeft, 12, QColor(205, 205, 205));
    // Three bars, one pixel wide and two apart: at a width of 100 they fall on x 47, 50 and 53.
    for (int x = gripLeft + 2; x < gripRight - 1; x += 3)
        p.fillRect(x, h - 10, 1, 8, QColor(20, 20, 20));
    return image;
}

QImage greyedOut(int w, int h)
{
    QImage image = blank(w, h, true, QColor(196, 196, 196));
    QPainter p(&image);
    p.setPen(QPen(QColor(182, 182, 182), 1));
    // Each hatch line climbs from (x, h) to (x + h, 0). Starting at -h puts the first one through
    // the upper left corner; starting at 0 would leave a bare triangle there.
    for (int x = -h; x < w; x += 6)
        p.drawLine(x, h, x + h, 0);
    return image;
}

// With bars set, this is a dark-barred grip like the one in listResizerExample, returned before
// any frame is drawn. Otherwise it is a light strip with a frame and two columns of dots.
QImage resizer(int w, int h, bool bars)
{
    QImage image = blank(w, h, true, bars ? QColor(60, 60, 60) : QColor(225, 225, 225));
    QPainter p(&image);
    if (bars) {
        p.fillRect(0, 0, w, h, QColor(205, 205, 205));
        for (int x = 2; x < w - 1; x += 3)
            p.fillRect(x, 4, 1, h - 8, QColor(20, 20, 20));
        return image;
    }
    p.setPen(QColor(160, 160, 160));
    p.drawRect(0, 0, w - 1, h - 1);
    for (int y = 5; y < h - 4; y += 3) {
        p.fillRect(3, y, 1, 1, QColor(90, 90, 90));
        p.fillRect(6, y, 1, 1, QColor(90, 90, 90));
    }
    return image;
}

QImage bar(int w, int h, const QColor &top, const QColor &bottom, const QColor &edge)
{
    // No smoothing is switched on here, so the edge line fills exactly the top pixel row, over the
    // gradient.
    QImage image = blank(w, h, true);
    QPainter p(&image);
    p.fillRect(0, 0, w, h, vertical(0, h, top, bottom));
    p.setPen(edge);
    p.drawLine(0, 0, w - 1, 0);
    return image;
}

QImage signalTracks(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    // Track in perspective.
    line(p, {3, 31}, {13, 16}, QColor(40, 40, 40), 1.4);
    line(p, {17, 31}, {15, 16}, QColor(40, 40, 40), 1.4);
    // The sleepers follow the rails. From y 31 upwards the left rail moves in by about 0.66 px per
    // row and the right one by 0.13, so each sleeper ends 1 px outside both: at y 29 it runs from
    // about 3.3 to 17.7, at 18.5 from about 10.3 to 16.4.
    for (qreal y : {29.0, 25.0, 21.5, 18.5})
        line(p, {3 + (31 - y) * 0.66 - 1, y}, {17 - (31 - y) * 0.13 + 1, y}, QColor(140, 90, 40), 1.2);
    // Light signal.
    line(p, {25, 31}, {25, 14}, QColor(40, 40, 40), 1.6);
    rect(p, QRectF(20.5, 1.5, 9, 14), QColor(30, 30, 30), QColor(10, 10, 10), 0.8, 2);
    ellipse(p, QRectF(22.5, 3.5, 5, 5), QColor(220, 30, 30));
    ellipse(p, QRectF(22.5, 9, 5, 5), QColor(40, 200, 60));
    return image;
}

QImage locoMenu(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    locoSide(p, 1, 7, 30, 18, QStringLiteral("electric"));
    return image;
}

// Both stages share the striped plate and the dark well and differ only in the lid and the
// caption. Parts are painted from back to front, so the order of the calls decides what covers
// what.
QImage resetCover(int w, int h, bool open)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    // Base plate with warning stripes along its border.
    rect(p, QRectF(0.5, 0.5, w - 1, h - 1), QColor(250, 200, 0), QColor(60, 60, 60), 1.0, 4);
    // The stripes overshoot the plate on all sides. The clip holds them inside, and restore lifts
    // it again, along with the pen and brush, before the rest is drawn.
    p.save();
    p.setClipRect(QRectF(1, 1, w - 2, h - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    // Stripes 5 px wide, every 10 px, leaning to the right by the full height. The loop starts at
    // -h so that the upper left corner is covered too. The dark rectangle that follows hides all
    // but a 5 px border.
    for (int x = -h; x < w + h; x += 10)
        p.drawPolygon(QPolygonF({QPointF(x, h), QPointF(x + 5, h), QPointF(x + 5 + h, 0), QPointF(x + h, 0)}));
    p.restore();
    rect(p, QRectF(5, 5, w - 10, h - 10), QColor(70, 70, 70), QColor(30, 30, 30), 1.0, 3);
    if (open) {
        // The cover swung up: a thin lid along the top, the red button bare below.
        rect(p, QRectF(8, 7, w - 16, h - 14), QColor(200, 20, 20), QColor(100, 0, 0), 1.0, 3);
        rect(p, QRectF(6, 1.5, w - 12, 4), QColor(255, 120, 120, 170), QColor(120, 0, 0), 0.8, 2);
    } else {
        // The button is painted first and the half-transparent cover over it, so the red shows
        // through dimmed. Hinge and caption come last to stay crisp.
        rect(p, QRectF(8, 7, w - 16, h - 14), QColor(200, 20, 20), QColor(100, 0, 0), 1.0, 3);
        // The closed, see-through cover with its hinge at the top.
        rect(p, QRectF(6, 5, w - 12, h - 10), QColor(255, 255, 255, 110), QColor(40, 40, 40), 1.2, 4);
        line(p, {10, 9}, {w - 30.0, 9}, QColor(255, 255, 255, 200), 1.5);
        rect(p, QRectF(w / 2.0 - 8, 3, 16, 3), QColor(90, 90, 90), QColor(30, 30, 30), 0.6);
        p.setPen(QColor(255, 255, 255));
        // Only the closed stage writes text with a font, which is why pictureFont names
        // redbuttoncoverstage1.png but not stage 2.
        QFont f(kTextFont);
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, QStringLiteral("RESET"));
    }
    return image;
}

// One row per curve, one value per step. Each row climbs, never falling back, to 255 in the last
// place, and speedTemplate scales by that maximum.
const int kTemplates[7][28] = {
    {1, 9, 19, 28, 38, 47, 57, 66, 76, 85, 94, 104, 113, 123, 132, 142, 151, 160, 170, 179, 189, 198, 208, 217, 227, 236, 245, 255},
    {1, 2, 4, 7, 10, 14, 18, 23, 28, 34, 40, 47, 54, 62, 70, 79, 88, 98, 108, 120, 133, 147, 162, 178, 195, 213, 233, 255},
    {1, 1, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 10, 14, 18, 24, 31, 40, 50, 63, 77, 93, 112, 134, 159, 187, 219, 255},
    {1, 35, 54, 69, 81, 93, 104, 114, 123, 132, 141, 149, 157, 165, 173, 180, 187, 194, 201, 207, 214, 220, 226, 233, 239, 244, 250, 255},
    {1, 65, 86, 108, 123, 136, 146, 155, 163, 171, 177, 184, 190, 195, 200, 205, 210, 215, 219, 223, 227, 231, 235, 238, 242, 245, 249, 255},
    {1, 2, 4, 7, 11, 14, 22, 30, 38, 46, 55, 65, 80, 97, 114, 132, 153, 172, 187, 200, 212, 223, 231, 239, 245, 251, 254, 255},
    {1, 3, 7, 10, 14, 18, 23, 29, 36, 43, 50, 59, 69, 79, 89, 100, 111, 122, 133, 146, 159, 172, 186, 198, 212, 225, 240, 255},
};

// n selects the row of kTemplates, 0 to 6, and look is the colour word from the file name. A look
// other than "plain" or "darkblue" gets the light blue face.
QImage speedTemplate(int w, int h, int n, const QString &look)
{
    const bool dark = look == "darkblue";
    const QColor face = look == "plain" ? QColor(245, 245, 245) : dark ? QColor(20, 60, 150) : QColor(175, 210, 255);
    const QColor curve = dark ? Qt::white : QColor(200, 20, 20);
    const QColor axis = dark ? QColor(200, 215, 255) : QColor(40, 40, 40);
    QImage image = blank(w, h, true, face);
    QPainter p(&image);
    beginSmooth(p);
    rect(p, QRectF(0.5, 0.5, w - 1, h - 1), Qt::NoBrush, dark ? QColor(10, 30, 90) : QColor(120, 120, 120), 1.0);
    // Leaves 5 px at the left and 4 px on the other sides for frame and axes.
    const QRectF plot(5, 4, w - 9, h - 8);
    line(p, plot.bottomLeft(), plot.topLeft(), axis, 1.0);
    line(p, plot.bottomLeft(), plot.bottomRight(), axis, 1.0);
    QPolygonF poly;
    // Dividing by 27.0 spreads the 28 points over the whole width, the first on the left axis and
    // the last on the right edge. Heights are subtracted from the bottom because y grows
    // downwards; 255 reaches the top of the plot.
    for (int k = 0; k < 28; ++k)
        poly << QPointF(plot.left() + plot.width() * k / 27.0, plot.bottom() - plot.height() * kTemplates[n][k] / 255.0);
    p.setPen(pen(curve, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(poly);
    return image;
}

// file is the two-digit number from the name. All coordinates are fixed for a field about 24 px
// square, so w and h only set the canvas and do not scale the drawing.
QImage accessory(int w, int h, int file)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    beginSmooth(p);
    const QColor ink(35, 35, 35), red(215, 30, 30), green(30, 160, 50), yellow(250, 200, 0);
    auto track = [&](QPointF a, QPointF b, const QColor &c = QColor(35, 35, 35)) { line(p, a, b, c, 2.4); };
    auto lampAt = [&](qreal cx, qreal cy, const QColor &c, qreal r = 2.6) {
        ellipse(p, QRectF(cx - r, cy - r, 2 * r, 2 * r), c, ink, 0.6);
    };
    auto mast = [&](qreal x) { line(p, {x, 23}, {x, 4}, ink, 1.4); line(p, {x - 4, 23}, {x + 4, 23}, ink, 1.4); };
    auto lightHead = [&](qreal x, qreal y, qreal hgt) { rect(p, QRectF(x - 4, y, 8, hgt), QColor(30, 30, 30), ink, 0.6, 2); };
    // Draws the mast, then the red arm with its origin moved to the pivot, so the arm can be
    // described lying flat and turned by angle. Positive angles turn clockwise, so -45 lifts the
    // arm to the upper right. The optional yellow arm sits lower and is always raised.
    auto semaphore = [&](qreal x, qreal angle, bool second) {
        mast(x);
        // Each arm has its own save and restore. Without them the second arm, and whatever the
        // caller draws next, would be shifted and turned as well.
        p.save();
        p.translate(x, 6);
        p.rotate(angle);
        rect(p, QRectF(0, -1.6, 10, 3.2), red, ink, 0.5);
        rect(p, QRectF(6, -1.6, 2, 3.2), Qt::white);
        p.restore();
        if (second) {
            p.save();
            p.translate(x, 13);
            p.rotate(-45);
            rect(p, QRectF(0, -1.4, 8, 2.8), yellow, ink, 0.5);
            p.restore();
        }
    };
    // Two small white lamps on a diagonal, the left one lower. (x, y) is a point between them, not
    // a lamp centre.
    auto shuntLamps = [&](qreal x, qreal y) {
        lampAt(x - 2, y + 2, Qt::white, 1.4);
        lampAt(x + 2, y - 1, Qt::white, 1.4);
    };
    auto urc = [&]() { pixelText(p, 15, 18, QStringLiteral("U"), QColor(30, 90, 215)); };
    // Related numbers share a branch and add their differences by testing file again. The numbers
    // 13, 14, 29 and those above 39 have no drawing and return a null image.
    switch (file) {
    case 0: // red and green buttons
        ellipse(p, QRectF(2, 6, 10, 10), red, ink, 0.8);
        ellipse(p, QRectF(12, 6, 10, 10), green, ink, 0.8);
        break;
    case 1:
        ellipse(p, QRectF(6, 6, 12, 12), red, ink, 0.8);
        break;
    case 2:
        ellipse(p, QRectF(6, 6, 12, 12), green, ink, 0.8);
        break;
    case 3: // uncoupling track
    case 4:
        track({1, 12}, {23, 12});
        rect(p, QRectF(8, 9, 8, 6), yellow, ink, 0.6);
        if (file == 4)
            pixelText(p, 19, 2, QStringLiteral("1"), ink);
        break;
    case 5: // right turnout
        track({1, 8}, {23, 8});
        track({8, 8}, {22, 20});
        break;
    case 6: // left turnout
        track({1, 16}, {23, 16});
        track({8, 16}, {22, 4});
        break;
    case 7: // wye
        track({1, 12}, {9, 12});
        track({9, 12}, {22, 4});
        track({9, 12}, {22, 20});
        break;
    case 8: // decoder output
    case 9:
        rect(p, QRectF(3, 5, 18, 14), QColor(60, 120, 60), ink, 0.8, 2);
        // File 8 gets one terminal on the top edge, at x 7; file 9 gets a second at x 13.
        for (int i = 0; i < (file == 8 ? 1 : 2); ++i)
            rect(p, QRectF(7 + i * 6, 2, 4, 4), QColor(200, 160, 40), ink, 0.5);
        pixelText(p, 6, 10, QStringLiteral("K84"), Qt::white);
        break;
    case 10: // three-way turnout
        track({1, 12}, {23, 12});
        track({7, 12}, {22, 3});
        track({7, 12}, {22, 21});
        break;
    case 11: // double slip, two drives
    case 12:
        track({1, 6}, {23, 18});
        track({1, 18}, {23, 6});
        track({6, 9}, {18, 9});
        track({6, 15}, {18, 15});
        pixelText(p, 20, 0, file == 11 ? QStringLiteral("2") : QStringLiteral("1"), ink);
        break;
    case 15: // light signals
    case 16:
    case 17:
    case 18:
    case 25:
    case 26:
    // The braces are required: the constant declared inside is initialised, and C++ does not let
    // the later case labels jump past that within the same scope.
    case 27: {
        mast(8);
        // Files 17, 18, 26 and 27 have a third, yellow lamp and need the taller head. Of the whole
        // group only 16 shows yellow instead of green in the second place.
        const bool three = file == 17 || file == 18 || file == 26 || file == 27;
        lightHead(8, 2, three ? 14 : 10);
        lampAt(8, 5, red);
        lampAt(8, 10, file == 16 ? yellow : green);
        if (three)
            lampAt(8, 15, yellow);
        if (file == 18 || file == 27)
            shuntLamps(17, 15);
        // Files 25, 26 and 27 repeat 15, 17 and 18 with the blue letter added, so 27 has three
        // lamps, the shunting pair and the letter.
        if (file >= 25)
            urc();
        break;
    }
    case 19:
    case 28: // shunting signal
        mast(12);
        rect(p, QRectF(6, 8, 12, 8), QColor(30, 30, 30), ink, 0.6, 2);
        shuntLamps(12, 12);
        if (file == 28)
            urc();
        break;
    case 20:
        semaphore(6, -45, false);
        break;
    case 21:
    case 22:
        semaphore(6, -45, true);
        pixelText(p, 13, 18, file == 21 ? QStringLiteral("02") : QStringLiteral("012"), ink);
        break;
    case 23:
        semaphore(6, -45, true);
        shuntLamps(18, 19);
        break;
    case 24: // semaphore shunting signal: a round disc
        mast(12);
        ellipse(p, QRectF(6, 3, 12, 12), Qt::white, ink, 0.8);
        line(p, {8, 11}, {16, 7}, ink, 2.0);
        break;
    case 30: // transfer table
        rect(p, QRectF(3, 3, 18, 18), QColor(200, 200, 200), ink, 0.8);
        track({3, 12}, {21, 12});
        line(p, {7, 3}, {7, 21}, ink, 1.0);
        line(p, {17, 3}, {17, 21}, ink, 1.0);
        break;
    case 31: // old turntable
    case 32: // digital turntable
        ellipse(p, QRectF(2, 2, 20, 20), QColor(210, 210, 210), ink, 1.0);
        // The bridge is drawn flat through the origin and turned around the table's centre. The
        // state is restored before the letter, which would otherwise be turned and moved along
        // with it.
        p.save();
        p.translate(12, 12);
        p.rotate(file == 31 ? 30 : -20);
        track({-9, 0}, {9, 0});
        p.restore();
        if (file == 32)
            pixelText(p, 17, 18, QStringLiteral("D"), QColor(30, 90, 215));
        break;
    case 33: // street lamp
        line(p, {9, 23}, {9, 4}, ink, 1.6);
        line(p, {9, 4}, {16, 4}, ink, 1.6);
        polygon(p, {{13, 4}, {19, 4}, {18, 8}, {14, 8}}, yellow, ink, 0.6);
        break;
    case 34: // street neon
        line(p, {6, 23}, {6, 4}, ink, 1.6);
        line(p, {6, 4}, {20, 4}, ink, 1.6);
        rect(p, QRectF(10, 5, 10, 3), QColor(220, 240, 255), ink, 0.6);
        break;
    case 35: // light mast
        line(p, {12, 23}, {12, 7}, ink, 1.6);
        rect(p, QRectF(4, 2, 16, 5), QColor(60, 60, 60), ink, 0.6);
        for (int i = 0; i < 4; ++i)
            ellipse(p, QRectF(5 + i * 4, 3, 2.5, 2.5), yellow);
        break;
    case 36: // lamp
        polygon(p, {{6, 4}, {18, 4}, {21, 12}, {3, 12}}, QColor(60, 110, 170), ink, 0.7);
        ellipse(p, QRectF(9, 11, 6, 6), yellow, ink, 0.6);
        line(p, {12, 17}, {12, 22}, ink, 1.2);
        break;
    case 37: // neon tube
        rect(p, QRectF(2, 9, 20, 5), QColor(220, 240, 255), ink, 0.8, 2.5);
        line(p, {1, 11.5}, {2, 11.5}, ink, 1.5);
        line(p, {22, 11.5}, {23, 11.5}, ink, 1.5);
        break;
    case 38: // crossbuck
        p.save();
        p.translate(12, 9);
        // The inner save and restore undo each turn, so the second board is set at -35 degrees
        // from level. Without them it would be turned back from +35 and lie flat.
        for (int a : {35, -35}) {
            p.save();
            p.rotate(a);
            rect(p, QRectF(-10, -2, 20, 4), Qt::white, red, 1.0);
            p.restore();
        }
        p.restore();
        line(p, {12, 12}, {12, 23}, ink, 1.5);
        break;
    case 39: // barrier
        line(p, {4, 23}, {4, 10}, ink, 2.0);
        // Five pieces, 4 px each, alternate from red at the post: i 0, 2 and 4 are red, 1 and 3
        // white.
        for (int i = 0; i < 5; ++i)
            rect(p, QRectF(5 + i * 4, 10, 4, 3), i % 2 ? QColor(255, 255, 255) : red, ink, 0.4);
        break;
    default:
        return {};
    }
    return image;
}

} // namespace

// The comparison is exact and case-sensitive. Like other uses of the font database, it needs a
// running QGuiApplication.
bool fontInstalled(const QString &family)
{
    // The family itself: a font the system would take in its place draws another picture.
    return QFontDatabase::families().contains(family);
}

// Lists by hand the pictures that write with QFont, so it must change together with the drawing
// functions. Letters placed with pixelText do not count, and those pictures return an empty
// string.
QString pictureFont(const QString &name)
{
    if (name == QLatin1String("Bramwindejapanese.png"))
        return kJapaneseFont;
    if (name == QLatin1String("BlueBallText03small.png") || name == QLatin1String("redbuttoncoverstage1.png"))
        return kTextFont;
    return {};
}

// Names that follow a pattern are recognised first and passed on with their variable part; all
// others are looked up in the table of exact names. Once a pattern matches, its function decides
// alone, and a null result from it does not lead on to the table.
QImage drawPicture(const QString &name, int w, int h)
{
    // Static, so both patterns are compiled once and reused by later calls.
    static const QRegularExpression accRe(QStringLiteral("^AccIcon_(\\d\\d)_Tolk\\.png$"));
    static const QRegularExpression speedRe(QStringLiteral("^speedtemplategraph(plain|blue|darkblue)(\\d\\d)\\.png$"));
    // toInt reads the digits as decimal, leading zero included: AccIcon_08_Tolk.png gives 8.
    if (const auto m = accRe.match(name); m.hasMatch())
        return accessory(w, h, m.captured(1).toInt());
    // The first group is the look and the second the curve number:
    // speedtemplategraphdarkblue03.png gives "darkblue" and 3.
    if (const auto m = speedRe.match(name); m.hasMatch())
        return speedTemplate(w, h, m.captured(2).toInt(), m.captured(1));
    if (name.endsWith(QLatin1String("Flag.png")))
        return flag(name, w, h);
    // The prefix "greybutton" is 10 characters and the extension 4, so greybuttonPlusAbove.png
    // becomes "PlusAbove". The drag switches and the list example share the prefix but are not
    // task icons; excluding them here lets them reach the table.
    if (name.startsWith(QLatin1String("greybutton")) && !name.contains(QLatin1String("DragReorder"))
        && !name.contains(QLatin1String("Example")))
        return taskIcon(w, h, name.mid(10).chopped(4));
    // The prefix is 16 characters long, so colorminisymbol-diesel.png gives "diesel".
    if (name.startsWith(QLatin1String("colorminisymbol-")))
        return locoSymbol(w, h, name.mid(16).chopped(4));

    using Maker = std::function<QImage()>;
    // Built anew on each call, since the entries capture this call's w and h by value; a static
    // table would keep the first call's size for good. Filling it draws nothing: a picture is made
    // only when its entry is called.
    const QHash<QString, Maker> makers = {
        {"BlueBallText03small.png", [=] { return blueBall(w, h); }},
        {"Bramwindejapanese.png",
         [=] {
             // The Japanese font draws the name best; without it the characters are drawn
             // stroke by stroke.
             if (!fontInstalled(kJapaneseFont))
                 return katakanaName(w, h);
             QImage image = blank(w, h);
             QPainter p(&image);
             beginSmooth(p);
             p.setRenderHint(QPainter::TextAntialiasing);
             QFont font(kJapaneseFont);
             font.setPixelSize(22);
             p.setFont(font);
             p.setPen(QColor(0x00, 0x00, 0xBD));
             // The escapes spell the same seven characters that katakanaName draws, so both ways
             // show the same name.
             p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8("\u30D6\u30E9\u30E0\u30F4\u30A3\u30F3\u30C7"));
             return image;
         }},
        {"CVLoadButton24whitePlain.png",
         [=] {
             QImage image = blank(w, h);
             QPainter p(&image);
             beginSmooth(p);
             rect(p, QRectF(1.5, 1.5, w - 3, h - 3), vertical(0, h, Qt::white, QColor(232, 232, 232)), QColor(150, 150, 150), 1.0, 4);
             return image;
         }},
        {"RadioButtonBlack.png", [=] { return lamp(w, QColor(30, 30, 30), false); }},
        {"RadioButtonDarkGreen.png", [=] { return lamp(w, QColor(40, 200, 60), false); }},
        {"RadioButtonDarkRed.png", [=] { return lamp(w, QColor(230, 40, 40), false); }},
        {"RadioButtonLightBlue.png", [=] { return lamp(w, QColor(60, 140, 255), true); }},
        {"RadioButtonLightGreen.png", [=] { return lamp(w, QColor(40, 220, 60), true); }},
        {"RadioButtonLightRed.png", [=] { return lamp(w, QColor(240, 40, 40), true); }},
        {"RadioButtonLightYellow.png", [=] { return lamp(w, QColor(255, 215, 0), true); }},
        {"aquabuttonLeftBlue.png", [=] { return aquaButton(w, h, false, true); }},
        {"aquabuttonLeftWhite.png", [=] { return aquaButton(w, h, false, false); }},
        {"aquabuttonRightBlue.png", [=] { return aquaButton(w, h, true, true); }},
        {"aquabuttonRightWhite.png", [=] { return aquaButton(w, h, true, false); }},
        {"blackbarslistboxesslider.png", [=] { return resizer(w, h, true); }},
        {"blacktriangledirbackward.png", [=] { return directionTriangle(w, h, -1); }},
        {"blacktriangledirboth.png", [=] { return directionTriangle(w, h, 0); }},
        {"blacktriangledirforward.png", [=] { return directionTriangle(w, h, 1); }},
        {"blacktriangleforiconmenu.png", [=] { return menuTriangle(w, h, QColor(20, 20, 20)); }},
        {"blacktriangleformenu.png", [=] { return menuTriangle(w, h, QColor(0, 0, 0)); }},
        {"bluebarleopard.png", [=] { return bar(w, h, QColor(95, 140, 245), QColor(26, 67, 243), QColor(150, 180, 250)); }},
        {"funcbuttonSearchLupe.png", [=] { return magnifier(w, h); }},
        {"funcbuttonactiveboosterred.png", [=] { return statusMark(w, h, QStringLiteral("booster")); }},
        {"funcbuttonactivegreen.png", [=] { return statusMark(w, h, QStringLiteral("green")); }},
        {"funcbuttonactivered.png", [=] { return statusMark(w, h, QStringLiteral("red")); }},
        {"funcbuttonactiveorange.png", [=] { return orangeFace(w, h); }},
        {"greenpencil.png", [=] { return pencil(w, h); }},
        {"greyborder800.png", [=] { return bar(w, h, QColor(225, 225, 225), QColor(190, 190, 190), QColor(160, 160, 160)); }},
        {"greybuttonDragReorderOFF.png", [=] { return dragSwitch(w, h, false); }},
        {"greybuttonDragReorderON.png", [=] { return dragSwitch(w, h, true); }},
        {"greybuttonExampleListboxresizer.png", [=] { return listResizerExample(w, h); }},
        {"greyedout500x50.png", [=] { return greyedOut(w, h); }},
        {"horizontalresizerLight.png", [=] { return resizer(w, h, false); }},
        {"listbottombackground100.png", [=] { return bar(w, h, QColor(236, 236, 236), QColor(208, 208, 208), QColor(170, 170, 170)); }},
        {"menu20loco.png", [=] { return locoMenu(w, h); }},
        {"menu20signaltracks.png", [=] { return signalTracks(w, h); }},
        {"pegelflankefallend.png", [=] { return level(w, h, QStringLiteral("fallend")); }},
        {"pegelflankesteigend.png", [=] { return level(w, h, QStringLiteral("steigend")); }},
        {"pegelistan.png", [=] { return level(w, h, QStringLiteral("an")); }},
        {"pegelistaus.png", [=] { return level(w, h, QStringLiteral("aus")); }},
        {"redbuttoncoverstage1.png", [=] { return resetCover(w, h, false); }},
        {"redbuttoncoverstage2.png", [=] { return resetCover(w, h, true); }},
        {"reddotarrowup.png", [=] { return uploadDot(w, h); }},
        {"smalldeletefield.png", [=] { return deleteField(w, h); }},
        {"tankanzeige30x22active.png", [=] { return fuelGauge(w, h, true); }},
        {"tankanzeige30x22inactive.png", [=] { return fuelGauge(w, h, false); }},
    };
    const auto it = makers.constFind(name);
    // A name missing from the table gives a null image. Otherwise value() fetches the stored
    // function and the second pair of parentheses calls it.
    return it == makers.constEnd() ? QImage() : it.value()();
}

} // namespace picgen
