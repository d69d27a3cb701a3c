#include "documents/DocumentWindowSupport.h"

#include "app/ui/ProgramWindow.h"

#include "support/Fixtures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

} // namespace

TEST_F(DocumentSave, SaveWritesTheFileBackWithABackup)
{
    for (const char *file : {"lokomotive.cs2", "magnetartikel.cs2", "fahrstrassen.cs2",
                             "gleisbild.cs2", "gbs-0.cs2", "prefs.cs2"}) {
        const QString path = copy(QString::fromLatin1(file));
        App::get().OpenFile(path);
        WindowMetaInfos *w = windows().last();
        w->_FileSave_Action();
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
    EXPECT_TRUE(w->thisChanged());
    EXPECT_TRUE(w->thisAbsolutePath.isEmpty());
    EXPECT_TRUE(dialogs.lastFilter.startsWith(QStringLiteral("special/CS2")));

    dialogs.fileToSave = dir.filePath(QStringLiteral("routes.cs2"));
    w->_FileSave_Action();
    EXPECT_EQ(read(dialogs.fileToSave), fixtureBytes(QStringLiteral("fahrstrassen.cs2")));
    EXPECT_EQ(w->thisAbsolutePath, dialogs.fileToSave);
    EXPECT_FALSE(w->thisChanged());
    // The window keeps its name: it is still the one a new download of that file refills.
    EXPECT_EQ(w->thisFileName(), QStringLiteral("/config/fahrstrassen.cs2"));

    // Later saves go straight to the chosen file.
    dialogs.fileToSave.clear();
    w->MarkChanged(true);
    w->_FileSave_Action();
    EXPECT_FALSE(w->thisChanged());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("routes.cs2.bak"))));

    // A remembered file that became a folder is forgotten, and Save asks again.
    const QString folder = dir.filePath(QStringLiteral("folder.cs2"));
    ASSERT_TRUE(QDir().mkdir(folder));
    w->thisAbsolutePath = folder;
    w->MarkChanged(true);
    w->_FileSave_Action();
    EXPECT_TRUE(w->thisAbsolutePath.isEmpty());
    EXPECT_TRUE(w->thisChanged());
}

TEST_F(DocumentSave, CvDocumentsOfferCvFilesFirst)
{
    App::get().ResponseToDataAvailable(200, QByteArray("[cvgruppe]\ngruppe\n .prg\n ..adresse=1\n"),
                                       6, QStringLiteral("decoder.CV"));
    WindowMetaInfos *w = windows().first();
    w->_FileSaveAs_Action();
    EXPECT_TRUE(dialogs.lastFilter.startsWith(QStringLiteral("special/CV")));
}

TEST_F(DocumentSave, FailedSaveIsReportedAndKeepsTheEdits)
{
    App::get().OpenFile(copy(QStringLiteral("magnetartikel.cs2")));
    WindowMetaInfos *w = windows().first();
    w->MarkChanged(true);
    // The backup cannot be written: nothing is saved, and the user is told.
    ASSERT_TRUE(QDir().mkdir(w->thisAbsolutePath + QStringLiteral(".bak")));
    w->_FileSave_Action();
    EXPECT_TRUE(w->thisChanged());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains(w->thisAbsolutePath));
    EXPECT_EQ(read(w->thisAbsolutePath), fixtureBytes(QStringLiteral("magnetartikel.cs2")));
}

TEST_F(DocumentSave, ClosingAndQuittingAskBeforeUnsavedEditsAreLost)
{
    App::get().OpenFile(copy(QStringLiteral("magnetartikel.cs2")));
    WindowMetaInfos *w = windows().first();

    // Unchanged: closing hides the window without a question; it lives on.
    w->menuItem(QStringLiteral("FileClose"))->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(App::get().QuitAllowed());
    DocumentWindows::get().setQuitting(false);

    w->show();
    w->MarkChanged(true);
    dialogs.answer = false;
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_FALSE(App::get().QuitAllowed());
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_TRUE(dialogs.questions.last().contains(QStringLiteral("magnetartikel.cs2")));

    dialogs.answer = true;
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->thisChanged()) << "a hidden window keeps its edits";
    EXPECT_TRUE(App::get().QuitAllowed());
    // Once quitting is agreed, the windows let their close through.
    QCloseEvent close;
    QApplication::sendEvent(w, &close);
    EXPECT_TRUE(close.isAccepted());
}
