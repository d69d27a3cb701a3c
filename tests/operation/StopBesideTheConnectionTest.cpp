// The setup window says how the connection stands and what became of a Stop, both at once after
// every turn, each for as long as it is true: a Disconnect while a TCP Stop waits is said in the
// status line while the Stop line beside it still says that the Stop waits, and then that it went
// out or was not sent; a Connect to another central meanwhile is said in the status line, and the
// Stop line goes on telling of the Stop on the old connection. Both lines show whole, in every
// language, and run into no other control; when the user picks another language, the Stop line
// says its news in it at once.
#include "app/ui/CaptionFit.h"
#include "platform/Ticks.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/CaptionFit.h"
#include "support/OfferedWindow.h"
#include "support/PacedTcpCentral.h"
#include "support/Settle.h"
#include "support/UploadText.h"

#include "StopWindowFixture.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace testsupport;
using stoptest::Window;

// Failure messages show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QByteArray kStopFrame = QByteArray::fromHex("00000300050000000000000000");
const QString kWaiting = QStringLiteral("Stop waiting: the central takes no data yet");
// Past the bound on following a Stop in a connection the user ended.
const QString kConnectionEnded = QStringLiteral("Stop not sent: its connection to the central ended");
const QString kDisconnected = QStringLiteral("disconnected");
const QString kConnected = QStringLiteral("Ethernet connected");
const QRegularExpression kSentLate(QStringLiteral("^Stop sent, \\d+\\.\\d s late$"));

// What the setup window shows in its two lines: each line's text, and whether it shows whole.
struct Lines
{
    QString status;
    QString stops;
    QStringList problems;
};

Lines shown(WindowUDPSetup *setup)
{
    Lines lines;
    lines.status = setup->StaticTextEthernetStatus->text();
    lines.stops = setup->StaticTextStopNews->text();
    for (QLabel *line : {setup->StaticTextEthernetStatus, setup->StaticTextStopNews}) {
        if (line->text().isEmpty())
            continue;
        if (!line->isVisible())
            lines.problems << line->objectName() + QStringLiteral(" hidden");
        if (const QString problem = captionProblem(line); !problem.isEmpty())
            lines.problems << line->objectName() + QStringLiteral(": ") + problem;
        if (!setup->centralWidget()->rect().contains(line->geometry()))
            lines.problems << line->objectName() + QStringLiteral(" outside the window");
    }
    lines.problems << overlaps(setup->centralWidget());
    return lines;
}

enum class After { CentralReadsOn, NeverReads };

struct Row
{
    const char *name;
    bool connectElsewhere; // the user connects to another central after the Disconnect
    After after;
};

const Row kRows[] = {
    {"TheCentralReadsOnAfterTheDisconnect", false, After::CentralReadsOn},
    {"ConnectedElsewhereThenTheOldCentralReadsOn", true, After::CentralReadsOn},
    {"ConnectedElsewhereAndTheOldCentralNeverReads", true, After::NeverReads},
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

class StopBesideTheConnection : public stoptest::StopWindowFixture, public ::testing::WithParamInterface<Row>
{
};

} // namespace

