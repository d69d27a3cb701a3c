// Typed raw messages through each link to the fake central: what arrives, byte for byte, the
// central's answer taken by the reply watch, and the link that is not ready refusing the message.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "tools/RawSending.h"
#include "tools/ui/WindowDirectSending.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Runs every test once for each Transport value. SetUp brings up the chosen link between the App
// and the fake central, so a test body can send without knowing which link it is on; closeLink and
// the UDP extra in the refusal test are the places that look at the parameter again.
class RawSendingLinks : public ::testing::TestWithParam<Transport>
{
protected:
    FakeCentral central;

    void SetUp() override
    {
        // The App and the reply routes are reset before anything is set, because both are shared
        // by all tests in the process and a reset after these lines would throw the link settings
        // away.
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        app.gEthernetAddr = QStringLiteral("127.0.0.1");
        switch (GetParam()) {
        case Transport::Udp:
            // The central answers to the receiving port; the sending one reads answers too.
            ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort(), true));
            break;
        case Transport::Tcp:
            ASSERT_TRUE(connectProgramTcp(central));
            break;
        case Transport::Serial:
            // The Ethernet flag decides which link the App sends through, so it is cleared before
            // the serial port is opened.
            app.gUseEthernet = false;
            ASSERT_TRUE(openProgramSerial(central));
            break;
        }
        // The tests expect messages padded or cut to 13 bytes, which fits only a link that carries
        // CAN frames. A failed ASSERT in SetUp makes googletest skip the test body, while TearDown
        // still runs.
        ASSERT_TRUE(rawsending::ActiveLinkCarriesCANFrames());
    }

    void TearDown() override
    {
        // The window goes first, while the links and the App it is hooked into still exist. It may
        // be absent, as deleting a null pointer does nothing; tests that delete their window
        // themselves depend on existing() not handing out the old pointer again.
        delete WindowDirectSending::existing();
        App &app = App::get();
        // Both broadcast pointers are checked because the TCP and serial runs do not go through
        // connectProgramUdp. They are closed before the App that holds them is reset.
        if (app.gBroadcastOutDevice)
            app.gBroadcastOutDevice->Close();
        if (app.gBroadcastInDevice)
            app.gBroadcastInDevice->Close();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // Takes down the link in use in the middle of a test, so that the next send meets a link that
    // is not ready. For UDP only the sending device is closed; the receiving one stays until
    // TearDown.
    void closeLink()
    {
        App &app = App::get();
        switch (GetParam()) {
        case Transport::Udp:
            app.gBroadcastOutDevice->Close();
            break;
        case Transport::Tcp:
            app.gEthernetDevice->DoDisconnection(true);
            break;
        case Transport::Serial:
            app.gSerialDevice->Close();
            break;
        }
    }

    // Gives the recorded frames as hex text in the order the central holds them, so one comparison
    // checks number, order and content, and a failure prints readable bytes.
    QStringList received() const
    {
        QStringList out;
        for (const RecordedFrame &f : central.frames())
            out << hex(f.bytes);
        return out;
    }
};

} // namespace

TEST_P(RawSendingLinks, TypedFramesArriveByteExactAndTheAnswerIsTaken)
{
    // Puts a device on the central's bus that can answer the ping further down; its number
    // 0x53383801 is what the reply is searched for.
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    struct Case
    {
        const char *typed;
        QStringList frames;
    };
    // The first input has 10 bytes and gets three zeros, the second has exactly 13 without any
    // spaces, and the third has 16, of which the last three (4 5 6) are cut off. The fourth holds
    // two lines with an empty one between them, which yields two frames and not three.
    const std::vector<Case> cases = {
        {"00 36 03 00 05 00 00 40 06 01", {"00 36 03 00 05 00 00 40 06 01 00 00 00"}},
        {"000e6f6a07000040010c4f1a00", {"00 0E 6F 6A 07 00 00 40 01 0C 4F 1A 00"}},
        {"0x00 0x36 0x03 0x00 0x05 0 0 0x40 6 0 1 2 3 4 5 6", {"00 36 03 00 05 00 00 40 06 00 01 02 03"}},
        {"00 36 03 00 05 00 00 40 06 01\n\n00 36 03 00 05 00 00 40 06 00",
         {"00 36 03 00 05 00 00 40 06 01 00 00 00", "00 36 03 00 05 00 00 40 06 00 00 00 00"}},
    };
    App &app = App::get();
    for (const Case &c : cases) {
        // Without this the frames of the previous case would satisfy the wait below at once and
        // also turn up in the comparison.
        central.clearRecords();
        // The five flags are hex, carriage return, line feed, check byte and CAN frame. Here the
        // text is read as hex, nothing is appended, and each message is fitted to 13 bytes.
        const rawsending::Prepared prepared =
            rawsending::PrepareMessages(QString::fromLatin1(c.typed), true, false, false, false, true);
        ASSERT_TRUE(prepared.note.isEmpty()) << c.typed;
        for (const QByteArray &message : prepared.messages)
            ASSERT_TRUE(app.ChangeDeviceSendRawString(message));
        ASSERT_TRUE(central.waitForFrames(int(c.frames.size()))) << c.typed;
        EXPECT_EQ(received(), c.frames) << c.typed;
    }

    // A ping: the device's answer is the reply, whatever else the link passes on.
    rawsending::ReplyWatch watch;
    QStringList replies;
    QObject::connect(&watch, &rawsending::ReplyWatch::replied, [&](const QString &view) { replies << view; });
    // value(0) yields an empty array if preparing gave no message, and the send below would then
    // fail the test instead of reading past the end of the list.
    const QByteArray ping = rawsending::PrepareMessages(QStringLiteral("00 30 03 00"), true, false, false, false, true)
                                .messages.value(0);
    ASSERT_TRUE(app.ChangeDeviceSendRawString(ping));
    // The watch gets the very bytes that were sent, since it derives from them which command an
    // answer must carry.
    watch.Arm(ping, true);
    ASSERT_TRUE(central.waitUntil([&] { return !replies.isEmpty(); }));
    // The answer has the ping's command with the response bit set: 0030 becomes 0031. The next
    // check looks for the data length 8 followed by the device number, which shows that the answer
    // comes from the device added above.
    EXPECT_TRUE(replies.first().startsWith(QStringLiteral("0031"))) << replies.first().toStdString();
    EXPECT_TRUE(replies.first().contains(QStringLiteral(" 8 53383801"))) << replies.first().toStdString();

    // A link that is not ready takes nothing.
    closeLink();
    EXPECT_FALSE(app.ChangeDeviceSendRawString(ping));
}

