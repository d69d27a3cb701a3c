/*
 * Checks that the picture files in the resources folder, the table that lists them and the names
 * written in the source code agree, and that loading and decoding give a null image for what they
 * refuse. The resources folder is a global setting: an empty argument to setResourcesFolder goes
 * back to the folder the program finds by itself, so a test that sets another one has to set it
 * back.
 */
#include "support/Fixtures.h"
#include "app/AppIcons.h"
#include "platform/Pictures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PicturesTest, EveryPictureOfTheTableExistsWithItsSize)
{
    const QDir resources(testsupport::resourcesDir());
    QSet<QString> names;
    for (const platform::PictureInfo &info : platform::pictureTable()) {
        const QString name = QString::fromLatin1(info.name);
        // A name listed twice fails here. The set filled below also serves the check in the other
        // direction, from the folder to the table.
        EXPECT_FALSE(names.contains(name)) << info.name;
        names.insert(name);
        const QImage image(resources.filePath(name));
        ASSERT_FALSE(image.isNull()) << info.name;
        EXPECT_EQ(image.size(), QSize(info.width, info.height)) << info.name;
    }
    // Nothing in the folder that the table does not know.
    for (const QString &file : resources.entryList({QStringLiteral("*.png")}, QDir::Files))
        EXPECT_TRUE(names.contains(file)) << file.toStdString();
}

TEST(PicturesTest, EveryPictureNameInTheCodeIsInTheTable)
{
    // Matches a string literal that is nothing but a file name, such as "AlleIcons.png". A literal
    // with a folder or a placeholder in it, such as "%1.png", does not match and is not checked.
    const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_\\-]+\\.png)\""));
    QDirIterator it(testsupport::sourceDir() + QStringLiteral("/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int found = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            ++found;
            EXPECT_NE(platform::pictureInfo(name), nullptr) << name.toStdString() << " in " << it.filePath().toStdString();
        }
    }
    // With a wrong source folder or a pattern that matches nothing, the loops above would check
    // nothing and still pass.
    EXPECT_GT(found, 0);
}

TEST(PicturesTest, ProgramIconIsInEveryThemeSize)
{
    // The sizes the desktop's menus, panels and file managers ask the icon theme for.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // A single arg() fills both places of %1: size 16 gives the folder 16x16.
        const QString file = (testsupport::resourcesDir() + QStringLiteral("/icons/hicolor/%1x%1/apps/bramwinde.png")).arg(size);
        const QImage icon(file);
        // A missing file gives a null image of size 0x0, so the test stops here before any pixel
        // is read.
        ASSERT_EQ(icon.size(), QSize(size, size)) << file.toStdString();
        // A drawn tile with see-through corners.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
}

TEST(PicturesTest, InstalledFolderIsFoundThroughTheDataLocations)
{
    // The test program runs outside the build folder, so the pictures come from "bramwinde" in
    // the data folder (as the test entry point sets it up), every one of them.
    platform::setResourcesFolder({});
    EXPECT_TRUE(platform::resourcesFolder().endsWith(QStringLiteral("/bramwinde")))
        << platform::resourcesFolder().toStdString();
    EXPECT_EQ(platform::missingPictures(), QStringList());
    // A folder without the pictures: each picture of the table is missing.
    QTemporaryDir empty;
    platform::setResourcesFolder(empty.path());
    // The list is taken before the folder is set back, and the checks come after that, so a
    // failure does not leave the empty folder to later tests.
    const QStringList missing = platform::missingPictures();
    platform::setResourcesFolder({});
    EXPECT_EQ(missing.size(), platform::pictureTable().size());
    EXPECT_TRUE(missing.contains(QStringLiteral("AlleIcons.png")));
}

TEST(PicturesTest, FunctionIconBandsAreDistinctAndDrawn)
{
    // The strip holds one band of 16 rows for each name, in the order of the list: the third name
    // has rows 32 to 47. In RGB32 a band has no padding, 34 * 4 = 136 bytes a row and 2176 in all,
    // so equal bytes mean equal pictures.
    const QImage strip = QImage(testsupport::resourcesDir() + QStringLiteral("/AlleIcons.png")).convertToFormat(QImage::Format_RGB32);
    const QStringList names = AppIcons::FunctionIconNameList().split(';');
    ASSERT_GE(strip.height(), 16 * names.size());
    QHash<QByteArray, QString> seen;
    for (int i = 0; i < names.size(); ++i) {
        const QImage band = strip.copy(0, 16 * i, 34, 16);
        // Copies the pixels, so the key in the hash outlives the band.
        const QByteArray bytes(reinterpret_cast<const char *>(band.constBits()), band.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << names[i].toStdString() << " looks like " << seen.value(bytes).toStdString();
        seen.insert(bytes, names[i]);
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 34; ++x)
                inked += qGray(band.pixel(x, y)) < 200 ? 1 : 0;
        // #EMPTY may be blank, but it too must differ from the other bands. Each other name needs
        // at least 12 dark pixels of its 34 * 16 = 544.
        if (names[i] != "#EMPTY") {
            EXPECT_GE(inked, 12) << names[i].toStdString();
        }
    }
}

TEST(PicturesTest, PicturesAreLoadedOnceAndStayInTheFolder)
{
    platform::setResourcesFolder({});
    const QImage a = platform::picture("smalldeletefield.png");
    ASSERT_FALSE(a.isNull());
    // Equal cache keys mean that both images share the same data: the second call did not decode
    // the file again.
    EXPECT_EQ(platform::picture("smalldeletefield.png").cacheKey(), a.cacheKey());
    for (const char *name : {"", "../CMakeLists.txt", "/etc/passwd", "..", "nosuchpicture.png"})
        EXPECT_TRUE(platform::picture(name).isNull()) << name;
}

TEST(PicturesTest, DecodingIsBounded)
{
    EXPECT_TRUE(platform::decodePicture({}).isNull());
    EXPECT_TRUE(platform::decodePicture(QByteArray(platform::kMaxPictureBytes + 1, '\0')).isNull());
    QFile png(testsupport::resourcesDir() + QStringLiteral("/greenpencil.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray bytes = png.readAll();
    EXPECT_EQ(platform::decodePicture(bytes).size(), QSize(16, 16));
    // A header that claims a huge picture: IHDR width and height patched to 30000.
    QByteArray huge = bytes;
    const int ihdr = huge.indexOf("IHDR");
    // In a PNG the tag follows the 8-byte signature and the 4-byte chunk length, so it is found at
    // 12. With -1 for "not found" the writes below would hit the wrong bytes.
    ASSERT_GT(ihdr, 0);
    // After the tag come the width and then the height, four bytes each with the highest first,
    // hence the offsets 0 and 4. The bytes 0x75 0x30 make 117 * 256 + 48 = 30000.
    for (int k : {0, 4}) {
        huge[ihdr + 4 + k] = 0;
        huge[ihdr + 5 + k] = 0;
        huge[ihdr + 6 + k] = char(0x75);
        huge[ihdr + 7 + k] = char(0x30);
    }
    EXPECT_TRUE(platform::decodePicture(huge).isNull());
}

} // namespace
