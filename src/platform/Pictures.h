#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The program's pictures: PNG files in the program's resources folder, each loaded
// once and then shared, plus bounded decoding of picture bytes that arrive from outside.
namespace platform {

// One picture file of the resources folder and the size the program draws it at.
struct PictureInfo
{
    const char *name;
    int width;
    int height;
};

// Every picture file the program names, with its size in pixels. Code that loads a picture by
// name takes the name from here; a test checks that each file exists with this size.
const QList<PictureInfo> &pictureTable();
// The table entry of a file name, or nullptr.
const PictureInfo *pictureInfo(const QString &name);

// The resources folder: the one set by setResourcesFolder, else "resources" beside the
// executable (the build folder), else "../share/bramwinde" from the executable (an installed
// prefix), else "bramwinde" in the standard data locations (XDG_DATA_HOME, XDG_DATA_DIRS);
// empty when none holds the pictures.
QString resourcesFolder();
// The names of the picture table whose file is missing from the resources folder, unreadable
// or not of the table's size.
QStringList missingPictures();
// Overrides the folder (tests); an empty text restores the lookup. Clears the picture cache.
void setResourcesFolder(const QString &folder);

// The picture file of that name from the resources folder, loaded on first use and kept for
// the run: every later call returns the same shared picture. A missing or unreadable file
// gives a null picture (and is tried again on the next call).
QImage picture(const QString &name);
// Drops every kept picture (tests).
void clearPictureCache();

// Limits for picture bytes from outside (files served by the central).
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;
constexpr int kMaxPictureSide = 4096;
constexpr int kMaxResourceSide = 32767;
constexpr int kPictureAllocationLimitMiB = 64;

// Decodes image-file bytes (PNG and the other formats Qt reads) within the limits above: too
// many bytes, a side above kMaxPictureSide or undecodable bytes give a null picture.
QImage decodePicture(const QByteArray &data);
// Reads and decodes a picture file within the same limits, except that a side may be up to
// kMaxResourceSide.
QImage readPictureFile(const QString &path);

// The application-wide high-resolution drawing flag; on, as start-up leaves it, pictures keep
// their white. Off, the icon set-up makes the white of opaque pictures see-through.
bool supportsHiDPI();
void setSupportsHiDPI(bool on);

} // namespace platform
