// A full path typed into the program's file dialogs key by key and Return, as the user does: it
// leads to what it names, also where it passes through a folder with a one-letter name that is
// the first entry of a folder that is the first entry of its own (a home "u" in "/home").
#include "controls/WindowYesNoCancel.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/FileDialogInput.h"
#include "support/OpenQuestions.h"
#include "support/Settle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <optional>

using namespace testsupport;

namespace {

enum class Kind { OpenFile, SaveFile, OpenFolder };
// What Return in the dialog leads to.
enum class Outcome { EntersIt, HandsItOn, AsksToReplace };

class FileDialogTypedPath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { closeDialogs(); }

    // No dialog open, and what the ones closed hand on has come.
    static void closeDialogs()
    {
        for (QFileDialog *open : shownQuestions<QFileDialog>())
            delete open;
        EXPECT_TRUE(settle());
    }

    // The dialog of `kind` over the window, opened in `dir`; what it hands on goes to `chosen`.
    QFileDialog *open(Kind kind, const QString &dir)
    {
        const auto take = [this](const QString &path) { chosen = path; };
        switch (kind) {
        case Kind::OpenFile:
            widgets.openFile(QStringLiteral("Open"), dir, QStringLiteral("Lists (*.cs2)"), &window, take);
            break;
        case Kind::SaveFile:
            widgets.saveFile(QStringLiteral("Save As"), dir + QStringLiteral("/neu.cs2"),
                             QStringLiteral("Lists (*.cs2)"), &window, take);
            break;
        case Kind::OpenFolder:
            widgets.openFolder(QStringLiteral("Open Folder"), dir, &window, take);
            break;
        }
        return waitForQuestion<QFileDialog>(&window);
    }

    platform::WidgetDialogs widgets{WindowYesNoCancel::Make};
    ShortDoubleClickInterval quickReading;
    QWidget window;
    std::optional<QString> chosen;
};

} // namespace

TEST_F(FileDialogTypedPath, AFullPathLeadsToWhatItNames)
{
    const struct
    {
        const char *what;
        Kind kind;
        const char *name; // in the one-letter folder
        Outcome outcome;
    } cases[] = {
        {"a folder in Open", Kind::OpenFile, "Anlage Nord", Outcome::EntersIt},
        {"a file in Open", Kind::OpenFile, "Lokliste.cs2", Outcome::HandsItOn},
        {"a folder in Save As", Kind::SaveFile, "Anlage Nord", Outcome::EntersIt},
        {"a file that is there in Save As", Kind::SaveFile, "Lokliste.cs2", Outcome::AsksToReplace},
        {"a folder in Open Folder", Kind::OpenFolder, "Anlage Nord", Outcome::HandsItOn},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        closeDialogs();
        chosen.reset();
        // "home" is the only entry of the folder, "u" the only one of "home"; the dialog opens in
        // "u", as in the user's home.
        QTemporaryDir dir;
        const QString u = dir.filePath(QStringLiteral("home/u"));
        ASSERT_TRUE(QDir().mkpath(u + QStringLiteral("/Anlage Nord")));
        QFile file(u + QStringLiteral("/Lokliste.cs2"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QString typed = u + u'/' + QString::fromUtf8(c.name);

        const QPointer<QFileDialog> files = open(c.kind, u);
        ASSERT_TRUE(files);
        ASSERT_EQ(files->directory(), QDir(u));
        ASSERT_TRUE(enterFileName(files, typed));
        // The dialog takes Return at once; what it hands on comes through the event loop.
        ASSERT_TRUE(settle());
        const QString shownFolder = files ? files->directory().absolutePath() : QStringLiteral("<gone>");
        const QPointer<QMessageBox> box = files ? shownQuestions<QMessageBox>(files).value(0) : nullptr;
        const std::string said = box ? box->text().toStdString() : std::string();
        switch (c.outcome) {
        case Outcome::EntersIt:
            EXPECT_EQ(shownFolder.toStdString(), typed.toStdString());
            EXPECT_FALSE(chosen) << "handed on " << chosen->toStdString();
            EXPECT_FALSE(box) << said;
            break;
        case Outcome::HandsItOn:
            EXPECT_EQ(chosen.value_or(QStringLiteral("<nothing>")).toStdString(), typed.toStdString())
                << "the dialog shows " << shownFolder.toStdString();
            EXPECT_FALSE(box) << said;
            break;
        case Outcome::AsksToReplace:
            EXPECT_TRUE(box) << "nothing asked; the dialog shows " << shownFolder.toStdString();
            if (!box)
                break;
            EXPECT_EQ(said, "Lokliste.cs2 already exists.\nDo you want to replace it?");
            readQuestion();
            EXPECT_TRUE(answer(box, [&] { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); }));
            EXPECT_FALSE(chosen) << "handed on " << chosen->toStdString();
            EXPECT_TRUE(files && files->isVisible()) << "No returns to the dialog";
            break;
        }
    }
}
