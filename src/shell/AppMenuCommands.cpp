// The application's menu commands and their binding to item names.
#include "app/App.h"
#include "app/AskedAbout.h"
#include "shell/TopFloor.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowKeyboard.h"
#include "setup/ui/WindowUDPSetup.h"
#include "tools/ui/WindowCV29.h"
#include "tools/ui/WindowCVlongCalc.h"
#include "tools/ui/WindowCVprogHelp.h"
#include "tools/ui/WindowCalcCS2Hash.h"
#include "tools/ui/WindowDirectSending.h"
#include "tools/ui/WindowEthernetProtocol.h"
#include "tools/ui/WindowHelp.h"
#include "tools/ui/WindowHexer.h"
#include "tools/ui/WindowStopWatch.h"

#include <QAction>
#include <QPointer>
#include <QTabWidget>

// Maps an item name to the handler that runs it, given the item's index. The keys are the names
// MenuBar1::item looks up elsewhere, such as "HelpLanguageFrench", so renaming a command means
// changing it in both places. The match is case-sensitive.
const QHash<QString, std::function<bool(qint64)>> &AppMenuCommands()
{
    using Handler = std::function<bool(qint64)>;
    // Built on the first call and kept for the run, so the returned reference stays valid. The
    // helpers below capture h by reference, but the handlers they store capture only a function
    // pointer by value, so none of them refers to h after the build.
    static const QHash<QString, Handler> handlers = [] {
        QHash<QString, Handler> h;
        // For commands without an index: whatever index the caller passes is dropped. App::get()
        // runs when the command does, not while the table is built. Inserting a name a second time
        // would replace the earlier handler, so each name must be used once.
        const auto plain = [&h](const char *name, bool (AppMenus::*handler)()) {
            h.insert(QString::fromLatin1(name), [handler](qint64) { return (App::get().*handler)(); });
        };
        // For items that come in numbered rows. The index goes through unchanged:
        // "ControlLocoItem" with 2 ends in locoWindowSlots.window(2).
        const auto indexed = [&h](const char *name, bool (AppMenus::*handler)(qint64)) {
            h.insert(QString::fromLatin1(name),
                     [handler](qint64 index) { return (App::get().*handler)(index); });
        };
        plain("FileOpen", &AppMenus::_FileOpen_Action);
        plain("FileOpenFolder", &AppMenus::_FileOpenFolder_Action);
        h.insert(QStringLiteral("FileOpenRecentFileClear"),
                 [](qint64) { return App::get()._FileOpenRecentFileClear_Action(); });
        h.insert(QStringLiteral("FileOpenRecentFileItem"),
                 [](qint64 index) { return App::get()._FileOpenRecentFileItem_Action(index); });
        plain("AboutMenuItem", &AppMenus::_AboutMenuItem_Action);
        plain("PreferencesMenuItem", &AppMenus::_PreferencesMenuItem_Action);
        plain("HelpMenuGeneralHelp", &AppMenus::_HelpMenuGeneralHelp_Action);
        plain("HelpMenuGeneralNews", &AppMenus::_HelpMenuGeneralNews_Action);
        // Goes to the window class directly, with no method on App in between, and reports true
        // whatever ShowDefault did.
        h.insert(QStringLiteral("CommunicateCS2MfxCVProg"), [](qint64) {
            WindowMfxProgramming::ShowDefault();
            return true;
        });
        h.insert(QStringLiteral("HelpMenuGeneralM4CV"), [](qint64) {
            ProgramWindow::bringToFront(WindowCVprogHelp::instance());
            return true;
        });
        // The calculators: the open window, or a new one, shown in front.
        const auto tool = [&h](const char *name, QWidget *(*window)()) {
            // The window function is stored, not its result, so building the table creates no
            // window; instance() is first called when the command is used.
            h.insert(QString::fromLatin1(name), [window](qint64) {
                ProgramWindow::bringToFront(window());
                return true;
            });
        };
        // The explicit QWidget * return type is needed: each instance() returns its own window
        // class, and a function pointer returning that class would not convert to the one type
        // that tool accepts.
        tool("HelpMenuLongAdr", []() -> QWidget * { return WindowCVlongCalc::instance(); });
        tool("HelpMenuCV29", []() -> QWidget * { return WindowCV29::instance(); });
        tool("HelpMenuHexToDec", []() -> QWidget * { return WindowHexer::instance(); });
        tool("CommunicateCS2Hash", []() -> QWidget * { return WindowCalcCS2Hash::instance(); });
        plain("CommunicateSetupMenuitem", &AppMenus::_CommunicateSetupMenuitem_Action);
        plain("CommunicateProtocolMenuItem", &AppMenus::_CommunicateProtocolMenuItem_Action);
        plain("CommunicateCommandsendMenuItem", &AppMenus::_CommunicateCommandsendMenuItem_Action);
        plain("CommunicateKeyboardMM2", &AppMenus::_CommunicateKeyboardMM2_Action);
        plain("CommunicateKeyboardDCC", &AppMenus::_CommunicateKeyboardDCC_Action);
        plain("CommunicateMemoryRoutes", &AppMenus::_CommunicateMemoryRoutes_Action);
        plain("ExtrasStoppuhr", &AppMenus::_ExtrasStoppuhr_Action);
        tool("CommunicateCS2Specials", []() -> QWidget * { return WindowCS2Specials::instance(); });
        plain("HelpLanguageEnglish", &AppMenus::_HelpLanguageEnglish_Action);
        plain("HelpLanguageFrench", &AppMenus::_HelpLanguageFrench_Action);
        plain("HelpLanguageGerman", &AppMenus::_HelpLanguageGerman_Action);
        plain("HelpLanguageItalian", &AppMenus::_HelpLanguageItalian_Action);
        plain("HelpLanguageDutch", &AppMenus::_HelpLanguageDutch_Action);
        plain("HelpLanguageSwedish", &AppMenus::_HelpLanguageSwedish_Action);
        plain("HelpLanguageSpanish", &AppMenus::_HelpLanguageSpanish_Action);
        plain("HelpLanguageDanish", &AppMenus::_HelpLanguageDanish_Action);
        plain("HelpLanguagePortugues", &AppMenus::_HelpLanguagePortugues_Action);
        plain("HelpLanguageNorwegian", &AppMenus::_HelpLanguageNorwegian_Action);
        plain("HelpLanguageJapanese", &AppMenus::_HelpLanguageJapanese_Action);
        indexed("WindowListMenuItem", &AppMenus::_WindowListMenuItem_Action);
        indexed("ControlLocoItem", &AppMenus::_ControlLocoItem_Action);
        // Does the same as indexed, but for methods of AppConnection: a pointer to one of its
        // members does not fit the AppMenus parameter type there.
        const auto connection = [&h](const char *name, bool (AppConnection::*handler)(qint64)) {
            h.insert(QString::fromLatin1(name),
                     [handler](qint64 index) { return (App::get().*handler)(index); });
        };
        connection("DownloadFileSubMenuItem", &AppConnection::_DownloadFileSubMenuItem_Action);
        connection("DownloadJsonSubMenuItem", &AppConnection::_DownloadJsonSubMenuItem_Action);
        connection("DownloadGleisbilderSubMenuItem",
                   &AppConnection::_DownloadGleisbilderSubMenuItem_Action);
        connection("GetDatastreamCS3SubMenuItem", &AppConnection::_GetDatastreamCS3SubMenuItem_Action);
        h.insert(QStringLiteral("ComSensorListMenuItem"),
                 [](qint64 index) { return App::get()._ComSensorListMenuItem_Action(index); });
        return h;
    }();
    return handlers;
}