TEST_P(StopBesideTheConnection, TheSetupWindowShowsBoth)
{
    const Row &row = GetParam();
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    setup->show();
    ASSERT_TRUE(open(Window::Specials));
    PacedTcpCentral slow(kStopFrame, 0);
    EthernetCU *filled = connectFilled(slow);
    ASSERT_TRUE(filled);
    EthernetCU &tcp = *filled;
    dialogs.messages.clear();

    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([&] { return dialogs.messages == QStringList{kWaiting}; }));
    ASSERT_TRUE(settle());
    Lines now = shown(setup);
    EXPECT_EQ(now.stops, kWaiting);
    EXPECT_EQ(now.problems, QStringList());

    if (row.after == After::NeverReads)
        platform::setTimeScale(0.1); // the link follows the Stop for 1 s
    QTest::mouseClick(setup->PushButtonEthernetDisconnect, Qt::LeftButton);
    ASSERT_TRUE(settle());
    now = shown(setup);
    EXPECT_EQ(now.status, kDisconnected);
    EXPECT_EQ(now.stops, kWaiting);
    EXPECT_EQ(now.problems, QStringList());

    QString status = kDisconnected;
    if (row.connectElsewhere) {
        ASSERT_TRUE(central.startTcp());
        setup->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
        setup->EditFieldBroadcastPortOut->setText(QString::number(central.tcpPort()));
        QTest::mouseClick(setup->PushButtonEthernetConnect, Qt::LeftButton);
        ASSERT_TRUE(central.waitUntil([&] { return tcp.CheckPort() && central.tcpConnected(); }));
        ASSERT_TRUE(settle());
        status = kConnected;
        now = shown(setup);
        EXPECT_EQ(now.status, kConnected);
        EXPECT_EQ(now.stops, kWaiting);
        EXPECT_EQ(now.problems, QStringList());
        ASSERT_EQ(tcp.StopsUndecided(), 1); // still followed on the old connection
    }

    if (row.after == After::CentralReadsOn) {
        slow.setRate(5000);
        ASSERT_TRUE(central.waitUntil([&] { return kSentLate.match(setup->StaticTextStopNews->text()).hasMatch(); },
                                      30000));
    } else {
        ASSERT_TRUE(central.waitUntil([&] { return setup->StaticTextStopNews->text() == kConnectionEnded; }, 5000));
    }
    ASSERT_TRUE(settle());
    now = shown(setup);
    EXPECT_EQ(now.status, status);
    EXPECT_TRUE(row.after == After::CentralReadsOn ? kSentLate.match(now.stops).hasMatch() : now.stops == kConnectionEnded)
        << now.stops.toStdString();
    EXPECT_EQ(now.problems, QStringList());
    EXPECT_EQ(tcp.StopsUndecided(), 0);
}

INSTANTIATE_TEST_SUITE_P(Disconnects, StopBesideTheConnection, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

namespace {

class StopLineTexts : public stoptest::StopWindowFixture
{
};

} // namespace

// In every language, over either network link, the longest of what the status line says beside
// each news the Stop line can say, of a Stop or a Go, also of an earlier one: both whole, inside
// the window, clear of every other control.
TEST_F(StopLineTexts, ShowWholeBesideTheStatusLineInEveryLanguage)
{
    App &app = App::get();
    // Of a Stop, or of a Go.
    const QList<std::function<QString(bool)>> news = {
        [&](bool go) { return app.LanguageStringStopCentralNotReading(go); },
        [&](bool go) { return app.LanguageStringStopInterfaceTakesNothing(go); },
        [&](bool go) { return app.LanguageStringStopPortUnreachable(15731, go); },
        [&](bool go) { return app.LanguageStringStopLinkClosed(go); },
        [&](bool go) { return app.LanguageStringStopConnectionEnded(go); },
        [&](bool go) { return app.LanguageStringStopWaitingForCentral(go); },
        [&](bool go) { return app.LanguageStringStopOutLate(12960, go); },
        [&](bool go) { return app.LanguageStringStopHostUnreachable(go); },
        [&](bool go) { return app.LanguageStringStopSendFault(go); },
        [&](bool go) { return app.LanguageStringStopNotWritten(go); },
        [&](bool go) { return app.LanguageStringStopWaitingForAddress(go); },
        [&](bool go) { return app.LanguageStringStopCentralNotFound(go); },
    };
    for (const qint64 protocol : {0, 1}) {
        app.gEthernetProtocol = protocol;
        for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
            SCOPED_TRACE(::testing::Message() << "protocol " << protocol << ", language " << language);
            delete WindowUDPSetup::existing();
            app.SetLanguage(language);
            WindowUDPSetup *setup = WindowUDPSetup::instance();
            setup->show();
            const QStringList statuses = {
                app.LanguageStringConnectingTo(QStringLiteral("192.168.100.200"), 15731),
                app.LanguageStringCentralStoppedReading(),
                QStringLiteral("Ethernet not connected"),
            };
            for (const QString &status : statuses) {
                app.setupStatusLine(status, QColor(200, 2, 11));
                for (const auto &text : news) {
                    // As it is, and as news of an earlier one.
                    for (const QString &said : {text(false), text(true),
                                                text(false) + u' ' + app.LanguageStringAboutAnEarlier(false, true, true),
                                                text(true) + u' ' + app.LanguageStringAboutAnEarlier(true, true, false)}) {
                        app.setupStopLine(said, QColor(200, 2, 11));
                        const Lines now = shown(setup);
                        EXPECT_EQ(now.status, status);
                        EXPECT_EQ(now.stops, said);
                        EXPECT_EQ(now.problems, QStringList()) << status.toStdString() << " | " << said.toStdString();
                    }
                }
            }
            app.endSetupStopLine(setup->StaticTextStopNews->text());
            EXPECT_TRUE(setup->StaticTextStopNews->isHidden());
        }
    }
}

