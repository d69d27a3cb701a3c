// What protects the user's decoder, as the user meets the mfx window against the fake central's
// decoder over UDP: a malformed structure stops the read with a message, only the answer asked
// for is shown, writes and resets go only to the decoder that was read, a refused read keeps
// what is shown, empty cells are never written, the repeat button goes on with a stopped walk,
// and a value with a byte missing is shown as not read. Each case names the exact frames sent.
#include "mfx/ui/MfxPageFixture.h"

#include "controls/FuncMapListBox.h"
#include "controls/ListBoxBasic.h"
#include "links/BroadcastCU.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/MfxPageMapping.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Ticks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using mfxtest::kUid;

class MfxTrustTest : public mfxtest::MfxPageFixture
{
protected:
    void TearDown() override
    {
        MfxPageFixture::TearDown();
        platform::setTimeScale(1.0);
    }
    // Lost answers time out after a second of real time (an answer of the fake decoder comes
    // far sooner, even on a loaded machine).
    static void fastTimeOuts()
    {
        platform::setTimeScale(0.05);
        App::get().gDelayTicksTimeoutMfxCVWrite = 1200;
    }
    // The Read button of the structure page, with the loco values as asked; the requests of the
    // walk are kept.
    bool readStructure(WindowMfxProgramming *w, bool locoValues = false, int timeoutMs = 20000)
    {
        tick(w, "CheckBoxReadBasicM4LocoValues", locoValues);
        // Each step of the loco values takes the read delay and gives up a read not answered
        // by then: 300 ms of real time, which an answer of the fake decoder never misses.
        App &app = App::get();
        const qint64 delay = app.gDelayTicksBetweenMfxCVRead;
        if (locoValues)
            app.gDelayTicksBetweenMfxCVRead = qint64(18 / platform::timeScale());
        click(w, "PushButtonM4RootBlockbeschreibung");
        const bool ended = idle(w, timeoutMs);
        app.gDelayTicksBetweenMfxCVRead = delay;
        return ended;
    }
    // The bytes the reads after a walk ask for: the name's last ten and the target's.
    void fillClosingReads()
    {
        for (int k = 7; k <= 16; ++k)
            decoder->setCv(9, k, 0);
        for (int k = 2; k <= 8; ++k)
            decoder->setCv(7, k, 0);
    }
    QStringList writes() const { return mfxtest::writeFrames(central); }
};

TEST_F(MfxTrustTest, AGroupOffsetListedTwiceStopsTheReadWithTheFaultAndItsCV)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    decoder->setCv(2, 2, 0x02); // the motor group's offset once more
    ASSERT_TRUE(readStructure(w, false, 5000)) << "the read did not end";
    EXPECT_EQ(requests(), QStringList({"read 0/0x6", "read 1/0", "read 2/0", "read 3/0", "read 2/1x16"}));
    EXPECT_EQ(w->StatusText(), QStringLiteral("Error: structure read stopped: the group at CV 8h is listed twice"));
    EXPECT_FALSE(w->IsBusy());
}

TEST_F(MfxTrustTest, ALateMappingAnswerChangesNothingThatIsWritten)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->ShowPage(MfxPageMapping::kPage);
    ASSERT_TRUE(walk(w, "mapping-16.txt"));
    auto *popup = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
    popup->setCurrentIndex(popup->findText(QStringLiteral("Mrkl. mLD1/mSD1 M4 (16 Func.)")));
    click(w, "PushButtonMappingReadAllCVs");
    ASSERT_TRUE(idle(w));
    requests();
    // During the icon read a late answer for byte 2 of F0 forward's line comes in.
    decoder->strayBeforeNextAnswer = {decoder->readAnswer(18, 2, 0)};
    click(w, "PushButtonMappingReadIconCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 17/1x3", "read 20/1x3", "read 23/1x3"}));
    central.clearRecords();
    // The user ticks "post. Light" of F0 forward and writes: the bytes read, with the tick.
    auto *m16 = w->ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16"));
    ASSERT_TRUE(m16->Model()->setData(m16->Model()->index(0, 3), Qt::Checked, Qt::CheckStateRole));
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 18/1=131", "write 18/2=53", "write 18/3=129", "write 18/4=0"}));
    EXPECT_EQ(writes(), QStringList({"00 10 08 00 00 40 06 04 12 83 00", "00 10 08 00 00 40 06 08 12 35 00",
                                     "00 10 08 00 00 40 06 0C 12 81 00", "00 10 08 00 00 40 06 10 12 00 00"}));
}

