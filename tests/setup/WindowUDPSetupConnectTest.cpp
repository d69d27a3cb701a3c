// Connecting and disconnecting from the setup window against the fake central: UDP, TCP/IP and
// the serial interface, refused input, and that Disconnect stops the traffic.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "platform/HttpGet.h"
#include "platform/Ticks.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/CaptionFit.h"
#include "support/FakeCentral.h"
#include "support/FakeHttpServer.h"
#include "support/ProgramLinks.h"
#include "support/RecordingDialogs.h"
#include "support/RefusingPort.h"
#include "support/UnansweredPort.h"
#include "app/TrafficLog.h"
#include "app/ui/CaptionFit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QTableView>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class SetupConnect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        delete WindowUDPSetup::existing();
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        app.gLanguage = 0;
    }
    void TearDown() override
    {
        delete WindowUDPSetup::existing();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    static void choose(QComboBox *popup, int row)
    {
        popup->setCurrentIndex(row);
        emit popup->activated(row);
    }

    // The window for UDP to the fake central: its port as the outgoing one, a free incoming one.
    WindowUDPSetup *udpWindow(quint16 &in)
    {
        in = FakeCentral::freeUdpPort();
        EXPECT_TRUE(central.startUdp(in));
        App &app = App::get();
        app.gEthernetProtocol = 1;
        app.ReserveBroadcastSocketsInRAM();
        WindowUDPSetup *w = WindowUDPSetup::instance();
        w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
        w->EditFieldBroadcastPortOut->setText(QString::number(central.udpPort()));
        w->EditFieldBroadcastPortIn->setText(QString::number(in));
        return w;
    }

    FakeCentral central;
    RecordingDialogs dialogs;
};

} // namespace