TEST_P(RawSendingLinks, NothingOrTheRefusedFrameIsReportedAsNotSent)
{
    App &app = App::get();
    // An empty message and a whole frame of zeros must be turned down by the send call itself, on
    // every link.
    QList<QByteArray> refused = {QByteArray(), QByteArray(13, '\0')};
    if (GetParam() == Transport::Udp)
        refused << QByteArray(5, '\0'); // filled up to 13 zero bytes by the link
    for (const QByteArray &bytes : refused)
        EXPECT_FALSE(app.ChangeDeviceSendRawString(bytes)) << bytes.size();

    // The link goes on: the next frame is the first and only one the central receives.
    const QByteArray ping = testsupport::fromHex(QStringLiteral("00 30 03 00 00 00 00 00 00 00 00 00 00"));
    ASSERT_TRUE(app.ChangeDeviceSendRawString(ping));
    ASSERT_TRUE(central.waitForFrames(1));
    EXPECT_EQ(received(), QStringList{hex(ping)});
}

TEST_P(RawSendingLinks, TheWindowSendsWhatIsTypedAndShowsTheAnswer)
{
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    WindowDirectSending *w = WindowDirectSending::instance();
    w->EditFieldSending->setText(QStringLiteral("00 30 03 00"));
    w->PushButtonSende->click();
    // Checked before any wait, so the click itself must have put the window into the waiting
    // state.
    EXPECT_TRUE(w->GetWaitingForReply());
    ASSERT_TRUE(central.waitForFrames(1));
    EXPECT_EQ(received(), QStringList{QStringLiteral("00 30 03 00 00 00 00 00 00 00 00 00 00")});
    // The central having the frame does not mean its answer is back already, so the list is waited
    // for separately. The count of exactly 1 then shows that one reply gives one row.
    ASSERT_TRUE(central.waitUntil([&] { return w->ListBoxAntwort->count() > 0; }));
    EXPECT_EQ(w->ListBoxAntwort->count(), 1);
    EXPECT_TRUE(w->ListBoxAntwort->item(0)->text().startsWith(QStringLiteral("0031")))
        << w->ListBoxAntwort->item(0)->text().toStdString();
    EXPECT_FALSE(w->GetWaitingForReply());

    // Closing the window while it waits lets go of the links.
    w->PushButtonSende->click();
    // The hook is set again by the second click. The window is deleted right after it, with no
    // wait in between, so it goes while still waiting; a hook left behind would call into a
    // deleted window.
    ASSERT_TRUE(App::get().takeRawReply);
    delete w;
    EXPECT_FALSE(App::get().takeRawReply);
}

