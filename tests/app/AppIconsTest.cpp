/*
 * Checks App's icon tables, the mappings between icon names and numbers, and the picture helpers.
 * The tables fill on first read: the catalogue is cut from one strip, the inactive and active
 * function tables are derived from it, and the accessory table is loaded on its own. Comparing
 * cache keys asks whether two images share one picture, while comparing images or digests asks
 * whether their pixels agree. The resources folder and the high resolution switch are global
 * platform state that influences how tables are built, so the fixture puts them back and takes a
 * new App for each test.
 */
#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "platform/Pictures.h"

#include "IconTablesGolden.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AppIconsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setResourcesFolder({});
        app = &App::resetForTests();
    }
    void TearDown() override
    {
        // Done here rather than at the end of a test, so that a failed ASSERT, which leaves the
        // test early, cannot pass a changed folder or switch on to the next one.
        platform::setResourcesFolder({});
        platform::setSupportsHiDPI(true);
    }
    // Belongs to the reset in SetUp. Tests that reset again go on with the reference they get
    // back, not with this pointer.
    App *app = nullptr;
};

// First 8 hex digits of the MD5 of a picture's ARGB32 pixels; "null" for no picture.
QByteArray digest(const QImage &picture)
{
    if (picture.isNull())
        return "null";
    // One common format makes the digest independent of how the picture is stored. At 4 bytes a
    // pixel the rows have no padding, so the bytes hashed are pixels alone: 34 x 16 x 4 = 2176 for
    // an icon.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const QByteArrayView bytes(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes());
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(8);
}

int filledSlots(const QList<QImage> &table)
{
    int n = 0;
    for (const QImage &p : table)
        n += p.isNull() ? 0 : 1;
    return n;
}

TEST_F(AppIconsTest, CatalogueHoldsEveryNamedIconCutFromTheStrip)
{
    // Slots 0 to 309 hold the 310 icons and slots 310 to 320 stay empty, which gives 321.
    ASSERT_EQ(app->gFuncIconName.size(), 321);
    ASSERT_EQ(app->gFuncIconGraphics.size(), 321);
    QSet<QString> seen;
    for (int i = 0; i < 310; ++i) {
        const QString name = app->gFuncIconName[i];
        // Lookup ignores case, so names must be upper case and distinct for a name to lead to a
        // single slot.
        EXPECT_TRUE(name.startsWith('#') && name == name.toUpper()) << i;
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
        const QImage &pic = app->gFuncIconGraphics[i];
        EXPECT_EQ(pic.size(), QSize(34, 16)) << i;
        EXPECT_FALSE(pic.hasAlphaChannel()) << i;
    }
    for (int i = 310; i <= 320; ++i) {
        EXPECT_TRUE(app->gFuncIconName[i].isEmpty());
        EXPECT_TRUE(app->gFuncIconGraphics[i].isNull());
    }
    EXPECT_EQ(app->gFuncIconName[0], "#EMPTY");
    EXPECT_EQ(app->gFuncIconName[1], "#LIGHT");
    EXPECT_EQ(app->gFuncIconName[308], "#NONE");
    EXPECT_EQ(app->gFuncIconName[309], "#ENTERF");

    // Band i of the strip is catalogue picture i.
    const QImage strip = platform::picture("AlleIcons.png");
    // 310 bands of 16 rows make 4960 rows.
    ASSERT_EQ(strip.size(), QSize(34, 4960)) << platform::resourcesFolder().toStdString();
    // Samples the first two bands, one in the middle and the last; band 150 starts at row 2400.
    // Both sides are converted to one format so that just the pixels decide.
    for (int i : {0, 1, 150, 309})
        EXPECT_EQ(app->gFuncIconGraphics[i].convertToFormat(QImage::Format_RGB32),
                  strip.copy(0, 16 * i, 34, 16).convertToFormat(QImage::Format_RGB32))
            << i;
}