// Passes an empty path, where OpenAllFilesOfFolder passes the absolute path of a particular file.
bool AppMenus::_FileOpen_Action()
{
    App::get().OpenFile(QString());
    return true;
}

bool AppMenus::_FileOpenFolder_Action()
{
    // AskedAbout is constructed when the command runs, and still() is checked only when the folder
    // arrives, so the answer is used only if what was noted at the time of asking still holds. An
    // empty folder opens nothing.
    App::get().GetDataFolder([asked = AskedAbout()](const QString &folder) {
        if (!folder.isEmpty() && asked.still())
            App::get().OpenAllFilesOfFolder(folder);
    });
    return true;
}

bool AppMenus::_AboutMenuItem_Action()
{
    ProgramWindow::bringToFront(WindowMain::instance());
    // Event_Open sets the same flag when it first shows this window, so both ways of showing it
    // leave the flag true.
    App::get().gWindowMainIsVisible = true;
    return true;
}

bool AppMenus::_PreferencesMenuItem_Action()
{
    ProgramWindow::bringToFront(WindowPreferences::instance());
    return true;
}

bool AppMenus::_HelpMenuGeneralHelp_Action()
{
    WindowHelp::instance()->ShowMeNow();
    // The page is chosen after showing, so a window left on another page comes back on the first.
    WindowHelp::instance()->TabPanelHelp->setCurrentIndex(0);
    return true;
}

// Event_Open uses the same order for unread news: the window is shown first, then switched to the
// news.
bool AppMenus::_HelpMenuGeneralNews_Action()
{
    WindowHelp::instance()->ShowMeNow();
    WindowHelp::instance()->ShowNews();
    return true;
}

