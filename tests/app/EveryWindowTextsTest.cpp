// Every window of the program but the mfx window, opened as the user opens it (its menu command,
// a file, a button), in each of the eleven menu languages: every caption, list heading, cell,
// tab, pop-up row and description a user reads is shown whole, in a size that can be read, and
// inside the window. A text a control fixed by the form cannot show whole may show whole as its
// tool tip instead. The lists hold rows as the program fills them (devices that answered a ping,
// frames in the traffic log, the documents' records). Each window is built once per language; one
// with pages is looked at on every page.
#include "app/App.h"
#include "app/ListBoxModel.h"
#include "app/TrafficLog.h"
#include "controls/SmallControls.h"
#include "app/ui/MenuBar1.h"
#include "can/LoggedFrame.h"
#include "can/ReplySinks.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowJSONtree.h"
#include "documents/ui/WindowMetaInfos.h"
#include "operation/LocoRecord.h"
#include "operation/KeyboardKeys.h"
#include "operation/SpecialsDevices.h"
#include "operation/SpecialsTexts.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowControlLoco.h"
#include "operation/ui/KeyListBox.h"
#include "operation/ui/WindowKeyboard.h"
#include "platform/ui/ProgressWindow.h"
#include "setup/ui/WindowUDPSetup.h"
#include "shell/TopFloor.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"
#include "support/CaptionFit.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"
#include "support/LanguageTables.h"
#include "support/PingedDevices.h"
#include "support/RecordingDialogs.h"
#include "tools/ui/WindowCS2SuchFenster.h"
#include "tools/ui/WindowCV29.h"
#include "tools/ui/WindowCVlongCalc.h"
#include "tools/ui/WindowCVprogHelp.h"
#include "tools/ui/WindowCalcCS2Hash.h"
#include "tools/ui/WindowDirectSending.h"
#include "tools/ui/WindowEthernetProtocol.h"
#include "tools/ui/WindowHelp.h"
#include "tools/ui/WindowHexer.h"
#include "tools/ui/WindowSheetValueRecalc.h"
#include "tools/ui/WindowStopWatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The program's windows as a user opens them; each entry opens its window (or brings it into
// the state named) and returns it.
struct Opening
{
    const char *name;
    std::function<QWidget *()> open;
};

// Runs a menu command as the menu item does; false when no command has that item's name.
bool runMenuCommand(const char *item)
{
    const auto &commands = AppMenuCommands();
    const auto command = commands.constFind(QString::fromLatin1(item));
    if (command == commands.constEnd())
        return false;
    (*command)(0);
    return true;
}

// The window a menu command opened: what `opened` names once the command has run.
template <class W>
QWidget *byMenu(const char *item, W *(*opened)())
{
    return runMenuCommand(item) ? opened() : nullptr;
}

// A keyboard the Communicate menu opened, held by the application under `reference`.
QWidget *keyboardByMenu(const char *item, QPointer<QObject> App::*reference)
{
    return runMenuCommand(item) ? qobject_cast<QWidget *>((App::get().*reference).data()) : nullptr;
}

// A choice in a pop-up as the user makes it.
void choose(QComboBox *popup, int row)
{
    popup->setCurrentIndex(row);
    emit popup->activated(row);
}

class EveryWindow : public ::testing::Test
{
protected:
    testsupport::RecordingDialogs dialogs;
    QTemporaryDir dir;
    ListBoxModel page{3};
    std::unique_ptr<platform::ProgressWindow> progress;
    QList<QPointer<QWidget>> opened;

    void SetUp() override
    {
        QFile json(dir.filePath(u"devs.json"_s));
        ASSERT_TRUE(json.open(QIODevice::WriteOnly));
        json.write(R"({"devs": [{"name": "CS3", "path": "/media/usb0"}, {"name": "GFP"}], "n": 2})");
        json.close();
        for (const QString &row : {u"s88kontakt"_s, u"gerade"_s, u"signal"_s})
            page.AddRow(row);
    }
    void TearDown() override { closeAll(); }