TEST_F(SetupConnect, UdpConnectBindsBothLinksAndDisconnectStopsTheTraffic)
{
    App &app = App::get();
    quint16 in = 0;
    WindowUDPSetup *w = udpWindow(in);
    app.gSyntax = 0;
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();

    EXPECT_EQ(app.gSyntax, 61);
    EXPECT_TRUE(app.gUseEthernet);
    EXPECT_EQ(app.gEthernetAddr, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(app.gBroadcastPortOut, central.udpPort());
    EXPECT_EQ(app.gBroadcastPortIn, in);
    ASSERT_TRUE(app.gBroadcastOutDevice->CheckPort());
    ASSERT_TRUE(app.gBroadcastInDevice->CheckPort());
    EXPECT_TRUE(app.gBroadcastInDevice->meIsPortIn);
    EXPECT_FALSE(app.gBroadcastOutDevice->meIsPortIn);
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());

    // A command of a window reaches the central, and its answer comes back on the in link into
    // the ping list.
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    app.gBroadcastOutDevice->DevicePingAll(app.gSyntax);
    EXPECT_TRUE(central.waitUntil([] { return ReplyRoutes::get().pingResults.rows().size() == 1; }));
    ASSERT_EQ(w->ListBoxPingResults->model()->rowCount(), 1);
    EXPECT_EQ(w->ListBoxPingResults->model()->index(0, 0).data().toString(), QStringLiteral("53383801"));
    // The new device is asked for its identifier; that query must be out before Disconnect.
    EXPECT_TRUE(central.waitForCommand(cmd::System));

    // Connecting again binds afresh with the current fields.
    w->PushButtonEthernetConnect->click();
    EXPECT_TRUE(app.gBroadcastOutDevice->CheckPort());
    EXPECT_TRUE(app.gBroadcastInDevice->CheckPort());

    w->PushButtonEthernetDisconnect->click();
    EXPECT_FALSE(app.gBroadcastOutDevice->CheckPort());
    EXPECT_FALSE(app.gBroadcastInDevice->CheckPort());
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("disconnected"));
    EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
    central.clearRecords();
    app.gBroadcastOutDevice->DevicePingAll(61);
    EXPECT_FALSE(central.waitForFrames(1, 300)) << "nothing goes out after Disconnect";
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SetupConnect, UdpUsesOnlyTheLinksAskedFor)
{
    App &app = App::get();
    quint16 in = 0;
    WindowUDPSetup *w = udpWindow(in);
    app.gBroadcastUsePortOut = false;
    app.gBroadcastPortOut = 4711;
    w->EditFieldBroadcastPortOut->setText(QStringLiteral("not used"));
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();
    EXPECT_FALSE(app.gBroadcastOutDevice->CheckPort());
    EXPECT_TRUE(app.gBroadcastInDevice->CheckPort());
    EXPECT_EQ(app.gBroadcastPortOut, 4711);
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SetupConnect, APortHeldByAnotherProgramIsReportedAndNeverShownAsConnected)
{
    // Another program holds one of the two ports without sharing it; the other link binds. On
    // a second Connect the links were bound before: the one that binds again while the other
    // still holds its old port must not leave "connected" standing once the other fails.
    for (const bool outHeld : {true, false})
    for (const bool again : {false, true}) {
        SCOPED_TRACE(outHeld ? "sending port held" : "receiving port held");
        SCOPED_TRACE(again ? "connecting again" : "first connect");
        SetUp();
        App &app = App::get();
        quint16 in = 0;
        WindowUDPSetup *w = udpWindow(in);
        if (again) {
            w->show();
            w->PushButtonEthernetConnect->setEnabled(true);
            w->PushButtonEthernetConnect->click();
            ASSERT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
        }
        app.trafficLog().Clear();
        // Held from the moment it is picked, so no test running beside this one takes it.
        QUdpSocket holder;
        ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::AnyIPv4), 0, QAbstractSocket::DontShareAddress));
        const quint16 held = holder.localPort();
        (outHeld ? w->EditFieldBroadcastPortOut : w->EditFieldBroadcastPortIn)->setText(QString::number(held));
        w->show();
        w->PushButtonEthernetConnect->setEnabled(true);
        w->PushButtonEthernetConnect->click();

        BroadcastCU *failed = outHeld ? app.gBroadcastOutDevice : app.gBroadcastInDevice;
        BroadcastCU *bound = outHeld ? app.gBroadcastInDevice : app.gBroadcastOutDevice;
        EXPECT_FALSE(failed->CheckPort());
        EXPECT_TRUE(bound->CheckPort());
        const QString status = w->StaticTextEthernetStatus->text();
        EXPECT_NE(status, QStringLiteral("Ethernet connected"));
        EXPECT_TRUE(status.startsWith(QStringLiteral("UDP port %1 could not be bound: ").arg(held)))
            << status.toStdString();
        EXPECT_GT(status.size(), QStringLiteral("UDP port %1 could not be bound: ").arg(held).size())
            << "the reason follows";
        EXPECT_EQ(w->StaticTextEthernetStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        const QString logged = app.trafficLog().lines().join(u'\n');
        EXPECT_TRUE(logged.contains(QStringLiteral("not connected - UDP, Port %1 could not be bound: ").arg(held)))
            << logged.toStdString();
        TearDown();
    }
}

TEST_F(SetupConnect, ThePortThatCouldNotBeBoundAndWhyShowWholeInEveryLanguage)
{
    // Another program holds the receiving port without sharing it. The status line names the
    // port and the reason in the user's language, whole, and runs into no other control: at the
    // size the window opens with and at a larger one.
    const struct
    {
        qint64 language;
        const char *status; // %1: the port
    } cases[] = {
        {0, "UDP port %1 could not be bound: the port is already in use by another program"},
        {1, "le port UDP %1 est indisponible : le port est deja utilise par un autre programme"},
        {2, "UDP-Port %1 konnte nicht reserviert werden: der Port wird bereits von einem anderen Programm benutzt"},
        {3, "la porta UDP %1 non e disponibile: la porta e gia usata da un altro programma"},
        {4, "UDP-poort %1 kon niet worden gereserveerd: de poort wordt al door een ander programma gebruikt"},
        {5, "UDP-port %1 kunde inte reserveras: porten anvaends redan av ett annat program"},
        {6, "el puerto UDP %1 no esta disponible: otro programa ya usa el puerto"},
        {7, "UDP-port %1 kunne ikke reserveres: porten bruges allerede af et andet program"},
        {8, "a porta UDP %1 nao esta disponivel: a porta ja esta a ser usada por outro programa"},
        {9, "UDP-port %1 kunne ikke reserveres: porten brukes allerede av et annet program"},
        {11, "UDPポート %1 を使用できません: このポートは既に別のプログラムが使用しています"},
    };
    for (const auto &c : cases) {
        for (const bool larger : {false, true}) {
            SCOPED_TRACE(QStringLiteral("language %1%2").arg(c.language).arg(larger ? ", 745x600" : "").toStdString());
            SetUp();
            App::get().SetLanguage(c.language);
            quint16 in = 0;
            WindowUDPSetup *w = udpWindow(in);
            QUdpSocket holder;
            ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::AnyIPv4), 0, QAbstractSocket::DontShareAddress));
            const quint16 held = holder.localPort();
            w->EditFieldBroadcastPortIn->setText(QString::number(held));
            w->show();
            if (larger)
                w->resize(745, 600);
            w->PushButtonEthernetConnect->setEnabled(true);
            w->PushButtonEthernetConnect->click();
            QApplication::processEvents();

            QLabel *status = w->StaticTextEthernetStatus;
            EXPECT_EQ(status->text(), QString::fromUtf8(c.status).arg(held));
            EXPECT_EQ(testsupport::captionProblem(status), QString());
            const QStringList overlapping = testsupport::overlaps(w->centralWidget());
            EXPECT_TRUE(overlapping.isEmpty()) << overlapping.join(u'\n').toStdString();
            EXPECT_TRUE(w->centralWidget()->rect().contains(status->geometry()));
            TearDown();
        }
    }
}

