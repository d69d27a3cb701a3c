/*
 * Checks which files the program takes and how its open dialog describes them. Filters are judged
 * through a helper that matches file names against the patterns in brackets, as a dialog would.
 * The two opening tests start from a freshly reset application and read the outcome from the first
 * recent-files entry, which holds the path when the file was opened.
 */
#include "app/App.h"
#include "app/FileTypes.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Whether a file name passes one "name (patterns)" entry of a dialog filter, in any letter case
// as the program's file dialog matches.
bool passes(const QString &filterEntry, const QString &fileName)
{
    // Keeps what follows the first bracket and cuts off the last character, so "text files
    // (*.txt)" becomes "*.txt". The entry must therefore end with its closing bracket.
    const QString patterns = filterEntry.section(u'(', 1).chopped(1);
    for (const QString &p : patterns.split(u' ', Qt::SkipEmptyParts)) {
        // The expression made from a wildcard is anchored at both ends: "*.cs2" takes ".CS2" but
        // neither "cs2" nor "lokomotive.cs2.bak".
        if (QRegularExpression::fromWildcard(p, Qt::CaseInsensitive).match(fileName).hasMatch())
            return true;
    }
    return false;
}
} // namespace

TEST(FileTypes, TheTwelveTypesAndTheirCodes)
{
    ASSERT_EQ(FileTypes::All().size(), 12);
    EXPECT_EQ(FileTypes::SpecialCS2().typeCode, QStringLiteral("CS2T"));
    EXPECT_EQ(FileTypes::SpecialCV().typeCode, QStringLiteral("CS2T"));
    EXPECT_EQ(FileTypes::SpecialPreferencesFile().creatorCode, QStringLiteral("BRWD"));
    EXPECT_TRUE(FileTypes::AnyFile().extensions.isEmpty());
    // Compares addresses: the lookup must return the shared type object itself, not an equal copy.
    EXPECT_EQ(FileTypes::ByName(QStringLiteral("TEXT")), &FileTypes::ApplicationText());
}

TEST(FileTypes, DialogFiltersReadAsUsersKnowThemAndMatchExtensionsInAnyCase)
{
    App::resetForTests().gLanguage = 0;
    const QStringList entries =
        FileTypes::DialogFilter(QStringLiteral("special/CS2;special/TXT;any file")).split(QStringLiteral(";;"));
    EXPECT_EQ(entries, (QStringList{".cs2 config files (*.cs2)", "text files (*.txt)", "any file (*)"}));
    ASSERT_EQ(entries.size(), 3);
    for (const char *name : {"lokomotive.cs2", "LOKOMOTIVE.CS2", "x.Cs2", ".CS2"})
        EXPECT_TRUE(passes(entries[0], QString::fromLatin1(name))) << name;
    for (const char *name : {"lokomotive.cs2.bak", "x.cv", "cs2"})
        EXPECT_FALSE(passes(entries[0], QString::fromLatin1(name))) << name;
    EXPECT_TRUE(passes(entries[1], QStringLiteral("notes.txt")));
    EXPECT_TRUE(passes(entries[2], QStringLiteral("anything.bin")));
}

TEST(FileTypes, HandedOverDocumentsOpenByTheirName)
{
    QTemporaryDir dir;
    const struct { const char *name; bool opened; } cases[] = {
        {"lokomotive.cs2", true}, {"MAGNET.Cs2", true}, {".CS2", true}, {"x.cv", false},
        {"cs2", false}, {"gleisbild.cs2.txt", false},
    };
    for (const auto &c : cases) {
        // A reset for each case keeps the path opened by an earlier case from standing in the
        // recent list.
        App &app = App::resetForTests();
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Every case gets the same content, so only the name can decide.
        f.write("[lokomotive]\n");
        f.close();
        app.Event_OpenDocument(path);
        EXPECT_EQ(app.recentFiles.tag(0) == path, c.opened) << c.name;
    }
}

TEST(FileTypes, FileOpenAsksWithTheConfigFilterAndSkipsFolders)
{
    testsupport::RecordingDialogs dialogs;
    QTemporaryDir dir;
    App &app = App::resetForTests();
    dialogs.fileToOpen = dir.path();
    app.OpenFile(QString());
    // The dialog starts with the filter of both kinds the title names (German, the default).
    const QString first = dialogs.lastFilter.section(QStringLiteral(";;"), 0, 0);
    EXPECT_TRUE(first.startsWith(QStringLiteral(".cs2-Konfigurationsdateien und JSON ("))) << first.toStdString();
    for (const char *name : {"lokomotive.cs2", "devs.JSON"})
        EXPECT_TRUE(passes(first, QString::fromLatin1(name))) << name;
    EXPECT_FALSE(passes(first, QStringLiteral("notes.txt")));
    EXPECT_TRUE(app.recentFiles.tag(0).isEmpty()) << "a folder is not opened";
    EXPECT_TRUE(dialogs.messages.isEmpty());
}
