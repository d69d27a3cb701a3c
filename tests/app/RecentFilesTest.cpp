/*
 * Checks the recent files list first on its own, with paths that need not exist, and then inside
 * the App, with real files and a preferences round trip. The tests drive the list through add,
 * refresh and clearAll and mostly read it back as tags in entry order, so an expectation covers
 * position as well as content. The App tests begin with resetForTests, because their expected
 * orders count on an empty list.
 */
#include "app/App.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Blank entries come back as empty strings, so a position in the result is also the entry's index.
QStringList tags(const RecentFileList &list)
{
    QStringList t;
    for (const RecentFileEntry &e : list.entries())
        t << e.tag;
    return t;
}

// Appending keeps the given order, but a repeated path or a sixteenth one would be left out, since
// the append form ignores a match and stops at the limit.
RecentFileList listOf(const QStringList &paths)
{
    RecentFileList list;
    for (const QString &p : paths)
        list.add(p, false, 15);
    return list;
}

} // namespace

TEST(RecentFiles, AddingFollowsTheMenuRules)
{
    const QStringList abcd = {"/d/A", "/d/B", "/d/C", "/d/D"};
    const struct {
        const char *name;
        QStringList start;
        QString path;
        bool onTop;
        // With onTop, a new path pushes the others down only as far as entry limit-1, whose old
        // path is lost. With A, B, C, D and limit 2, E takes entry 0, A moves to entry 1, B drops
        // out, and C and D stay at 2 and 3.
        qint64 limit;
        QStringList expected;
    } cases[] = {
        {"empty path changes nothing", abcd, "", true, 15, abcd},
        {"match moves to the top", abcd, "/d/C", true, 15, {"/d/C", "/d/A", "/d/B", "/d/D"}},
        {"match in append form stays", abcd, "/d/C", false, 15, abcd},
        {"letter case counts as the same", abcd, "/D/c", true, 15, {"/D/c", "/d/A", "/d/B", "/d/D"}},
        {"new path on top", abcd, "/d/E", true, 15, {"/d/E", "/d/A", "/d/B", "/d/C", "/d/D"}},
        {"new path appended", abcd, "/d/E", false, 15, {"/d/A", "/d/B", "/d/C", "/d/D", "/d/E"}},
        {"full list drops the append", abcd, "/d/E", false, 4, abcd},
        {"full list drops entry limit-1", abcd, "/d/E", true, 4, {"/d/E", "/d/A", "/d/B", "/d/C"}},
        {"lowered limit shifts only below it", abcd, "/d/E", true, 2, {"/d/E", "/d/A", "/d/C", "/d/D"}},
        {"limit 1 replaces the single entry", {"/d/A"}, "/d/B", true, 1, {"/d/B"}},
        {"limit 0 still takes entry 0 on top", {}, "/d/B", true, 0, {"/d/B"}},
    };
    for (const auto &c : cases) {
        RecentFileList list = listOf(c.start);
        list.add(c.path, c.onTop, c.limit);
        QStringList got = tags(list);
        // Only blanks at the end are cut; one between two paths would still fail the comparison.
        while (!got.isEmpty() && got.last().isEmpty())
            got.removeLast();
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(RecentFiles, CaptionsClearingAndRefresh)
{
    RecentFileList list = listOf({"/d/one.cs2", "/other/one.cs2", "/x/two.cs2"});
    EXPECT_EQ(list.caption(0), QStringLiteral("one.cs2"));
    EXPECT_EQ(list.caption(1), QStringLiteral("one.cs2"));
    // A path ending in a slash has no file name to show, so the whole path becomes the caption.
    EXPECT_EQ(RecentFileList::captionFor(QStringLiteral("/trailing/")), QStringLiteral("/trailing/"));

    list.clearAll(QStringLiteral("leer"));
    EXPECT_EQ(list.size(), 3) << "clearing keeps the entries";
    list.refresh(15);
    EXPECT_TRUE(list.entries()[0].visible);
    EXPECT_FALSE(list.entries()[0].enabled);
    EXPECT_EQ(list.caption(0), QStringLiteral("leer"));
    EXPECT_FALSE(list.entries()[1].visible);
    EXPECT_FALSE(list.entries()[2].visible);

    list.add(QStringLiteral("/y/three.cs2"), false, 15);
    list.refresh(15);
    // The append filled blanked entry 0 instead of going behind the three kept entries.
    EXPECT_EQ(list.tag(0), QStringLiteral("/y/three.cs2"));
    EXPECT_TRUE(list.entries()[0].enabled);
}

TEST(RecentFiles, ReopeningAtStartKeepsMissingFilesInPlace)
{
    QTemporaryDir dir;
    const auto path = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    for (const char *name : {"A.cs2", "C.cs2", "D.cs2"}) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[lokomotive]\n");
    }
    App &app = App::resetForTests();
    for (const char *name : {"A.cs2", "B.cs2", "C.cs2", "D.cs2"})
        app.RecentFileMenuAdd(path(name), false);
    testsupport::RecordingDialogs dialogs;
    app.RecentFileLoad(3);
    QStringList got = tags(app.recentFiles);
    // The count of 3 covers A, B and C. A is already on top, B is missing and keeps its place,
    // then C moves up, giving C, A, B, D. D exists but lies beyond the count.
    EXPECT_EQ(got, (QStringList{path("C.cs2"), path("A.cs2"), path("B.cs2"), path("D.cs2")}));
    const QString goneMessage = "empty file or error when loading file: " + path("B.cs2") + " .";
    EXPECT_EQ(dialogs.messages, QStringList{goneMessage});

    // Choosing a vanished entry changes nothing but says so; the clear entry blanks the list.
    EXPECT_TRUE(app._FileOpenRecentFileItem_Action(2));
    EXPECT_EQ(tags(app.recentFiles), got);
    EXPECT_EQ(dialogs.messages, (QStringList{goneMessage, goneMessage}));
    EXPECT_TRUE(app._FileOpenRecentFileClear_Action());
    EXPECT_EQ(app.recentFiles.caption(0), QStringLiteral("leer"));
    EXPECT_TRUE(app.recentFiles.tag(0).isEmpty());
}

// A limit lowered during the run removes nothing at once: the entries beyond it stay in the
// menu as they were, only those below it are stored at quit, and the next start has just those.
TEST(RecentFiles, ALoweredLimitKeepsTheMenuAndStoresOnlyTheEntriesBelowIt)
{
    App &app = App::resetForTests();
    for (const char *path : {"/d/A.cs2", "/d/B.cs2", "/d/C.cs2", "/d/D.cs2"})
        app.RecentFileMenuAdd(QString::fromLatin1(path), false);
    app.recentFiles.refresh(app.gMenuSizeRecentFiles);
    app.gMenuSizeRecentFiles = 2;
    app.recentFiles.refresh(app.gMenuSizeRecentFiles);
    EXPECT_EQ(tags(app.recentFiles), (QStringList{"/d/A.cs2", "/d/B.cs2", "/d/C.cs2", "/d/D.cs2"}));
    EXPECT_TRUE(app.recentFiles.entries()[3].visible && app.recentFiles.entries()[3].enabled);

    // A new file on top shifts only the entries below the limit.
    app.RecentFileMenuAdd(QStringLiteral("/d/E.cs2"), true);
    EXPECT_EQ(tags(app.recentFiles), (QStringList{"/d/E.cs2", "/d/A.cs2", "/d/C.cs2", "/d/D.cs2"}));

    // This must come before the reset, as the next run gets its entries and its limit from the
    // written file.
    ASSERT_TRUE(app.WritePreferencesFileAsPList());
    App &next = App::resetForTests();
    next.ReadPreferencesFileAsPList();
    QStringList stored = tags(next.recentFiles);
    while (!stored.isEmpty() && stored.last().isEmpty())
        stored.removeLast();
    EXPECT_EQ(stored, (QStringList{"/d/E.cs2", "/d/A.cs2"}));
    EXPECT_EQ(next.gMenuSizeRecentFiles, 2);
}