TEST_F(SetupConnect, RefusedInputSaysWhyAndConnectsNothing)
{
    App &app = App::get();
    quint16 in = 0;
    WindowUDPSetup *w = udpWindow(in);
    const struct {
        const char *address, *out, *in, *named;
    } cases[] = {
        {"192.168.1", "15731", "15730", "\"192.168.1\""},
        {"127.0.0.1", "99999", "15730", "\"99999\""},
        {"127.0.0.1", "15731", "0", "\"0\""},
        {"cs2;reboot", "15731", "15730", "\"cs2;reboot\""},
    };
    for (const auto &c : cases) {
        dialogs.messages.clear();
        w->EditFieldServerIP->setText(QString::fromLatin1(c.address));
        w->EditFieldBroadcastPortOut->setText(QString::fromLatin1(c.out));
        w->EditFieldBroadcastPortIn->setText(QString::fromLatin1(c.in));
        w->PushButtonEthernetConnect->setEnabled(true);
        w->PushButtonEthernetConnect->click();
        ASSERT_EQ(dialogs.messages.size(), 1) << c.address;
        EXPECT_TRUE(dialogs.messages.first().contains(QString::fromLatin1(c.named))) << dialogs.messages.first().toStdString();
        EXPECT_FALSE(app.gBroadcastOutDevice->CheckPort()) << c.address;
        EXPECT_FALSE(app.gBroadcastInDevice->CheckPort()) << c.address;
        EXPECT_TRUE(app.gEthernetAddr.isEmpty()) << c.address;
    }
}

