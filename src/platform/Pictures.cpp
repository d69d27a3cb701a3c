/*
 * Finds the resources folder, loads pictures from it by file name and keeps the decoded ones in a
 * cache. Picture files and bytes from outside go through one bounded decoder that differs only in
 * the side limit. The folder override, the cache and the drawing flag are globals of this file.
 * Changing the override empties the cache, since its keys do not tell which folder a picture came
 * from.
 */
#include "platform/Pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QStandardPaths>

namespace platform {
namespace {

// Must run only once: the generated names live in static lists, which a second run would fill
// again. They are static because PictureInfo holds a bare pointer to its name, which has to
// outlive this function as the literals do.
QList<PictureInfo> buildTable()
{
    QList<PictureInfo> t = {
        {"AlleIcons.png", 34, 4960}, // 310 function icons of 34 x 16, one band each
        {"BlueBallText03small.png", 62, 62},
        {"Bramwindejapanese.png", 167, 29},
        {"CVLoadButton24whitePlain.png", 24, 24},
        {"aquabuttonLeftBlue.png", 36, 26},
        {"aquabuttonLeftWhite.png", 36, 26},
        {"aquabuttonRightBlue.png", 36, 26},
        {"aquabuttonRightWhite.png", 36, 26},
        {"blackbarslistboxesslider.png", 10, 30},
        {"blacktriangledirbackward.png", 16, 16},
        {"blacktriangledirboth.png", 16, 16},
        {"blacktriangledirforward.png", 16, 16},
        {"blacktriangleforiconmenu.png", 10, 10},
        {"blacktriangleformenu.png", 10, 10},
        {"bluebarleopard.png", 800, 32},
        {"colorminisymbol-diesel.png", 80, 20},
        {"colorminisymbol-electric.png", 80, 20},
        {"colorminisymbol-missing.png", 80, 20},
        {"colorminisymbol-steam.png", 80, 20},
        {"funcbuttonSearchLupe.png", 20, 20},
        {"funcbuttonactiveboosterred.png", 28, 20},
        {"funcbuttonactivegreen.png", 28, 20},
        {"funcbuttonactiveorange.png", 36, 18},
        {"funcbuttonactivered.png", 28, 20},
        {"greenpencil.png", 16, 16},
        {"greyborder800.png", 800, 35},
        {"greybuttonABig.png", 24, 20},
        {"greybuttonASmall.png", 24, 20},
        {"greybuttonDragReorderOFF.png", 125, 26},
        {"greybuttonDragReorderON.png", 125, 26},
        {"greybuttonDuplicate.png", 24, 20},
        {"greybuttonExampleListboxresizer.png", 118, 35},
        {"greybuttonLocoLoad.png", 24, 20},
        {"greybuttonLocoM4CV.png", 24, 20},
        {"greybuttonMinus.png", 24, 20},
        {"greybuttonPlusAbove.png", 24, 20},
        {"greybuttonPlusBelow.png", 24, 20},
        {"greybuttonQuestion.png", 24, 20},
        {"greybuttonReLoadData.png", 24, 20},
        {"greybuttonUpload.png", 24, 20},
        {"greybuttonZahnMenu.png", 24, 20},
        {"greyedout500x50.png", 500, 50},
        {"horizontalresizerLight.png", 10, 22},
        {"listbottombackground100.png", 100, 25},
        {"menu20loco.png", 32, 32},
        {"menu20signaltracks.png", 32, 32},
        {"pegelflankefallend.png", 16, 16},
        {"pegelflankesteigend.png", 16, 16},
        {"pegelistan.png", 16, 16},
        {"pegelistaus.png", 16, 16},
        {"redbuttoncoverstage1.png", 96, 38},
        {"redbuttoncoverstage2.png", 96, 38},
        {"reddotarrowup.png", 16, 16},
        {"smalldeletefield.png", 16, 16},
        {"tankanzeige30x22active.png", 30, 22},
        {"tankanzeige30x22inactive.png", 30, 22},
        // The language menu's flags.
        {"BritishFlag.png", 18, 12},
        {"DanishFlag.png", 18, 12},
        {"DutchFlag.png", 18, 12},
        {"FRGFlag.png", 18, 12},
        {"FrenchFlag.png", 18, 12},
        {"ItalianFlag.png", 18, 12},
        {"JapanFlag.png", 18, 12},
        {"NorwayFlag.png", 18, 12},
        {"PortugalFlag.png", 18, 12},
        {"SpanishFlag.png", 18, 12},
        {"SwedishFlag.png", 18, 12},
        // The keyboard and sensor lamps.
        {"RadioButtonBlack.png", 16, 16},
        {"RadioButtonDarkGreen.png", 16, 16},
        {"RadioButtonDarkRed.png", 16, 16},
        {"RadioButtonLightBlue.png", 16, 16},
        {"RadioButtonLightGreen.png", 16, 16},
        {"RadioButtonLightRed.png", 16, 16},
        {"RadioButtonLightYellow.png", 16, 16},
    };
    // The accessory pictures: files 00 to 39 without 13, 14 and 29.
    static QList<QByteArray> accNames;
    for (int i = 0; i <= 39; ++i) {
        if (i == 13 || i == 14 || i == 29)
            continue;
        // Two digits padded with a zero: 7 gives "AccIcon_07_Tolk.png". With three numbers
        // skipped, 37 names result.
        accNames.append(QStringLiteral("AccIcon_%1_Tolk.png").arg(i, 2, 10, QLatin1Char('0')).toLatin1());
    }
    for (const QByteArray &n : accNames)
        t.append({n.constData(), 24, 24});
    // The speed-table templates: seven each in three looks; the two outer ones are wider.
    static QList<QByteArray> speedNames;
    for (const char *look : {"plain", "blue", "darkblue"})
        for (int i = 0; i <= 6; ++i)
            speedNames.append(QStringLiteral("speedtemplategraph%1%2.png")
                                  .arg(QLatin1String(look))
                                  .arg(i, 2, 10, QLatin1Char('0'))
                                  .toLatin1());
    for (int k = 0; k < speedNames.size(); ++k) {
        // The names lie look by look, seven to each, so the remainder is the number within the
        // look: k = 13 gives 6, the last of "blue", 35 wide; k = 8 gives 1, which is 33 wide.
        const int i = k % 7;
        t.append({speedNames[k].constData(), (i == 0 || i == 6) ? 35 : 33, 30});
    }
    return t;
}

// Empty means no override, so the lookup decides.
QString gFolderOverride;
// Keyed by the bare file name; holds only pictures that decoded.
QHash<QString, QImage> gCache;
bool gHiDPI = true;

} // namespace

const QList<PictureInfo> &pictureTable()
{
    // Built at the first call and never changed afterwards, so the pointers pictureInfo hands out
    // stay valid.
    static const QList<PictureInfo> table = buildTable();
    return table;
}

const PictureInfo *pictureInfo(const QString &name)
{
    // A linear search for the exact name; upper and lower case differ.
    for (const PictureInfo &p : pictureTable())
        if (name == QLatin1String(p.name))
            return &p;
    return nullptr;
}

namespace {

// A folder holds the program's pictures when the function-icon strip is in it: a stray folder
// of the same name elsewhere is passed over.
bool holdsPictures(const QString &folder)
{
    return QFileInfo::exists(folder + QStringLiteral("/AlleIcons.png"));
}

QString lookUpResourcesFolder()
{
    // The executable's folder is known only through the application object; without one, just the
    // standard locations are searched.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        // Run from the build folder: the resources folder (a link to the source's) beside it.
        const QString beside = exeDir + QStringLiteral("/resources");
        if (holdsPictures(beside))
            return beside;
        // Installed: <prefix>/bin/bramwinde finds <prefix>/share/bramwinde, wherever the
        // prefix was moved to.
        const QString prefixData = QDir::cleanPath(exeDir + QStringLiteral("/../share/bramwinde"));
        // cleanPath resolves the ".." in the text alone: /opt/x/bin gives /opt/x/share/bramwinde.
        if (holdsPictures(prefixData))
            return prefixData;
    }
    // The standard data locations: XDG_DATA_HOME, then each folder of XDG_DATA_DIRS.
    const QStringList found = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                        QStringLiteral("bramwinde"),
                                                        QStandardPaths::LocateDirectory);
    for (const QString &folder : found)
        if (holdsPictures(folder))
            return folder;
    return {};
}

} // namespace

