// File > Save of a document or JSON tree window whose file can no longer be written (a folder
// stands there now, or the file system it lies on is read-only), with the program's real
// dialogs: Save As opens in the file's folder with the name in the field, as Save As from the
// menu does, and the window keeps its file until a save elsewhere is done. A save refused by a
// read-only file system says so, not that a permission is missing.
#include "documents/DocumentWindowSupport.h"

#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowJSONtree.h"
#include "documents/ui/WindowMetaInfos.h"
#include "platform/ui/WidgetDialogs.h"

#include "support/FileDialogInput.h"
#include "support/Fixtures.h"
#include "support/OpenQuestions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace testsupport;

namespace {

constexpr const char *kReadOnlyFolderVariable = "BRWD_TEST_READ_ONLY_FOLDER";
const char kJson[] = "{\"devices\": [\"Zentrale\"]}";

class SaveOntoUnwritableFile : public ::testing::Test
{
protected:
    void SetUp() override { startInEnglishWith(&widgets); }
    void TearDown() override { deleteDialogsAndDocumentWindows(); }

    // The window of the kind, with unsaved changes: a document read from `file`, or a JSON tree
    // that arrived from the central and was saved to `file` (empty: not saved yet).
    static QWidget *changedWindow(bool tree, const QString &file)
    {
        if (tree) {
            auto *w = qobject_cast<WindowJSONtree *>(
                DocumentWindows::get().showJson(QString::fromLatin1(kJson), QStringLiteral("/app/api/devs")));
            if (!w)
                return nullptr;
            w->thisAbsolutePath = file;
            w->MarkChanged(true);
            return w;
        }
        if (file.isEmpty())
            App::get().ResponseToDataAvailable(200, fixtureBytes(QStringLiteral("magnetartikel.cs2")), 6,
                                               QStringLiteral("/config/magnetartikel.cs2"));
        else
            App::get().OpenFile(file);
        auto *w = qobject_cast<WindowMetaInfos *>(
            dynamic_cast<QWidget *>(DocumentWindows::get().windows().value(0)));
        if (w)
            w->MarkChanged(true);
        return w;
    }
    static void markChanged(QWidget *window)
    {
        if (auto *tree = qobject_cast<WindowJSONtree *>(window))
            tree->MarkChanged(true);
        else
            qobject_cast<WindowMetaInfos *>(window)->MarkChanged(true);
    }
    static bool changed(QWidget *window) { return testsupport::documentChanged(window); }
    static QString savedPath(QWidget *window) { return testsupport::documentPath(window); }
    // The name Save As suggests for the window's content.
    static QString suggestedName(bool tree)
    {
        return tree ? QStringLiteral("devs-json.txt") : QStringLiteral("magnetartikel.cs2");
    }

    // The dialog the command opens over `window`, or null.
    static QFileDialog *dialogOf(QWidget *window, const char *item)
    {
        return giveDocumentCommand(window, item) ? waitForQuestion<QFileDialog>(window) : nullptr;
    }
    // The folder the dialog shows and the name in its field, as "folder | name".
    static std::string shows(QFileDialog *dialog)
    {
        const auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        return (QFileInfo(dialog->directory().absolutePath()).canonicalFilePath() + QStringLiteral(" | ")
                + (field ? field->text() : QStringLiteral("<no field>")))
            .toStdString();
    }
    static std::string expectedShown(const QString &folder, const QString &name)
    {
        return (QFileInfo(folder).canonicalFilePath() + QStringLiteral(" | ") + name).toStdString();
    }

    platform::WidgetDialogs widgets{WindowYesNoCancel::Make};
    ShortDoubleClickInterval quickReading;
};

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// The file the window saved to became a folder of the same name. Save asks for the window's own
// file: in its folder, under its name (not the name first suggested), not in the program's working
// folder, and not inside the folder that stands there now; Cancel leaves the window with its file
// and its changes, so Save As from the menu asks for it too.
TEST_F(SaveOntoUnwritableFile, AFileThatBecameAFolderIsAskedForInItsFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Anlage"));
    const auto save = [&](bool tree) {
        ASSERT_TRUE(QDir().mkpath(folder));
        // Saved first under a name of the user's own, not the one suggested: the window's file.
        const QString name = tree ? QStringLiteral("Zentrale Geraete.txt") : QStringLiteral("Weichen Ost.cs2");
        const QString path = folder + u'/' + name;
        QWidget *window = changedWindow(tree, QString());
        ASSERT_TRUE(window);
        const QPointer<QWidget> alive(window);
        QPointer<QFileDialog> files = dialogOf(window, "FileSaveAs");
        ASSERT_TRUE(files);
        ASSERT_TRUE(enterFileName(files, path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive && savedPath(window) == path && !changed(window); }));
        ASSERT_FALSE(read(path).startsWith("<missing>"));
        markChanged(window);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkdir(path));