TEST_F(SetupConnect, TcpConnectsToTheCentralAndDisconnects)
{
    ASSERT_TRUE(central.startTcp());
    App &app = App::get();
    app.gEthernetProtocol = 0;
    app.ReserveEthernetTCPSocketsInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();
    w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
    w->EditFieldBroadcastPortOut->setText(QString::number(central.tcpPort()));
    w->EditFieldBroadcastPortIn->setText(QStringLiteral("not used by TCP"));
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();

    EXPECT_EQ(app.gSyntax, 51);
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    ASSERT_TRUE(central.waitUntil([&] { return app.gEthernetDevice->CheckPort() && central.tcpConnected(); }));
    EXPECT_TRUE(central.waitUntil([&] { return w->PushButtonEthernetConnect->isEnabled(); }))
        << "Connect comes back once the connection is made";
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    EXPECT_EQ(app.gEthernetPort, central.tcpPort());

    app.gEthernetDevice->DevicePingAll(app.gSyntax);
    EXPECT_TRUE(central.waitForCommand(0x18));

    w->PushButtonEthernetDisconnect->click();
    EXPECT_TRUE(central.waitUntil([&] { return !central.tcpConnected(); }));
    EXPECT_FALSE(app.gEthernetDevice->CheckPort());
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("disconnected"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SetupConnect, TcpConnectIsHeldOffWhileConnecting)
{
    App &app = App::get();
    app.gEthernetProtocol = 0;
    app.ReserveEthernetTCPSocketsInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();
    // A port nobody listens on: the attempt ends with an error.
    RefusingPort closed;
    ASSERT_NE(closed.port(), 0);
    w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
    w->EditFieldBroadcastPortOut->setText(QString::number(closed.port()));
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();
    EXPECT_TRUE(central.waitUntil([&] { return w->PushButtonEthernetConnect->isEnabled(); }));
    EXPECT_FALSE(app.gEthernetDevice->CheckPort());
}

// The central's address leads nowhere: Connect stays usable while the attempt waits, and the
// status line says that it is under way, then, at the attempt's time limit (on the program's
// clock, sped up here), that no answer came. A second click, also while an attempt waits, starts
// again, and a central that answers then connects.
TEST_F(SetupConnect, TcpAttemptWithoutAnswerEndsAtItsTimeLimitAndConnectStaysUsable)
{
    ASSERT_TRUE(central.startTcp());
    UnansweredPort silent;
    ASSERT_NE(silent.port(), 0);
    App &app = App::get();
    app.gEthernetProtocol = 0;
    app.ReserveEthernetTCPSocketsInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();
    w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
    w->EditFieldBroadcastPortOut->setText(QString::number(silent.port()));
    w->PushButtonEthernetConnect->setEnabled(true);
    platform::setTimeScale(0.01);
    const auto realTime = qScopeGuard([] { platform::setTimeScale(1.0); });
    const QString connecting = QStringLiteral("connecting to 127.0.0.1, port %1 ...").arg(silent.port());
    const QString unanswered = QStringLiteral("no answer from 127.0.0.1, port %1, within 5 s").arg(silent.port());

    w->PushButtonEthernetConnect->click();
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), connecting);
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());
    ASSERT_TRUE(central.waitUntil([&] { return w->StaticTextEthernetStatus->text() != connecting; }));
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), unanswered);
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());
    EXPECT_FALSE(app.gEthernetDevice->CheckPort());

    w->PushButtonEthernetConnect->click();
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), connecting);
    EXPECT_EQ(app.gEthernetDevice->socket().state(), QAbstractSocket::ConnectingState);
    w->EditFieldBroadcastPortOut->setText(QString::number(central.tcpPort()));
    w->PushButtonEthernetConnect->click();
    ASSERT_TRUE(central.waitUntil([&] { return app.gEthernetDevice->CheckPort() && central.tcpConnected(); }));
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

namespace {

// How wide the last line of text a label draws is, in pixels of ink: the label as it shows on the
// screen, its lowest band of rows that hold anything but its background.
int lastLineInk(QLabel *label)
{
    const QImage shown = label->grab().toImage();
    const QRgb background = shown.pixel(0, 0);
    int left = -1, right = -1;
    bool inBand = false;
    for (int y = shown.height() - 1; y >= 0; --y) {
        int rowLeft = -1, rowRight = -1;
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != background) {
                rowLeft = rowLeft < 0 ? x : rowLeft;
                rowRight = x;
            }
        }
        if (rowLeft < 0) {
            if (inBand)
                break;
            continue;
        }
        inBand = true;
        left = left < 0 ? rowLeft : std::min(left, rowLeft);
        right = std::max(right, rowRight);
    }
    return left < 0 ? 0 : right - left + 1;
}

} // namespace

// While a TCP/IP connection is under way the status line says so ("connecting to ..., port ...
// ..."): the dots that end it stay on the line of the word before them, in every language and
// for short and long port numbers, in the lines the text is fitted on and as the window draws
// them; and the text shows whole.
TEST_F(SetupConnect, TheDotsOfConnectingStayWithTheWordBeforeThemInEveryLanguage)
{
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        for (const int port : {80, 4711, 15731}) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", port " << port);
            SetUp();
            App &app = App::get();
            app.SetLanguage(language);
            app.gEthernetProtocol = 0;
            app.ReserveEthernetTCPSocketsInRAM();
            WindowUDPSetup *w = WindowUDPSetup::instance();
            w->show();
            w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
            w->EditFieldBroadcastPortOut->setText(QString::number(port));
            w->PushButtonEthernetConnect->setEnabled(true);
            w->PushButtonEthernetConnect->click();

            QLabel *status = w->StaticTextEthernetStatus;
            ASSERT_EQ(status->text(), app.LanguageStringConnectingTo(QStringLiteral("127.0.0.1"), port));
            const QStringList lines = BreakIntoLines(status->text(), status->font(), status->contentsRect().width()).lines;
            EXPECT_FALSE(lines.contains(QStringLiteral("..."))) << lines.join(u'|').toStdString();
            // Drawn so too: the last line holds more than the dots.
            const QFontMetrics metrics(status->font());
            EXPECT_GT(lastLineInk(status), metrics.horizontalAdvance(QStringLiteral(" ...")))
                << lines.join(u'|').toStdString();
            EXPECT_EQ(testsupport::captionProblem(status), QString());
            EXPECT_TRUE(w->centralWidget()->rect().contains(status->geometry()));
            const QStringList overlapping = testsupport::overlaps(w->centralWidget());
            EXPECT_TRUE(overlapping.isEmpty()) << overlapping.join(u'\n').toStdString();
            TearDown();
        }
    }
}

