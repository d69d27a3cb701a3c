#include "documents/DocumentWindowSupport.h"

#include "app/ui/ProgramWindow.h"
#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentSave.h"
#include "documents/ui/WindowJSONtree.h"
#include "platform/ui/WidgetDialogs.h"

#include "support/ChildProcess.h"
#include "support/FileDialogInput.h"
#include "support/FileSizeLimit.h"
#include "support/Fixtures.h"
#include "support/OpenQuestions.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <optional>

using testsupport::fixtureBytes;

namespace {

class DocumentSave : public testsupport::DocumentWindowTest
{
protected:
    QString copy(const QString &fixture)
    {
        const QString path = dir.filePath(QFileInfo(fixture).fileName());
        EXPECT_TRUE(QFile::copy(testsupport::fixturePath(fixture), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool enabled(WindowMetaInfos *w, const char *item)
    {
        w->EnableMenuItems();
        return w->menuItem(QString::fromLatin1(item))->isEnabled();
    }

    QTemporaryDir dir;
};

// The quit's questions, each answered by the recorded dialogs: whether the program may quit.
bool quitAllowed()
{
    std::optional<bool> allowed;
    App::get().AskBeforeQuit([&allowed](bool yes) { allowed = yes; });
    EXPECT_FALSE(allowed.has_value()) << "answered inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&allowed] { return allowed.has_value(); }, 5000))
        << "the quit is still asking";
    return allowed.value_or(false);
}

} // namespace

TEST_F(DocumentSave, SaveWritesTheFileBackWithABackup)
{
    for (const char *file : {"lokomotive.cs2", "magnetartikel.cs2", "fahrstrassen.cs2",
                             "gleisbild.cs2", "gbs-0.cs2", "prefs.cs2"}) {
        const QString path = copy(QString::fromLatin1(file));
        App::get().OpenFile(path);
        WindowMetaInfos *w = windows().last();
        w->_FileSave_Action();
        dialogs.settle();
        EXPECT_EQ(read(path), fixtureBytes(QString::fromLatin1(file))) << file;
        EXPECT_EQ(read(path + QStringLiteral(".bak")), fixtureBytes(QString::fromLatin1(file))) << file;
    }

    // An edit is written; the backup holds the file as it was before this save.
    WindowMetaInfos *w = windows().at(1);
    const QString path = w->thisAbsolutePath;
    EXPECT_FALSE(enabled(w, "FileSave"));
    w->document.records[0].setValue(QStringLiteral("name"), QStringLiteral("Einfahrt"));
    w->MarkChanged(true);
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(enabled(w, "FileSave"));
    // The shared document bar sends Save to the document in front.
    ProgramWindow::bringToFront(w);
    w->menuItem(QStringLiteral("FileSave"))->trigger();
    dialogs.settle();
    EXPECT_FALSE(w->thisChanged());
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_FALSE(enabled(w, "FileSave"));
    EXPECT_TRUE(read(path).contains("\n .name=Einfahrt\n"));
    EXPECT_EQ(read(path + QStringLiteral(".bak")), fixtureBytes(QStringLiteral("magnetartikel.cs2")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DocumentSave, DownloadedDocumentAsksWhereToSave)
{
    App::get().ResponseToDataAvailable(200, fixtureBytes(QStringLiteral("fahrstrassen.cs2")), 6,
                                       QStringLiteral("/config/fahrstrassen.cs2"));
    WindowMetaInfos *w = windows().first();
    w->MarkChanged(true);
    EXPECT_FALSE(enabled(w, "FileSave")) << "no file yet";
    EXPECT_TRUE(enabled(w, "FileSaveAs"));

    // Cancelled: nothing changes.
    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_TRUE(w->thisChanged());
    EXPECT_TRUE(w->thisAbsolutePath.isEmpty());
    EXPECT_TRUE(dialogs.lastFilter.startsWith(QStringLiteral(".cs2 config files (")));

    dialogs.fileToSave = dir.filePath(QStringLiteral("routes.cs2"));
    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(read(dialogs.fileToSave), fixtureBytes(QStringLiteral("fahrstrassen.cs2")));
    EXPECT_EQ(w->thisAbsolutePath, dialogs.fileToSave);
    EXPECT_FALSE(w->thisChanged());
    // The window keeps its name: it is still the one a new download of that file refills.
    EXPECT_EQ(w->thisFileName(), QStringLiteral("/config/fahrstrassen.cs2"));

    // Later saves go straight to the chosen file.
    dialogs.fileToSave.clear();
    w->MarkChanged(true);
    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_FALSE(w->thisChanged());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("routes.cs2.bak"))));

    // A remembered file that became a folder makes Save ask again; cancelled, the window keeps
    // its file and its changes.
    const QString folder = dir.filePath(QStringLiteral("folder.cs2"));
    ASSERT_TRUE(QDir().mkdir(folder));
    w->thisAbsolutePath = folder;
    w->MarkChanged(true);
    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(w->thisAbsolutePath.toStdString(), folder.toStdString());
    EXPECT_TRUE(w->thisChanged());
}

// Save As puts the document in the place the user chose and keeps no backup of what stood
// there; the next Save to that file backs it up as every Save does.
TEST_F(DocumentSave, SaveAsReplacesTheChosenFileWithoutABackup)
{
    App::get().OpenFile(copy(QStringLiteral("magnetartikel.cs2")));
    WindowMetaInfos *w = windows().first();
    const QString other = dir.filePath(QStringLiteral("other.cs2"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[magnetartikel]\nartikel\n .id=99\n");
    }
    dialogs.fileToSave = other;
    w->_FileSaveAs_Action();
    dialogs.settle();
    EXPECT_EQ(read(other), fixtureBytes(QStringLiteral("magnetartikel.cs2")));
    EXPECT_FALSE(QFile::exists(other + QStringLiteral(".bak")));
    EXPECT_EQ(w->thisAbsolutePath, other);

    w->document.records[0].setValue(QStringLiteral("name"), QStringLiteral("Einfahrt"));
    w->MarkChanged(true);
    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(read(other + QStringLiteral(".bak")), fixtureBytes(QStringLiteral("magnetartikel.cs2")));
    EXPECT_TRUE(read(other).contains("\n .name=Einfahrt\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DocumentSave, CvDocumentsOfferCvFilesFirst)
{
    App::get().ResponseToDataAvailable(200, QByteArray("[cvgruppe]\ngruppe\n .prg\n ..adresse=1\n"),
                                       6, QStringLiteral("decoder.CV"));
    WindowMetaInfos *w = windows().first();
    w->_FileSaveAs_Action();
    dialogs.settle();
    EXPECT_TRUE(dialogs.lastFilter.startsWith(QStringLiteral(".cv CV lists (")));
}

TEST_F(DocumentSave, FailedSaveIsReportedAndKeepsTheEdits)
{
    App::get().OpenFile(copy(QStringLiteral("magnetartikel.cs2")));
    WindowMetaInfos *w = windows().first();
    w->MarkChanged(true);
    // The backup cannot be written: nothing is saved, and the user is told.
    ASSERT_TRUE(QDir().mkdir(w->thisAbsolutePath + QStringLiteral(".bak")));
    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_TRUE(w->thisChanged());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains(w->thisAbsolutePath));
    EXPECT_EQ(read(w->thisAbsolutePath), fixtureBytes(QStringLiteral("magnetartikel.cs2")));
}

// A save onto a file the user may not change, or into a folder the user may not write in, says
// so, and nothing is written. Run as a user who owns none of the test's files (the system
// administrator, who runs the tests in some places, may write any file); only the save itself,
// since a child process cannot paint. The windows report what it says, as the cases below show.
TEST(DocumentSaveRights, WhereTheUserMayNotWriteTheReasonSaysSo)
{
    App::resetForTests().SetLanguage(0);
    QTemporaryDir dir;
    // The other user may read and enter the test's folder, and change nothing in it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString readOnly = dir.filePath(QStringLiteral("readonly.cs2"));
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    const struct
    {
        const char *what;
        QString path;
        bool backup;
        QString reason;
    } places[] = {
        {"a file the user may not change (Save As)", readOnly, false,
         QStringLiteral("No permission to change this file.")},
        {"a file the user may not change (Save)", readOnly, true,
         QStringLiteral("No permission to change this file.")},
        {"a folder the user may not write in", locked + QStringLiteral("/saved.cs2"), false,
         QStringLiteral("No permission to write in the folder ") + locked + u'.'},
    };
    const QByteArray seen = testsupport::runAsAnotherUser([&] {
        if (!QFileInfo(readOnly).isReadable())
            return QByteArray("<the test's folder cannot be read>");
        QByteArray out;
        for (const auto &c : places) {
            QString reason;
            const bool saved = docsave::saveFile(c.path, "new\n", c.backup, &reason);
            out += QByteArray(c.what) + (saved ? ": saved; " : ": not saved; ") + reason.toUtf8() + '\n';
        }
        return out;
    });
    if (seen.startsWith("<the test's folder"))
        GTEST_SKIP() << "another user cannot reach " << qPrintable(dir.path());
    QByteArray expected;
    for (const auto &c : places)
        expected += QByteArray(c.what) + ": not saved; " + c.reason.toUtf8() + '\n';
    EXPECT_EQ(seen.toStdString(), expected.toStdString());
    QFile f(readOnly);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "kept\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("locked"), QStringLiteral("readonly.cs2")}));
    EXPECT_EQ(QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(DocumentSave, AFullDiskKeepsTheFileItsBackupAndTheEdits)
{
    // The file-size limit of the child stands for a full disk. Either the new content or the
    // backup copy of the old file does not fit; both leave the file and the previous backup
    // whole, keep the document marked unsaved and say why.
    const QByteArray bigOldFile = "[magnetartikel]\n" + QByteArray(5000, '#') + "\n";
    const struct {
        const char *name;
        QByteArray onDisk; // what the file holds when Save is chosen
        qsizetype longName; // length of a name typed into the first record
    } cases[] = {
        {"new content too large", fixtureBytes(QStringLiteral("magnetartikel.cs2")), 3000},
        {"backup too large", bigOldFile, 0},
    };
    for (const auto &c : cases) {
        closeAll();
        WindowMetaInfos::installWindowFactory();
        dialogs.messages.clear();
        const QString path = copy(QStringLiteral("magnetartikel.cs2"));
        App::get().OpenFile(path);
        ASSERT_EQ(windows().size(), 1) << c.name << qPrintable(dialogs.messages.join(u'|'));
        WindowMetaInfos *w = windows().last();
        ASSERT_FALSE(w->document.records.isEmpty()) << c.name;
        QFile::remove(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.onDisk);
            QFile b(path + QStringLiteral(".bak"));
            ASSERT_TRUE(b.open(QIODevice::WriteOnly));
            b.write("previous backup");
        }
        if (c.longName)
            w->document.records[0].setValue(QStringLiteral("name"), QString(c.longName, u'x'));
        w->MarkChanged(true);
        // The file was written anew behind the window's back: the save over it is agreed to.
        dialogs.answer = true;
        const QByteArray answer = testsupport::runWithFileSizeLimit(2500, [w, this] {
            w->_FileSave_Action();
            dialogs.settle();
            return QByteArray(w->thisChanged() ? "unsaved|" : "saved|")
                   + dialogs.messages.join(u'|').toUtf8();
        });
        EXPECT_TRUE(answer.startsWith("unsaved|The file could not be saved: " + path.toUtf8()))
            << c.name << ": " << answer.constData();
        EXPECT_TRUE(answer.endsWith("File too large")) << c.name << ": " << answer.constData();
        EXPECT_EQ(read(path), c.onDisk) << c.name;
        EXPECT_EQ(read(path + QStringLiteral(".bak")), "previous backup") << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  (QStringList{QStringLiteral("magnetartikel.cs2"),
                               QStringLiteral("magnetartikel.cs2.bak")}))
            << c.name;
        QFile::remove(path + QStringLiteral(".bak"));
        QFile::remove(path);
    }
}

TEST_F(DocumentSave, TheBackupIsNoMoreReadableThanItsDocument)
{
    // The rights of the document, and those an older backup beside it had.
    const struct { const char *name; mode_t document; mode_t oldBackup; } cases[] = {
        {"private document, no backup yet", 0600, 0},
        {"private document, older backup readable by all", 0600, 0644},
        {"group may read", 0640, 0600},
        {"all may read", 0644, 0600},
    };
    for (const auto &c : cases) {
        QFile::remove(dir.filePath(QStringLiteral("magnetartikel.cs2")));
        const QString path = copy(QStringLiteral("magnetartikel.cs2"));
        const QString backup = path + QStringLiteral(".bak");
        QFile::remove(backup);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.document), 0) << c.name;
        if (c.oldBackup) {
            QFile b(backup);
            ASSERT_TRUE(b.open(QIODevice::WriteOnly)) << c.name;
            b.write("previous backup");
            b.close();
            ASSERT_EQ(::chmod(QFile::encodeName(backup).constData(), c.oldBackup), 0) << c.name;
        }
        App::get().OpenFile(path);
        WindowMetaInfos *w = windows().last();
        w->document.records[0].setValue(QStringLiteral("name"), QStringLiteral("Einfahrt"));
        w->MarkChanged(true);
        w->_FileSave_Action();
        dialogs.settle();
        ASSERT_FALSE(w->thisChanged()) << c.name << qPrintable(dialogs.messages.join(u'|'));
        EXPECT_EQ(read(backup), fixtureBytes(QStringLiteral("magnetartikel.cs2"))) << c.name;
        struct stat saved {};
        struct stat kept {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &saved), 0);
        ASSERT_EQ(::stat(QFile::encodeName(backup).constData(), &kept), 0);
        EXPECT_EQ(saved.st_mode & 0777, c.document) << c.name;
        EXPECT_EQ(kept.st_mode & 0777, c.document) << c.name;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DocumentSave, AFileSizeLimitFailsTheSaveWithoutEndingTheProgram)
{
    // The system's default for a write past the limit ends the process, and with it every
    // other window's edits; the save must report the limit like a full disk instead.
    const QString path = copy(QStringLiteral("magnetartikel.cs2"));
    App::get().OpenFile(path);
    WindowMetaInfos *w = windows().last();
    w->document.records[0].setValue(QStringLiteral("name"), QString(3000, u'x'));
    w->MarkChanged(true);
    const QByteArray answer = testsupport::runWithFileSizeLimit(
        2500,
        [w, this] {
            w->_FileSave_Action();
            dialogs.settle();
            return QByteArray(w->thisChanged() ? "unsaved|" : "saved|")
                   + dialogs.messages.join(u'|').toUtf8();
        },
        testsupport::FileSizeSignal::Default);
    EXPECT_TRUE(answer.startsWith("unsaved|The file could not be saved: " + path.toUtf8()))
        << answer.constData();
    EXPECT_TRUE(answer.endsWith("File too large")) << answer.constData();
    EXPECT_EQ(read(path), fixtureBytes(QStringLiteral("magnetartikel.cs2")));
}

TEST_F(DocumentSave, ClosingOrQuittingWithUnsavedEditsAsksToSaveDiscardOrCancel)
{
    using Choice = platform::Dialogs::SaveChoice;
    const QString path = copy(QStringLiteral("magnetartikel.cs2"));
    App::get().OpenFile(path);
    WindowMetaInfos *w = windows().first();

    // Unchanged: closing hides the window without a question; it lives on.
    w->menuItem(QStringLiteral("FileClose"))->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(quitAllowed());

    // Cancel keeps everything: the window, its edits, the file, and the program running.
    w->show();
    w->document.records[0].setValue(QStringLiteral("name"), QStringLiteral("Einfahrt"));
    w->MarkChanged(true);
    dialogs.saveChoice = Choice::Cancel;
    w->close();
    dialogs.settle();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->thisChanged());
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions.last().contains(QStringLiteral("magnetartikel.cs2")));
    w->hide();
    EXPECT_FALSE(quitAllowed());
    EXPECT_TRUE(w->isVisible()) << "the document asked about is shown";
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(read(path), fixtureBytes(QStringLiteral("magnetartikel.cs2")));

