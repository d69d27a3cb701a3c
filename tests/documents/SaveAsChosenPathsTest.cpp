// File > Save as... onto a file that is there, with the path typed into the real dialog's file
// name field and Return, as the user does: whatever the path holds, the dialog asks beside
// itself whether to replace the file, nothing is written until Yes, and No returns to the
// dialog. A typed name is a file name: a `$` in it is a letter like any other. A type chosen in
// the dialog's list never puts a pattern into the name.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentWindowSupport.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowJSONtree.h"
#include "documents/ui/WindowMetaInfos.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/FileDialogInput.h"
#include "support/Fixtures.h"
#include "support/OpenQuestions.h"
#include "support/OwnHome.h"
#include "support/Settle.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace testsupport;

namespace {

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class SaveAsChosenPaths : public ::testing::Test
{
protected:
    void TearDown() override { clear(); }

    // No window open, the program in English, its real dialogs.
    void start() { testsupport::startInEnglishWith(&widgets); }

    static void clear() { testsupport::deleteDialogsAndDocumentWindows(); }

    // File > Save as... of `window`, in front as the user gives the command; the dialog, or null.
    static QFileDialog *saveAsDialog(QWidget *window)
    {
        return giveDocumentCommand(window, "FileSaveAs") ? waitForQuestion<QFileDialog>(window) : nullptr;
    }

    // The home folder lies in the temporary folder, beside the folders the cases type their paths
    // into: the dialog's list reads that folder (the home's parent) as it opens, and a path typed
    // there meets the list still catching up, as it does for a user whose home is there.
    testsupport::OwnHome home;
    platform::WidgetDialogs widgets{WindowYesNoCancel::Make};
    // Each case reads the dialog several times.
    testsupport::ShortDoubleClickInterval quickReading;
};

} // namespace

TEST_F(SaveAsChosenPaths, SavingOverAFileThatIsThereAsksWhateverItsPathHolds)
{
    const char *english = "%1 already exists.\nDo you want to replace it?";
    const char *german = "Die Datei %1 existiert bereits.\nSoll sie überschrieben werden?";
    const struct
    {
        const char *what;
        const char *folder;
        const char *name;
        qint64 language;
        const char *question; // Qt's own words, in the language
        bool home = false;    // the folder is the home folder, and the path is typed from "~/"
    } paths[] = {
        {"a plain path", "Anlage", "saved.cs2", 0, english},
        {"a $ in the file name", "Anlage", "saved$1.cs2", 0, english},
        {"a $ in a folder's name", "ab$c", "saved.cs2", 0, english},
        {"a name written like a variable", "Anlage", "$HOME", 0, english},
        {"spaces and letters beyond ASCII", "Anlage Süd", "Lok Übersicht é.cs2", 0, english},
        {"a path typed from the home folder", "Heim", "saved.cs2", 0, english, true},
        {"a $ in the file name, in German", "Anlage", "saved$1.cs2", 2, german},
    };
    const QByteArray document = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    const QString json = QStringLiteral("{\"devices\": [\"Zentrale\", \"Gleisbox\"]}");
    const QByteArray before("already here\n");
    // One case: an ASSERT ends it alone.
    const auto saveAs = [&](bool tree, const char *folderName, const char *name, qint64 language,
                            const char *question, bool home) {
        start();
        App::get().SetLanguage(language);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QString::fromUtf8(folderName));
        const QString path = folder + u'/' + QString::fromUtf8(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QByteArray homeBefore = qgetenv("HOME");
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", homeBefore); });
        if (home)
            qputenv("HOME", folder.toUtf8());
        const QString typed = home ? QStringLiteral("~/") + QString::fromUtf8(name) : path;
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        QWidget *window = nullptr;
        if (tree) {
            window = qobject_cast<QWidget *>(DocumentWindows::get().showJson(json, QStringLiteral("/app/api/devs")));
        } else {
            App::get().ResponseToDataAvailable(200, document, 6, QStringLiteral("/config/magnetartikel.cs2"));
            window = dynamic_cast<QWidget *>(DocumentWindows::get().windows().value(0));
        }
        ASSERT_TRUE(window);
        const auto savedPath = [&] {
            if (tree)
                return qobject_cast<WindowJSONtree *>(window)->thisAbsolutePath;
            return qobject_cast<WindowMetaInfos *>(window)->thisAbsolutePath;
        };
        const QPointer<QFileDialog> files = saveAsDialog(window);
        ASSERT_TRUE(files);

        BoxWatch watch;
        ASSERT_TRUE(enterFileName(files, typed));
        std::optional<BoxWatch::Seen> asked = watch.waitForBox(files);
        ASSERT_TRUE(asked) << "no question; the dialog "
                           << (files ? "stayed" : "went") << ", the file holds \""
                           << read(path).left(20).toStdString() << "...\"";
        EXPECT_EQ(asked->text.toStdString(), QString::fromUtf8(question).arg(QString::fromUtf8(name)).toStdString());
        EXPECT_FALSE(asked->ownLoop) << "the question runs a loop of its own";
        EXPECT_EQ(asked->over, files.data()) << "the question belongs to the dialog";
        EXPECT_EQ(read(path), before) << "written before the answer";

        ASSERT_TRUE(click(asked, QMessageBox::No));
        EXPECT_TRUE(files && files->isVisible()) << "No returns to the dialog";
        EXPECT_EQ(read(path), before);
        EXPECT_EQ(savedPath(), QString());

        // Return again, the name still in the field.
        ASSERT_TRUE(pressReturn(files));
        asked = watch.waitForBox(files);
        ASSERT_TRUE(asked) << "the second Return asks nothing";
        ASSERT_TRUE(click(asked, QMessageBox::Yes));
        EXPECT_TRUE(QTest::qWaitFor([&] { return files.isNull(); }, 3000)) << "the dialog goes once the file is chosen";
        EXPECT_TRUE(QTest::qWaitFor([&] { return read(path) != before; }, 3000));
        EXPECT_EQ(read(path), tree ? json.toUtf8() : document);
        // What stood there is what the user chose to replace: Save As keeps no backup of it.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
        EXPECT_EQ(savedPath(), path);
        EXPECT_EQ(watch.seen.size(), 2) << "no other box";
    };
    for (const bool tree : {false, true}) {
        for (const auto &c : paths) {
            SCOPED_TRACE(testing::Message() << (tree ? "JSON tree, " : "document, ") << c.what);
            saveAs(tree, c.folder, c.name, c.language, c.question, c.home);
        }
    }
}

