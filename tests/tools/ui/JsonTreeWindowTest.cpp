// The JSON tree window driven offscreen: opened by files and arrived content, its title, the
// parse error box, saving the text unchanged, the reload from the central, text size and
// layout.
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/ui/MenuBar1.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "support/FakeCentral.h"
#include "support/FakeHttpServer.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramLinks.h"
#include "support/RecordingDialogs.h"
#include "tools/JsonTree.h"
#include "tools/ui/WindowHelp.h"
#include "documents/ui/WindowJSONtree.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Also remembers what the save dialog was offered.
class SaveDialogs : public testsupport::RecordingDialogs
{
public:
    // Records the caption and suggested name before handing the call on, so a test can check both
    // even when the base class answers with a cancel. The callback is moved into the base call, so
    // nothing here may use it afterwards.
    void saveFile(const QString &caption, const QString &suggested, const QString &filter,
                  QObject *about, Chosen then) override
    {
        saveCaption = caption;
        saveSuggestion = suggested;
        RecordingDialogs::saveFile(caption, suggested, filter, about, std::move(then));
    }
    QString saveCaption, saveSuggestion;
};

// Each test gets its own fixture object, so dialogs and the temporary folder start fresh. Both
// members are built before SetUp and destroyed after TearDown, so they still exist while TearDown
// deletes the windows.
class JsonTreeWindow : public ::testing::Test
{
protected:
    SaveDialogs dialogs;
    QTemporaryDir dir;

    void SetUp() override
    {
        App &app = App::resetForTests();
        // The expected texts are English under language 0. Tests that check German switch to 2
        // themselves, and the resets around each test keep that from reaching the next one.
        app.SetLanguage(0);
        DocumentWindows::get().resetForTests();
        WindowJSONtree::installWindowFactory();
    }
    void TearDown() override
    {
        for (WindowJSONtree *w : WindowJSONtree::windows())
            delete w;
        // No help window may exist here, in which case this deletes null, which does nothing.
        delete WindowHelp::existing();
        // No event loop runs between tests, so objects given to deleteLater would otherwise
        // linger. They are flushed before the windows list and the App are reset below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DocumentWindows::get().resetForTests();
        App::resetForTests();
    }