    // Save writes the file, then the window hides.
    dialogs.saveChoice = Choice::Save;
    w->close();
    dialogs.settle();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->thisChanged());
    EXPECT_TRUE(read(path).contains("\n .name=Einfahrt\n"));

    // A downloaded document has no file: Save asks for one, and a cancelled dialog keeps the
    // window open with its edits.
    App::get().ResponseToDataAvailable(200, fixtureBytes(QStringLiteral("fahrstrassen.cs2")), 6,
                                       QStringLiteral("/config/fahrstrassen.cs2"));
    WindowMetaInfos *d = windows().last();
    d->MarkChanged(true);
    d->close();
    dialogs.settle();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->thisChanged());
    EXPECT_FALSE(quitAllowed());

    // Quitting saves it where the user says; once agreed, the windows let their close through.
    dialogs.fileToSave = dir.filePath(QStringLiteral("routes.cs2"));
    EXPECT_TRUE(quitAllowed());
    EXPECT_EQ(read(dialogs.fileToSave), fixtureBytes(QStringLiteral("fahrstrassen.cs2")));

    // Discard at quit loses the edits without writing anything.
    const QByteArray saved = read(path);
    w->MarkChanged(true);
    dialogs.saveChoice = Choice::Discard;
    EXPECT_TRUE(quitAllowed());
    EXPECT_EQ(read(path), saved);

    // Discard at close throws the window away with its edits; content arriving under its name
    // then gets a window of its own.
    const QPointer<WindowMetaInfos> gone = w;
    w->close();
    dialogs.settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(windows().size(), 1);
    EXPECT_EQ(read(path), saved);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join('\n'));
}