// Return pressed twice in the file name field over a file that is there: the first asks whether
// to replace it, and the second, meant for the dialog, neither answers that question nor writes
// anything; once read, the question takes its answer.
TEST_F(SaveAsChosenPaths, ASecondReturnMeantForTheDialogLeavesItsQuestionOpen)
{
    start();
    // Long enough that the second Return of a quick hand comes within it on a loaded machine too.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(1500);
    const auto backToQuick = qScopeGuard([] { QGuiApplication::styleHints()->setMouseDoubleClickInterval(40); });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.cs2"));
    const QByteArray before("already here\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    App::get().ResponseToDataAvailable(200, fixtureBytes(QStringLiteral("magnetartikel.cs2")), 6,
                                       QStringLiteral("/config/magnetartikel.cs2"));
    auto *window = dynamic_cast<QWidget *>(DocumentWindows::get().windows().value(0));
    ASSERT_TRUE(window);
    const QPointer<QFileDialog> files = saveAsDialog(window);
    ASSERT_TRUE(files);

    BoxWatch watch;
    ASSERT_TRUE(enterFileName(files, path));
    const std::optional<BoxWatch::Seen> asked = watch.waitForBox(files, 1000);
    ASSERT_TRUE(asked && asked->box);
    QTest::keyClick(asked->box, Qt::Key_Return);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(asked->box && asked->box->isVisible()) << "the second Return answered the question";
    EXPECT_EQ(read(path), before);

    ASSERT_TRUE(click(asked, QMessageBox::Yes));
    EXPECT_TRUE(QTest::qWaitFor([&] { return read(path) != before; }, 3000)) << "Yes, once read, replaces it";
}

