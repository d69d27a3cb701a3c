// Picture utilities of the application object and the accessory icons.
#include "app/App.h"

#include "platform/Pictures.h"

#include <QPainter>

namespace {
// Largest side gmNewPicture() accepts. gmAdjustPictToCanvasSize() clamps to the same limit, so its
// request is not refused for size.
constexpr qint64 kMaxSide = 32767;
}

QImage AppIcons::gmNewPicture(qint64 width, qint64 height, qint64 depth, bool alpha) const
{
    // Tested before the casts to int, so a huge 64-bit side cannot wrap into a small valid one.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return {};
    const int w = int(width), h = int(height);
    // Alpha wins over depth: a depth of 8 with alpha still gives a transparent 32-bit picture.
    if (alpha || depth < 1) {
        QImage picture(w, h, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        return picture;
    }
    QImage::Format format = QImage::Format_RGB32;
    switch (depth) {
    case 1:
        format = QImage::Format_Mono;
        break;
    case 8:
        format = QImage::Format_Grayscale8;
        break;
    case 16:
        format = QImage::Format_RGB16;
        break;
    case 24:
        format = QImage::Format_RGB888;
        break;
    default:
        break;
    }
    QImage picture(w, h, format);
    if (picture.isNull())
        return picture;
    // A mono pixel is an index, not a colour, so it is filled with the value 1.
    if (format == QImage::Format_Mono)
        picture.fill(1);
    else
        picture.fill(Qt::white);
    return picture;
}

QImage AppIcons::gmStringToPicture(const QByteArray &data) const
{
    if (data.isEmpty())
        return {};
    QImage picture = platform::decodePicture(data);
    // A failed decode needs no test here, as a null picture passes through unchanged.
    gmSetTransparency(picture, 1);
    return picture;
}

bool AppIcons::gmFillCanvasBackdrop(QImage &backdrop, int canvasWidth, int canvasHeight,
                                    const QImage &tile) const
{
    if (tile.isNull() || tile.width() < 1)
        return false;
    // A backdrop that is already wide enough is kept, so the caller gets true only when it was
    // replaced.
    if (!backdrop.isNull() && backdrop.width() >= canvasWidth)
        return false;
    QImage fresh = gmNewPicture(canvasWidth, canvasHeight, static_cast<const App &>(*this).gColorDepthToolbarButtons,
                                tile.hasAlphaChannel());
    if (fresh.isNull())
        return false;
    {
        // The tile is laid in one row: a width of 250 with a tile of 100 draws at 0, 100 and 200,
        // the last one clipped. The block ends the painter before the assignment, because copying
        // a QImage that is still being painted makes a deep copy.
        QPainter p(&fresh);
        for (int x = 0; x < fresh.width(); x += tile.width())
            p.drawImage(x, 0, tile);
    }
    backdrop = fresh;
    return true;
}

void AppIcons::gmSetTransparency(QImage &picture, qint64 value) const
{
    if (picture.isNull() || picture.hasAlphaChannel() || value != 1)
        return;
    // Qt pictures have no transparency mode: the pure white pixels become transparent instead.
    QImage converted = picture.convertToFormat(QImage::Format_ARGB32);
    // The mask ignores the alpha byte. The result has an alpha channel, so a second call changes
    // nothing.
    for (int y = 0; y < converted.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(converted.scanLine(y));
        for (int x = 0; x < converted.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF)
                line[x] = 0;
    }
    picture = converted;
}

QImage AppIcons::gmAdjustPictToCanvasSize(const QImage &picture, qint64 width, qint64 height,
                                          bool enlarge, bool shrink) const
{
    if (picture.isNull() || width < 1 || height < 1)
        return picture;
    const qint64 pw = picture.width(), ph = picture.height();
    const bool smaller = pw < width || ph < height;
    const bool larger = pw > width || ph > height;
    if (!(enlarge && smaller)) {
        if (!shrink || !larger)
            return picture;
    }
    const double rw = double(width) / double(pw);
    const double rh = double(height) / double(ph);
    qint64 nw, nh;
    // The smaller ratio decides, which keeps the proportions: 100x50 into 200x200 has ratios 2 and
    // 4 and becomes 200x100.
    if (rw <= rh) {
        nw = width;
        nh = qint64(rw * double(ph));
    } else {
        nw = qint64(rh * double(pw));
        nh = height;
    }
    // A side that truncates to nothing keeps one pixel.
    nw = std::clamp<qint64>(nw, 1, kMaxSide);
    nh = std::clamp<qint64>(nh, 1, kMaxSide);
    QImage fitted = gmNewPicture(nw, nh, 32, picture.hasAlphaChannel());
    if (fitted.isNull())
        return picture;
    QPainter p(&fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(fitted.rect(), picture);
    return fitted;
}

const QStringList &AppIcons::MagnetIconFiles()
{
    static const QStringList files = [] {
        QStringList f;
        // Gives 37 names, with 7 written as "07". Positions close up over the gaps: index 13 holds
        // file 15.
        for (int i = 0; i <= 39; ++i)
            if (i != 13 && i != 14 && i != 29)
                f.append(QStringLiteral("AccIcon_%1_Tolk.png").arg(i, 2, 10, QLatin1Char('0')));
        return f;
    }();
    return files;
}

void AppIcons::InitMyMagnetIcons()
{
    // The files fill positions 0 to 36; the last four pictures stay null.
    QList<QImage> icons = QList<QImage>(41);
    const QStringList &files = MagnetIconFiles();
    for (int i = 0; i < files.size(); ++i)
        icons[i] = platform::picture(files[i]);
    if (!platform::supportsHiDPI())
        for (QImage &picture : icons)
            gmSetTransparency(picture, 1);
    gMagnetIconMini.set(icons);
}