TEST_F(AppIconsTest, Name2IconIgnoresCaseAndSharesTheCataloguePicture)
{
    const QImage light = app->Name2Icon("#light");
    // Needed before the key comparisons: null images all have the cache key 0 and would count as
    // the same picture.
    ASSERT_FALSE(light.isNull());
    EXPECT_EQ(light.cacheKey(), app->Name2Icon("#LIGHT").cacheKey());
    EXPECT_EQ(light.cacheKey(), app->gFuncIconInactive[1].cacheKey());
    EXPECT_TRUE(app->Name2Icon("").isNull());
    EXPECT_TRUE(app->Name2Icon("#NOSUCHICON").isNull());
    // The leading "#" is part of the name and is not supplied by the lookup.
    EXPECT_TRUE(app->Name2Icon("LIGHT").isNull());
}

TEST_F(AppIconsTest, FunctionIconTablesFollowTheSlotLayout)
{
    EXPECT_EQ(app->gFuncIconInactive.size(), 297);
    EXPECT_EQ(app->gFuncIconActive.size(), 297);
    // The 51 slots from 150 to 200 are empty, and 297 - 51 = 246, so there is no other gap.
    EXPECT_EQ(filledSlots(app->gFuncIconInactive), 246);
    for (int n = 0; n < 297; ++n)
        EXPECT_EQ(app->gFuncIconActive[n].isNull(), app->gFuncIconInactive[n].isNull()) << n;
    for (int n = 150; n <= 200; ++n)
        EXPECT_TRUE(app->gFuncIconInactive[n].isNull()) << n;

    const qint64 empty = app->gFuncIconGraphics[0].cacheKey();
    // Slot 127 shares the plain "#EMPTY" picture, while slot 50 starts from the same picture but
    // is drawn on, which must happen on a copy or the catalogue would change too.
    EXPECT_EQ(app->gFuncIconInactive[127].cacheKey(), empty);
    EXPECT_NE(app->gFuncIconInactive[50].cacheKey(), empty);
    EXPECT_NE(app->gFuncIconInactive[50], app->gFuncIconGraphics[0]); // "F0" is drawn over it
    EXPECT_NE(app->gFuncIconInactive[50], app->gFuncIconInactive[81]);
    // A doubled name shares its inactive picture; its active pictures are separate objects.
    EXPECT_EQ(app->gFuncIconInactive[5].cacheKey(), app->gFuncIconInactive[219].cacheKey());
    EXPECT_NE(app->gFuncIconActive[5].cacheKey(), app->gFuncIconActive[219].cacheKey());
    // The pixels agree although the keys differ, since both were made from the same inactive
    // picture.
    EXPECT_EQ(app->gFuncIconActive[5], app->gFuncIconActive[219]);
    EXPECT_EQ(app->gFuncIconInactive[296].cacheKey(), app->Name2Icon("#AMBIANSAGE").cacheKey());
    EXPECT_FALSE(app->gFuncIconActive[296].isNull());
}

TEST_F(AppIconsTest, ActiveIconDarkensAndWarmsAndKeepsBlack)
{
    QImage base(2, 1, QImage::Format_RGB32);
    base.setPixel(0, 0, qRgb(0, 0, 0));
    base.setPixel(1, 0, qRgb(255, 255, 255));
    const QImage active = app->GenerateIconActive(base);
    ASSERT_EQ(active.size(), base.size());
    // Scaling leaves a channel of 0 at 0, so black comes out unchanged.
    EXPECT_EQ(QColor(active.pixel(0, 0)), QColor(0, 0, 0));
    // White: value halved to 128, then red tripled (clamped) and green raised by half.
    const QColor w(active.pixel(1, 0));
    // 128 x 3 = 384 is clamped to 255, 128 x 1.5 gives 192 for green, and blue keeps the halved
    // 128.
    EXPECT_EQ(w.red(), 255);
    EXPECT_EQ(w.green(), 192);
    EXPECT_EQ(w.blue(), 128);
    EXPECT_TRUE(app->GenerateIconActive(QImage()).isNull());
}

