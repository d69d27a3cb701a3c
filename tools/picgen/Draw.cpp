#include "Draw.h"

#include <QHash>

namespace picgen {
namespace {

const QHash<QChar, const char *> &glyphs()
{
    static const QHash<QChar, const char *> g = {
        {'0', "111|101|101|101|111"}, {'1', "010|110|010|010|111"}, {'2', "111|001|111|100|111"},
        {'3', "111|001|111|001|111"}, {'4', "101|101|111|001|001"}, {'5', "111|100|111|001|111"},
        {'6', "111|100|111|101|111"}, {'7', "111|001|010|010|010"}, {'8', "111|101|111|101|111"},
        {'9', "111|101|111|001|111"}, {'A', "010|101|111|101|101"}, {'B', "110|101|110|101|110"},
        {'C', "011|100|100|100|011"}, {'D', "110|101|101|101|110"}, {'E', "111|100|110|100|111"},
        {'F', "111|100|110|100|100"}, {'G', "011|100|101|101|011"}, {'H', "101|101|111|101|101"},
        {'I', "111|010|010|010|111"}, {'J', "001|001|001|101|010"}, {'K', "101|101|110|101|101"},
        {'L', "100|100|100|100|111"}, {'M', "10001|11011|10101|10001|10001"},
        {'N', "1001|1101|1011|1001|1001"}, {'O', "010|101|101|101|010"},
        {'P', "110|101|110|100|100"}, {'Q', "0110|1001|1001|1010|0101"},
        {'R', "110|101|110|101|101"}, {'S', "011|100|010|001|110"}, {'T', "111|010|010|010|010"},
        {'U', "101|101|101|101|111"}, {'V', "101|101|101|010|010"},
        {'W', "10001|10001|10101|11011|10001"}, {'X', "101|101|010|101|101"},
        {'Y', "101|101|010|010|010"}, {'Z', "111|001|010|100|111"}, {'+', "000|010|111|010|000"},
        {'-', "000|000|111|000|000"}, {'?', "110|001|010|000|010"}, {'!', "1|1|1|0|1"},
        {'/', "001|001|010|100|100"}, {'.', "0|0|0|0|1"}, {':', "0|1|0|1|0"},
        {' ', "00|00|00|00|00"}, {'i', "1|0|1|1|1"},
    };
    return g;
}

// A straight channel times alpha / 255, to the nearest integer: the premultiplied channel Qt
// painted (never a half, since 255 is odd).
int premultipliedChannel(int straight, int alpha) { return (straight * alpha * 2 + 255) / 510; }

// A premultiplied channel times 255 / alpha, to the nearest integer, halves up.
int straightChannel(int premultiplied, int alpha) { return (premultiplied * 510 + alpha) / (2 * alpha); }

} // namespace

int pixelText(QPainter &p, int x, int y, const QString &text, const QColor &c, int scale)
{
    const int start = x;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const QChar ch : text) {
        const char *g = glyphs().value(ch, glyphs().value('?'));
        const QList<QByteArray> rows = QByteArray(g).split('|');
        for (int r = 0; r < rows.size(); ++r)
            for (int col = 0; col < rows[r].size(); ++col)
                if (rows[r][col] == '1')
                    p.fillRect(x + col * scale, y + r * scale, scale, scale, c);
        x += (rows[0].size() + 1) * scale;
    }
    p.restore();
    return x - start - scale;
}

int pixelTextWidth(const QString &text, int scale)
{
    int w = 0;
    for (const QChar ch : text)
        w += (QByteArray(glyphs().value(ch, glyphs().value('?'))).indexOf('|') + 1) * scale;
    return w > 0 ? w - scale : 0;
}

void beginSmooth(QPainter &p) { p.setRenderHint(QPainter::Antialiasing, true); }

QPen pen(const QColor &c, qreal width)
{
    QPen result(c, width);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

bool savePicture(const QImage &picture, const QString &path)
{
    QImage image = picture;
    if (image.format() == QImage::Format_ARGB32)
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int a = qAlpha(line[x]);
                if (a == 0 || a == 255)
                    continue;
                const auto exact = [a](int v) { return straightChannel(premultipliedChannel(v, a), a); };
                line[x] = qRgba(exact(qRed(line[x])), exact(qGreen(line[x])), exact(qBlue(line[x])), a);
            }
        }
    return image.save(path, "PNG");
}

} // namespace picgen
