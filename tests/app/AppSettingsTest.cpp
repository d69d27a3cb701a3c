/*
 * Checks that an App obtained from resetForTests starts with the expected settings, version data
 * and list sizes, so a deliberate change of a default has to be repeated here.
 */
#include "app/App.h"

#include <gtest/gtest.h>

TEST(AppSettings, FreshObjectHasTheDocumentedDefaults)
{
    App &app = App::resetForTests();
    EXPECT_EQ(app.gDevice, 13);
    EXPECT_EQ(app.gEthernetProtocol, -1);
    EXPECT_EQ(app.gSyntax, 61);
    EXPECT_TRUE(app.gUseEthernet);
    EXPECT_EQ(app.gLanguage, 2);
    EXPECT_EQ(app.gMyVersion, QStringLiteral("v0.22a7"));
    // The version data: 0.2.2, alpha (stage 1), non-release 7.
    EXPECT_EQ(QList<int>({app.versionMajor, app.versionMinor, app.versionRevision, app.versionStage,
                          app.versionNonRelease}),
              QList<int>({0, 2, 2, 1, 7}));
    EXPECT_EQ(app.versionShort, QStringLiteral("v0.22a7"));
    EXPECT_EQ(app.versionStageText, QStringLiteral("alpha"));
    EXPECT_EQ(app.gBroadcastCS2Hash, 0x0300);
    // Each "\\" is one backslash in the text, and the last name is followed by one too.
    EXPECT_EQ(app.gMetaColumnDefaults3Lokomotive, QStringLiteral("nr\\typ\\dauer\\wert\\fs\\"));
    // List settings always have their full sizes.
    EXPECT_EQ(app.gListBackColorFocussed.size(), 2);
    // Inactive and active icons have equal counts, as do graphics and names and the three CS3
    // lists; changing one size alone breaks that match.
    EXPECT_EQ(app.gFuncIconInactive.size(), 297);
    EXPECT_EQ(app.gFuncIconActive.size(), 297);
    EXPECT_EQ(app.gMagnetIconMini.size(), 41);
    EXPECT_EQ(app.gFuncIconGraphics.size(), 321);
    EXPECT_EQ(app.gFuncIconName.size(), 321);
    EXPECT_EQ(app.gCS3IconPathsNames.size(), 10);
    EXPECT_EQ(app.gCS3IconPathsPaths.size(), 10);
    EXPECT_EQ(app.gCS3IconPathsUseIt.size(), 10);
}