TEST_F(AppIconsTest, TextOverNoBaseIsLightGreyWithText)
{
    const QImage pic = app->DrawTextOverIcon(QImage(), "F7");
    ASSERT_EQ(pic.size(), QSize(34, 16));
    EXPECT_EQ(QColor(pic.pixel(0, 0)), QColor(230, 230, 230));
    EXPECT_EQ(QColor(pic.pixel(33, 15)), QColor(230, 230, 230));
    // Looks for one dark pixel against the background of 230 instead of exact glyphs, so the
    // result does not hang on the font in use.
    bool dark = false;
    for (int x = 10; x < 30; ++x)
        for (int y = 0; y < 16; ++y)
            dark = dark || qGray(pic.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);
}

TEST_F(AppIconsTest, ShortOrMissingStripGivesPlaceholdersNotAFailedStart)
{
    // Only the first 3 bands, then no strip at all.
    const QImage strip = platform::picture("AlleIcons.png").copy(0, 0, 34, 48);
    // 48 rows hold bands 0 to 2. Slot 2 still comes from the strip, at row 32, and from slot 3 on
    // placeholders of the same size stand in, differing from slot to slot.
    app->InitMyFunctionIconsFrom(AppIcons::FunctionIconNameList(), strip);
    EXPECT_EQ(app->gFuncIconGraphics[2], strip.copy(0, 32, 34, 16).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(app->gFuncIconGraphics[3].size(), QSize(34, 16));
    EXPECT_NE(app->gFuncIconGraphics[3], app->gFuncIconGraphics[4]);

    QTemporaryDir empty;
    // Set before the reset and before any table of the new App is read, because the first read is
    // what loads the pictures.
    platform::setResourcesFolder(empty.path());
    App &bare = App::resetForTests();
    // Without a strip, placeholders fill all 310 named slots, so the function tables reach their
    // usual 246. Accessory icons have no placeholders and stay null.
    EXPECT_EQ(filledSlots(bare.gFuncIconGraphics), 310);
    EXPECT_EQ(filledSlots(bare.gFuncIconInactive), 246);
    EXPECT_EQ(filledSlots(bare.gMagnetIconMini), 0);
}

TEST_F(AppIconsTest, NameListLongerThanTheCatalogueFillsOnly320Slots)
{
    QStringList names;
    for (int i = 0; i < 330; ++i)
        names << QStringLiteral("#N%1").arg(i);
    // The names travel as one text separated by semicolons. Of these 330, numbers 0 to 319 are
    // taken and the last 10 are dropped, so slot 320 stays empty and "#N325" is unknown.
    app->InitMyFunctionIconsFrom(names.join(';'), QImage());
    EXPECT_EQ(app->gFuncIconName[319], "#N319");
    EXPECT_TRUE(app->gFuncIconName[320].isEmpty());
    EXPECT_TRUE(app->gFuncIconGraphics[320].isNull());
    EXPECT_TRUE(app->Name2Icon("#N325").isNull());
}

TEST_F(AppIconsTest, WithoutHighResolutionDrawingActiveIconsLoseTheirWhite)
{
    // The switch takes effect when the active table is built. A filled table is kept, so the App
    // is reset after each change of the switch.
    platform::setSupportsHiDPI(false);
    App &lo = App::resetForTests();
    EXPECT_TRUE(lo.gFuncIconActive[1].hasAlphaChannel());
    platform::setSupportsHiDPI(true);
    EXPECT_FALSE(App::resetForTests().gFuncIconActive[1].hasAlphaChannel());
}

TEST_F(AppIconsTest, TablesHoldTheRecordedPicturesSlotBySlot)
{
    // The recorded slots index these tables directly, so a wrong size has to end the test before
    // the loop.
    ASSERT_EQ(app->gFuncIconInactive.size(), 297);
    // An empty name marks a slot without a catalogue name; its digests are still compared, but the
    // shared picture check is skipped.
    for (const icongolden::FunctionSlot &s : icongolden::kFunctionSlots) {
        EXPECT_EQ(digest(app->gFuncIconInactive[s.slot]), s.inactive) << s.slot << " " << s.name;
        EXPECT_EQ(digest(app->gFuncIconActive[s.slot]), s.active) << s.slot << " " << s.name;
        // A named slot holds the catalogue's own picture of its name.
        if (*s.name) {
            EXPECT_EQ(app->gFuncIconInactive[s.slot].cacheKey(), app->Name2Icon(s.name).cacheKey())
                << s.slot << " " << s.name;
        }
    }
    // The numbered slots: "#EMPTY" with "F0" .. "F31" drawn over it, each its own picture.
    QSet<QByteArray> drawn;
    // Slot n carries the text "F" followed by n - 50, so slot 50 shows "F0" and slot 81 shows
    // "F31".
    for (int n = 50; n <= 81; ++n) {
        EXPECT_EQ(app->gFuncIconInactive[n].size(), QSize(34, 16)) << n;
        EXPECT_FALSE(app->gFuncIconActive[n].isNull()) << n;
        drawn.insert(digest(app->gFuncIconInactive[n]));
    }
    // A set drops duplicates, so 32 digests from 32 slots prove that no two of these pictures look
    // alike.
    EXPECT_EQ(drawn.size(), 32);
    EXPECT_FALSE(drawn.contains(digest(app->Name2Icon("#EMPTY"))));

    ASSERT_EQ(app->gMagnetIconMini.size(), 41);
    // A null picture has the digest "null", so the empty slots at the end are compared like the
    // others.
    for (int i = 0; i < 41; ++i)
        EXPECT_EQ(digest(app->gMagnetIconMini[i]), icongolden::kMagnetIcons[i]) << i;
}

TEST_F(AppIconsTest, EachTableIsBuiltOnItsFirstRead)
{
    // Nothing at construction: the start shows no icon.
    EXPECT_FALSE(app->gFuncIconName.isFilled() || app->gFuncIconGraphics.isFilled()
                 || app->gFuncIconInactive.isFilled() || app->gFuncIconActive.isFilled()
                 || app->gMagnetIconMini.isFilled());
    // A lookup by name builds the catalogue alone.
    EXPECT_FALSE(app->Name2Icon("#LIGHT").isNull());
    // Asking isFilled does not build anything, which is why the state can be checked between
    // reads. The order of the reads in this test is what it tests.
    EXPECT_TRUE(app->gFuncIconName.isFilled() && app->gFuncIconGraphics.isFilled());
    EXPECT_FALSE(app->gFuncIconInactive.isFilled() || app->gMagnetIconMini.isFilled());
    // Either function table builds both, from the catalogue built before.
    const qint64 light = app->gFuncIconGraphics[1].cacheKey();
    EXPECT_FALSE(app->gFuncIconActive[1].isNull());
    EXPECT_TRUE(app->gFuncIconInactive.isFilled());
    // The key taken before the function tables were built still matches, so the catalogue was
    // reused and not cut a second time.
    EXPECT_EQ(app->gFuncIconInactive[1].cacheKey(), light);
    EXPECT_FALSE(app->gMagnetIconMini.isFilled());

    // Read first, the function tables build the catalogue on their way.
    App &fresh = App::resetForTests();
    EXPECT_EQ(fresh.gFuncIconInactive[1].cacheKey(), fresh.Name2Icon("#LIGHT").cacheKey());
    EXPECT_TRUE(fresh.gFuncIconName.isFilled());
    EXPECT_FALSE(fresh.gMagnetIconMini.isFilled());
    // Reading an element is what fills the accessory table; the function tables leave it alone.
    EXPECT_FALSE(fresh.gMagnetIconMini[0].isNull());
}

TEST_F(AppIconsTest, AccessoryIconsFillSlots0To36WithoutGaps)
{
    EXPECT_EQ(app->gMagnetIconMini.size(), 41);
    // The file numbers have gaps that the slots close: slot 13 holds file 15, slot 27 holds file
    // 30 and slot 36 holds file 39. The slot is therefore not the number in the file name.
    EXPECT_EQ(app->gMagnetIconMini[0].cacheKey(), platform::picture("AccIcon_00_Tolk.png").cacheKey());
    EXPECT_EQ(app->gMagnetIconMini[13].cacheKey(), platform::picture("AccIcon_15_Tolk.png").cacheKey());
    EXPECT_EQ(app->gMagnetIconMini[27].cacheKey(), platform::picture("AccIcon_30_Tolk.png").cacheKey());
    EXPECT_EQ(app->gMagnetIconMini[36].cacheKey(), platform::picture("AccIcon_39_Tolk.png").cacheKey());
    // Also backs up the key comparisons above, which two missing pictures would pass.
    for (int i = 0; i <= 36; ++i)
        EXPECT_FALSE(app->gMagnetIconMini[i].isNull()) << i;
    for (int i = 37; i <= 40; ++i)
        EXPECT_TRUE(app->gMagnetIconMini[i].isNull()) << i;
}

TEST_F(AppIconsTest, SearchPathsAreEmptyAfterStart)
{
    // One slot is made dirty first, so that the empty tables afterwards are the work of the call
    // and not just their initial state.
    app->gCS3IconPathsPaths[3] = "/x";
    app->gCS3IconPathsUseIt[3] = true;
    app->InitMyCS3IconPaths();
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(app->gCS3IconPathsNames[i].isEmpty());
        EXPECT_TRUE(app->gCS3IconPathsPaths[i].isEmpty());
        EXPECT_FALSE(app->gCS3IconPathsUseIt[i]);
    }
}