TEST_F(MfxTrustTest, DoubledAnswersAskForNothingMore)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    fillClosingReads();
    ASSERT_TRUE(readStructure(w, true));
    const QStringList once = requests();
    ASSERT_EQ(once.size(), 143); // the walk's 130 and the closing reads
    decoder->duplicateAnswers = true;
    ASSERT_TRUE(readStructure(w, true));
    EXPECT_EQ(requests(), once);
    EXPECT_EQ(w->ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), 0)->text(), QStringLiteral("BR 86"));
}

TEST_F(MfxTrustTest, WritesAndTheResetGoOnlyToTheDecoderThatWasRead)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    testsupport::FakeMfxDecoder &other = central.addMfxDecoder(0x4007);
    ASSERT_TRUE(other.loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    type(w, "EditFieldSoundCV", 0, QStringLiteral("100"));
    // 0x4007 typed, without Return.
    auto *address = w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
    address->selectAll();
    QTest::keyClicks(address, QStringLiteral("16391"));
    const int beeps = dialogs.beeps;
    click(w, "PushButtonSoundWriteCV", 0);
    ASSERT_TRUE(idle(w));
    const QString refused = QStringLiteral("Error: the values shown were read from 4006h, not from 4007h: read 4007h first");
    EXPECT_EQ(w->StatusText(), refused);
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    // The decoder reset, confirmed, is refused the same way.
    dialogs.answer = true;
    ASSERT_TRUE(w->Raise(QStringLiteral("PushButtonM4DecoderReset"), MfxForm::kNoIndex, QStringLiteral("Action")));
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(w->StatusText(), refused);
    EXPECT_EQ(dialogs.beeps, beeps + 2);
    // A page read of the other decoder would show its bytes at the first one's start CVs.
    click(w, "PushButtonSoundReadCV", 0);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(text(w, "EditFieldSoundCV", 0), QStringLiteral("100"));
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_TRUE(central.frames(testsupport::cmd::ConfigWrite).isEmpty());
    EXPECT_TRUE(central.frames(testsupport::cmd::ConfigRead).isEmpty());
    EXPECT_TRUE(other.requests.isEmpty());

    // Once 0x4007 is read, its reset goes out: one frame, to 0x4007.
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w));
    central.clearRecords();
    ASSERT_TRUE(w->Raise(QStringLiteral("PushButtonM4DecoderReset"), MfxForm::kNoIndex, QStringLiteral("Action")));
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(writes(), QStringList({"00 10 08 00 00 40 07 10 00 C6 00"}));
    EXPECT_EQ(w->StatusText(), QStringLiteral("4007h: CV 0h, idx 4h okay!"));
    EXPECT_TRUE(decoder->requests.isEmpty());
}

TEST_F(MfxTrustTest, ARefusedReadLeavesWhatIsShown)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
    for (int k = 1; k <= 32; ++k)
        decoder->setCv(34, k, quint8(k));
    click(w, "PushButtonServoReadAllServoCV", 0);
    ASSERT_TRUE(idle(w));
    auto *servo = w->ctl<ListBoxBasic>(QStringLiteral("ListboxCVServo"), 0);
    ASSERT_EQ(servo->Cell(3, 1), QStringLiteral("4"));
    type(w, "EditFieldSemaphoreKonfigCV", 4, QStringLiteral("9"));
    requests();

    // A slow read runs: the other read buttons are refused with a beep and change nothing.
    decoder->replyDelayMs = 300;
    click(w, "PushButtonSemaphoreKonfigReadCV", 0);
    const int beeps = dialogs.beeps;
    click(w, "PushButtonSemaphoreKonfigReadCV", 4);
    click(w, "PushButtonServoReadAllServoCV", 0);
    EXPECT_EQ(dialogs.beeps, beeps + 2);
    EXPECT_EQ(text(w, "EditFieldSemaphoreKonfigCV", 4), QStringLiteral("9"));
    EXPECT_EQ(servo->Cell(3, 1), QStringLiteral("4"));
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 18/1x2"}));
    EXPECT_EQ(text(w, "EditFieldSemaphoreKonfigCV", 4), QStringLiteral("9"));
    EXPECT_EQ(servo->Cell(3, 1), QStringLiteral("4"));
    // Written, the field sends what it shows.
    decoder->replyDelayMs = 0;
    click(w, "PushButtonSemaphoreKonfigWriteCV", 4);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 23/1=9"}));
}