QString resourcesFolder()
{
    // The override is taken as it is, without looking for the icon strip in it.
    if (!gFolderOverride.isEmpty())
        return gFolderOverride;
    // Looked up once the application exists: the folders do not move while the program runs.
    if (!QCoreApplication::instance())
        return lookUpResourcesFolder();
    // Kept for the run, even when empty. The lookup made before the application exists is not
    // kept, as it could not try the folders near the executable.
    static const QString folder = lookUpResourcesFolder();
    return folder;
}

QStringList missingPictures()
{
    const QString folder = resourcesFolder();
    QStringList missing;
    for (const PictureInfo &info : pictureTable()) {
        const QString name = QString::fromLatin1(info.name);
        // A null image has size 0 x 0, which no table entry has, so one comparison catches
        // missing, unreadable and wrongly sized files alike. Reading past the cache shows the
        // files as they are now.
        const QImage image = folder.isEmpty() ? QImage() : readPictureFile(QDir(folder).filePath(name));
        if (image.size() != QSize(info.width, info.height))
            missing.append(name);
    }
    return missing;
}

void setResourcesFolder(const QString &folder)
{
    gFolderOverride = folder;
    gCache.clear();
}

QImage picture(const QString &name)
{
    // Looking here before checking the name is sound, as only names that passed the check are ever
    // inserted.
    const auto it = gCache.constFind(name);
    if (it != gCache.constEnd())
        return it.value();
    // A name never leaves the resources folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char('.')))
        return {};
    const QString folder = resourcesFolder();
    if (folder.isEmpty())
        return {};
    QImage image = readPictureFile(QDir(folder).filePath(name));
    // A failure is not stored, which is what lets a later call try the file again.
    if (!image.isNull())
        gCache.insert(name, image);
    return image;
}