    void closeAll()
    {
        progress.reset();
        delete WindowSheetValueRecalc::existing();
        for (MetaInfosWindow *w : DocumentWindows::get().windows())
            delete dynamic_cast<WindowMetaInfos *>(w);
        DocumentWindows::get().resetForTests();
        for (WindowJSONtree *w : WindowJSONtree::windows())
            delete w;
        for (const QPointer<QWidget> &w : std::as_const(opened))
            delete w.data();
        opened.clear();
        delete WindowCS2SuchFenster::existing();
        delete WindowUDPSetup::existing();
        delete WindowDirectSending::existing();
        delete WindowEthernetProtocol::existing();
        delete WindowCV29::existing();
        delete WindowCVlongCalc::existing();
        delete WindowHexer::existing();
        delete WindowCalcCS2Hash::existing();
        delete WindowHelp::existing();
        delete WindowCVprogHelp::existing();
        delete WindowStopWatch::existing();
        delete WindowCS2Specials::existing();
        delete WindowPreferences::existing();
        delete WindowMain::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // A fresh program in `language`, with the routes to its windows the start-up installs.
    void start(qint64 language)
    {
        closeAll();
        App::get().SetLanguage(language);
        InstallScanWindow();
        WindowMetaInfos::installWindowFactory();
        WindowJSONtree::installWindowFactory();
        WindowKeyboard::InstallSensorListCreation();
        WindowControlLoco::InstallWindowCreation();
    }

    WindowMetaInfos *openDocument(const QString &fixture)
    {
        const qsizetype before = DocumentWindows::get().windows().size();
        App::get().OpenFile(testsupport::fixturePath(fixture));
        // A file is read beside the window's work; its window comes once it is read.
        testsupport::waitUntil([before] { return DocumentWindows::get().windows().size() > before; });
        const QList<MetaInfosWindow *> all = DocumentWindows::get().windows();
        return all.isEmpty() ? nullptr : dynamic_cast<WindowMetaInfos *>(all.last());
    }

    QWidget *keep(QWidget *w)
    {
        opened << w;
        return w;
    }

    QList<Opening> openings()
    {
        QList<Opening> list = {
            {"start window", [] { return byMenu("AboutMenuItem", &WindowMain::existing); }},
            {"preferences", [] { return byMenu("PreferencesMenuItem", &WindowPreferences::existing); }},
            {"interface setup, network over TCP/IP",
             [] {
                 byMenu("CommunicateSetupMenuitem", &WindowUDPSetup::existing);
                 WindowUDPSetup *w = WindowUDPSetup::instance();
                 testsupport::addPingedDevices();
                 choose(w->PopupMenuUnit, 0);
                 choose(w->PopupMenuProtocol, 0);
                 // The built-in card chosen, as the face shows a card with its address.
                 if (w->PopupMenuEthernetAdapter->count() > 3)
                     choose(w->PopupMenuEthernetAdapter, 3);
                 return w;
             }},
            {"interface setup, network over UDP",
             [] {
                 WindowUDPSetup *w = WindowUDPSetup::instance();
                 choose(w->PopupMenuProtocol, 1);
                 return w;
             }},
            {"interface setup, serial interface",
             [] {
                 WindowUDPSetup *w = WindowUDPSetup::instance();
                 choose(w->PopupMenuUnit, 1);
                 return w;
             }},
            {"network scan",
             [] {
                 WindowUDPSetup *setup = WindowUDPSetup::instance();
                 choose(setup->PopupMenuUnit, 0);
                 setup->BevelButtonScanNetwork->click();
                 WindowCS2SuchFenster *w = WindowCS2SuchFenster::existing();
                 // The hint shows once a host is listed.
                 if (w)
                     w->RespondToGeraeteVRS(u"192.168.1.23"_s, u" .sernum=1234\n .hardvers=3.1\n"_s);
                 return w;
             }},
            {"raw sending, hex",
             [] { return byMenu("CommunicateCommandsendMenuItem", &WindowDirectSending::existing); }},
            {"raw sending, ASCII",
             [] {
                 WindowDirectSending *w = WindowDirectSending::instance();
                 w->RadioButtonHexASCII[0]->click();
                 return w;
             }},
            {"traffic log",
             [] {
                 QWidget *w = byMenu("CommunicateProtocolMenuItem", &WindowEthernetProtocol::existing);
                 // A ping out, the central's answer, a loco's speed and a note of the link.
                 const ReplyRoutes &routes = ReplyRoutes::get();
                 routes.AddProtocolFrame(LoggedFrame::Out, QByteArray::fromHex("00304711000000000000000000"));
                 routes.AddProtocolFrame(LoggedFrame::In, QByteArray::fromHex("0031b86f0847463a1b0102ffff"));
                 routes.AddProtocolFrame(LoggedFrame::In, QByteArray::fromHex("00080317060000400601900000"));
                 routes.AddProtocolLine(u"connected - UDP 192.168.0.2"_s);
                 TrafficLog &log = App::get().trafficLog();
                 return QTest::qWaitFor([&log] { return log.rowCount() == log.count(); }, 5000) ? w : nullptr;
             }},
            {"CV 29 calculator", [] { return byMenu("HelpMenuCV29", &WindowCV29::existing); }},
            {"long address calculator", [] { return byMenu("HelpMenuLongAdr", &WindowCVlongCalc::existing); }},
            {"hex calculator", [] { return byMenu("HelpMenuHexToDec", &WindowHexer::existing); }},
            {"CS2 hash calculator", [] { return byMenu("CommunicateCS2Hash", &WindowCalcCS2Hash::existing); }},
            {"help", [] { return byMenu("HelpMenuGeneralHelp", &WindowHelp::existing); }},
            {"CV programming help", [] { return byMenu("HelpMenuGeneralM4CV", &WindowCVprogHelp::existing); }},
            {"stopwatch", [] { return byMenu("ExtrasStoppuhr", &WindowStopWatch::existing); }},
            {"special functions",
             [] {
                 auto *w = static_cast<WindowCS2Specials *>(byMenu("CommunicateCS2Specials", &WindowCS2Specials::existing));
                 // The devices that answered, one described with its channels' name.
                 if (w) {
                     w->devices().AddPingReply(0x5338D2F5, u"1.39"_s, 0x0010, u"Gleisbox 60116"_s);
                     w->devices().AddPingReply(0x4D5FE9C0, u"3.148"_s, 0x0033, u"MS2 60657"_s);
                     w->devices().AddConfigReplyNameSerialNr(0x5338D2F5, 4, u"GFP2-1"_s, 43102);
                 }
                 return w;
             }},
            {"keyboard MM2",
             [this] { return keep(keyboardByMenu("CommunicateKeyboardMM2", &App::gWindowKeyboardMM2)); }},
            {"keyboard DCC",
             [this] { return keep(keyboardByMenu("CommunicateKeyboardDCC", &App::gWindowKeyboardDCC)); }},
            {"memory routes",
             [this] { return keep(keyboardByMenu("CommunicateMemoryRoutes", &App::gWindowKeybMemoryRoutes)); }},
            {"sensor list", [this] { return keep(WindowKeyboard::CreateSensorListWindow(0x4711)); }},
            {"loco control",
             [this] {
                 LocoControlRecord record;
                 record.uid = 0x4006;
                 record.sid = 6;
                 record.name = u"BR 86 173"_s;
                 record.fuelHandling = true;
                 return keep(WindowControlLoco::ShowLoco(record));
             }},
            {"progress of a download",
             [this] {
                 App &app = App::get();
                 progress = std::make_unique<platform::ProgressWindow>(
                     app.LanguageStringDownloading(u"/config/lokomotive.cs2"_s), app.LanguageStringCancel(), [] {});
                 progress->show();
                 return progress.get();
             }},
            {"JSON tree",
             [this] {
                 App::get().OpenFile(dir.filePath(u"devs.json"_s));
                 const QList<WindowJSONtree *> all = WindowJSONtree::windows();
                 return all.isEmpty() ? nullptr : all.last();
             }},
        };
        for (const char *fixture : {"lokomotive.cs2", "magnetartikel.cs2",
                                    "fahrstrassen.cs2", "gleisbild.cs2",
                                    "gbs-0.cs2", "prefs.cs2"})
            list.append({fixture, [this, fixture] { return openDocument(QString::fromLatin1(fixture)); }});
        list.append({"value recalculation", [this] {
                         const QList<MetaInfosWindow *> all = DocumentWindows::get().windows();
                         auto *document = all.isEmpty() ? nullptr : dynamic_cast<WindowMetaInfos *>(all.last());
                         WindowSheetValueRecalc::ShowFor(document, &page, 0, 1);
                         return WindowSheetValueRecalc::existing();
                     }});
        return list;
    }

    // What is not whole in `window`, on each page of its tab panels.
    static QStringList problemsOf(QWidget *window)
    {
        QApplication::processEvents();
        QStringList problems = testsupport::wholeTextProblems(window);
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            if (!tabs->isVisibleTo(window))
                continue;
            const int kept = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == kept)
                    continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                for (const QString &p : testsupport::wholeTextProblems(tabs->currentWidget()))
                    problems << u"page '"_s + tabs->tabText(i) + u"': "_s + p;
            }
            tabs->setCurrentIndex(kept);
        }
        return problems;
    }
};

} // namespace

