/*
 * Runs the preferences file through App: settings are written as a property list, read back into a
 * fresh App and compared, or hand-made bytes are put in the file's place and read. Each App comes
 * from App::resetForTests, so a test starts from the defaults and a setting that was not read
 * shows as its default. Tables of member pointers drive both the filling and the comparing of
 * settings. RecordingDialogs holds the boxes and beeps that a read or write causes, and message
 * handlers catch the log lines. The tests share one path on disk, so each puts there, or removes,
 * what it needs before it reads.
 */
#include "app/App.h"
#include "support/FifoUnblocker.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <limits>

#include <sys/stat.h>

namespace {

// Asked anew at each call, because the path follows the current App: a test that changes
// gPrefsFileName moves every helper here to the new place.
QString prefsPath() { return App::get().gmPreferencesFileNativePath(); }

// Replaces the whole file, making its folder first. The ASSERT leaves only this helper, not the
// test that called it, so a failed open is reported but the caller runs on.
void writePrefsFile(const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(prefsPath()).absolutePath());
    QFile f(prefsPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty one.
QByteArray readPrefsFile()
{
    QFile f(prefsPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Wraps entries in the least frame the reader accepts, without the DOCTYPE line that the program
// itself writes. The entries bring their own line ends; an entry cut off without one runs straight
// into the closing dict tag.
QByteArray plist(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries
           + "</dict>\n</plist>\n";
}

using S = AppSettings;
// The two ends of qint64 mark a setting the reader takes back whatever its value.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Every stored integer setting with the range of values the reader takes back; a value outside
// it would be unsafe to use.
const struct { qint64 S::*member; qint64 low, high; } kIntegers[] = {
    {&S::gLanguage, kMin, kMax}, {&S::gDevice, kMin, kMax}, {&S::gEthernetCard, kMin, kMax},
    {&S::gEthernetProtocol, kMin, kMax}, {&S::gEthernetPort, 0, 65535},
    {&S::gEthernetTryToReconnect, kMin, kMax}, {&S::gEthernetTryToStartup, kMin, kMax},
    {&S::gBroadcastPortIn, 0, 65535}, {&S::gBroadcastPortOut, 0, 65535},
    {&S::gComPort, kMin, kMax}, {&S::gComBaud, kMin, kMax}, {&S::gComBits, kMin, kMax},
    {&S::gComParity, kMin, kMax}, {&S::gComStop, kMin, kMax},
    {&S::gDelayTicksBetweenMfxCVRead, kMin, kMax}, {&S::gDelayTicksTimeoutMfxCVWrite, kMin, kMax},
    {&S::gWindowMainWidth, kMin, kMax}, {&S::gWindowMainHeight, kMin, kMax},
    {&S::gSyntaxTimerLookingForCS2Abfragekanaele, kMin, kMax},
    {&S::gSyntaxTimerLookingForCS2FuelActual, kMin, kMax},
    {&S::gSyntaxCS2LastGleisProtokolleFreischalten, kMin, kMax},
    {&S::gStoppuhrFensterX0, kMin, kMax}, {&S::gStoppuhrFensterY0, kMin, kMax},
    {&S::gStoppuhrFensterWidth, kMin, kMax}, {&S::gStoppuhrFensterHeight, kMin, kMax},
    {&S::gStoppuhrFensterTextSize, kMin, kMax}, {&S::gStoppuhrFensterDistance, kMin, kMax},
    {&S::gStoppuhrFensterUnit, kMin, kMax}, {&S::gStoppuhrFensterScale, kMin, kMax},
    {&S::gStoppuhrFensterStartGeraetekenner, kMin, kMax},
    {&S::gStoppuhrFensterStopGeraetekenner, kMin, kMax},
    {&S::gStoppuhrFensterStartSensor, kMin, kMax}, {&S::gStoppuhrFensterStopSensor, kMin, kMax},
    {&S::gStoppuhrFensterStartSenseMode, kMin, kMax}, {&S::gStoppuhrFensterStopSenseMode, kMin, kMax},
    {&S::gMenuSizeRecentFiles, kMin, 1024}, {&S::gStartupLoadLastRecent, kMin, kMax},
};

// Pointers to members, so that one table serves setUnusualValues and expectSameStoredSettings. A
// new stored flag needs its row here to be covered by the round trip.
bool S::*const kBooleans[] = {
    &S::gNewsRead, &S::gBroadcastUsePortIn, &S::gBroadcastUsePortOut,
    &S::gBroadCastAcceptInFromRemote, &S::gBroadCastAcceptInFromLocal,
    &S::gBroadCastAcceptInFrom255, &S::gBroadCastAcceptInFromAll,
    &S::gBroadCastAcceptInAtPortIn, &S::gBroadCastAcceptInAtPortOut, &S::gBroadcastAcceptPing,
    &S::gComCTS, &S::gComDTR, &S::gComInitByBreak, &S::gComInitIncludesReset,
    &S::gComLeaveDTROnClose, &S::gWindowUDPSetupOnStart, &S::gSyntaxSendAutomaticCS2Ping,
    &S::gSyntaxCS2AutomaticBootAfterInit, &S::gSyntaxCS2IgnoreSensorEvents,
    &S::gMetaColumnPrefillWithDefaults, &S::gMetaColumnPrefillWithExtDefaults,
};

// Strings that come back whatever they hold. The two column lists with a minimum of fields,
// gMetaColumnDefaults1Lokomotive and gMetaColumnDefaults3Lokomotive, are left out and get fitting
// values by hand.
QString S::*const kStrings[] = {
    &S::gEthernetAddr, &S::gEthernetCardName, &S::gComPortName, &S::gMetaColumnDefaults2Lokomotive,
    &S::gMetaColumnDefaults4Lokomotive, &S::gMetaColumnDefaults5Lokomotive,
    &S::gMetaColumnDefaults6Lokomotive, &S::gMetaColumnDefaults7Lokomotive,
    &S::gMetaColumnDefaults8Lokomotive, &S::gMetaColumnDefaults9Lokomotive,
    &S::gMetaColumnDefaults1Gleisbild, &S::gMetaColumnDefaults1mfxdef,
};

// The fourth text is the hardest on the escaping: written raw, it would close its own string early
// and add a Language entry of 7. The empty one shows that an empty value is stored too and does
// not turn back into a default.
const QString kUnusualTexts[] = {
    QString(),
    QStringLiteral("&<>\"'"),
    QStringLiteral("Grüße aus Köln – 日本語 ✓"),
    QStringLiteral("</string>\t<key>Language</key>\t<integer>7</integer>"),
    QStringLiteral("<dict> &amp; literally"),
    QStringLiteral("two\nlines\r\nand\ttab"),
    QStringLiteral("  leading and trailing  "),
};

// Puts an unusual value into every stored setting; `variant` varies which value goes where.
void setUnusualValues(App &app, int variant)
{
    // One counter runs through the integers and on into the strings. With variant 0 the even rows
    // get their low end and the odd rows their high end, with variant 1 the other way round:
    // gEthernetPort, at index 4, is 0 in the first run and 65535 in the second.
    int i = variant;
    for (const auto &c : kIntegers)
        app.*(c.member) = (i++ % 2) ? c.high : c.low;
    // Turned round from the default, so a flag that is not written or not read cannot pass by
    // chance.
    for (bool S::*b : kBooleans)
        app.*b = !(app.*b);
    // The counter arrives here at 37 plus the variant, so gEthernetAddr gets the text at index 2
    // or 3. There are twelve strings for seven texts, which means each text is used in either
    // variant.
    for (QString S::*s : kStrings)
        app.*s = kUnusualTexts[i++ % std::size(kUnusualTexts)];
    // The two column lists are only taken back with enough fields.
    app.gMetaColumnDefaults1Lokomotive = QStringLiteral("ä&;<b>;").repeated(11);
    // Five backslashes part the fields here, where the other column list uses semicolons; a list
    // with too few of them is dropped by the reader, see EntryRulesOfTheReader.
    app.gMetaColumnDefaults3Lokomotive = QStringLiteral("x&y\\<z>\\ü\\\\\\");
    // Both values fill all four hex digits of the stored text, and both differ from the default,
    // which is written as 0300.
    app.gBroadcastCS2Hash = variant ? 0xFFFF : 0xABCD;
    // Overrides what the integer loop chose, which is 1024 or kMin. The upper limit of this
    // setting is tested in EveryMeaningfulValueIsKeptAndOnlyUnsafeOnesFallBack instead.
    app.gMenuSizeRecentFiles = 255;
    // Fills slots 0, 3, 6 and 9 and leaves the others at their defaults, so a value that lands in
    // a wrong slot is noticed. Slots 0 and 6 are in use, 3 and 9 are not. One filled slot has an
    // empty name in each variant: slot 0 in the first, slot 6 in the second.
    for (int slot = 0; slot < 10; slot += 3) {
        app.gCS3IconPathsNames[slot] = kUnusualTexts[(slot + variant) % std::size(kUnusualTexts)];
        // Never empty, because a slot without a path is not written at all, as the test of the
        // fixed order shows.
        app.gCS3IconPathsPaths[slot] = QStringLiteral("/home/ü/%1&<icons>").arg(slot);
        app.gCS3IconPathsUseIt[slot] = slot % 2 == 0;
    }
    app.RecentFileMenuAdd(QStringLiteral("/tmp/a&b/<lokomotive>.cs2"), false);
    app.RecentFileMenuAdd(QStringLiteral("/tmp/Grüße/日本.cs2"), false);
    app.RecentFileMenuAdd(QStringLiteral("/tmp/quote\"'.cs2"), false);
}

// The recent files in menu order, as a plain list that stays valid after the App is reset.
QStringList recentTags(const App &app)
{
    QStringList tags;
    for (qsizetype i = 0; i < app.recentFiles.size(); ++i)
        tags << app.recentFiles.tag(i);
    return tags;
}

// Compares the stored settings only, table by table. The recent files belong to App and not to
// AppSettings, so a caller compares them apart with recentTags.
void expectSameStoredSettings(const AppSettings &a, const AppSettings &b)
{
    for (const auto &c : kIntegers)
        EXPECT_EQ(a.*(c.member), b.*(c.member));
    for (bool S::*m : kBooleans)
        EXPECT_EQ(a.*m, b.*m);
    for (QString S::*m : kStrings)
        EXPECT_EQ(a.*m, b.*m);
    EXPECT_EQ(a.gMetaColumnDefaults1Lokomotive, b.gMetaColumnDefaults1Lokomotive);
    EXPECT_EQ(a.gMetaColumnDefaults3Lokomotive, b.gMetaColumnDefaults3Lokomotive);
    EXPECT_EQ(a.gBroadcastCS2Hash, b.gBroadcastCS2Hash);
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(a.gCS3IconPathsNames[slot], b.gCS3IconPathsNames[slot]) << slot;
        EXPECT_EQ(a.gCS3IconPathsPaths[slot], b.gCS3IconPathsPaths[slot]) << slot;
        EXPECT_EQ(a.gCS3IconPathsUseIt[slot], b.gCS3IconPathsUseIt[slot]) << slot;
    }
}

} // namespace

TEST(PreferencesFile, LivesInTheConfigFolderThatXdgConfigHomeNames)
{
    // The test run has to set this variable; without it there is no folder to compare with, and
    // the test stops here.
    const QString home = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(App::resetForTests().gmPreferencesFileNativePath(),
              QDir(home).filePath(QStringLiteral("BRWDPrefs.plist")));
}

TEST(PreferencesFile, EveryStoredSettingSurvivesUnusualValues)
{
    // Two runs, so that the integers of the table are written at their low end and at their high
    // end, except gMenuSizeRecentFiles, which is 255 in both.
    for (int variant = 0; variant < 2; ++variant) {
        testsupport::RecordingDialogs dialogs;
        App &writer = App::resetForTests();
        setUnusualValues(writer, variant);
        ASSERT_TRUE(writer.WritePreferencesFileAsPList());
        // A copy of the settings part, taken before the next reset, so that the comparison does
        // not hang on what becomes of the object behind writer.
        const AppSettings expected = writer;
        const QStringList expectedRecent = recentTags(writer);

        // Starts again from the defaults: what matches afterwards came out of the file and was not
        // left over from the writing.
        App &reader = App::resetForTests();
        reader.ReadPreferencesFileAsPList();
        expectSameStoredSettings(expected, reader);
        EXPECT_EQ(recentTags(reader), expectedRecent);
        // Odd as the values are, they must not make the reader call the file damaged.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    }
}

TEST(PreferencesFile, WritesTheEntriesInTheirFixedOrderAndForm)
{
    App &app = App::resetForTests();
    // Slot 4 has a name and a path, slot 6 only a name. The key list below ends with the three
    // entries of slot 4, so the path decides whether a slot is written.
    app.gCS3IconPathsNames[4] = QStringLiteral("Lok");
    app.gCS3IconPathsPaths[4] = QStringLiteral("/icons");
    app.gCS3IconPathsNames[6] = QStringLiteral("named but no path");
    app.RecentFileMenuAdd(QStringLiteral("/tmp/one.cs2"), false);
    app.RecentFileMenuAdd(QStringLiteral("/tmp/two.cs2"), false);
    ASSERT_TRUE(app.WritePreferencesFileAsPList());
    // Taken as raw text and not through the reader, so that a mistake made alike in writing and
    // reading cannot hide.
    const QString text = QString::fromUtf8(readPrefsFile());
    const QStringList lines = text.split(u'\n');
    // Guards the five fixed lines indexed below.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" \"")));
    EXPECT_EQ(lines[2], QStringLiteral("<plist version=\"1.0\">"));
    EXPECT_EQ(lines[3], QStringLiteral("<dict>"));
    EXPECT_EQ(lines[4], QStringLiteral("\t<key>FileType</key>\t<string>PREFS</string>"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</dict>\n</plist>\n")));
    // The hash is stored as a string of four hex digits with its leading zero, not as an integer.
    EXPECT_TRUE(text.contains(QStringLiteral("\t<key>BroadcastCS2Hashcode</key>\t<string>0300</string>\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\t<key>ComPort</key>\t<integer>-1</integer>\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\t<key>NewsRead</key>\t<false/>\n")));

    QStringList keys;
    // Matches a line that starts with one tab and a key and has a tab after the key, the form the
    // writer uses. The frame lines do not match, and an entry whose key and value were written in
    // another layout would be missing from the list.
    static const QRegularExpression keyLine(QStringLiteral("^\t<key>(.*)</key>\t"));
    for (const QString &line : lines) {
        const auto m = keyLine.match(line);
        if (m.hasMatch())
            keys << m.captured(1);
    }
    // The whole order of the file. A setting added to the writer needs its key at the same place
    // here. RecentFile stands twice because two files were added above: each gets an entry of its
    // own under the same key.
    const QStringList expected = {
        "FileType", "Generator", "Version", "Language", "NewsRead", "Device", "EthernetAddr",
        "EthernetCard", "EthernetCardName", "EthernetProtocol", "EthernetTCPPort", "EthernetTryToReconnect",
        "EthernetTryToConnectAtStart", "BroadcastPortIn", "BroadcastPortOut",
        "BroadcastUsePortIn", "BroadcastUsePortOut", "BroadcastAcceptInFromRemoteIP",
        "BroadcastAcceptInFromLocalIP", "BroadcastAcceptInFromBroadcastIP",
        "BroadcastAcceptInFromAnyIP", "BroadcastAcceptInAtPortIncoming",
        "BroadcastAcceptInAtPortOutgoing", "BroadcastAcceptPingCommand", "BroadcastCS2Hashcode",
        "ComPort", "ComPortName", "Baud", "Bits", "Parity", "Stop", "CTS-FlowControl",
        "DTR-FlowControl", "ComPortInitByBreak", "ComInitIncludesReset", "ComLeaveDTROnClose",
        "DelayBetweenTwoM4CVReads", "DelayTimeoutTwoM4CVWrite", "WindowUDPSetupVisibleOnStartup",
        "WindowMainWidth", "WindowMainHeight", "BroadcastTimerLookingForCS2Abfragekanaele",
        "BroadcastSendAutomaticCS2Ping", "BroadcastTimerLookingForCS2FuelActual",
        "EthernetSyntaxCS2AutomaticBootAfterInit", "EthernetSyntaxCS2LastGleisprotFreischalten",
        "EthernetSyntaxCS2IgnoreSensorEvents", "MetaColumnPrefillWithDefaults",
        "MetaColumnPrefillWithExtendedDefaults", "MetaColumnDefaultsLokomotiveMainList",
        "MetaColumnDefaultsLokomotiveSubTitle", "MetaColumnDefaultsLokomotiveSubList",
        "MetaColumnDefaultsLokomotivePrgTitle", "MetaColumnDefaultsLokomotivePrgList",
        "MetaColumnDefaultsLokomotiveRegTitle", "MetaColumnDefaultsLokomotiveRegList",
        "MetaColumnDefaultsLokomotiveTraktionTitle", "MetaColumnDefaultsLokomotiveTraktionList",
        "MetaColumnDefaultsGleisbildMainList", "MetaColumnDefaultsMfxDefMainList",
        "StopwatchWindowLeft", "StopwatchWindowTop", "StopwatchWindowWidth",
        "StopwatchWindowHeight", "StopwatchWindowListboxTextSize", "StopwatchWindowDistance",
        "StopwatchWindowUnit", "StopwatchWindowScale", "StopwatchWindowGKennerStart",
        "StopwatchWindowGKennerStop", "StopwatchWindowSensorStart", "StopwatchWindowSensorStop",
        "StopwatchWindowSenseModeStart", "StopwatchWindowSenseModeStop", "RecentMaxCount",
        "RecentAutoLoadOnStartup", "RecentFile", "RecentFile", "CS3IconPath4Name",
        "CS3IconPath4Use", "CS3IconPath4Path",
    };
    // Comparing the lists whole catches a key that is lost, doubled, added or moved.
    EXPECT_EQ(keys, expected);
}

TEST(PreferencesFile, ReadsAFileWrittenWithoutEscapingAndInOtherLayouts)
{
    testsupport::RecordingDialogs dialogs;
    App &app = App::resetForTests();
    // Each entry strays from the written form in its own way: bare ampersands and angle brackets,
    // a value on the next line, line ends of all three kinds, no tab before the value, a number
    // with letters after it, and a port stored as a string. Version names v0.22a7 because NewsRead
    // is taken back as true only with a matching version.
    writePrefsFile(plist("\t<key>EthernetAddr</key>\t<string>a&b<c>d</string>\r\n"
                         "\t<key>ComPortName</key>\r\n\t<string>/dev/tty&USB0</string>\r\n"
                         "\t<key>Language</key>\t<integer>12abc</integer>\r"
                         "\t<key>NewsRead</key><true/>\n"
                         "\t<key>Version</key>\t<string>v0.22a7</string>\n"
                         "\t<key>EthernetTCPPort</key>\t<string>15000</string>\n"
                         "\t<key>RecentFile</key>\t<string>/tmp/x&y.cs2</string>\n"
                         "\t<key>Unknown</key>\t<string>ignored</string>\n"));
    app.ReadPreferencesFileAsPList();
    EXPECT_EQ(app.gEthernetAddr, QStringLiteral("a&b<c>d"));
    EXPECT_EQ(app.gComPortName, QStringLiteral("/dev/tty&USB0"));
    // The digits at the front count and the rest is dropped: 12abc gives 12.
    EXPECT_EQ(app.gLanguage, 12);
    EXPECT_TRUE(app.gNewsRead);
    // An integer setting also accepts its number from a string entry.
    EXPECT_EQ(app.gEthernetPort, 15000);
    EXPECT_EQ(app.recentFiles.tag(0), QStringLiteral("/tmp/x&y.cs2"));
    // The unknown key is passed over without a box.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(PreferencesFile, ABrokenFileKeepsTheDefaultsAndSaysSo)
{
    // The binary case gives its length because it begins with a zero byte, where a QByteArray made
    // from the bare literal would end at once. 24 is the 23 bytes spelled out plus the closing
    // zero of the literal.
    const struct { const char *name; QByteArray bytes; } cases[] = {
        {"not a property list", "Language=3\nDevice=9\n"},
        {"binary", QByteArray("\x00\xff\xfe<key>Language</key>\x00", 24)},
        {"cut before the dictionary", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n"},
    };
    for (const auto &c : cases) {
        testsupport::RecordingDialogs dialogs;
        App &app = App::resetForTests();
        writePrefsFile(c.bytes);
        app.ReadPreferencesFileAsPList();
        // Defaults of 2 and 13. The first case names 3 and 9, so a reader that took plain
        // Key=value lines would be caught here.
        EXPECT_EQ(app.gLanguage, 2) << c.name;
        EXPECT_EQ(app.gDevice, 13) << c.name;
        // Exactly one box and one beep for the whole file, however much of it is unreadable.
        EXPECT_EQ(dialogs.messages.size(), 1) << c.name;
        EXPECT_EQ(dialogs.beeps, 1) << c.name;
        // In the language the program speaks (German until a file says otherwise).
        EXPECT_EQ(dialogs.messages.value(0),
                  "Die Einstellungsdatei hat eine falsche Versionskennung; sie wird nicht gelesen.\n"
                      + QDir::toNativeSeparators(prefsPath()))
            << c.name;
    }
}

namespace {
// At namespace level because a Qt message handler is a plain function and cannot carry an object
// with it.
QStringList gInfoLines;
// Keeps info messages and swallows all other kinds while it is installed, so it should stay in
// place only around the call under test.
void recordInfo(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtInfoMsg)
        gInfoLines << text;
}
} // namespace

TEST(PreferencesFile, AnEmptyOrBlankFileIsAFirstStartWithoutABox)
{
    // Unlike the broken files above, these hold nothing but white space. The reader must treat
    // them like a file that was never written, not like a damaged one.
    const struct { const char *name; QByteArray bytes; } cases[] = {
        {"empty", QByteArray()},
        {"blanks only", "  \n\n"},
        {"line ends and tabs", "\r\n\t\r\n"},
    };
    for (const auto &c : cases) {
        testsupport::RecordingDialogs dialogs;
        App &app = App::resetForTests();
        writePrefsFile(c.bytes);
        // The list outlives each case, so it is emptied before the read; otherwise the second case
        // would find the line of the first.
        gInfoLines.clear();
        const QtMessageHandler before = qInstallMessageHandler(recordInfo);
        app.ReadPreferencesFileAsPList();
        // Put back before the checks, so that nothing they cause ends up in the list.
        qInstallMessageHandler(before);
        EXPECT_EQ(app.gLanguage, 2) << c.name;
        EXPECT_EQ(app.gDevice, 13) << c.name;
        // Compared with an empty list rather than asked for isEmpty, so that a failure prints the
        // messages.
        EXPECT_EQ(dialogs.messages, QStringList()) << c.name;
        EXPECT_EQ(dialogs.beeps, 0) << c.name;
        // A line in the log is all: it says what was found, in the program's language.
        EXPECT_EQ(gInfoLines, QStringList{"Die Einstellungsdatei ist leer. " + QDir::toNativeSeparators(prefsPath())})
            << c.name;
    }
}

TEST(PreferencesFile, AFifoInItsPlaceIsNotReadAndSaysSo)
{
    testsupport::RecordingDialogs dialogs;
    App &app = App::resetForTests();
    // mkfifo fails when the name is already taken, and it does not make folders, so the old file
    // goes and the folder is made sure of first.
    QFile::remove(prefsPath());
    QDir().mkpath(QFileInfo(prefsPath()).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(prefsPath()).constData(), 0600), 0);
    {
        // Opening a FIFO for reading normally waits for a writer, and none comes here, so a reader
        // that tried it could hang the test. The inner block ends the helper's life before the
        // FIFO is removed.
        testsupport::FifoUnblocker unblock(prefsPath());
        app.ReadPreferencesFileAsPList();
    }
    // Removed before the checks, so that no later test finds a FIFO where it wants to write its
    // file.
    QFile::remove(prefsPath());
    EXPECT_EQ(app.gLanguage, 2);
    EXPECT_EQ(dialogs.messages, QStringList{"Die Einstellungsdatei kann nicht gelesen werden.\n"
                                            + QDir::toNativeSeparators(prefsPath())});
}

TEST(PreferencesFile, ADamagedEntryLosesOnlyItselfAndIsReported)
{
    testsupport::RecordingDialogs dialogs;
    App &app = App::resetForTests();
    // Three entries are broken: EthernetAddr never closes its string, ComPortName has no value
    // before the next key, and Parity is cut off in its number. Between them stand whole entries,
    // Device and ComPort, which show that the reader finds its way again after each.
    writePrefsFile(plist("\t<key>Language</key>\t<integer>0</integer>\n"
                         "\t<key>EthernetAddr</key>\t<string>never closed\n"
                         "\t<key>Device</key>\t<integer>9</integer>\n"
                         "\t<key>ComPortName</key>\n"
                         "\t<key>ComPort</key>\t<integer>3</integer>\n"
                         "\t<key>Parity</key>\t<integer>1"));
    app.ReadPreferencesFileAsPList();
    EXPECT_EQ(app.gLanguage, 0);
    // The unclosed string must not swallow the lines after it; the setting keeps its empty
    // default.
    EXPECT_EQ(app.gEthernetAddr, QString());
    EXPECT_EQ(app.gDevice, 9);
    EXPECT_EQ(app.gComPortName, QStringLiteral("no port selected"));
    EXPECT_EQ(app.gComPort, 3);
    // The 1 was readable but its entry was not closed, so the default 0 stands.
    EXPECT_EQ(app.gComParity, 0);
    // One box for the three broken entries together. It speaks English because Language 0 was read
    // from the same file, whereas a file refused as a whole is reported in German, the default.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("damaged")));
}

TEST(PreferencesFile, NoFileKeepsEveryDefaultSilently)
{
    testsupport::RecordingDialogs dialogs;
    QFile::remove(prefsPath());
    App &app = App::resetForTests();
    app.ReadPreferencesFileAsPList();
    // Defaults of either kind are looked at, a number, a flag that is off and a flag that is on,
    // so that zeroed settings would not pass.
    EXPECT_EQ(app.gLanguage, 2);
    EXPECT_FALSE(app.gNewsRead);
    EXPECT_TRUE(app.gWindowUDPSetupOnStart);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Collects the preferences reader's log lines while it lives.
class LogLines
{
public:
    // The list is set before the handler goes in, so the first message already finds it. Only one
    // LogLines may live at a time, because sLines is shared by the class.
    LogLines() { sLines = &lines; previous = qInstallMessageHandler(&LogLines::handler); }
    // In the reverse order: the former handler is back before the pointer to the dying list is
    // cleared.
    ~LogLines() { qInstallMessageHandler(previous); sLines = nullptr; }
    QStringList lines;

private:
    // Static, since Qt calls it without an object; it reaches the list through sLines. Other
    // messages are dropped and not passed on to the former handler.
    static void handler(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        // Only the preferences reader's own lines; the platform may say other things.
        if (sLines && text.startsWith(QStringLiteral("Preferences")))
            sLines->append(text);
    }
    static inline QStringList *sLines = nullptr;
    QtMessageHandler previous = nullptr;
};

TEST(PreferencesFile, EveryMeaningfulValueIsKeptAndOnlyUnsafeOnesFallBack)
{
    // kDefault: the setting's default, with a log line naming the key.
    constexpr qint64 kDefault = std::numeric_limits<qint64>::min();
    // The stored values are texts because one of them does not fit an integer:
    // 99999999999999999999 is more than qint64 holds and is read as its maximum. The ports are
    // tried on both sides of their limit, 65535 kept and 65536 refused, and so is the recent
    // count, 1024 kept and 1025 refused.
    const struct { const char *key; const char *stored; qint64 S::*member; qint64 expected; } cases[] = {
        // A baud stored as a rate, and codes that no pop-up row shows: kept as they are.
        {"Baud", "250000", &S::gComBaud, 250000},
        {"Baud", "40", &S::gComBaud, 40},
        {"EthernetProtocol", "2", &S::gEthernetProtocol, 2},
        {"EthernetProtocol", "-1", &S::gEthernetProtocol, -1},
        {"ComPort", "300", &S::gComPort, 300},
        {"Language", "25", &S::gLanguage, 25},
        {"BroadcastTimerLookingForCS2FuelActual", "99", &S::gSyntaxTimerLookingForCS2FuelActual, 99},
        {"BroadcastTimerLookingForCS2Abfragekanaele", "0", &S::gSyntaxTimerLookingForCS2Abfragekanaele, 0},
        {"DelayBetweenTwoM4CVReads", "0", &S::gDelayTicksBetweenMfxCVRead, 0},
        {"WindowMainWidth", "3", &S::gWindowMainWidth, 3},
        {"StopwatchWindowListboxTextSize", "500", &S::gStoppuhrFensterTextSize, 500},
        {"RecentAutoLoadOnStartup", "99999999999999999999", &S::gStartupLoadLastRecent,
         std::numeric_limits<qint64>::max()},
        {"RecentMaxCount", "255", &S::gMenuSizeRecentFiles, 255},
        {"RecentMaxCount", "0", &S::gMenuSizeRecentFiles, 0},
        {"RecentMaxCount", "256", &S::gMenuSizeRecentFiles, 256},
        {"RecentMaxCount", "1024", &S::gMenuSizeRecentFiles, 1024},
        {"EthernetTCPPort", "1", &S::gEthernetPort, 1},
        {"BroadcastPortOut", "0", &S::gBroadcastPortOut, 0}, // no port: no connect at start
        {"BroadcastPortIn", "65535", &S::gBroadcastPortIn, 65535},
        // Unsafe: no such port, or a recent-files menu without bound.
        {"EthernetTCPPort", "70000", &S::gEthernetPort, kDefault},
        {"BroadcastPortIn", "-5", &S::gBroadcastPortIn, kDefault},
        {"BroadcastPortOut", "65536", &S::gBroadcastPortOut, kDefault},
        {"RecentMaxCount", "1025", &S::gMenuSizeRecentFiles, kDefault},
        {"RecentMaxCount", "1000000000", &S::gMenuSizeRecentFiles, kDefault},
    };
    // Each setting that has a kDefault case above needs its default here, four in all; the
    // ASSERT_NE below stops the test when a row is forgotten.
    const struct { qint64 S::*member; qint64 value; } defaults[] = {
        {&S::gEthernetPort, 15731}, {&S::gBroadcastPortIn, 15730}, {&S::gBroadcastPortOut, 15731},
        {&S::gMenuSizeRecentFiles, 15},
    };
    for (const auto &c : cases) {
        // One for each case, made inside the loop, so that the lines of one case are not counted
        // for the next and the handler is put back at the end of each turn.
        LogLines log;
        App &app = App::resetForTests();
        writePrefsFile(plist(QByteArray("\t<key>") + c.key + "</key>\t<integer>" + c.stored
                             + "</integer>\n"));
        app.ReadPreferencesFileAsPList();
        qint64 expected = c.expected;
        // Swaps the marker for the real default. A refused value must leave exactly one log line
        // with its key in it; a kept value, however unusual, must leave none.
        if (expected == kDefault) {
            for (const auto &d : defaults)
                if (d.member == c.member)
                    expected = d.value;
            ASSERT_NE(expected, kDefault) << c.key;
            ASSERT_EQ(log.lines.size(), 1) << c.key << " " << c.stored;
            EXPECT_TRUE(log.lines.first().contains(QString::fromLatin1(c.key))) << log.lines.first().toStdString();
        } else {
            EXPECT_TRUE(log.lines.isEmpty()) << c.key << " " << c.stored;
        }
        EXPECT_EQ(app.*(c.member), expected) << c.key << " " << c.stored;
    }
}

TEST(PreferencesFile, EntryRulesOfTheReader)
{
    App &app = App::resetForTests();
    // 21 names, but only 20 semicolons between them. That is one too few for the main list, so the
    // default stays; the second half of the test adds a closing semicolon and the list is taken.
    const QByteArray names21 = "a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r;s;t;u";
    // The sub list with one backslash is refused and later, with four, accepted. The hash comes
    // with a 0x prefix and mixed case. The icon keys try odd slots: 12 and a letter where a digit
    // belongs.
    writePrefsFile(plist("\t<key>MetaColumnDefaultsLokomotiveMainList</key>\t<string>" + names21 + "</string>\n"
                         "\t<key>MetaColumnDefaultsLokomotiveSubList</key>\t<string>a\\b</string>\n"
                         "\t<key>BroadcastCS2Hashcode</key>\t<string>0x1A2b</string>\n"
                         "\t<key>CS3IconPath3Use</key>\t<true/>\n"
                         "\t<key>CS3IconPath12Path</key>\t<string>/p1</string>\n"
                         "\t<key>CS3IconPathXName</key>\t<string>n0</string>\n"
                         "\t<key>CS3IconPath5Other</key>\t<string>ignored</string>\n"
                         "\t<key>Device</key>\t<integer>9</integer>\n"
                         "\t<key>Device</key>\t<integer>14</integer>\n"));
    app.ReadPreferencesFileAsPList();
    // Compared with a newly made AppSettings, so the long default need not be repeated here.
    EXPECT_EQ(app.gMetaColumnDefaults1Lokomotive, AppSettings().gMetaColumnDefaults1Lokomotive);
    EXPECT_EQ(app.gMetaColumnDefaults3Lokomotive, QStringLiteral("nr\\typ\\dauer\\wert\\fs\\"));
    EXPECT_EQ(app.gBroadcastCS2Hash, 0x1A2B);
    EXPECT_TRUE(app.gCS3IconPathsUseIt[3]);
    // The key said 12, yet the path lands in slot 1, after the first digit alone; the key with an
    // X in place of the digit lands in slot 0.
    EXPECT_EQ(app.gCS3IconPathsPaths[1], QStringLiteral("/p1"));
    EXPECT_EQ(app.gCS3IconPathsNames[0], QStringLiteral("n0"));
    // CS3IconPath5Other has a valid slot but an unknown ending, so the slot's name stays empty.
    EXPECT_EQ(app.gCS3IconPathsNames[5], QString());
    EXPECT_EQ(app.gDevice, 14) << "the later of two entries stands";

    // A fresh App, so that nothing from the first file can stand in for a value the second one
    // fails to bring.
    App &again = App::resetForTests();
    writePrefsFile(plist("\t<key>MetaColumnDefaultsLokomotiveMainList</key>\t<string>" + names21 + ";</string>\n"
                         "\t<key>MetaColumnDefaultsLokomotiveSubList</key>\t<string>a\\b\\c\\d\\e</string>\n"));
    again.ReadPreferencesFileAsPList();
    EXPECT_EQ(again.gMetaColumnDefaults1Lokomotive, QString::fromLatin1(names21 + ";"));
    EXPECT_EQ(again.gMetaColumnDefaults3Lokomotive, QStringLiteral("a\\b\\c\\d\\e"));
}

TEST(PreferencesFile, AnotherVersionsFileShowsTheNewsAgain)
{
    // NewsRead is true in every file, but it stays so only when the stored version matches, in
    // capital or small letters. Another version or an empty one sets it back to false. The two
    // matching rows follow the version the program compares with and have to change with it.
    const struct { const char *version; bool newsRead; } cases[] = {
        {"v0.22a7", true}, {"V0.22A7", true}, {"v0.21", false}, {"", false},
    };
    for (const auto &c : cases) {
        App &app = App::resetForTests();
        writePrefsFile(plist(QByteArray("\t<key>Version</key>\t<string>") + c.version
                             + "</string>\n\t<key>NewsRead</key>\t<true/>\n"));
        app.ReadPreferencesFileAsPList();
        EXPECT_EQ(app.gNewsRead, c.newsRead) << c.version;
    }
}

TEST(PreferencesFile, AnUnwritableFolderGivesTheErrorBox)
{
    testsupport::RecordingDialogs dialogs;
    App &app = App::resetForTests();
    // A file where the folder should be.
    app.gPrefsFileName = QStringLiteral("blocked/BRWDPrefs.plist");
    // Written only to have the folders above made; then the file and its folder are taken away
    // again, which frees the folder's name for the file that blocks it.
    writePrefsFile("");
    QFile::remove(prefsPath());
    QDir().rmdir(QFileInfo(prefsPath()).absolutePath());
    // Takes the very name the folder would have, so the folder cannot be made and no file can be
    // opened below it. This also works for a user whom folder permissions do not stop.
    QFile blocker(QFileInfo(prefsPath()).absolutePath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(app.WritePreferencesFileAsPList());
    // The message, then the system's reason on a line of its own.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().startsWith(
        QStringLiteral("Preferences file cannot be created.\n")));
    // The reason's wording comes from the system, so the test asks only that something follows the
    // first line.
    EXPECT_GT(dialogs.messages.first().size(),
              QStringLiteral("Preferences file cannot be created.\n").size());
    // Clears the name again, so that a later run can make the folder.
    QFile::remove(blocker.fileName());
}

TEST(PreferencesFile, AFullDiskKeepsThePreviousFile)
{
    testsupport::RecordingDialogs dialogs;
    App &app = App::resetForTests();
    // A whole, readable file whose bytes are compared at the end: a failed write must not even
    // shorten it.
    const QByteArray previous = plist("\t<key>Language</key>\t<integer>3</integer>\n");
    writePrefsFile(previous);
    // The child's file-size limit stands for a full disk; the settings need more than 300 bytes.
    const QByteArray answer = testsupport::runWithFileSizeLimit(300, [&] {
        const bool ok = app.WritePreferencesFileAsPList();
        return QByteArray(ok ? "written|" : "refused|") + dialogs.messages.join(u'|').toUtf8();
    });
    EXPECT_EQ(answer, "refused|Preferences file cannot be created.\nFile too large");
    // Holds only if the new text never goes straight into the old file; opening that for writing
    // would have emptied it before the limit was hit.
    EXPECT_EQ(readPrefsFile(), previous);
    // No temporary is left beside it.
    const QString name = QFileInfo(prefsPath()).fileName();
    // The pattern finds any file whose name begins with that of the preferences file, hidden ones
    // included, so a leftover with an added ending would show as a second entry.
    EXPECT_EQ(QDir(QFileInfo(prefsPath()).absolutePath())
                  .entryList(QStringList{name + u'*'}, QDir::Files | QDir::Hidden),
              QStringList{name});
}