    // Gives the last entry of the window list, which the tests take as the one just opened. Null
    // with no window open, so it also serves as a wait condition.
    static WindowJSONtree *last()
    {
        const QList<WindowJSONtree *> all = WindowJSONtree::windows();
        return all.isEmpty() ? nullptr : all.last();
    }
    // Delivers the activation directly and synchronously, so a title or tool tip that follows the
    // language can be checked on the next line.
    static void activate(QWidget *w)
    {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &activation);
    }
    // The marker text keeps a file that cannot be opened distinct from an empty one, so a
    // comparison fails visibly in both cases.
    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QAction *item(const char *name)
    {
        return MenuBarMetaInfos::get().item(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(JsonTreeWindow, ArrivedAnswersAndFilesOpenANewWindowEachShowingTheTree)
{
    const QByteArray answer = "{\n  \"devs\": [ {\"name\": \"CS3\"}, {\"name\": \"GFP\"} ],\n  \"n\": 2\n}\n";
    // The same answer is sent twice under one path to show that the second opens its own window
    // and does not reuse the first.
    App::get().ResponseToDataAvailable(200, answer, 15, u"/app/api/devs"_s);
    App::get().ResponseToDataAvailable(200, answer, 15, u"/app/api/devs"_s);
    // Parsed off the UI thread: the windows come once that is done.
    ASSERT_TRUE(testsupport::waitUntil([] { return WindowJSONtree::windows().size() >= 2; }));
    ASSERT_EQ(WindowJSONtree::windows().size(), 2);
    WindowJSONtree *w = last();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->thisFileName, u"/app/api/devs"_s);
    EXPECT_EQ(w->thisFileType, u"json"_s);
    EXPECT_EQ(w->thisOriginalJSONtext, QString::fromUtf8(answer));
    EXPECT_EQ(w->titleText(), u"/app/api/devs.json"_s);
    // Containers show their number of children and plain values show themselves: the root object
    // has two members, "devs" has two elements, and "n" is 2. The elements of "devs" stay hidden
    // until it is expanded.
    EXPECT_EQ(w->visibleRowTexts(), (QStringList{u"{2}"_s, uR"("devs": [2])"_s, uR"("n": 2)"_s}));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Expanding shows the next level; collapsing and a reload of the same text go back to one.
    QTreeView *list = w->ListboxJSONTree;
    // The inner index is the root row and the outer one its first child, "devs".
    const QModelIndex devs = w->model()->index(0, 0, w->model()->index(0, 0));
    list->expand(devs);
    // Each element of "devs" is an object with one member, hence the two {1} rows. Their "name"
    // members lie one level deeper and stay hidden, so three rows become five.
    EXPECT_EQ(w->visibleRowTexts(),
              (QStringList{u"{2}"_s, uR"("devs": [2])"_s, u"{1}"_s, u"{1}"_s, uR"("n": 2)"_s}));
    list->collapse(devs);
    EXPECT_EQ(w->visibleRowTexts().size(), 3);
    // Expanded once more so that the refill has something to undo: five rows must drop back to
    // three.
    list->expand(devs);
    w->FillInJSONdata(QString::fromUtf8(answer), u"/app/api/devs"_s);
    EXPECT_EQ(w->visibleRowTexts().size(), 3);

    // A file from disk: titled by its name, which has an extension already.
    const QString path = dir.filePath(u"loks.json"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[1, 2.5, \"x\"]");
    // Closing flushes the buffered bytes, so they are on disk before OpenFile reads them.
    file.close();
    App::get().OpenFile(path);
    // Checked without a wait, unlike the arrived answers above: the window must exist when
    // OpenFile returns.
    ASSERT_EQ(WindowJSONtree::windows().size(), 3);
    EXPECT_EQ(last()->titleText(), u"loks.json"_s);
    EXPECT_EQ(last()->visibleRowTexts(), (QStringList{u"[3]"_s, u"1"_s, u"2.5"_s, uR"("x")"_s}));

    // Copy and select all act on the visible rows.
    WindowJSONtree *files = last();
    files->UnifiedCMMAction(files->menuText(u"EditSelectAll"_s), files->ListboxJSONTree);
    // Four rows in one column: the array itself and its three elements.
    EXPECT_EQ(files->ListboxJSONTree->selectionModel()->selectedIndexes().size(), 4);
    files->UnifiedCMMAction(files->menuText(u"EditCopy"_s), files->ListboxJSONTree);
    // Each row ends with CR LF, the last one included, and strings keep their quotes.
    EXPECT_EQ(QApplication::clipboard()->text(), u"[3]\r\n1\r\n2.5\r\n\"x\"\r\n"_s);
    EXPECT_FALSE(files->UnifiedCMMAction(u"Something else"_s, files->ListboxJSONTree));
}

TEST_F(JsonTreeWindow, TextThatIsNotJsonShowsTheErrorBoxAndChangesNothing)
{
    App::get().ResponseToDataAvailable(200, QByteArray("[1, 2]"), 15, u"/app/api/info"_s);
    ASSERT_TRUE(testsupport::waitUntil([] { return last() != nullptr; }));
    WindowJSONtree *w = last();
    ASSERT_NE(w, nullptr);
    // The doubled comma breaks the syntax. The different name shows that a failed fill keeps the
    // old name as well as the old text and rows, while the message names the rejected file.
    w->FillInJSONdata(u"[1, 2,, 3]"_s, u"/app/api/other"_s);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first(),
              u"WindowJSONtree.FillInJSONdata, file: /app/api/other.json: JSONexception"
              " - please save data and quit/restart this program!"_s);
    EXPECT_EQ(w->thisFileName, u"/app/api/info"_s);
    EXPECT_EQ(w->thisOriginalJSONtext, u"[1, 2]"_s);
    EXPECT_EQ(w->visibleRowTexts(), (QStringList{u"[2]"_s, u"1"_s, u"2"_s}));

    // A window made for a text that is not JSON stays empty, titled from the new-file text.
    App::get().SetLanguage(2);
    dialogs.messages.clear();
    // The brackets balance, so it is the nesting of 5000 levels that makes this text fail, not a
    // syntax slip.
    const QString deep = QString(5000, u'[') + QString(5000, u']');
    DocumentWindows::get().showJson(deep, u"deep"_s);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().startsWith(u"WindowJSONtree.FillInJSONdata, file: deep.json: JSONexception - bitte"_s));
    EXPECT_TRUE(last()->visibleRowTexts().isEmpty());
    // The title is read after an activation, so it appears in the language chosen above.
    activate(last());
    EXPECT_EQ(last()->titleText(), u"Neue Datei."_s);
}