bool AppMenus::_CommunicateSetupMenuitem_Action()
{
    ProgramWindow::bringToFront(WindowUDPSetup::instance());
    return true;
}

bool AppMenus::_CommunicateProtocolMenuItem_Action()
{
    ProgramWindow::bringToFront(WindowEthernetProtocol::instance());
    return true;
}

bool AppMenus::_CommunicateCommandsendMenuItem_Action()
{
    ProgramWindow::bringToFront(WindowDirectSending::instance());
    return true;
}

bool AppMenus::_ExtrasStoppuhr_Action()
{
    ProgramWindow::bringToFront(WindowStopWatch::instance());
    return true;
}

namespace {
// A keyboard is made once, given its kind, and from then on only shown again: it hides when the
// user closes it, so the reference stays valid for the run.
bool showKeyboard(QPointer<QObject> &reference, const QString &kind)
{
    // The QPointer is null before the first use and again if the keyboard has been destroyed; the
    // cast then gives null and a new keyboard is made below. Otherwise the existing one comes
    // forward with its kind untouched.
    if (auto *existing = qobject_cast<QWidget *>(reference.data())) {
        ProgramWindow::bringToFront(existing);
        return true;
    }
    auto *keyboard = new WindowKeyboard();
    // Stored in the App member the caller passed in, so the next call for this kind finds this
    // keyboard instead of making a second one.
    reference = keyboard;
    // The kind is set before the window is brought to the front, so it does not first appear
    // without one.
    keyboard->SetKeyboardWindowActualSyntax(-1, kind);
    ProgramWindow::bringToFront(keyboard);
    return true;
}
} // namespace

// Each of the three keyboard commands has its own reference in App, so an MM2, a DCC and a
// Memory-Routes keyboard can exist side by side, at most one of each made here. The kind text
// matters only on the call that creates the window.
bool AppMenus::_CommunicateKeyboardMM2_Action()
{
    return showKeyboard(App::get().gWindowKeyboardMM2, QStringLiteral("MM2"));
}

bool AppMenus::_CommunicateKeyboardDCC_Action()
{
    return showKeyboard(App::get().gWindowKeyboardDCC, QStringLiteral("DCC"));
}

bool AppMenus::_CommunicateMemoryRoutes_Action()
{
    return showKeyboard(App::get().gWindowKeybMemoryRoutes, QStringLiteral("Memory-Routes"));
}

// Two lookups can come up empty: there may be no entry at this index, or the entry's QPointer may
// have been cleared because its window was destroyed. In both cases nothing is raised, and the
// command still reports true.
bool AppMenus::_WindowListMenuItem_Action(qint64 index)
{
    // The entry holds its window, not a position: windows closed since the menu was built cannot
    // make it show another one.
    if (QAction *entry = MenuBar1::get().item(QStringLiteral("WindowListMenuItem"), index))
        if (QWidget *window = entry->data().value<QPointer<QWidget>>())
            ProgramWindow::bringToFront(window);
    return true;
}

bool AppMenus::_ControlLocoItem_Action(qint64 index)
{
    // The cast gives null for an empty slot as well as for an object that is not a widget, so an
    // index without a window does nothing.
    if (auto *window = qobject_cast<QWidget *>(App::get().locoWindowSlots.window(index)))
        ProgramWindow::bringToFront(window);
    return true;
}

// The number is what identifies the language to SetLanguage. Event_Open passes gLanguage to the
// same function at start, so these values must keep the meaning that gLanguage has.
bool AppMenus::_HelpLanguageEnglish_Action() { SetLanguage(0); return true; }
bool AppMenus::_HelpLanguageFrench_Action() { SetLanguage(1); return true; }
bool AppMenus::_HelpLanguageGerman_Action() { SetLanguage(2); return true; }
bool AppMenus::_HelpLanguageItalian_Action() { SetLanguage(3); return true; }
bool AppMenus::_HelpLanguageDutch_Action() { SetLanguage(4); return true; }
bool AppMenus::_HelpLanguageSwedish_Action() { SetLanguage(5); return true; }
bool AppMenus::_HelpLanguageSpanish_Action() { SetLanguage(6); return true; }
bool AppMenus::_HelpLanguageDanish_Action() { SetLanguage(7); return true; }
bool AppMenus::_HelpLanguagePortugues_Action() { SetLanguage(8); return true; }
bool AppMenus::_HelpLanguageNorwegian_Action() { SetLanguage(9); return true; }
// The numbers do not simply follow the order of the commands: Norwegian is 9 and this one is 11,
// so an index cannot be worked out from a command's position in the list.
bool AppMenus::_HelpLanguageJapanese_Action() { SetLanguage(11); return true; }