TEST_F(SetupConnect, SerialConnectOpensThePortAndDisconnectClosesIt)
{
    ASSERT_TRUE(central.startSerial());
    App &app = App::get();
    platform::setTimeScale(0.01);
    app.gDevice = 9;
    app.gComPort = -1;
    app.gComPortName = central.serialPath();
    app.gSyntaxCS2AutomaticBootAfterInit = true;
    app.ReserveSerialDeviceInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();

    EXPECT_EQ(app.gSyntax, 201);
    EXPECT_FALSE(app.gUseEthernet);
    ASSERT_TRUE(app.gSerialDevice->IsOpened());
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    EXPECT_TRUE(w->StaticTextEthernetStatus->text().endsWith(QStringLiteral(" - CTS")));
    EXPECT_TRUE(central.waitForCommand(0x1B)) << "the boot command to all devices";

    w->PushButtonEthernetDisconnect->click();
    EXPECT_FALSE(app.gSerialDevice->IsOpened());
    EXPECT_TRUE(w->StaticTextEthernetStatus->text().isEmpty());
    central.clearRecords();
    app.gSerialDevice->RequestDevicePingCCSchnitte2();
    EXPECT_FALSE(central.waitForFrames(1, 300)) << "nothing goes out after Disconnect";
    platform::setTimeScale(1.0);
}

TEST_F(SetupConnect, SerialWithoutAPortLeavesDisconnectOff)
{
    App &app = App::get();
    app.gDevice = 9;
    app.gComPort = -1;
    app.gComPortName = QStringLiteral("no port selected");
    app.ReserveSerialDeviceInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();
    EXPECT_EQ(app.gSyntax, 201);
    EXPECT_FALSE(app.gSerialDevice->IsOpened());
    EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
}

namespace {

const QByteArray kDevices = R"([null,
    {"_typ":"65280","_name":"USB stick","devicePath":"/dev/sda",
     "partitionTable":[null,{"mountpoint":"/media/usb0"}]},
    {"_typ":"1","_name":"not storage","path":"/x"}])";

QStringList keyPaths(const WindowUDPSetup *w)
{
    QStringList paths;
    for (int row = 0; row < w->ListBoxIconPaths->rowCount(); ++row)
        paths << w->ListBoxIconPaths->item(row, 2)->data(Qt::UserRole).toString();
    return paths;
}

} // namespace

