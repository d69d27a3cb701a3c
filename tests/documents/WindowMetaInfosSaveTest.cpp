#include "documents/DocumentWindowSupport.h"

#include "app/ui/ProgramWindow.h"

#include "support/FileSizeLimit.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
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

    // A remembered file that became a folder is forgotten, and Save asks again.
    const QString folder = dir.filePath(QStringLiteral("folder.cs2"));
    ASSERT_TRUE(QDir().mkdir(folder));
    w->thisAbsolutePath = folder;
    w->MarkChanged(true);
    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_TRUE(w->thisAbsolutePath.isEmpty());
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
