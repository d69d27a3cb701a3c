// Stop clicked in a loco window or in the special functions window while the link cannot put it
// out (a TCP central that stopped reading during an upload: the Stop waits; a serial interface
// that keeps clear-to-send off, a UDP central whose port its host reports unreachable: it is not
// sent): the window goes back to what it showed (not the red Stop of a stopped layout) and says
// why, and so does the setup window's status line.
#include "app/ui/MenuBar1.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowControlLoco.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/FakeSerialLines.h"
#include "support/OfferedWindow.h"
#include "support/UploadText.h"

#include "LocoLinkFixture.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>


#include <memory>

using namespace testsupport;

namespace {

enum class Link { TcpNotReading, SerialWithoutCts, UdpUnreachable };
enum class Window { Loco, Specials };

struct Case
{
    const char *name;
    Link link;
    Window window;
    const char *why; // %1: the central's UDP port
};

const Case kCases[] = {
    {"TcpLocoWindow", Link::TcpNotReading, Window::Loco, "Stop waiting: the central takes no data yet"},
    {"TcpSpecialsWindow", Link::TcpNotReading, Window::Specials, "Stop waiting: the central takes no data yet"},
    {"SerialLocoWindow", Link::SerialWithoutCts, Window::Loco,
     "Stop not sent: the interface takes no data (CTS off)"},
    {"SerialSpecialsWindow", Link::SerialWithoutCts, Window::Specials,
     "Stop not sent: the interface takes no data (CTS off)"},
    {"UdpLocoWindow", Link::UdpUnreachable, Window::Loco,
     "Stop did not arrive: the central cannot be reached at port %1"},
    {"UdpSpecialsWindow", Link::UdpUnreachable, Window::Specials,
     "Stop did not arrive: the central cannot be reached at port %1"},
};

class StopNotSent : public locotest::LocoLinkFixture, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        LocoLinkFixture::SetUp();
        WindowCS2Specials::InstallReplyHook();
        central.setTrackPowerOn(true);
    }

    void TearDown() override
    {
        delete loco.data();
        delete WindowCS2Specials::existing();
        delete WindowUDPSetup::existing();
        LocoLinkFixture::TearDown();
    }

    // The window, showing Go as the central answered when it opened; its Stop and Go buttons.
    bool open(Window window)
    {
        if (window == Window::Loco) {
            LocoControlRecord record;
            record.uid = 0x4006;
            record.name = QStringLiteral("BR 86");
            loco = WindowControlLoco::ShowLoco(record);
            if (!loco)
                return false;
            stop = loco->ButtonStop;
            go = loco->ButtonGo;
        } else {
            QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"));
            if (!command || !MenuBarModel::dispatch(command) || !WindowCS2Specials::existing())
                return false;
            stop = WindowCS2Specials::existing()->ButtonStop;
            go = WindowCS2Specials::existing()->ButtonGo;
        }
        return central.waitUntil([&] { return go->isChecked() && !go->icon().isNull(); });
    }

    // The link the settings name, unable to put a Stop out.
    void breakLink(Link link)
    {
        App &app = App::get();
        switch (link) {
        case Link::TcpNotReading: {
            ASSERT_TRUE(central.startTcp());
            ASSERT_TRUE(central.setTcpReceiveBuffer(4096));
            useTcp();
            EthernetCU &tcp = *app.gEthernetDevice;
            central.setTcpReading(false);
            // Text that hardly compresses: far more than the central's buffer holds.
            tcp.EntryUpload(QStringLiteral("lokomotive"), uploadText(), 51);
            ASSERT_TRUE(central.waitUntil([&] { return offeredWindow(tcp.socket()) == 0; }));
            break;
        }
        case Link::SerialWithoutCts:
            app.gComCTS = true;
            app.gComInitByBreak = false;
            ASSERT_TRUE(openProgramSerial(central, std::make_unique<FakeSerialLines>(false)));
            break;
        case Link::UdpUnreachable:
            if (!central.setUdpUnreachable(true))
                GTEST_SKIP() << "this process may not send the host's answers (raw packets)";
            break;
        }
    }

    QPointer<WindowControlLoco> loco;
    QToolButton *stop = nullptr;
    QToolButton *go = nullptr;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

} // namespace

TEST_P(StopNotSent, TheWindowShowsWhatItShowedAndSaysWhy)
{
    const Case &c = GetParam();
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    ASSERT_TRUE(open(c.window));
    breakLink(c.link);
    if (IsSkipped() || HasFatalFailure())
        return;
    QString why = QString::fromLatin1(c.why);
    if (c.link == Link::UdpUnreachable)
        why = why.arg(central.udpPort());
    dialogs.messages.clear();

    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_EQ(dialogs.messages, QStringList{why});
    EXPECT_EQ(setup->StaticTextEthernetStatus->text(), why);
    EXPECT_FALSE(stop->isChecked());
    EXPECT_TRUE(stop->icon().isNull());
    EXPECT_TRUE(go->isChecked());
    EXPECT_FALSE(go->icon().isNull());
}

INSTANTIATE_TEST_SUITE_P(Links, StopNotSent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