// One file open in two windows (File > Open makes a new window each time), or changed by
// another program: a save over what this window never saw asks first, so the edits saved from
// the other window are not overwritten without the user knowing.
TEST_F(DocumentSave, SavingOverAFileChangedSinceItWasReadAsksFirst)
{
    const QString path = copy(QStringLiteral("magnetartikel.cs2"));
    App::get().OpenFile(path);
    App::get().OpenFile(path);
    ASSERT_EQ(windows().size(), 2);
    WindowMetaInfos *a = windows().at(0);
    WindowMetaInfos *b = windows().at(1);
    const int name = int(a->GetColumnByIdentifierInHeading(QStringLiteral("name")));

    // B saves its edit first; A's own saves go on without a question until then.
    a->ListBox1->model()->setData(a->ListBox1->model()->index(1, name), QStringLiteral("Vor A"));
    a->_FileSave_Action();
    dialogs.settle();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    b->ListBox1->model()->setData(b->ListBox1->model()->index(0, name), QStringLiteral("Einfahrt B"));
    b->_FileSave_Action();
    dialogs.settle();
    ASSERT_EQ(dialogs.questions.size(), 1) << "B read the file before A saved it";
    EXPECT_TRUE(dialogs.questions.first().contains(QStringLiteral("magnetartikel.cs2")));
    EXPECT_TRUE(b->thisChanged());
    EXPECT_TRUE(read(path).contains("\n .name=Vor A\n"));
    EXPECT_FALSE(read(path).contains("Einfahrt B"));

    // The user agrees: B's document is written, and later saves of B ask no more.
    dialogs.answer = true;
    b->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_FALSE(b->thisChanged());
    const QByteArray fromB = read(path);
    EXPECT_TRUE(fromB.contains("\n .name=Einfahrt B\n"));
    b->ListBox1->model()->setData(b->ListBox1->model()->index(2, name), QStringLiteral("Mehr B"));
    b->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(dialogs.questions.size(), 2);

    // A now holds an old state: its save asks, and a refusal keeps both the file and A's edits.
    dialogs.answer = false;
    a->ListBox1->model()->setData(a->ListBox1->model()->index(3, name), QStringLiteral("Nach A"));
    const QByteArray before = read(path);
    a->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(dialogs.questions.size(), 3);
    EXPECT_EQ(read(path), before);
    EXPECT_TRUE(a->thisChanged());

    // A file deleted meanwhile is written anew without a question.
    QFile::remove(path);
    a->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(dialogs.questions.size(), 3);
    EXPECT_FALSE(a->thisChanged());
    EXPECT_TRUE(read(path).contains("\n .name=Nach A\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join('\n'));
}

// Save, close and quit while a cell is still being edited take the typed text as Return would:
// the file holds it, and nothing typed is left behind in an editor the save did not see.
TEST_F(DocumentSave, TextStillBeingTypedIsSavedWithTheDocument)
{
    const QString path = copy(QStringLiteral("magnetartikel.cs2"));
    App::get().OpenFile(path);
    WindowMetaInfos *w = windows().first();
    w->show();
    ProgramWindow::bringToFront(w);
    const int name = int(w->GetColumnByIdentifierInHeading(QStringLiteral("name")));
    auto typeInto = [](QTableView *list, int row, int column, const char *text) {
        const QModelIndex index = list->model()->index(row, column);
        list->setCurrentIndex(index);
        list->edit(index);
        QWidget *editor = list->indexWidget(index);
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(text));
        EXPECT_TRUE(qobject_cast<WindowMetaInfos *>(list->window())->thisChanged());
    };

    // File > Save from the menu, the editor still open.
    typeInto(w->ListBox1, 0, name, "Einfahrt");
    w->EnableMenuItems();
    w->menuItem(QStringLiteral("FileSave"))->trigger();
    dialogs.settle();
    EXPECT_TRUE(read(path).contains("\n .name=Einfahrt\n"));
    EXPECT_FALSE(w->thisChanged());
    EXPECT_EQ(w->ListBox1->indexWidget(w->ListBox1->model()->index(0, name)), nullptr) << "editor closed";

    // An editor opened and left untouched changes nothing.
    w->ListBox1->edit(w->ListBox1->model()->index(1, name));
    w->close();
    dialogs.settle();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->thisChanged());
    EXPECT_TRUE(dialogs.questions.isEmpty());

    // Closing asks, and Save writes the text typed into a sub-record cell of a loco.
    const QString locos = copy(QStringLiteral("lokomotive.cs2"));
    App::get().OpenFile(locos);
    WindowMetaInfos *l = windows().last();
    l->show();
    ProgramWindow::bringToFront(l);
    l->ListBox1->selectRow(0);
    typeInto(l->ListBoxSub[0], 1, 1, "42");
    dialogs.saveChoice = platform::Dialogs::SaveChoice::Save;
    l->close();
    dialogs.settle();
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_FALSE(l->thisChanged());
    const QByteArray saved = read(locos);
    EXPECT_TRUE(saved.contains("\n .funktionen\n ..nr=1\n ..typ=42\n")) << saved.left(600).constData();

    // Quitting with text in an editor asks too, and saves it.
    l->show();
    typeInto(l->ListBox1, 2, int(l->GetColumnByIdentifierInHeading(QStringLiteral("name"))), "Neu");
    EXPECT_TRUE(quitAllowed());
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_TRUE(read(locos).contains("\n .name=Neu\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join('\n'));
}

namespace {

// The program's real dialogs, no window open, English; a document or a JSON tree window with
// unsaved changes, saved as the user saves it.
class FailedSave : public ::testing::Test
{
protected:
    void SetUp() override { start(); }
    void TearDown() override { clear(); }

    // No window open, nothing in the test's folder, the program in English with its real dialogs.
    void start()
    {
        testsupport::startInEnglishWith(&widgets);
        ASSERT_TRUE(QDir(dir.path()).removeRecursively() && QDir().mkpath(dir.path()));
    }

    static void clear() { testsupport::deleteDialogsAndDocumentWindows(); }

    // A window of the kind that arrived from the central and holds unsaved changes.
    static QWidget *changedWindow(bool tree)
    {
        if (tree) {
            auto *w = qobject_cast<WindowJSONtree *>(
                DocumentWindows::get().showJson(json(), QStringLiteral("/app/api/devs")));
            if (w)
                w->MarkChanged(true);
            return w;
        }
        App::get().ResponseToDataAvailable(200, fixtureBytes(QStringLiteral("magnetartikel.cs2")), 6,
                                           QStringLiteral("/config/magnetartikel.cs2"));
        auto *w = qobject_cast<WindowMetaInfos *>(
            dynamic_cast<QWidget *>(DocumentWindows::get().windows().value(0)));
        if (w)
            w->MarkChanged(true);
        return w;
    }
    static QString json() { return QStringLiteral("{\"devices\": [\"Zentrale\"]}"); }

    static bool changed(QWidget *window) { return testsupport::documentChanged(window); }
    static QString savedPath(QWidget *window) { return testsupport::documentPath(window); }

    // File > Save as... (or File > Save) of `window`, in front as the user gives the command.
    static bool give(QWidget *window, const char *item) { return testsupport::giveDocumentCommand(window, item); }

    // Every item below the folder, with what each file holds.
    QStringList onDisk() const
    {
        QStringList items;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo item(it.next());
            QFile f(item.filePath());
            const QString held = item.isDir() ? QStringLiteral("/")
                                 : f.open(QIODevice::ReadOnly) ? u' ' + QString::fromUtf8(f.readAll())
                                                               : QStringLiteral(" (unreadable)");
            items << item.filePath().mid(dir.path().size()) + held;
        }
        items.sort();
        return items;
    }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The one report of the failed save, `expected` with %1 the test's folder, read and closed:
    // nothing on disk changed since `before`, and the window keeps its change mark and the file
    // it had (`path`).
    void expectSaidAndKept(testsupport::BoxWatch &watch, const QPointer<QWidget> &window, const char *expected,
                           const QStringList &before, const QString &path)
    {
        const std::optional<testsupport::BoxWatch::Seen> report = watch.waitForBox(window);
        ASSERT_TRUE(report) << "nothing said";
        EXPECT_EQ(report->text.toStdString(), QString::fromUtf8(expected).arg(dir.path()).toStdString());
        EXPECT_EQ(onDisk(), before) << "written";
        ASSERT_TRUE(window);
        EXPECT_TRUE(changed(window)) << "the change mark went";
        EXPECT_EQ(savedPath(window), path);
        ASSERT_TRUE(testsupport::click(report, QMessageBox::Ok));
        EXPECT_EQ(watch.seen.size(), 1) << "another box";
    }

    platform::WidgetDialogs widgets{WindowYesNoCancel::Make};
    testsupport::ShortDoubleClickInterval quickReading;
    QTemporaryDir dir;
};

// What was typed or saved to, and what the place holds, as the cases below set it up.
struct Place
{
    const char *what;
    const char *name;      // the file, below the test's folder
    const char *file;      // a file written there first (below the folder), or null
    const char *folder;    // a folder made there first, or null
    const char *afterward; // made a folder between the choice and the save, or null
    const char *gone;      // a folder removed between the choice and the save, or null
    qint64 language;
    const char *report;    // %1: the test's folder
};

const Place kSaveAsPlaces[] = {
    {"a file in a folder that is not there", "missing/saved.cs2", nullptr, nullptr, nullptr, nullptr, 0,
     "The file could not be saved: %1/missing/saved.cs2\nThe folder %1/missing does not exist."},
    {"a file whose folder is a file", "plain.cs2/saved.cs2", "plain.cs2", nullptr, nullptr, nullptr, 0,
     "The file could not be saved: %1/plain.cs2/saved.cs2\n%1/plain.cs2 is a file, not a folder."},
    {"a folder made where the file was chosen", "saved.cs2", nullptr, nullptr, "saved.cs2", nullptr, 0,
     "The file could not be saved: %1/saved.cs2\nThis is a folder, not a file."},
    {"the folder removed after the choice", "sub/saved.cs2", nullptr, "sub", nullptr, "sub", 0,
     "The file could not be saved: %1/sub/saved.cs2\nThe folder %1/sub does not exist."},
    {"a file in a folder that is not there, in German", "missing/saved.cs2", nullptr, nullptr, nullptr,
     nullptr, 2,
     "Die Datei konnte nicht gesichert werden: %1/missing/saved.cs2\nDen Ordner %1/missing gibt es "
     "nicht."},
};

} // namespace

// File > Save as... typed into the real dialog, at a place no user can write to: the save says
// which file could not be saved and why, in the user's language; nothing is written, and the
// window keeps its change mark and the file it had.
TEST_F(FailedSave, SaveAsAtAPlaceThatCannotTakeTheFileSaysWhichAndWhy)
{
    using namespace testsupport;
    const auto saveAs = [this](bool tree, const Place &c) {
        App::get().SetLanguage(c.language);
        if (c.file)
            writeFile(QString::fromLatin1(c.file), "not a folder\n");
        if (c.folder) {
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(c.folder)));
        }
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QWidget *window = changedWindow(tree);
        ASSERT_TRUE(window);
        const QPointer<QWidget> alive(window);
        ASSERT_TRUE(give(window, "FileSaveAs"));
        const QPointer<QFileDialog> files = waitForQuestion<QFileDialog>(window);
        ASSERT_TRUE(files);

        BoxWatch watch;
        ASSERT_TRUE(enterFileName(files, path));
        // The dialog has handed the path on; the save runs when the event loop turns.
        ASSERT_TRUE(files.isNull() || !files->isVisible()) << "the dialog did not take the path";
        if (c.afterward) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(c.afterward)));
        }
        if (c.gone) {
            ASSERT_TRUE(QDir(dir.filePath(QString::fromLatin1(c.gone))).removeRecursively());
        }
        const QStringList before = onDisk();

        expectSaidAndKept(watch, alive, c.report, before, QString());
    };
    for (const bool tree : {false, true}) {
        for (const Place &c : kSaveAsPlaces) {
            SCOPED_TRACE(testing::Message() << (tree ? "JSON tree, " : "document, ") << c.what);
            start();
            saveAs(tree, c);
        }
    }
}