        files = dialogOf(window, "FileSave");
        ASSERT_TRUE(files) << "Save asked nothing";
        EXPECT_EQ(shows(files), expectedShown(folder, name));
        QLineEdit *field = fileNameField(files);
        ASSERT_TRUE(field);
        ASSERT_TRUE(answer(files, [field] { QTest::keyClick(field, Qt::Key_Escape); }));
        ASSERT_TRUE(alive);
        EXPECT_EQ(savedPath(window).toStdString(), path.toStdString()) << "the window forgot its file";
        EXPECT_TRUE(changed(window));

        files = dialogOf(window, "FileSaveAs");
        ASSERT_TRUE(files);
        EXPECT_EQ(shows(files), expectedShown(folder, name));
        // Saved elsewhere, the window takes the new file.
        const QString other = folder + QStringLiteral("/zweite ") + suggestedName(tree);
        ASSERT_TRUE(enterFileName(files, other));
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive && savedPath(window) == other && !changed(window); }));
        EXPECT_EQ(read(other), tree ? QByteArray(kJson) : fixtureBytes(QStringLiteral("magnetartikel.cs2")));
    };
    for (const bool tree : {false, true}) {
        SCOPED_TRACE(tree ? "JSON tree" : "document");
        SetUp();
        ASSERT_TRUE(QDir(folder).removeRecursively());
        save(tree);
    }
}

namespace {

// What the child needs to bind a folder onto itself read-only between fork and exec, made
// before the fork: there it only makes system calls.
struct ReadOnlyBind
{
    QByteArray folder;
    unsigned long keptFlags = 0; // the flags of the mount the folder lies on, kept as they are
    bool ownUserNamespace = false;
    QByteArray uidMap, gidMap;
};

bool writeTo(const char *file, const QByteArray &text)
{
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool whole = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return whole;
}

// In the child: a mount namespace of its own (with a user namespace of its own that maps the
// user to itself, for a user who is not the system administrator) in which the folder is bound
// onto itself read-only. Nothing of it reaches the rest of the machine: the namespace's mounts
// are made private first, and a step that fails leaves the later ones undone (the child test
// then finds the folder writable and skips).
void bindReadOnly(const ReadOnlyBind &bind)
{
    if (::unshare(bind.ownUserNamespace ? CLONE_NEWUSER | CLONE_NEWNS : CLONE_NEWNS) != 0)
        return;
    if (bind.ownUserNamespace
        && !(writeTo("/proc/self/setgroups", "deny") && writeTo("/proc/self/uid_map", bind.uidMap)
             && writeTo("/proc/self/gid_map", bind.gidMap)))
        return;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return;
    if (::mount(bind.folder.constData(), bind.folder.constData(), nullptr, MS_BIND, nullptr) != 0)
        return;
    ::mount(nullptr, bind.folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY | bind.keptFlags,
            nullptr);
}

bool readOnlyMount(const QString &folder)
{
    struct statvfs fs {};
    return ::statvfs(QFile::encodeName(folder).constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY);
}

} // namespace

