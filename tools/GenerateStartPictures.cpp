// Draws the pictures of the start and preferences windows into resources/.
// Build and run from the repository root (a Japanese font, such as fonts-ipafont-gothic, must be
// installed for the name picture):
//   g++ -std=c++20 -fPIC tools/GenerateStartPictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/gen
//   QT_QPA_PLATFORM=offscreen /tmp/gen resources
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The program's icon: a blue ball with the short name across it.
QImage icon()
{
    QImage image = blank(62, 62);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ball(QPointF(24, 20), 36);
    ball.setColorAt(0.0, QColor(0xB8, 0xD8, 0xFF));
    ball.setColorAt(0.45, QColor(0x2A, 0x6F, 0xD6));
    ball.setColorAt(1.0, QColor(0x0B, 0x2A, 0x6E));
    p.setPen(QPen(QColor(0x08, 0x1C, 0x4A), 1.2));
    p.setBrush(ball);
    p.drawEllipse(QRectF(2, 2, 58, 58));
    // Two rails under the name.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.6));
    p.drawLine(QPointF(12, 41), QPointF(50, 41));
    p.drawLine(QPointF(14, 46), QPointF(48, 46));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 16, 58, 22), Qt::AlignCenter, QStringLiteral("BRWD"));
    return image;
}

// The program's name in katakana.
QImage japaneseName()
{
    QImage image = blank(167, 29);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(22);
    p.setFont(font);
    p.setPen(QColor(0x00, 0x00, 0xBD));
    p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8("ブラムヴィンデ"));
    return image;
}

// The fuel gauge of the fuel poll rate: a dial with its needle near full.
QImage fuelGauge()
{
    QImage image = blank(30, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(QColor(0xF4, 0xF4, 0xF0));
    p.drawRoundedRect(QRectF(0.5, 0.5, 29, 21), 4, 4);
    const QRectF dial(4, 4, 22, 30);
    p.setPen(QPen(QColor(0xD0, 0x30, 0x20), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(dial, 150 * 16, -25 * 16);
    p.setPen(QPen(QColor(0x20, 0xA0, 0x30), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(dial, 125 * 16, -95 * 16);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 19), QPointF(22, 8));
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.drawEllipse(QPointF(15, 19), 1.8, 1.8);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    bool ok = icon().save(dir + QStringLiteral("/BlueBallText03small.png"));
    ok = japaneseName().save(dir + QStringLiteral("/Bramwindejapanese.png")) && ok;
    ok = fuelGauge().save(dir + QStringLiteral("/tankanzeige30x22active.png")) && ok;
    return ok ? 0 : 1;
}