// File > Save to the file the window saved to before, after its folder went or became a file:
// the save says which file and why; nothing is written, and the window keeps its change mark and
// its file for a later Save.
TEST_F(FailedSave, SaveToAFileWhoseFolderWentSaysWhichAndWhy)
{
    using namespace testsupport;
    const struct
    {
        const char *what;
        bool folderBecomesAFile;
        const char *report; // %1: the test's folder
    } places[] = {
        {"the folder removed", false,
         "The file could not be saved: %1/sub/saved.cs2\nThe folder %1/sub does not exist."},
        {"the folder replaced by a file", true,
         "The file could not be saved: %1/sub/saved.cs2\n%1/sub is a file, not a folder."},
    };
    const auto save = [this](bool tree, bool folderBecomesAFile, const char *expected) {
        const QString path = dir.filePath(QStringLiteral("sub/saved.cs2"));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QWidget *window = changedWindow(tree);
        ASSERT_TRUE(window);
        const QPointer<QWidget> alive(window);
        // Saved there once, through the dialog.
        ASSERT_TRUE(give(window, "FileSaveAs"));
        const QPointer<QFileDialog> files = waitForQuestion<QFileDialog>(window);
        ASSERT_TRUE(files);
        ASSERT_TRUE(enterFileName(files, path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path) && savedPath(window) == path; }));
        ASSERT_FALSE(changed(window));

        if (auto *tree = qobject_cast<WindowJSONtree *>(window))
            tree->MarkChanged(true);
        else
            qobject_cast<WindowMetaInfos *>(window)->MarkChanged(true);
        ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("sub"))).removeRecursively());
        if (folderBecomesAFile)
            writeFile(QStringLiteral("sub"), "not a folder\n");
        const QStringList before = onDisk();

        BoxWatch watch;
        ASSERT_TRUE(give(window, "FileSave"));
        expectSaidAndKept(watch, alive, expected, before, path);
    };
    for (const bool tree : {false, true}) {
        for (const auto &c : places) {
            SCOPED_TRACE(testing::Message() << (tree ? "JSON tree, " : "document, ") << c.what);
            start();
            save(tree, c.folderBecomesAFile, c.report);
        }
    }
}
