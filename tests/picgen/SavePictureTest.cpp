// The picture generator writes a picture's semi-transparent pixels with the same bytes on every
// CPU: whichever way Qt's conversion rounded a channel that lies exactly halfway, the written
// byte is the one rounded up, and the colour Qt painted stays as it was.
#include "Draw.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage writtenAndReadBack(const QImage &picture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    if (!picgen::savePicture(picture, path))
        return {};
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

TEST(SavePictureTest, PaintedColoursAreWrittenAsTheTableSays)
{
    // Colours painted onto a transparent picture, and the straight bytes the PNG must hold:
    // what Qt painted (each channel times alpha / 255, rounded) times 255 / alpha, rounded, halves
    // up. The first two hold halves (87 * 255 / 102 = 217.5, 3 * 255 / 102 = 7.5, 6 * 255 / 204 = 7.5).
    const struct
    {
        QColor painted;
        QRgb written;
    } cases[] = {
        {QColor(218, 8, 100, 102), qRgba(218, 8, 100, 102)},
        {QColor(8, 140, 7, 204), qRgba(8, 140, 8, 204)},
        {QColor(100, 37, 250, 128), qRgba(100, 38, 249, 128)},
        {QColor(201, 0, 255, 1), qRgba(255, 0, 255, 1)},
        {QColor(12, 34, 56, 255), qRgba(12, 34, 56, 255)},
        {QColor(50, 60, 70, 0), qRgba(0, 0, 0, 0)},
    };
    const int n = int(std::size(cases));
    QImage picture(n, 1, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        for (int i = 0; i < n; ++i)
            p.fillRect(i, 0, 1, 1, cases[i].painted);
    }
    const QImage written = writtenAndReadBack(picture);
    ASSERT_EQ(written.size(), picture.size());
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(written.pixel(i, 0), cases[i].written)
            << "painted " << qPrintable(cases[i].painted.name(QColor::HexArgb)) << ": written "
            << std::hex << written.pixel(i, 0) << ", expected " << cases[i].written;
}

TEST(SavePictureTest, EitherRoundingOfAHalfIsWrittenRoundedUp)
{
    // Every alpha and premultiplied value whose straight value c * 255 / alpha is k + 1/2: a
    // picture holding k (one CPU's rounding) and k + 1 (another's) writes k + 1 for both.
    struct Half
    {
        int alpha, premultiplied, below;
    };
    QList<Half> halves;
    for (int a = 1; a < 255; ++a)
        for (int c = 0; c <= a; ++c)
            if ((510 * c) % (2 * a) == a)
                halves.append({a, c, (510 * c - a) / (2 * a)});
    ASSERT_FALSE(halves.isEmpty());
    QImage picture(2, int(halves.size()), QImage::Format_ARGB32);
    for (int y = 0; y < halves.size(); ++y) {
        const Half &h = halves[y];
        picture.setPixel(0, y, qRgba(h.below, h.below, h.below, h.alpha));
        picture.setPixel(1, y, qRgba(h.below + 1, 0, h.below + 1, h.alpha));
    }
    const QImage written = writtenAndReadBack(picture);
    ASSERT_EQ(written.size(), picture.size());
    int wrong = 0;
    for (int y = 0; y < halves.size(); ++y) {
        const Half &h = halves[y];
        const int up = h.below + 1;
        const QRgb left = written.pixel(0, y), right = written.pixel(1, y);
        if (left != qRgba(up, up, up, h.alpha) || right != qRgba(up, 0, up, h.alpha)) {
            if (++wrong <= 10)
                ADD_FAILURE() << "alpha " << h.alpha << ", premultiplied " << h.premultiplied << ": written "
                              << std::hex << left << " and " << right << ", expected " << up << " for both";
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << halves.size() << " halves";
}

} // namespace