TEST_F(SetupConnect, TcpConnectionBringsTheCentralsStorageDevicesWhichSurviveARestart)
{
    ASSERT_TRUE(central.startTcp());
    FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    http.setBody(QStringLiteral("/app/api/devs"), kDevices, 200, "application/json");
    // The answer comes late, so the window is seen usable while the request is under way.
    http.setDelay(QStringLiteral("/app/api/devs"), 200);
    App &app = App::get();
    app.pCentralHttpPort = http.port();
    app.gEthernetProtocol = 0;
    app.ReserveEthernetTCPSocketsInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();

    w->GetIconPathsFromCS3();
    EXPECT_TRUE(http.requests().isEmpty()) << "nothing is asked without a connection";

    w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
    w->EditFieldBroadcastPortOut->setText(QString::number(central.tcpPort()));
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();
    ASSERT_TRUE(central.waitUntil([&] { return http.requestCount(QStringLiteral("/app/api/devs")) == 1; }));
    EXPECT_EQ(w->ListBoxIconPaths->rowCount(), 3) << "the window does not wait for the answer";
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());
    ASSERT_TRUE(central.waitUntil([&] { return w->ListBoxIconPaths->rowCount() == 4; }));
    EXPECT_EQ(keyPaths(w).last(), QStringLiteral("/media/usb0"));
    EXPECT_EQ(w->ListBoxIconPaths->item(3, 2)->text(), QStringLiteral("/media/usb0/cs3/lokicons"));
    EXPECT_EQ(app.gCS3IconPathsPaths[3], QStringLiteral("/media/usb0"));
    EXPECT_EQ(app.gCS3IconPathsNames[3], QStringLiteral("USB stick"));

    // The picture download searches the ticked rows as the list shows them now.
    w->ListBoxIconPaths->item(1, 0)->setCheckState(Qt::Unchecked);
    w->ListBoxIconPaths->item(2, 0)->setCheckState(Qt::Unchecked);
    w->ListBoxIconPaths->item(3, 2)->setText(QStringLiteral("/media/usb 0&x=1"));
    http.setStatus(QStringLiteral("/icons/BR 01.png"), 404, "<html>no such picture</html>");
    http.clearRequests();
    EXPECT_TRUE(fetchPictureAndWait(QStringLiteral("/icons/BR 01.png")).isEmpty());
    EXPECT_EQ(http.requests(), (QStringList{QStringLiteral("/icons/BR%2001.png"),
                                            QStringLiteral("/app/assets/lok/BR%2001.png?path=%2Fmedia%2Fusb%200%26x%3D1")}));

    // Quit and start again: the row comes back from the preferences file.
    w->PushButtonEthernetDisconnect->click();
    app.Event_Close();
    delete WindowUDPSetup::existing();
    App &next = App::resetForTests();
    next.ReadPreferencesFileAsPList();
    WindowUDPSetup *again = WindowUDPSetup::instance();
    EXPECT_EQ(keyPaths(again), (QStringList{QStringLiteral("/icons/"), QStringLiteral("/home/cs3/cs3data/lokicons"),
                                            QStringLiteral("/home/cs3/cs3data/lokicons/LGB/"),
                                            QStringLiteral("/media/usb0")}));
    EXPECT_EQ(again->ListBoxIconPaths->item(3, 1)->text(), QStringLiteral("USB stick"));
    EXPECT_EQ(again->ListBoxIconPaths->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QFile::remove(next.gmPreferencesFileNativePath());
}

TEST_F(SetupConnect, ADeviceListOfAnotherShapeIsLoggedAndIgnored)
{
    ASSERT_TRUE(central.startTcp());
    FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    App &app = App::get();
    app.pCentralHttpPort = http.port();
    app.gEthernetProtocol = 0;
    app.ReserveEthernetTCPSocketsInRAM();
    QStringList log;
    ReplyRoutes::get().protocolLog = [&](const QString &line) { log << line; };
    WindowUDPSetup *w = WindowUDPSetup::instance();
    w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
    w->EditFieldBroadcastPortOut->setText(QString::number(central.tcpPort()));

    // Valid JSON that is no device list, and no JSON at all.
    const char *const answers[] = {R"({"devices":[{"_typ":"65280","_name":"USB","path":"/m"}]})",
                                   "42", R"("text")", "true", "[{ broken"};
    int requests = 0;
    for (const char *answer : answers) {
        SCOPED_TRACE(answer);
        log.clear();
        http.setBody(QStringLiteral("/app/api/devs"), QByteArray(answer), 200, "application/json");
        w->PushButtonEthernetConnect->setEnabled(true);
        w->PushButtonEthernetConnect->click();
        ++requests;
        ASSERT_TRUE(central.waitUntil([&] { return !log.filter(QStringLiteral("devs.json")).isEmpty(); }));
        EXPECT_EQ(http.requestCount(QStringLiteral("/app/api/devs")), requests);
        EXPECT_TRUE(log.filter(QStringLiteral("devs.json")).first().startsWith(
            QStringLiteral("error when loading /app/api/devs.json - ")));
        EXPECT_EQ(w->ListBoxIconPaths->rowCount(), 3) << "the list is unchanged";
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
        w->PushButtonEthernetDisconnect->click();
    }
}

namespace {
// The largest size the system lets a TCP buffer grow to ("min default max" in
// /proc/sys/net/ipv4/<name>); 16 MiB where it does not tell.
qint64 kernelTcpBufferMost(const QString &name)
{
    QFile file(QStringLiteral("/proc/sys/net/ipv4/") + name);
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = file.readAll().simplified().split(' ');
        if (fields.size() == 3 && fields.last().toLongLong() > 0)
            return fields.last().toLongLong();
    }
    return 16 * 1024 * 1024;
}
} // namespace