void clearPictureCache() { gCache.clear(); }

namespace {
// Gives a null image when a side exceeds `maxSide` or decoding fails. The device must be open for
// reading and outlive the call.
QImage decodeFrom(QIODevice *device, int maxSide)
{
    QImageReader reader(device);
    // This Qt setting is static: it holds for every QImageReader in the process, not just this
    // one. At 4 bytes a pixel, 4096 x 4096 comes to exactly 64 MiB, and the icon strip of 34 x
    // 4960 to under 1 MiB.
    reader.setAllocationLimit(kPictureAllocationLimitMiB);
    const QSize size = reader.size();
    // The header's size turns an oversized picture away before its pixels are decoded: 5000 x 10
    // fails against a limit of 4096.
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    // Checked again on the result, because some formats cannot tell their size before decoding.
    if (image.width() > maxSide || image.height() > maxSide)
        return {};
    return image;
}
} // namespace

QImage decodePicture(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > kMaxPictureBytes)
        return {};
    // QBuffer wants a pointer to a non-const array; the copy shares its bytes with `data`.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return decodeFrom(&buffer, kMaxPictureSide);
}

QImage readPictureFile(const QString &path)
{
    QFile file(path);
    // The size is checked before anything is read; exactly 16 MiB still passes.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureBytes)
        return {};
    // The program's own pictures may be taller than pictures from outside (the icon strip).
    return decodeFrom(&file, kMaxResourceSide);
}

bool supportsHiDPI() { return gHiDPI; }

// Only stores the flag; pictures already in the cache are left as they are.
void setSupportsHiDPI(bool on) { gHiDPI = on; }

} // namespace platform