namespace {

// A window to save from, in front: the document of an arrived config file (not a CV list), or
// a JSON tree.
QWidget *windowToSave(bool tree)
{
    if (tree)
        return qobject_cast<QWidget *>(DocumentWindows::get().showJson(
            QStringLiteral("{\"devices\": [\"Zentrale\"]}"), QStringLiteral("/app/api/devs")));
    App::get().ResponseToDataAvailable(200, fixtureBytes(QStringLiteral("magnetartikel.cs2")), 6,
                                       QStringLiteral("/config/magnetartikel.cs2"));
    return dynamic_cast<QWidget *>(DocumentWindows::get().windows().value(0));
}

// The path a window saves to since its Save As.
QString savedPath(QWidget *window)
{
    if (auto *tree = qobject_cast<WindowJSONtree *>(window))
        return tree->thisAbsolutePath;
    auto *document = qobject_cast<WindowMetaInfos *>(window);
    return document ? document->thisAbsolutePath : QStringLiteral("<no window>");
}

// The dialog shown in `folder`, as the user goes there: the folder's path typed, and Return.
bool intoFolder(const QPointer<QFileDialog> &files, const QString &folder)
{
    return enterFileName(files, folder)
           && QTest::qWaitFor([&] { return files && files->directory() == QDir(folder); });
}

// The names the dialog's list shows, sorted.
QStringList listed(QFileDialog *files)
{
    QStringList names;
    const auto *view = files ? files->findChild<QAbstractItemView *>(QStringLiteral("listView")) : nullptr;
    if (!view || !view->model())
        return names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

} // namespace

// File > Save as..., a name typed into the real dialog, then a type chosen in its "Files of
// type" list as the user does, and Return: the name field reads, and the file written is
// named, as typed or with the chosen type's extension, never with a pattern.
TEST_F(SaveAsChosenPaths, ChoosingTheFileTypeKeepsTheNameOrGivesItTheTypesExtension)
{
    const struct
    {
        bool tree;
        const char *what;
        const char *typed;
        const char *type; // the label of the entry chosen
        const char *saved;
    } cases[] = {
        {false, "the shown type chosen again", "y.cs2", ".cs2 config files", "y.cs2"},
        {false, "the shown type chosen again, the name in capitals", "Y.CS2", ".cs2 config files", "Y.CS2"},
        {false, "another type chosen", "y.cs2", ".cv CV lists", "y.cv"},
        {false, "any file chosen", "y.cs2", "any file", "y.cs2"},
        {true, "the shown type chosen again", "y.txt", "text files", "y.txt"},
        {true, "another type chosen", "y.txt", ".cs2 config files", "y.cs2"},
        {true, "another type chosen, the name of that type in capitals", "Y.CV", ".cv CV lists", "Y.CV"},
        {true, "any file chosen", "y.txt", "any file", "y.txt"},
    };
    // One case: an ASSERT ends it alone.
    const auto saveAs = [this](bool tree, const QString &typed, const QString &type, const QString &saved) {
        start();
        QTemporaryDir dir;
        QWidget *window = windowToSave(tree);
        ASSERT_TRUE(window);
        const QPointer<QFileDialog> files = saveAsDialog(window);
        ASSERT_TRUE(files);
        ASSERT_TRUE(intoFolder(files, dir.path()));
        QLineEdit *field = typeFileName(files, typed);
        ASSERT_TRUE(field);
        ASSERT_TRUE(pickFileType(files, type)) << "the type is not in the list";
        EXPECT_EQ(field->text().toStdString(), saved.toStdString()) << "the name field";

        ASSERT_TRUE(pressReturn(files));
        EXPECT_TRUE(QTest::qWaitFor([&] { return files.isNull(); }, 3000)) << "the dialog stays";
        const QString path = QDir(dir.path()).filePath(saved);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !savedPath(window).isEmpty(); }, 3000));
        EXPECT_EQ(savedPath(window).toStdString(), path.toStdString()) << "the path handed back";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(u'|').toStdString(), saved.toStdString())
            << "the files written";
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tree ? "JSON tree, " : "document, ") << c.what);
        saveAs(c.tree, QString::fromLatin1(c.typed), QString::fromLatin1(c.type),
               QString::fromLatin1(c.saved));
    }
}

// The Save As dialog's "Files of type" read as users know them, and its list shows the files of
// the chosen type whatever the case of their names.
TEST_F(SaveAsChosenPaths, TheTypesReadAsUsersKnowThemAndListFilesOfAnyCase)
{
    start();
    QTemporaryDir dir;
    for (const char *name : {"lokomotive.cs2", "MAGNETARTIKEL.CS2", "Gleisbild.Cs2", "LOK.CV", "notes.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QWidget *window = windowToSave(false);
    ASSERT_TRUE(window);
    const QPointer<QFileDialog> files = saveAsDialog(window);
    ASSERT_TRUE(files);
    const auto *types = files->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(types);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i)
        shown << types->itemText(i);
    EXPECT_EQ(shown.join(u'|').toStdString(), ".cs2 config files (*.cs2)|.cv CV lists (*.cv)|any file (*)");

    ASSERT_TRUE(intoFolder(files, dir.path()));
    const QStringList cs2{"Gleisbild.Cs2", "MAGNETARTIKEL.CS2", "lokomotive.cs2"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed(files) == cs2; }, 3000))
        << "listed: " << listed(files).join(u'|').toStdString();
    ASSERT_TRUE(pickFileType(files, QStringLiteral(".cv CV lists")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed(files) == QStringList{"LOK.CV"}; }, 3000))
        << "listed: " << listed(files).join(u'|').toStdString();
}