// Run by the test below, in a child process that sees the folder it names read-only.
TEST_F(SaveOntoUnwritableFile, DISABLED_OnAReadOnlyMount)
{
    const QString folder = qEnvironmentVariable(kReadOnlyFolderVariable);
    if (folder.isEmpty() || !readOnlyMount(folder))
        GTEST_SKIP() << "no read-only mount could be made here";
    const auto save = [&](bool tree) {
        const QString path = folder + u'/' + suggestedName(tree);
        const QByteArray before = read(path);
        QWidget *window = changedWindow(tree, path);
        ASSERT_TRUE(window);
        const QPointer<QWidget> alive(window);
        ASSERT_EQ(savedPath(window).toStdString(), path.toStdString());

        // Save onto the file: asked in its folder; replacing it is refused by the file system.
        QPointer<QFileDialog> files = dialogOf(window, "FileSave");
        ASSERT_TRUE(files) << "Save asked nothing";
        EXPECT_EQ(shows(files), expectedShown(folder, suggestedName(tree)));
        BoxWatch watch;
        ASSERT_TRUE(enterFileName(files, path));
        const std::optional<BoxWatch::Seen> replace = watch.waitForBox(files);
        ASSERT_TRUE(replace) << "no question";
        ASSERT_TRUE(click(replace, QMessageBox::Yes));
        std::optional<BoxWatch::Seen> report = watch.waitForBox(alive);
        ASSERT_TRUE(report) << "nothing said";
        EXPECT_EQ(report->text.toStdString(),
                  ("The file could not be saved: " + path + "\nThe file system is read-only.").toStdString());
        ASSERT_TRUE(click(report, QMessageBox::Ok));
        ASSERT_TRUE(alive);
        EXPECT_TRUE(changed(window));
        EXPECT_EQ(savedPath(window).toStdString(), path.toStdString());
        EXPECT_EQ(read(path), before);

        // Save As a new file in that folder.
        files = dialogOf(window, "FileSaveAs");
        ASSERT_TRUE(files);
        EXPECT_EQ(shows(files), expectedShown(folder, suggestedName(tree)));
        const QString other = folder + QStringLiteral("/neu.cs2");
        ASSERT_TRUE(enterFileName(files, other));
        report = watch.waitForBox(alive);
        ASSERT_TRUE(report) << "nothing said";
        EXPECT_EQ(report->text.toStdString(),
                  ("The file could not be saved: " + other + "\nThe file system is read-only.").toStdString());
        ASSERT_TRUE(click(report, QMessageBox::Ok));
        ASSERT_TRUE(alive);
        EXPECT_TRUE(changed(window));
        EXPECT_EQ(savedPath(window).toStdString(), path.toStdString());
        EXPECT_EQ(watch.seen.size(), 3) << "another box";
    };
    for (const bool tree : {false, true}) {
        SCOPED_TRACE(tree ? "JSON tree" : "document");
        SetUp();
        save(tree);
    }
}

// A document and a JSON tree saved before to a folder that is now mounted read-only: Save asks
// in that folder, and Save (onto the file) and Save As (a new file there) say that the file
// system is read-only. Where no read-only mount can be made (no right to a mount namespace of
// its own), the test is skipped.
TEST(SaveOnAReadOnlyMount, SaveAsksInTheFilesFolderAndSaysTheFileSystemIsReadOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Anlage"));
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(home) && QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray document = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    for (const auto &[name, bytes] : {std::pair{"magnetartikel.cs2", document}, std::pair{"devs-json.txt", QByteArray(kJson)}}) {
        QFile f(folder + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    ReadOnlyBind bind;
    bind.folder = QFile::encodeName(folder);
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(bind.folder.constData(), &fs), 0);
    // Linux's ST_ flags are its MS_ flags.
    bind.keptFlags = fs.f_flag & (ST_NOSUID | ST_NODEV | ST_NOEXEC | ST_NOATIME | ST_NODIRATIME | ST_RELATIME);
    bind.ownUserNamespace = ::geteuid() != 0;
    bind.uidMap = QByteArray::number(::geteuid()) + ' ' + QByteArray::number(::geteuid()) + " 1";
    bind.gidMap = QByteArray::number(::getegid()) + ' ' + QByteArray::number(::getegid()) + " 1";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QString::fromLatin1(kReadOnlyFolderVariable), folder);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([bind] { bindReadOnly(bind); });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SaveOntoUnwritableFile.DISABLED_OnAReadOnlyMount"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child process did not end";
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    if (out.contains(QStringLiteral("[  SKIPPED ] 1 test")))
        GTEST_SKIP() << "no read-only mount could be made here";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test."))) << out.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("devs-json.txt"), QStringLiteral("magnetartikel.cs2")}));
    EXPECT_EQ(read(folder + QStringLiteral("/magnetartikel.cs2")), document);
    EXPECT_EQ(read(folder + QStringLiteral("/devs-json.txt")), QByteArray(kJson));
}