// ---- number mappings ----

TEST_F(AppIconsTest, NumberToNameAndBack)
{
    struct Case
    {
        qint64 number;
        const char *name;
    };
    // Unlisted and negative numbers give empty text. 65536 + 2 would turn into 2 and yield "#FUNC"
    // if the number were cut to 16 bits on the way.
    for (const Case &c : {Case{2, "#FUNC"}, Case{49187, "#HBEAMB"}, Case{6181, "#THUNDER"},
                          Case{22565, "#THUNDER"}, Case{0, ""}, Case{1, ""}, Case{6, ""}, Case{50, ""},
                          Case{40000, ""}, Case{-3, ""}, Case{65536 + 2, ""}})
        EXPECT_EQ(app->GetFuncIconText(c.number), QString(c.name)) << c.number;

    struct NameCase
    {
        const char *name;
        qint64 number;
    };
    // Case is ignored but blanks are not trimmed, so "#LIGHT " is unknown and gives 0. Empty text,
    // "F12" and "fan" give 2, the number of "#FUNC". A doubled name gives one fixed number: 814
    // for "#MFFW", but 22565, the higher one, for "#THUNDER".
    for (const NameCase &c : {NameCase{"#LIGHT", 3}, NameCase{"#light", 3}, NameCase{"#FUNC", 2},
                              NameCase{"", 2}, NameCase{"F12", 2}, NameCase{"fan", 2},
                              NameCase{"LIGHT", 0}, NameCase{"#LIGHT ", 0}, NameCase{"#VPLUS", 0},
                              NameCase{"#HEAVYW", 0}, NameCase{"#BELL", 36}, NameCase{"#MFFW", 814},
                              NameCase{"#MOTORM", 5640}, NameCase{"#THUNDER", 22565}})
        EXPECT_EQ(app->TextToIconID(c.name), c.number) << c.name;

    // Going to the name and back need not return the same number: 2094 gives "#MFFW", which gives
    // 814.
    EXPECT_EQ(app->TextToIconID(app->GetFuncIconText(2094)), 814);
    // 1607 does have a name, since empty text would have given 2; that name is just not accepted
    // in this direction.
    EXPECT_EQ(app->TextToIconID(app->GetFuncIconText(1607)), 0);
}