TEST_F(EveryWindow, ShowsEveryTextWholeAndReadableInEveryLanguage)
{
    for (const qint64 language : testsupport::kMenuLanguages) {
        SCOPED_TRACE(language);
        start(language);
        for (const Opening &opening : openings()) {
            SCOPED_TRACE(opening.name);
            QWidget *window = opening.open();
            ASSERT_NE(window, nullptr) << dialogs.messages.join(u'\n').toStdString();
            window->show();
            const QStringList problems = problemsOf(window);
            EXPECT_TRUE(problems.isEmpty()) << "language " << language << ", " << opening.name << ":\n"
                                            << problems.join(u'\n').toStdString();
        }
    }
}

namespace {

// A font of the size the form gives in pixels (the special functions window's) or in points
// (the keyboards' and the start window's), in the control's own family.
QFont designedPixels(const QWidget *control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(pixels);
    return font;
}

QFont designedPoints(const QWidget *control, int points)
{
    QFont font = control->font();
    font.setPointSize(points);
    return font;
}

// A press of the mouse on key `k` of the keyboard's first row.
void pressKey(WindowKeyboard *w, int k)
{
    KeyListBox *list = w->ListboxModule;
    const QPointF at(keyboard::keyLeft(k), list->RowTop(0) + 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
}

} // namespace

// The captions windows fit to their controls themselves, in the font their forms give them: each
// reads as given, is shown so where it fits, and shows whole where the user points at it where it
// is shown smaller, on lines of the fitting's making or cut.
TEST_F(EveryWindow, CaptionsFittedToTheirControlsShowWholeWhereShownOtherwise)
{
    using testsupport::fittedCaptionProblem;
    for (const qint64 language : testsupport::kMenuLanguages) {
        SCOPED_TRACE(language);
        start(language);
        QStringList problems;
        const auto check = [&problems](QWidget *control, const QString &given, const QFont &design) {
            if (const QString problem = fittedCaptionProblem(control, given, design); !problem.isEmpty())
                problems << problem;
        };

        // The special functions window: its two labels in 12 pixels, its buttons and the check
        // box in 10.
        auto *specials =
            static_cast<WindowCS2Specials *>(byMenu("CommunicateCS2Specials", &WindowCS2Specials::existing));
        ASSERT_NE(specials, nullptr);
        specials->show();
        QApplication::processEvents();
        const SpecialsTexts texts = SpecialsTexts::For(language);
        const struct
        {
            QWidget *control;
            QString given;
            int pixels;
        } specialsCaptions[] = {
            {specials->StaticTextGFPactive, texts.protocolsLabel, 12},
            {specials->StaticTextCANdevices, texts.devicesLabel, 12},
            {specials->PushButtonPingAll, texts.pingCaption, 10},
            {specials->PushButtonRequestAllMesswerte, texts.statusCaption, 10},
            {specials->CheckBoxSendAutoPing, texts.autoPing, 10},
        };
        for (const auto &c : specialsCaptions)
            check(c.control, c.given, designedPixels(c.control, c.pixels));

        // A keyboard's note of a click that sent nothing (no link), in 10 points, at the width
        // the window opens with and in a window narrowed by the user.
        auto *keys = qobject_cast<WindowKeyboard *>(
            keep(keyboardByMenu("CommunicateKeyboardMM2", &App::gWindowKeyboardMM2)));
        ASSERT_NE(keys, nullptr);
        keys->show();
        pressKey(keys, 4);
        QApplication::processEvents();
        const QString notSent = keyboard::NotSentText(language, keyboard::NotSent::NoLink);
        EXPECT_TRUE(keys->StaticTextNotSent->isVisible());
        for (const int width : {470, 300, 160}) {
            keys->resize(width, keys->height());
            QApplication::processEvents();
            if (const QString problem = fittedCaptionProblem(keys->StaticTextNotSent, notSent,
                                                             designedPoints(keys->StaticTextNotSent, 10));
                !problem.isEmpty())
                problems << QStringLiteral("keyboard %1 px wide: ").arg(width) + problem;
        }
        EXPECT_TRUE(problems.isEmpty()) << "language " << language << ":\n" << problems.join(u'\n').toStdString();
    }
}

// The start window's notices in 10 points, in a system font wider than the one the form was
// drawn with: set smaller to stand whole on their lines, they show whole where the user points.
TEST_F(EveryWindow, TheStartWindowsNoticesInAWideSystemFontShowWhole)
{
    const auto restore = qScopeGuard([kept = QApplication::font()] { QApplication::setFont(kept); });
    // A bold system font.
    QFont wide(u"DejaVu Sans"_s);
    wide.setBold(true);
    QApplication::setFont(wide);
    start(0);
    QWidget *window = byMenu("AboutMenuItem", &WindowMain::existing);
    ASSERT_NE(window, nullptr);
    auto *main = static_cast<WindowMain *>(window);
    main->show();
    QApplication::processEvents();
    QStringList problems;
    for (QLabel *notice : {main->StaticTextBackupFiles, main->StaticTextCopyrightNotice, main->StaticTextVersion})
        if (const QString problem =
                testsupport::fittedCaptionProblem(notice, notice->text(), designedPoints(notice, 10));
            !problem.isEmpty())
            problems << problem;
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}
