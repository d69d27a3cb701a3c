// File > Save as... onto a file that is there, with the path typed into the real dialog's file
// name field and Return, as the user does: whatever the path holds, the dialog asks beside
// itself whether to replace the file, nothing is written until Yes, and No returns to the
// dialog. A typed name is a file name: a `$` in it is a letter like any other.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowJSONtree.h"
#include "documents/ui/WindowMetaInfos.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/FileDialogInput.h"
#include "support/Fixtures.h"
#include "support/OpenQuestions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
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
    void start()
    {
        clear();
        App::resetForTests().SetLanguage(0);
        WindowMetaInfos::installWindowFactory();
        WindowJSONtree::installWindowFactory();
        platform::setDialogs(&widgets);
    }

    static void clear()
    {
        platform::setDialogs(nullptr);
        // A dialog deleted takes the boxes over it along.
        QList<QPointer<QDialog>> open;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(top))
                open << dialog;
        for (const QPointer<QDialog> &dialog : std::as_const(open))
            delete dialog.data();
        for (MetaInfosWindow *w : DocumentWindows::get().windows())
            delete dynamic_cast<QObject *>(w);
        for (WindowJSONtree *w : WindowJSONtree::windows())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DocumentWindows::get().resetForTests();
    }

    // File > Save as... of `window`, in front as the user gives the command; the dialog, or null.
    static QFileDialog *saveAsDialog(QWidget *window)
    {
        ProgramWindow::bringToFront(window);
        if (!QTest::qWaitForWindowActive(window)
            || !MenuBarModel::dispatch(MenuBarMetaInfos::get().item(QStringLiteral("FileSaveAs"))))
            return nullptr;
        return waitForQuestion<QFileDialog>(window);
    }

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
    QTest::qWait(20);
    EXPECT_TRUE(asked->box && asked->box->isVisible()) << "the second Return answered the question";
    EXPECT_EQ(read(path), before);

    ASSERT_TRUE(click(asked, QMessageBox::Yes));
    EXPECT_TRUE(QTest::qWaitFor([&] { return read(path) != before; }, 3000)) << "Yes, once read, replaces it";
}