TEST_F(MfxTrustTest, EmptySidingsAreNeverWrittenAndClearingEmptiesThem)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
    auto *sidings = w->ctl<ListBoxBasic>(QStringLiteral("ListBoxSemaphoreKonfigSidings"));
    ASSERT_TRUE(sidings);
    // Nothing read: two sidings typed, two written.
    ASSERT_TRUE(sidings->Model()->setData(sidings->Model()->index(0, 3), QStringLiteral("3"), Qt::EditRole));
    ASSERT_TRUE(sidings->Model()->setData(sidings->Model()->index(6, 3), QStringLiteral("2"), Qt::EditRole));
    click(w, "PushButtonSemaphoreKonfigWriteCV", 22);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 30/1=3", "write 30/7=2"}));
    EXPECT_EQ(writes(), QStringList({"00 10 08 00 00 40 06 04 1E 03 00", "00 10 08 00 00 40 06 1C 1E 02 00"}));

    // Read, then a new read with "clear all values": the list is empty and nothing is written.
    click(w, "PushButtonSemaphoreKonfigReadCV", 22);
    ASSERT_TRUE(idle(w));
    ASSERT_EQ(sidings->Cell(29, 3), QStringLiteral("30"));
    ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
    for (int r = 0; r < sidings->RowCount(); ++r) {
        EXPECT_EQ(sidings->Cell(r, 3), QString()) << r;
        EXPECT_FALSE(sidings->CellCheck(r, 1)) << r;
    }
    const int beeps = dialogs.beeps;
    click(w, "PushButtonSemaphoreKonfigWriteCV", 22);
    ASSERT_TRUE(idle(w));
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(dialogs.beeps, beeps + 1);
}

TEST_F(MfxTrustTest, RepeatAfterAWalkTimedOutGoesOnWithTheWalk)
{
    fastTimeOuts();
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
    // A page's read first.
    click(w, "PushButtonSemaphoreKonfigReadCV", 0);
    ASSERT_TRUE(idle(w));
    requests();
    decoder->loseIf = [](const testsupport::CvRequest &r) { return r.cv == 20 && r.index == 0; };
    ASSERT_TRUE(readStructure(w));
    EXPECT_EQ(w->StatusText(), QStringLiteral("Error: Read-Timeout 4006h: CV 14h, idx 0h"));
    EXPECT_EQ(requests().mid(13, 6), QStringList({"read 17/0", "read 18/0", "read 19/0", "read 20/0", "read 20/0",
                                                  "read 20/0"}));
    decoder->loseIf = {};
    click(w, "BevelButtonRepeatGetCV");
    ASSERT_TRUE(idle(w));
    QStringList expected;
    for (int cv = 20; cv <= 31; ++cv)
        expected << QStringLiteral("read %1/0").arg(cv);
    expected << "read 33/0" << "read 34/0" << "read 35/0";
    EXPECT_EQ(requests(), expected);
    EXPECT_EQ(w->StatusText(), QString());
    EXPECT_EQ(w->engine().model().cv(pSemaphoreServoServoCV, 1), 35);
    EXPECT_TRUE(enabled(w, "GroupBoxSemaphoreKonfig", 22));
}

TEST_F(MfxTrustTest, AValueWithAByteMissingIsShownAsNotReadAndNeverWritten)
{
    fastTimeOuts();
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    fillClosingReads();
    // The name's index 3 never answers: after the walk and the closing reads the name is empty
    // and the status line names the read that failed. The name's step ends after the read
    // delay without asking again.
    decoder->loseAnswerIf = [](int cv, int index) { return cv == 9 && index == 3; };
    ASSERT_TRUE(readStructure(w, true, 30000));
    EXPECT_EQ(w->ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), 0)->text(), QString());
    EXPECT_EQ(w->StatusText(), QStringLiteral("Error: not read: CV 9h, idx 3h"));
    EXPECT_EQ(requests().filter(QStringLiteral("read 9/")), QStringList({"read 9/0", "read 9/1x16"}));

    // Answered without a value: not asked again, named all the same.
    decoder->loseAnswerIf = {};
    decoder->memory.remove(quint16(3 << 10 | 9));
    ASSERT_TRUE(readStructure(w, true, 30000));
    EXPECT_EQ(w->ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), 0)->text(), QString());
    EXPECT_EQ(w->StatusText(), QStringLiteral("Error: not read: CV 9h, idx 3h"));
    EXPECT_EQ(requests().filter(QStringLiteral("read 9/")), QStringList({"read 9/0", "read 9/1x16"}));

    // A counter of four bytes with its last byte lost: the field is emptied and Write refuses it.
    type(w, "EditFieldTelemetryCV", 0, QStringLiteral("5"));
    decoder->loseAnswerIf = [](int cv, int index) { return cv == 129 && index == 4; };
    click(w, "PushButtonTelemetryReadCV", 0);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(w->StatusText(), QStringLiteral("Error: Read-Timeout 4006h: CV 81h, idx 4h"));
    EXPECT_EQ(text(w, "EditFieldTelemetryCV", 0), QString());
    EXPECT_EQ(requests(), QStringList({"read 129/1x4", "read 129/4", "read 129/4"}));
    click(w, "PushButtonTelemetryWriteCV", 0);
    ASSERT_TRUE(idle(w));
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(writes(), QStringList());
}