namespace {

// --- the language changed while the Stop line tells of a Stop ---

struct Retold
{
    const char *name;
    const char *languageItem; // the menu item the user picks
    // Before the news: a Disconnect, a Connect to another central and a Stop that reaches it, so
    // that the Stop line tells of the first Stop as of an earlier one.
    bool laterStopElsewhere;
    const char *waitingBefore; // what the Stop line says before the change
    const char *waitingAfter;  // the same news at once after it
    const char *sentAfter;     // the next news (a pattern: how late is the machine's)
};

const Retold kRetold[] = {
    {"German", "HelpLanguageGerman", false, "Stop waiting: the central takes no data yet",
     "Stop wartet: die Zentrale nimmt noch keine Daten an", "^Stop gesendet, \\d+,\\d s verspaetet$"},
    {"DanishOfAnEarlierStop", "HelpLanguageDanish", true,
     "Stop waiting: the central takes no data yet (about an earlier Stop; a later Stop was sent)",
     "Stop venter: centralen modtager endnu ingen data (gaelder et tidligere Stop; et senere Stop er sendt)",
     "^Stop sendt, \\d+,\\d s forsinket \\(gaelder et tidligere Stop; et senere Stop er sendt\\)$"},
};

void PrintTo(const Retold &r, std::ostream *os) { *os << r.name; }

class StopLineLanguage : public stoptest::StopWindowFixture, public ::testing::WithParamInterface<Retold>
{
protected:
    void TearDown() override
    {
        App::get().SetLanguage(0);
        StopWindowFixture::TearDown();
    }
};

} // namespace

// A TCP Stop waits in a connection the central reads nothing of, and the Stop line says so. The
// user picks another language: the Stop line says the same news in it at once, as the window's
// other labels do, and the news that follows (the central reads on) comes in it too.
TEST_P(StopLineLanguage, SaysItsNewsInTheNewLanguageAtOnce)
{
    const Retold &r = GetParam();
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    setup->show();
    ASSERT_TRUE(open(Window::Specials));
    PacedTcpCentral slow(kStopFrame, 0);
    EthernetCU *filled = connectFilled(slow);
    ASSERT_TRUE(filled);
    EthernetCU &tcp = *filled;

    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([&] { return setup->StaticTextStopNews->text() == kWaiting; }));
    if (r.laterStopElsewhere) {
        ASSERT_TRUE(stopAgainOnAnotherCentral(setup, tcp));
    }
    const QString before = QString::fromUtf8(r.waitingBefore);
    ASSERT_TRUE(central.waitUntil([&] { return setup->StaticTextStopNews->text() == before; }))
        << setup->StaticTextStopNews->text().toStdString();
    ASSERT_TRUE(settle());
    ASSERT_EQ(setup->StaticTextStopNews->text().toStdString(), r.waitingBefore);
    const QString connectCaption = setup->PushButtonEthernetConnect->text();

    ASSERT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QString::fromLatin1(r.languageItem))));
    ASSERT_NE(setup->PushButtonEthernetConnect->text(), connectCaption); // the labels changed
    EXPECT_EQ(setup->StaticTextStopNews->text().toStdString(), r.waitingAfter);
    ASSERT_TRUE(settle());
    const Lines now = shown(setup);
    EXPECT_EQ(now.stops.toStdString(), r.waitingAfter);
    EXPECT_EQ(now.problems, QStringList());

    slow.setRate(5000);
    const QRegularExpression sent(QString::fromUtf8(r.sentAfter));
    EXPECT_TRUE(central.waitUntil([&] { return sent.match(setup->StaticTextStopNews->text()).hasMatch(); }, 30000))
        << setup->StaticTextStopNews->text().toStdString();
    EXPECT_EQ(tcp.StopsUndecided(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, StopLineLanguage, ::testing::ValuesIn(kRetold),
                         [](const ::testing::TestParamInfo<Retold> &info) { return std::string(info.param.name); });
