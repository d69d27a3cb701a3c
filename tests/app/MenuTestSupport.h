#pragma once
// Shared by the menu tests: a window whose menu handlers and language re-captioning are scripted
// and recorded, and a fixture that starts every test without windows and with a fresh
// application object.
#include "AppTextsTestSupport.h" // failures show texts as text
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"
#include "can/ReplySinks.h"
#include "operation/ui/WindowKeyboard.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/RecordingDialogs.h"
#include "tools/ui/WindowEthernetProtocol.h"
#include "tools/ui/WindowHelp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>

#include <stdexcept>

namespace menutest {

class ScriptedWindow : public QMainWindow, public ProgramWindow
{
public:
    explicit ScriptedWindow(const QString &title, MenuBarModel *bar = nullptr, int frameType = 0)
        : ProgramWindow(this), pFrameType(frameType)
    {
        setWindowTitle(title);
        if (bar)
            useMenuBar(*bar);
    }

    // The handler records its call (name and index) and answers `result`; `error` makes it throw.
    void handle(const QString &name, bool result, bool error = false)
    {
        bindMenuHandler(name, [this, name, result, error](qint64 index) {
            calls << name + u':' + QString::number(index);
            if (error)
                throw std::runtime_error("handler failed");
            return result;
        });
    }

    void LanguageChanged() override
    {
        ++recaptions;
        if (failRecaption)
            throw std::runtime_error("re-captioning failed");
    }
    void EnableMenuItems() override
    {
        ++enablings;
        ProgramWindow::EnableMenuItems();
    }
    int FrameType() const override { return pFrameType; }

    QStringList calls;
    int recaptions = 0;
    int enablings = 0;
    bool failRecaption = false;

private:
    int pFrameType;
};

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        closeWindows();
        QFile::remove(App::get().gmPreferencesFileNativePath());
        // Fresh routes first (an earlier test's ping list would name ZazuD88 devices), then the
        // application object, which puts its window routes into them.
        ReplyRoutes::resetForTests();
        App::resetForTests();
        // No menu is open, as the user finds the program: every shortcut reaches its command
        // (an earlier test may have left the enabling of a menu shown then).
        MenuBar1::get().MenusClosed();
    }
    void TearDown() override { closeWindows(); }

    static void closeWindows()
    {
        const QList<ProgramWindow *> windows = ProgramWindow::windows();
        for (ProgramWindow *w : windows)
            delete w->programWidget();
    }

    // The application bar's captions of its language items that carry the check mark.
    static QStringList checkedLanguages()
    {
        QStringList checked;
        for (QAction *a : MenuBar1::get().menu(QStringLiteral("HelpSetLanguage"))->actions())
            if (a->isChecked())
                checked << a->objectName();
        return checked;
    }

    // The entries of a bar's Window menu: caption, "*" when checked, "(off)" when disabled.
    static QStringList windowMenu(MenuBarModel &bar)
    {
        QStringList out;
        for (QAction *a : bar.menu(QStringLiteral("WindowListMenu"))->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text()) + (a->isChecked() ? QStringLiteral("*") : QString())
                       + (a->isEnabled() ? QString() : QStringLiteral("(off)"));
        return out;
    }

    testsupport::RecordingDialogs dialogs;
};

} // namespace menutest
