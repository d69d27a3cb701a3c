// The box of the window where Stop or Go was clicked follows the user's language as the menus and
// the setup window do: picked from the Help menu while the box tells of a Stop or Go, the box says
// the same news in the new language at once (also what it adds of an earlier Stop, and also once
// its window has gone while it still follows the news), whether or not the setup window exists or
// is shown; no other box opens for it, and the news that follows comes in the new language too. A
// box the user closed stays closed.
#include "app/ui/MenuBar1.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowControlLoco.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/PacedTcpCentral.h"
#include "support/RealBoxes.h"
#include "support/Settle.h"

#include "StopWindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace testsupport;
using stoptest::Window;

// Failure messages show texts as texts (lists of them: LocoLinkFixture.h).
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QByteArray kStopFrame = QByteArray::fromHex("00000300050000000000000000");
const QByteArray kGoFrame = QByteArray::fromHex("00000300050000000001000000");

// The report boxes on the screen.
QList<QMessageBox *> boxes()
{
    QList<QMessageBox *> shown;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
            shown << box;
    return shown;
}

QStringList boxesShown()
{
    QStringList texts;
    for (const QMessageBox *box : boxes())
        texts << box->text();
    return texts;
}

std::string listed(const QStringList &texts) { return texts.join(QStringLiteral(" | ")).toStdString(); }

enum class Command { Stop, Go };
enum class Setup { None, Hidden, Shown };
// What the user does once the box says that it waits, before picking the language.
enum class Then { Nothing, ClosesTheWindow, ClosesTheBox };

struct Row
{
    const char *name;
    Window window;
    Command clicked;
    Setup setup;
    // A Disconnect, a Connect to another central and a Stop that reaches it, from the same
    // window, so that the box tells of the first Stop as of an earlier one.
    bool laterStopElsewhere;
    Then then;
    const char *languageItem;  // the Help menu's item the user picks
    const char *waitingBefore; // what the box says before the change
    const char *waitingAfter;  // the same news at once after it
    const char *sentAfter;     // the next news (a pattern, how late captured: the machine's pace)
    const char *sentInEnglish; // that news once English is picked again (%1.%2: how late)
};

const Row kRows[] = {
    {"StopInTheLocoWindowWithoutTheSetupWindowGerman", Window::Loco, Command::Stop, Setup::None, false,
     Then::Nothing, "HelpLanguageGerman", "Stop waiting: the central takes no data yet",
     "Stop wartet: die Zentrale nimmt noch keine Daten an", "^Stop gesendet, (\\d+),(\\d) s verspaetet$",
     "Stop sent, %1.%2 s late"},
    {"GoInTheSpecialsWindowFrench", Window::Specials, Command::Go, Setup::Shown, false, Then::Nothing,
     "HelpLanguageFrench", "Go waiting: the central takes no data yet",
     "Go en attente : la centrale ne prend pas encore de donnees", "^Go envoye avec (\\d+),(\\d) s de retard$",
     "Go sent, %1.%2 s late"},
    {"EarlierStopInTheSpecialsWindowDanish", Window::Specials, Command::Stop, Setup::Shown, true, Then::Nothing,
     "HelpLanguageDanish", "Stop waiting: the central takes no data yet (about an earlier Stop; a later Stop was sent)",
     "Stop venter: centralen modtager endnu ingen data (gaelder et tidligere Stop; et senere Stop er sendt)",
     "^Stop sendt, (\\d+),(\\d) s forsinket \\(gaelder et tidligere Stop; et senere Stop er sendt\\)$",
     "Stop sent, %1.%2 s late (about an earlier Stop; a later Stop was sent)"},
    {"GoInTheLocoWindowClosedMeanwhileSetupWindowHiddenItalian", Window::Loco, Command::Go, Setup::Hidden, false,
     Then::ClosesTheWindow, "HelpLanguageItalian", "Go waiting: the central takes no data yet",
     "Go in attesa: la centrale non accetta ancora dati", "^Go inviato con (\\d+),(\\d) s di ritardo$", nullptr},
    {"StopInTheSpecialsWindowWhoseBoxTheUserClosedSpanish", Window::Specials, Command::Stop, Setup::None, false,
     Then::ClosesTheBox, "HelpLanguageSpanish", "Stop waiting: the central takes no data yet",
     nullptr, "^Stop enviado con (\\d+),(\\d) s de retraso$", "Stop sent, %1.%2 s late"},
};

void PrintTo(const Row &r, std::ostream *os) { *os << r.name; }

class StopBoxLanguage : public stoptest::StopWindowFixture, public ::testing::WithParamInterface<Row>
{
protected:
    void TearDown() override
    {
        App::get().SetLanguage(0);
        StopWindowFixture::TearDown();
    }