// A value read that never got its bytes (cancelled before it left, or no link to send it on) is
// shown as not read, never as the 0 it shows while the read is on its way: Write then refuses
// it and sends no frame.
TEST_F(MfxTrustTest, AReadThatNeverLeftIsShownAsNotReadAndNeverWritten)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    struct Value
    {
        const char *field, *read, *write;
        int index;
        const char *refusal;
    };
    const Value values[] = {
        {"EditFieldSoundCV", "PushButtonSoundReadCV", "PushButtonSoundWriteCV", 0,
         "Error: '' is no value from 0 to 255"},
        {"EditFieldTelemetryCV", "PushButtonTelemetryReadCV", "PushButtonTelemetryWriteCV", 0,
         "Error: '' is no value from 0 to 4294967295"},
    };
    BroadcastCU &link = *App::get().gBroadcastOutDevice;
    for (const Value &v : values) {
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(std::string(v.field) + (cancel ? " cancelled" : " no link"));
            type(w, v.field, v.index, QStringLiteral("7"));
            if (cancel) {
                // Cancel before the event loop sends the read.
                click(w, v.read, v.index);
                ASSERT_TRUE(w->IsBusy());
                click(w, "PushButtonM4Cancel");
                ASSERT_TRUE(idle(w));
            } else {
                link.Close();
                ASSERT_FALSE(link.CheckPort());
                click(w, v.read, v.index);
                ASSERT_TRUE(idle(w));
                EXPECT_EQ(w->StatusText(), QStringLiteral("Device offline or not supported"));
                link.DoConnection();
                ASSERT_TRUE(link.CheckPort());
            }
            EXPECT_EQ(text(w, v.field, v.index), QString());
            const int beeps = dialogs.beeps;
            click(w, v.write, v.index);
            ASSERT_TRUE(idle(w));
            testsupport::waitUntil([] { return false; }, 50);
            EXPECT_EQ(w->StatusText(), QString::fromLatin1(v.refusal));
            EXPECT_EQ(dialogs.beeps, beeps + 1);
            EXPECT_EQ(requests(), QStringList());
            EXPECT_EQ(writes(), QStringList());
        }
    }
}

// The loco values follow the walk with no moment between in which the window is idle: a click
// of the user waiting when the walk ends is refused like any click during a read, and the reads
// go out in their order.
TEST_F(MfxTrustTest, TheWindowStaysBusyFromTheWalkToTheLocoValues)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    fillClosingReads();
    const QString shown = text(w, "EditFieldSoundCV", 0);
    // The user's click is queued as the walk's requests end.
    bool armed = true;
    bool busyThen = false;
    int beepsThen = -1;
    QObject::connect(&w->engine(), &MfxEngine::busyChanged, w, [&, w](bool busy) {
        if (busy || !armed)
            return;
        armed = false;
        QTimer::singleShot(0, w, [&, w] {
            busyThen = w->IsBusy();
            const int beeps = dialogs.beeps;
            w->ctl<QAbstractButton>(QStringLiteral("PushButtonSoundReadCV"), 0)->click();
            beepsThen = dialogs.beeps - beeps;
        });
    });
    ASSERT_TRUE(readStructure(w, true));
    EXPECT_FALSE(armed);
    EXPECT_TRUE(busyThen);
    EXPECT_EQ(beepsThen, 1);
    EXPECT_EQ(text(w, "EditFieldSoundCV", 0), shown);
    const QStringList sent = requests();
    ASSERT_EQ(sent.size(), 143); // the walk's 130 and the closing reads
    EXPECT_EQ(sent.at(129), QStringLiteral("read 150/0"));
    EXPECT_EQ(sent.mid(130, 2), QStringList({"read 9/1x16", "read 7/1x8"}));
    EXPECT_TRUE(sent.filter(QStringLiteral("read 65/1")).isEmpty());
}

} // namespace