TEST_F(AppIconsTest, EveryAcceptedNameRoundTripsAndHasAPicture)
{
    int accepted = 0;
    QSet<QString> names;
    for (const auto &[number, name] : AppIcons::FunctionIconNumberTable()) {
        names.insert(name);
        EXPECT_FALSE(app->Name2Icon(name).isNull()) << name.toStdString();
        const qint64 back = app->TextToIconID(name);
        // Refused names give 0 and are left out of the round trip; they are counted below.
        if (back != 0) {
            EXPECT_EQ(app->GetFuncIconText(back), name);
        }
    }
    for (const QString &name : names)
        accepted += app->TextToIconID(name) != 0 ? 1 : 0;
    EXPECT_EQ(AppIcons::FunctionIconNumberTable().size(), 226);
    // 226 numbers share 221 names, because five names have two numbers. 216 of the names are
    // accepted, so five are refused.
    EXPECT_EQ(names.size(), 221);
    EXPECT_EQ(accepted, 216);

    const QList<int> &offered = AppIcons::OfferedFunctionIconNumbers();
    // Six fewer than the 226 numbers of the table, as many as are checked to be absent below.
    EXPECT_EQ(offered.size(), 220);
    EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end()));
    for (int n : {76, 77, 303, 1607, 1608, 6181})
        EXPECT_FALSE(offered.contains(n)) << n;
    // Whatever a menu offers must have a name that converts back, or the choice would be lost as
    // 0.
    for (int n : offered)
        EXPECT_NE(app->TextToIconID(app->GetFuncIconText(n)), 0) << n;
}

