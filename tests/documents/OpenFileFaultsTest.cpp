// Files that cannot be shown, opened through File > Open as the user does: the right message,
// and no window left behind for them.
#include "documents/DocumentWindowSupport.h"

#include "app/ui/MenuBar1.h"
#include "support/Fixtures.h"
#include "documents/ui/WindowJSONtree.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

class OpenFileFaults : public testsupport::DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        WindowJSONtree::installWindowFactory();
        closeJsonWindows();
    }
    void TearDown() override
    {
        closeJsonWindows();
        DocumentWindowTest::TearDown();
    }
    static void closeJsonWindows()
    {
        for (WindowJSONtree *w : WindowJSONtree::windows())
            delete w;
    }

    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Every visible top-level window.
    static QSet<QWidget *> visibleWindows()
    {
        QSet<QWidget *> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow())
                shown.insert(w);
        return shown;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(OpenFileFaults, FilesThatCannotBeShownGiveTheirMessageAndNoWindow)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *message; // the start of the message, then the file's path
    } cases[] = {
        {"trailing-comma.json", R"({"a": 1,})", "file not valid JSON: "},
        {"open-array.json", "[1, 2,\n", "file not valid JSON: "},
        {"object.txt", "  {\"name\" \"x\"}\n", "file not valid JSON: "},
        {"notes.txt", "hello world\n", "file not identified as valid 60213 file: "},
        {"unknown.cs2", "[keineahnung]\nversion\n .minor=1\n", "file not identified as valid 60213 file: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        const QSet<QWidget *> before = visibleWindows();
        dialogs.fileToOpen = write(c.name, c.bytes);
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        dialogs.settle();

        ASSERT_EQ(dialogs.messages.size(), 1);
        const QString message = dialogs.messages.first();
        EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.message) + dialogs.fileToOpen))
            << message.toStdString();
        EXPECT_TRUE(windows().isEmpty()) << "no document window";
        EXPECT_TRUE(WindowJSONtree::windows().isEmpty()) << "no JSON window";
        EXPECT_EQ(visibleWindows(), before);
        EXPECT_TRUE(App::get().recentFiles.tag(0).isEmpty()) << "not a recent file";
    }

    // Content from the central that is not recognised leaves no window either.
    dialogs.messages.clear();
    App::get().ResponseToDataAvailable(200, QByteArray("[keineahnung]\nversion\n"), 6,
                                       QStringLiteral("/config/keineahnung.cs2"));
    EXPECT_EQ(dialogs.messages, QStringList{"downloaded file not identified as valid 60213 file."});
    EXPECT_TRUE(windows().isEmpty());

    // What can be shown still opens: a config file and a valid JSON file.
    dialogs.messages.clear();
    dialogs.fileToOpen = write("lokomotive.cs2", testsupport::fixtureBytes(QStringLiteral("lokomotive.cs2")));
    MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
    dialogs.settle();
    EXPECT_EQ(windows().size(), 1);
    dialogs.fileToOpen = write("good.json", R"({"a": [1, 2]})");
    MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
    dialogs.settle();
    EXPECT_EQ(WindowJSONtree::windows().size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

// A large file is read while its window is made: a config file fills one window; a large JSON
// file (its first line names no kind of config text) goes to its viewer and makes no document
// window.
TEST_F(OpenFileFaults, LargeFilesOpenAsSmallOnesDo)
{
    const QByteArray loco = testsupport::fixtureBytes(QStringLiteral("lokomotive.cs2"));
    const qsizetype firstRecord = loco.indexOf("\nlokomotive\n") + 1;
    ASSERT_GT(firstRecord, 0);
    const QByteArray head = loco.first(firstRecord);
    const QByteArray records = loco.sliced(firstRecord);
    const qsizetype perCopy = records.count("\nlokomotive\n") + 1; // it starts with one
    QByteArray large = "\xEF\xBB\xBF" + head; // a byte order mark before the kind line
    int copies = 0;
    while (large.size() < 300 * 1024) {
        large += records;
        if (!large.endsWith('\n'))
            large += '\n';
        ++copies;
    }
    dialogs.fileToOpen = write("large.cs2", large);
    MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
    dialogs.settle();
    ASSERT_EQ(windows().size(), 1);
    const WindowMetaInfos *window = windows().first();
    EXPECT_EQ(window->document.kind, "lokomotive");
    EXPECT_EQ(window->document.records.size(), copies * perCopy);
    EXPECT_EQ(window->document.toBytes(), large.sliced(3));
    EXPECT_EQ(App::get().recentFiles.tag(0), dialogs.fileToOpen);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();

    QByteArray json = "[\n";
    while (json.size() < 300 * 1024)
        json += "  {\"name\": \"Lok\", \"uid\": 16384},\n";
    json += "  {}\n]";
    dialogs.fileToOpen = write("large.json", json);
    MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
    dialogs.settle();
    EXPECT_EQ(windows().size(), 1) << "no further document window";
    EXPECT_EQ(WindowJSONtree::windows().size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

// An empty file, or a recent file that has gone since, is said by its path: by File > Open and
// by the recent-files menu alike, and nothing opens for it.
TEST_F(OpenFileFaults, AnEmptyOrVanishedFileIsSaid)
{
    const QString empty = write("empty.cs2", QByteArray());
    const QString gone = write("gone.cs2", "[lokomotive]\nlokomotive\n .name=BR 01\n");
    App &app = App::get();
    app.RecentFileMenuAdd(gone, true);
    ASSERT_TRUE(QFile::remove(gone));
    MenuBar1 &bar = MenuBar1::get();
    bar.Event_EnableMenuItems();

    const struct
    {
        const char *what;
        std::function<void()> open;
        QString path;
    } cases[] = {
        {"empty file by File > Open",
         [&] {
             dialogs.fileToOpen = empty;
             bar.item(QStringLiteral("FileOpen"))->trigger();
             dialogs.settle();
         },
         empty},
        {"vanished file by File > Open",
         [&] {
             dialogs.fileToOpen = gone;
             bar.item(QStringLiteral("FileOpen"))->trigger();
             dialogs.settle();
         },
         gone},
        {"vanished recent file", [&] { bar.item(QStringLiteral("FileOpenRecentFileItem"), 0)->trigger(); },
         gone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        const QSet<QWidget *> before = visibleWindows();
        c.open();
        EXPECT_EQ(dialogs.messages,
                  QStringList{"empty file or error when loading file: " + c.path + " ."});
        EXPECT_TRUE(windows().isEmpty());
        EXPECT_TRUE(WindowJSONtree::windows().isEmpty());
        EXPECT_EQ(visibleWindows(), before);
    }
    // The vanished file stays where it was in the list.
    EXPECT_EQ(app.recentFiles.tag(0), gone);
}