TEST_P(RawSendingLinks, AfterEachReplyOnlyTheNewestRowIsSelectedAndCopied)
{
    // Six loco speeds typed and sent one after the other; the central echoes each, and the
    // user waits for its row.
    WindowDirectSending *w = WindowDirectSending::instance();
    // The window is shown because the list can hold the keyboard focus, needed for the copy at the
    // end, only in a visible window.
    w->show();
    QListWidget *list = w->ListBoxAntwort;
    for (int i = 1; i <= 6; ++i) {
        // The speed is written as two hex digits: i = 1 gives 10, typed as 0a, and i = 6 gives 60,
        // typed as 3c. These values tell the rows apart below.
        w->EditFieldSending->setText(QStringLiteral("00 08 03 00 06 00 00 40 06 00 %1").arg(i * 10, 2, 16, QLatin1Char('0')));
        w->PushButtonSende->click();
        // Waiting for row i before the next send keeps one reply to one command; the watch takes a
        // single answer each time it is armed.
        ASSERT_TRUE(central.waitUntil([&] { return list->count() == i; })) << i;
    }
    // The echo carries the central's own hash in place of the typed 03 00. arg() writes hex digits
    // in lower case, while the list shows upper case.
    const QString hash = QStringLiteral("%1").arg(central.hash(), 4, 16, QLatin1Char('0')).toUpper();
    // A row reads command and hash, data length, the first four data bytes together, then the
    // other four singly. The length is 6, yet all eight bytes are shown, so the last two zeros are
    // padding.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("0009%1 6 00004006 00 0A 00 00").arg(hash));
    EXPECT_EQ(list->item(5)->text(), QStringLiteral("0009%1 6 00004006 00 3C 00 00").arg(hash));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first(), list->item(5));
    EXPECT_EQ(list->currentRow(), 5);

    // With the list in focus, Edit > Copy puts the newest row alone on the clipboard, without
    // a line end.
    list->setFocus(Qt::TabFocusReason);
    // Emptied first, so that text left from before cannot pass for the copied row.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(w->runMenuHandler(QStringLiteral("EditCopy"), -1));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0009%1 6 00004006 00 3C 00 00").arg(hash));
}

TEST_P(RawSendingLinks, TheWholeFieldAsOneFrameArrivesByteExact)
{
    // The field as one frame, handed to the link in use: exactly these 13 bytes arrive, on
    // every link (the send button would send "123" as 12 03 and then pad it).
    WindowDirectSending *w = WindowDirectSending::instance();
    App &app = App::get();
    struct Case
    {
        const char *typed;
        const char *frame;
    };
    // The first text has 12 bytes and gets one zero. The odd digit count of "123" is filled up on
    // the left, giving 01 23. The last has 14 bytes, so its final 05 is dropped.
    for (const Case &c : {Case{"000e 6f6a 0700 00 4001 0c4f 1a", "00 0E 6F 6A 07 00 00 40 01 0C 4F 1A 00"},
                          Case{"123", "01 23 00 00 00 00 00 00 00 00 00 00 00"},
                          Case{"0036030005000040060102030405", "00 36 03 00 05 00 00 40 06 01 02 03 04"}}) {
        central.clearRecords();
        w->EditFieldSending->setText(QString::fromLatin1(c.typed));
        const QByteArray frame = w->DatasEnteredPreparedToSend();
        ASSERT_EQ(frame.size(), 13) << c.typed;
        // The frame goes straight to the link without the button, so this checks the window's
        // conversion on its own.
        ASSERT_TRUE(app.ChangeDeviceSendRawString(frame)) << c.typed;
        ASSERT_TRUE(central.waitForFrames(1)) << c.typed;
        EXPECT_EQ(received(), QStringList{QString::fromLatin1(c.frame)}) << c.typed;
    }
    delete w;
}

// The third argument names each run after its link, as in EveryLink/RawSendingLinks.X/Udp, instead
// of by index. googletest demands names that are unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(EveryLink, RawSendingLinks,
                         ::testing::Values(Transport::Udp, Transport::Tcp, Transport::Serial),
                         [](const ::testing::TestParamInfo<Transport> &info) {
                             return info.param == Transport::Udp   ? std::string("Udp")
                                    : info.param == Transport::Tcp ? std::string("Tcp")
                                                                   : std::string("Serial");
                         });

TEST(RawSendingPrepare, ModesSuffixesAndRefusals)
{
    // This test uses no link and not the fixture above, so it resets the App itself.
    App::resetForTests();
    struct Case
    {
        const char *field;
        bool hex, cr, lf, checkByte, can;
        QStringList messages;
        const char *note;
    };
    const std::vector<Case> cases = {
        {"00 30 47 11", true, false, false, false, false, {"00 30 47 11"}, ""},
        {"B0 01 20", true, false, false, true, false, {"B0 01 20 6E"}, ""},
        {"abc", false, true, true, true, false, {"61 62 63 0D 0A 98"}, ""},
        {"abc", false, true, false, false, true, {"61 62 63 0D 00 00 00 00 00 00 00 00 00"}, ""},
        {"1 2\n\n3", true, false, false, false, false, {"01 02", "03"}, ""},
        {"  \n", true, true, false, false, false, {}, "not sent: nothing to send"},
        {"", false, false, false, false, true, {}, "not sent: nothing to send"},
        {"00 30\n00 3z", true, false, false, false, true, {}, "line 2: invalid character \"z\" (5) - nothing sent"},
        {"0 0 0", true, false, false, false, true, {}, "not sent: a frame of zero bytes only is never sent"},
    };
    // The notes depend on the language setting; the expected texts are the English ones.
    App::get().gLanguage = 0;
    for (const Case &c : cases) {
        const rawsending::Prepared p = rawsending::PrepareMessages(QString::fromLatin1(c.field), c.hex, c.cr,
                                                                   c.lf, c.checkByte, c.can);
        QStringList got;
        for (const QByteArray &m : p.messages)
            got << hex(m);
        EXPECT_EQ(got, c.messages) << c.field;
        EXPECT_EQ(p.note, QString::fromLatin1(c.note)) << c.field;
    }
}