TEST_F(JsonTreeWindow, SaveAsAndSaveWriteTheTextUnchanged)
{
    // Mixed line ends, a tab, uneven spaces and non-ASCII letters: reformatting the JSON or
    // translating line ends would change the bytes and fail the comparison.
    const QString text = u"{\r\n\t\"a\" : [1,\n 2],  \"\u00e9\": \"\u00fc\" }"_s;
    DocumentWindows::get().showJson(text, u"/app/api/devs"_s);
    WindowJSONtree *w = last();
    ASSERT_NE(w, nullptr);
    // Item states are brought up to date for this window before they are read. Save is off while
    // nothing has changed, and Copy is off while no row is selected.
    w->EnableMenuItems();
    EXPECT_FALSE(item("FileSave")->isEnabled());
    EXPECT_TRUE(item("FileSaveAs")->isEnabled());
    EXPECT_FALSE(item("EditCopy")->isEnabled());

    // Cancelled: nothing written, nothing remembered.
    ProgramWindow::markFront(w);
    // fileToSave is still empty, which the recording dialogs answer as a cancel. The menu item
    // acts on the window marked as front.
    item("FileSaveAs")->trigger();
    dialogs.settle();
    // Built from the last part of the path: "/app/api/devs" gives "devs-json.txt".
    EXPECT_EQ(dialogs.saveSuggestion, u"devs-json.txt"_s);
    EXPECT_EQ(dialogs.saveCaption, u"JSON: Saving data as new file"_s);
    EXPECT_EQ(dialogs.lastFilter, FileTypes::DialogFilter(u"special/TXT;special/CS2;special/CV;any file"_s));
    EXPECT_TRUE(w->thisAbsolutePath.isEmpty());

    // Saved under a name of the user's own, not the one suggested.
    const QString path = dir.filePath(u"Zentrale Ger\u00e4te.txt"_s);
    dialogs.fileToSave = path;
    ProgramWindow::markFront(w);
    item("FileSaveAs")->trigger();
    dialogs.settle();
    EXPECT_EQ(fileBytes(path), text.toUtf8());
    EXPECT_EQ(w->thisAbsolutePath, path);
    EXPECT_FALSE(w->thisChanged);
    w->EnableMenuItems();
    // A known path alone does not enable Save; the window must also be marked changed, as the
    // reload below does.
    EXPECT_FALSE(item("FileSave")->isEnabled());

    // A reload without a connected central changes no rows and marks the window changed; Save
    // then writes the same file again, keeping the old one as the backup.
    w->ThisBevelButtonTask(0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(w->thisChanged);
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_EQ(w->visibleRowTexts().size(), 3);
    w->EnableMenuItems();
    EXPECT_TRUE(item("FileSave")->isEnabled());
    // Puts different content under the remembered path, so the backup can be told apart from the
    // newly written text.
    QFile::remove(path);
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    item("FileSave")->trigger();
    dialogs.settle();
    EXPECT_EQ(fileBytes(path), text.toUtf8());
    EXPECT_EQ(fileBytes(path + u".bak"_s), QByteArray("old"));
    EXPECT_FALSE(w->thisChanged);

    // A remembered path that became a folder asks anew for the window's own file, in its
    // folder and under its name; cancelled, the window keeps its file.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    dialogs.fileToSave.clear();
    dialogs.saveSuggestion.clear();
    // The target is now a folder, so Save has to go through the save dialog. The emptied
    // suggestion proves that the dialog was asked again, this time with the full remembered path.
    w->SaveAktion();
    dialogs.settle();
    EXPECT_EQ(dialogs.saveSuggestion.toStdString(), path.toStdString());
    EXPECT_EQ(w->thisAbsolutePath.toStdString(), path.toStdString());

    // The close item closes at once, also when marked changed.
    w->MarkChanged(true);
    // The pointer turns null when the window is destroyed; w itself dangles from then on.
    QPointer<WindowJSONtree> gone(w);
    ProgramWindow::markFront(w);
    item("FileClose")->trigger();
    // Carries out a deferred deletion, which without a running event loop would leave the pointer
    // set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(JsonTreeWindow, AFullDiskKeepsTheFileItsBackupAndTheChangeMark)
{
    // The child's file-size limit stands for a full disk: the text (Save and Save As) or the
    // backup of the old file (Save) does not fit.
    const QByteArray bigOld = "[" + QByteArray(5000, ' ') + "]";
    // Measured against the limit of 1000 bytes used below: a text of 3000 letters is 3004 bytes
    // with its brackets and quotes and does not fit, one of 100 letters is 104 and does. In the
    // last case it is therefore the copy of the 5002-byte old file that fails.
    const struct {
        const char *name;
        bool saveAs;
        qsizetype textLength;
        QByteArray onDisk;
    } cases[] = {
        {"Save, text too large", false, 3000, "[\"old\"]"},
        {"Save As, text too large", true, 3000, "[\"old\"]"},
        {"Save, backup too large", false, 100, bigOld},
    };
    for (const auto &c : cases) {
        dialogs.messages.clear();
        const QString path = dir.filePath(u"devs-json.txt"_s);
        const QString text = u"[\""_s + QString(c.textLength, u'x') + u"\"]"_s;
        DocumentWindows::get().showJson(text, u"/app/api/devs"_s);
        WindowJSONtree *w = last();
        ASSERT_NE(w, nullptr);
        for (const auto &[file, bytes] : {std::pair{path, c.onDisk},
                                          std::pair{path + u".bak"_s, QByteArray("previous")}}) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // Save needs a remembered path, set directly here so that no earlier save touches the
        // files. Save As gets the same path from the dialog instead.
        if (!c.saveAs)
            w->thisAbsolutePath = path;
        dialogs.fileToSave = path;
        w->MarkChanged(true);
        // What the child changes in the window or the dialogs does not reach this process, so the
        // change mark and the messages come back as one text, such as "unsaved|The file could not
        // be saved: ...". Settling has to happen inside the child too.
        const QByteArray answer = testsupport::runWithFileSizeLimit(1000, [&] {
            if (c.saveAs)
                w->SaveAsAktion();
            else
                w->SaveAktion();
            dialogs.settle();
            return QByteArray(w->thisChanged ? "unsaved|" : "saved|")
                   + dialogs.messages.join(u'|').toUtf8();
        });
        EXPECT_TRUE(answer.startsWith("unsaved|The file could not be saved: " + path.toUtf8()))
            << c.name << ": " << answer.constData();
        EXPECT_TRUE(answer.endsWith("File too large")) << c.name << ": " << answer.constData();
        EXPECT_EQ(fileBytes(path), c.onDisk) << c.name;
        EXPECT_EQ(fileBytes(path + u".bak"_s), "previous") << c.name;
        // The exact listing also shows that a failed save leaves no temporary file behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  (QStringList{u"devs-json.txt"_s, u"devs-json.txt.bak"_s}))
            << c.name;
        delete w;
    }
}

TEST_F(JsonTreeWindow, ReloadAsksTheCentralForTheSamePathAgain)
{
    testsupport::FakeCentral central;
    ASSERT_TRUE(central.http().start());
    ASSERT_TRUE(testsupport::connectProgramTcp(central));
    // Read after the server has started, so the program's requests go to the port it really
    // listens on.
    App::get().pCentralHttpPort = central.http().port();
    central.http().setBody(u"/app/api/devs"_s, R"({"devs": [1, 2, 3]})", 200, "application/json");

    DocumentWindows::get().showJson(u"{}"_s, u"/app/api/devs"_s);
    WindowJSONtree *w = last();
    ASSERT_NE(w, nullptr);
    // The reload runs without waiting; the user waits for the tree it shows, or the message.
    w->ThisBevelButtonTask(0);
    // The window starts with an empty object, so a second row can come only from the reloaded
    // answer.
    ASSERT_TRUE(testsupport::waitUntil([w] { return w->visibleRowTexts().size() == 2; }));
    EXPECT_EQ(central.http().requests(), QStringList{u"/app/api/devs"_s});
    EXPECT_EQ(w->visibleRowTexts(), (QStringList{u"{1}"_s, uR"("devs": [3])"_s}));
    EXPECT_EQ(w->thisOriginalJSONtext, uR"({"devs": [1, 2, 3]})"_s);
    EXPECT_TRUE(w->thisChanged);

    // An answer that is not JSON: the parse error, the tree as it was.
    central.http().setBody(u"/app/api/devs"_s, "<html>busy</html>", 200, "text/html");
    w->ThisBevelButtonTask(0);
    // Waits for the message because the rows are expected to stay the same and would give no sign
    // that the answer had arrived.
    ASSERT_TRUE(testsupport::waitUntil([this] { return !dialogs.messages.isEmpty(); }));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains(u"JSONexception"_s));
    EXPECT_EQ(w->visibleRowTexts().size(), 2);
}

TEST_F(JsonTreeWindow, LayoutTextSizeHelpTagsAndHelp)
{
    DocumentWindows::get().showJson(u"[1]"_s, u"x.json"_s);
    WindowJSONtree *w = last();
    ASSERT_NE(w, nullptr);
    QTreeView *list = w->ListboxJSONTree;

    w->Content->resize(500, 300);
    // Of the 300 pixels of height the list takes 265, leaving 35 for the button strip below it.
    EXPECT_EQ(list->geometry(), QRect(0, 0, 500, 265));
    EXPECT_EQ(w->CanvasBorder->y(), 266);
    // A button's y counts from the strip, so adding the strip's own y gives its place in the
    // content: 266 + 3 = 269.
    for (QToolButton *button : w->BevelButtonTasks)
        EXPECT_EQ(w->CanvasBorder->y() + button->y(), 269);
    // The column is 5 narrower than the content, 500 - 5 = 495, but never below 100: a width of 90
    // would give 85 and yields 100.
    EXPECT_EQ(w->columnWidths(), u"495"_s);
    EXPECT_EQ(list->columnWidth(0), 495);
    w->Content->resize(90, 300);
    EXPECT_EQ(w->columnWidths(), u"100"_s);

    EXPECT_EQ(list->font().pointSize(), 12);
    // The direct call, the button click and the menu items must all move the same font size by one
    // point: 12, 11, 10, then up to 11 and back to 10.
    w->ThisBevelButtonTask(1);
    EXPECT_EQ(list->font().pointSize(), 11);
    w->BevelButtonTasks[1]->click();
    EXPECT_EQ(list->font().pointSize(), 10);
    ProgramWindow::markFront(w);
    item("ViewZoomIn")->trigger();
    EXPECT_EQ(list->font().pointSize(), 11);
    item("ViewZoomOut")->trigger();
    EXPECT_EQ(list->font().pointSize(), 10);

    App::get().SetLanguage(2);
    // The new language reaches the tool tips when the window is activated.
    activate(w);
    EXPECT_EQ(w->BevelButtonTasks[0]->toolTip(), u"Lese JSON-Datei erneut von der CS3"_s);
    EXPECT_EQ(w->BevelButtonTasks[2]->toolTip(), App::get().LanguageStringTextSizeIncrease());
    EXPECT_EQ(w->BevelButtonTasks[3]->toolTip(), u"Hilfe-Fenster anzeigen"_s);

    w->BevelButtonTasks[3]->click();
    ASSERT_NE(WindowHelp::existing(), nullptr);
    EXPECT_TRUE(WindowHelp::existing()->isVisible());
    EXPECT_EQ(WindowHelp::existing()->TabPanelHelp->currentIndex(), WindowHelp::kEditorPage);
}