TEST_F(SetupConnect, AnOversizedDeviceListAskedOnConnectEndsItsTransferSoonAfterTheLimit)
{
    // The request goes out by itself on every TCP connect, so a central that answers without
    // end must not make the program hold the whole answer, whatever its framing.
    using Framing = FakeHttpServer::Framing;
    ASSERT_TRUE(central.startTcp());
    FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    App &app = App::get();
    app.pCentralHttpPort = http.port();
    app.gEthernetProtocol = 0;
    app.ReserveEthernetTCPSocketsInRAM();
    QStringList log;
    ReplyRoutes::get().protocolLog = [&](const QString &line) { log << line; };
    WindowUDPSetup *w = WindowUDPSetup::instance();
    w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
    w->EditFieldBroadcastPortOut->setText(QString::number(central.tcpPort()));
    const QString path = QStringLiteral("/app/api/devs");
    // What the system's buffers of both ends may hold once the program stops reading: the most
    // the receiving buffer may grow to plus the sending one (tens of MiB on some machines).
    const qint64 slack = kernelTcpBufferMost(QStringLiteral("tcp_rmem"))
                         + kernelTcpBufferMost(QStringLiteral("tcp_wmem")) + 4 * 1024 * 1024;
    // The offer stays far above the limit and that slack, so a transfer read to its end fails.
    const qint64 offer = 2 * (platform::kMaxHttpBody + slack);
    const struct {
        const char *name;
        Framing framing;
    } cases[] = {{"length in the head", Framing::ContentLength},
                 {"chunks", Framing::Chunked},
                 {"up to the closing", Framing::UntilClose}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        dialogs.messages.clear();
        http.setOversized(path, offer, c.framing);
        w->PushButtonEthernetConnect->setEnabled(true);
        w->PushButtonEthernetConnect->click();
        ASSERT_TRUE(central.waitUntil(
            [&] { return !log.filter(QStringLiteral("devs.json")).isEmpty(); }, 60000));
        EXPECT_LT(http.bodyBytesSent(path), platform::kMaxHttpBody + slack);
        // Asked on connecting, not by the user: the reason goes to the traffic log, no box.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("http: answer larger than 16777216 bytes - /app/api/devs")))
            << log.join(u'\n').toStdString();
        EXPECT_EQ(w->ListBoxIconPaths->rowCount(), 3) << "the list is unchanged";
        w->PushButtonEthernetDisconnect->click();
    }
}

TEST_F(SetupConnect, DeviceListRequestEndsWithTheWindowOrItsTimeOut)
{
    ASSERT_TRUE(central.startTcp());
    FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    http.setBody(QStringLiteral("/app/api/devs"), kDevices, 200, "application/json");
    http.setDelay(QStringLiteral("/app/api/devs"), 300);
    App &app = App::get();
    app.pCentralHttpPort = http.port();
    ASSERT_TRUE(connectProgramTcp(central));
    QStringList log;
    ReplyRoutes::get().protocolLog = [&](const QString &line) { log << line; };

    // The window goes while the central is still answering: the answer finds nobody.
    WindowUDPSetup::instance()->GetIconPathsFromCS3();
    ASSERT_TRUE(central.waitUntil([&] { return http.requestCount(QStringLiteral("/app/api/devs")) == 1; }));
    delete WindowUDPSetup::existing();
    EXPECT_TRUE(app.iconPathRows().isEmpty());
    EXPECT_FALSE(central.waitUntil([&] { return !app.gCS3IconPathsPaths[3].isEmpty(); }, 600));

    // A central that does not answer in time: one report, one log line, the list unchanged.
    WindowUDPSetup *w = WindowUDPSetup::instance();
    platform::setTimeScale(0.01);
    http.setDelay(QStringLiteral("/app/api/devs"), 2000);
    w->GetIconPathsFromCS3();
    w->GetIconPathsFromCS3(); // the request under way serves
    EXPECT_TRUE(central.waitUntil([&] { return log.contains(QStringLiteral("error when loading /app/api/devs.json")); }));
    platform::setTimeScale(1.0);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("http: no complete answer within 5 seconds - /app/api/devs")))
        << log.join(u'\n').toStdString();
    EXPECT_EQ(http.requestCount(QStringLiteral("/app/api/devs")), 2);
    EXPECT_EQ(w->ListBoxIconPaths->rowCount(), 3);
}