TEST_F(AppIconsTest, MS1IconNumbers)
{
    EXPECT_EQ(app->TextToMS1IconID("#AUX"), 6);
    // 0 is both the number of "#NONE" and the answer for an unknown name, so the caller cannot
    // tell the two apart by the number.
    EXPECT_EQ(app->TextToMS1IconID("#NONE"), 0);
    EXPECT_EQ(app->TextToMS1IconID("#HORN"), 0);
    EXPECT_EQ(app->TextToMS1IconID(""), 0);
    EXPECT_EQ(app->Index2MS1IconText(6), "#AUX");
    EXPECT_EQ(app->Index2MS1IconText(0), "#NONE");
    EXPECT_EQ(app->Index2MS1IconText(1), "");
    EXPECT_EQ(app->Index2MS1IconText(12), "");
    // 1 is left out because it has no name: its empty text would come back as 0.
    for (qint64 n : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        EXPECT_EQ(app->TextToMS1IconID(app->Index2MS1IconText(n)), n);
}

// ---- picture utilities ----

TEST_F(AppIconsTest, NewPictureDepthAndAlpha)
{
    const QImage opaque = app->gmNewPicture(10, 5, 32, false);
    EXPECT_EQ(opaque.size(), QSize(10, 5));
    EXPECT_EQ(opaque.depth(), 32);
    EXPECT_FALSE(opaque.hasAlphaChannel());
    // A depth of 0 or less asks for an alpha channel by itself, even with the last argument false.
    for (qint64 depth : {0, -4})
        EXPECT_TRUE(app->gmNewPicture(10, 5, depth, false).hasAlphaChannel());
    EXPECT_TRUE(app->gmNewPicture(10, 5, 24, true).hasAlphaChannel());
    // A side of 0, a negative side or one that is too large gives a null picture, so callers need
    // to test for it.
    for (auto [w, h] : {std::pair<qint64, qint64>{0, 5}, {5, 0}, {-1, 5}, {40000, 5}})
        EXPECT_TRUE(app->gmNewPicture(w, h, 32, false).isNull());
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(AppIconsTest, StringToPictureDecodesBoundedAndMakesWhiteSeeThrough)
{
    EXPECT_TRUE(app->gmStringToPicture({}).isNull());
    EXPECT_TRUE(app->gmStringToPicture("not a picture").isNull());

    QImage source(4, 2, QImage::Format_RGB32);
    source.fill(Qt::white);
    // A single coloured pixel shows that white alone turns transparent. qRgb includes full
    // opacity, so the comparison below covers its alpha as well.
    source.setPixel(1, 1, qRgb(10, 20, 30));
    const QImage pic = app->gmStringToPicture(pngBytes(source));
    ASSERT_EQ(pic.size(), QSize(4, 2));
    EXPECT_EQ(qAlpha(pic.pixel(0, 0)), 0);
    EXPECT_EQ(pic.pixel(1, 1), qRgb(10, 20, 30));

    // A picture wider than the limit is refused before it is decoded.
    QImage wide(platform::kMaxPictureSide + 1, 1, QImage::Format_Mono);
    wide.fill(0);
    EXPECT_TRUE(app->gmStringToPicture(pngBytes(wide)).isNull());
    // Truncated bytes give no picture.
    EXPECT_TRUE(app->gmStringToPicture(pngBytes(source).left(30)).isNull());
}

TEST_F(AppIconsTest, SetTransparencyLeavesAlphaPicturesAlone)
{
    QImage alpha(2, 2, QImage::Format_ARGB32);
    alpha.fill(Qt::white);
    // Writing to a QImage changes its cache key, so an unchanged key proves that the picture was
    // not touched at all.
    const qint64 key = alpha.cacheKey();
    app->gmSetTransparency(alpha, 1);
    EXPECT_EQ(alpha.cacheKey(), key);
    QImage none;
    app->gmSetTransparency(none, 1);
    EXPECT_TRUE(none.isNull());
}

TEST_F(AppIconsTest, FillCanvasBackdropRepeatsTheTileAlongTheTop)
{
    QImage tile(30, 4, QImage::Format_RGB32);
    tile.fill(Qt::red);
    // The blue corner marks where a copy of the tile begins: at 0, 30, 60 and 90, the last one
    // being cut off at the width of 100.
    tile.setPixel(0, 0, qRgb(0, 0, 255));
    QImage backdrop;
    ASSERT_TRUE(app->gmFillCanvasBackdrop(backdrop, 100, 10, tile));
    EXPECT_EQ(backdrop.size(), QSize(100, 10));
    for (int x : {0, 30, 60, 90})
        EXPECT_EQ(backdrop.pixel(x, 0), qRgb(0, 0, 255)) << x;
    EXPECT_EQ(backdrop.pixel(99, 3), qRgb(255, 0, 0));
    EXPECT_EQ(backdrop.pixel(50, 8), qRgb(255, 255, 255)); // below the tile: as created

    const qint64 key = backdrop.cacheKey();
    // Only a greater width leads to a new backdrop. More height alone returns false and keeps the
    // old picture, while 120 replaces it.
    EXPECT_FALSE(app->gmFillCanvasBackdrop(backdrop, 100, 40, tile)); // higher, not wider
    EXPECT_EQ(backdrop.cacheKey(), key);
    EXPECT_TRUE(app->gmFillCanvasBackdrop(backdrop, 120, 10, tile));
    EXPECT_EQ(backdrop.width(), 120);
    // Wider than before, yet refused, because there is no tile to repeat.
    EXPECT_FALSE(app->gmFillCanvasBackdrop(backdrop, 200, 10, QImage()));
}

TEST_F(AppIconsTest, AdjustPictureToCanvasKeepsAspectAndTruncates)
{
    struct Case
    {
        int pw, ph, bw, bh;
        bool enlarge, shrink;
        int ew, eh; // expected size; 0 means the same picture object comes back
    };
    // The tighter side sets the scale and fractions are cut off: 300 x 200 in 100 x 100 gives 100
    // x 66, from 66.67. A side that would reach 0 stays at 1, as for 1000 x 2. With enlarge alone,
    // 50 x 50 grows to 100 x 100 and 200 x 50 still comes down to 100 x 25.
    const Case cases[] = {
        {50, 50, 100, 100, false, true, 0, 0},    {200, 100, 100, 100, false, true, 100, 50},
        {300, 200, 100, 100, false, true, 100, 66}, {300, 300, 100, 50, false, true, 50, 50},
        {300, 200, 150, 100, false, true, 150, 100}, {50, 50, 100, 100, true, false, 100, 100},
        {200, 50, 100, 100, true, false, 100, 25},  {500, 500, 100, 100, false, false, 0, 0},
        {1000, 2, 10, 10, false, true, 10, 1},      {2, 1000, 10, 10, false, true, 1, 10},
    };
    for (const Case &c : cases) {
        QImage pic(c.pw, c.ph, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        const QImage fitted = app->gmAdjustPictToCanvasSize(pic, c.bw, c.bh, c.enlarge, c.shrink);
        if (c.ew == 0)
            EXPECT_EQ(fitted.cacheKey(), pic.cacheKey()) << c.pw << "x" << c.ph;
        else
            EXPECT_EQ(fitted.size(), QSize(c.ew, c.eh)) << c.pw << "x" << c.ph;
    }
}

// ---- output mode and sound type names ----

TEST_F(AppIconsTest, OutputModeAndSoundTypeNamesByLanguage)
{
    Sonderzeichen::InitSonderzeichen();
    struct Case
    {
        qint64 language, mode;
        const char *modeName;
        qint64 type;
        const char *typeName;
    };
    // An unlisted language such as 42 gets the English names. The texts hold UTF-8, so they are
    // converted explicitly before comparing.
    const Case cases[] = {
        {0, 7, "Smoke", 1, "Drive sound"},
        {1, 0, "Eteint", 0, "rien"},
        {1, 20, "Controle tampon d'energie", 2, "User soundslot"},
        {2, 6, "Zufallsgenerator / Feuerbuechse", 1, "Betriebsgeraeusch"},
        {2, 12, "Rule 17 rueckwaerts", 2, "User Soundslot"},
        {4, 4, "Knipperlicht uniek", 1, "Rij geluid"},
        {3, 17, "Duty cycle  minimum", 0, "niente"},
        {5, 1, "Dimmer", 1, "Koer ljud"},
        {7, 2, "Blink 1", 1, "Korsels lyd"},
        {8, 21, "FGL Telex", 1, "Conducao som"},
        {9, 9, "Mars", 0, "slatt av"},
        {11, 0, "None", 1, "つぶやき"},
        {42, 14, "EnergySave", 1, "Drive sound"},
    };
    for (const Case &c : cases) {
        // The language is read at the time of the call, so a change needs no reset.
        app->gLanguage = c.language;
        EXPECT_EQ(app->M4OutputModes(c.mode), QString::fromUtf8(c.modeName)) << c.language;
        EXPECT_EQ(app->M4OutputSoundTypes(c.type), QString::fromUtf8(c.typeName)) << c.language;
    }
    for (qint64 mode : {-1, 22})
        EXPECT_TRUE(app->M4OutputModes(mode).isEmpty());
    for (qint64 type : {-1, 3})
        EXPECT_TRUE(app->M4OutputSoundTypes(type).isEmpty());
}

// ---- loco symbol pictures ----

TEST_F(AppIconsTest, LocoSymbolPictureByRemainderOfFour)
{
    const qint64 electric = platform::picture("colorminisymbol-electric.png").cacheKey();
    const qint64 diesel = platform::picture("colorminisymbol-diesel.png").cacheKey();
    const qint64 steam = platform::picture("colorminisymbol-steam.png").cacheKey();
    const qint64 missing = platform::picture("colorminisymbol-missing.png").cacheKey();
    struct Case
    {
        qint64 symbol;
        qint64 key;
    };
    // 9 and 13 leave 1, 10 leaves 2, 11 leaves 3, and multiples of four, 0 and -4 included, leave
    // 0 and show the picture for a missing symbol.
    for (const Case &c : {Case{1, electric}, Case{9, electric}, Case{13, electric}, Case{10, diesel},
                          Case{11, steam}, Case{0, missing}, Case{4, missing}, Case{12, missing},
                          Case{-4, missing}})
        EXPECT_EQ(app->MS1Symbol2Icon(c.symbol).cacheKey(), c.key) << c.symbol;
    // In C++ the remainder takes the sign of the dividend, so -1 and -3 leave -1 and -3, which
    // match no case and give a null picture.
    EXPECT_TRUE(app->MS1Symbol2Icon(-1).isNull());
    EXPECT_TRUE(app->MS1Symbol2Icon(-3).isNull());
}

} // namespace