    // The user picks a language from the Help menu: false when the menus did not follow.
    static bool pick(const char *item)
    {
        QAction *quit = MenuBar1::get().item(QStringLiteral("FileQuit"));
        const QString caption = quit ? quit->text() : QString();
        return MenuBarModel::dispatch(MenuBar1::get().item(QString::fromLatin1(item))) && quit
               && quit->text() != caption;
    }
};

} // namespace

// A TCP central that takes no data holds an upload; the user clicks Stop or Go and the window's box
// says that it waits. The user picks another language from the Help menu: the box says the same
// news in it at once and stays the one box; once the central reads, the box says in that language
// how late it went, and says it in English once English is picked again. A box the user closed
// before the change stays closed, and the news that follows opens one in the new language.
TEST_P(StopBoxLanguage, SaysItsNewsInTheNewLanguageAtOnce)
{
    const Row &r = GetParam();
    WindowUDPSetup *setup = r.setup == Setup::None ? nullptr : WindowUDPSetup::instance();
    if (r.setup == Setup::Shown)
        setup->show();
    const bool isGo = r.clicked == Command::Go;
    // A Go is clicked where the layout is stopped, a Stop where it runs.
    central.setTrackPowerOn(!isGo);
    ASSERT_TRUE(open(r.window, !isGo));
    PacedTcpCentral slow(isGo ? kGoFrame : kStopFrame, 0);
    EthernetCU *filled = connectFilled(slow);
    ASSERT_TRUE(filled);
    EthernetCU &tcp = *filled;
    RealBoxes real(&dialogs);

    QTest::mouseClick(isGo ? go : stop, Qt::LeftButton);
    const QString waiting = (isGo ? QStringLiteral("Go") : QStringLiteral("Stop"))
                            + QStringLiteral(" waiting: the central takes no data yet");
    ASSERT_TRUE(central.waitUntil([&] { return boxesShown() == QStringList{waiting}; })) << listed(boxesShown());
    if (r.laterStopElsewhere) {
        ASSERT_TRUE(setup);
        ASSERT_TRUE(stopAgainOnAnotherCentral(setup, tcp));
    }
    const QString before = QString::fromUtf8(r.waitingBefore);
    ASSERT_TRUE(central.waitUntil([&] { return boxesShown() == QStringList{before}; })) << listed(boxesShown());
    ASSERT_TRUE(settle());
    ASSERT_EQ(boxesShown(), QStringList{before});
    ASSERT_EQ(tcp.StopsUndecided(), 1);
    if (r.then == Then::ClosesTheWindow) {
        ASSERT_TRUE(closeWindow(r.window));
        ASSERT_TRUE(settle());
        ASSERT_EQ(boxesShown(), QStringList{before});
    } else if (r.then == Then::ClosesTheBox) {
        QMessageBox *box = boxes().value(0);
        ASSERT_TRUE(box);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        ASSERT_TRUE(central.waitUntil([] { return boxes().isEmpty(); }));
    }
    const QList<QMessageBox *> boxBefore = boxes();
    if (r.setup == Setup::None) {
        ASSERT_EQ(WindowUDPSetup::existing(), nullptr);
    }

    ASSERT_TRUE(pick(r.languageItem));
    // At once, in the same box.
    const QStringList after = r.waitingAfter ? QStringList{QString::fromUtf8(r.waitingAfter)} : QStringList();
    EXPECT_EQ(boxesShown(), after);
    EXPECT_EQ(boxes(), boxBefore);
    ASSERT_TRUE(settle());
    EXPECT_EQ(boxesShown(), after);
    EXPECT_EQ(boxes(), boxBefore);
    EXPECT_EQ(tcp.StopsUndecided(), 1);

    slow.setRate(5000);
    const QRegularExpression sent(QString::fromUtf8(r.sentAfter));
    ASSERT_TRUE(central.waitUntil(
        [&] {
            const QStringList shown = boxesShown();
            return shown.size() == 1 && sent.match(shown.first()).hasMatch();
        },
        30000))
        << listed(boxesShown());
    ASSERT_TRUE(central.waitUntil([&] { return tcp.StopsUndecided() == 0; }));
    ASSERT_TRUE(settle());
    const QStringList said = boxesShown();
    ASSERT_EQ(said.size(), 1) << listed(said);
    const QRegularExpressionMatch late = sent.match(said.first());
    ASSERT_TRUE(late.hasMatch()) << listed(said);
    if (r.then == Then::ClosesTheBox) {
        EXPECT_NE(boxes(), boxBefore); // a new box, as for any news after a box was closed
    } else {
        EXPECT_EQ(boxes(), boxBefore);
    }

    // The window's box keeps following the language while its window is open (one whose window
    // has gone ended with the news it told of).
    if (!r.sentInEnglish)
        return;
    ASSERT_TRUE(pick("HelpLanguageEnglish"));
    EXPECT_EQ(boxesShown(), QStringList{QString::fromUtf8(r.sentInEnglish).arg(late.captured(1), late.captured(2))});
}

INSTANTIATE_TEST_SUITE_P(Languages, StopBoxLanguage, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });
