// The request engine against the fake central's scripted decoder: the structure walk of each
// fixture decoder over UDP, TCP and the serial pty, writes with their acknowledgement, decoder
// reset, cancel, and answers that are lost, late, doubled or stray.
#include "MfxTestSupport.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "mfx/MfxStatusTexts.h"
#include "can/ReplySinks.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kUid = 0x4006;

class MfxEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mfxtest::connectCentral(central));
        engine = std::make_unique<MfxEngine>();
        QObject::connect(engine.get(), &MfxEngine::statusChanged,
                         [this](const QString &t, MfxStatusKind k) { status = t; statusKind = k; });
        QObject::connect(engine.get(), &MfxEngine::walkFinished, [this](bool completed) {
            walkEnded = true;
            walkCompleted = completed;
        });
        QObject::connect(engine.get(), &MfxEngine::pageCall,
                         [this](const MfxPageCall &c) { calls << mfxtest::text(c); });
        QObject::connect(engine.get(), &MfxEngine::pageValue, [this](const MfxPageValue &v) { values << v; });
        decoder = &central.addMfxDecoder(kUid);
        ASSERT_TRUE(engine->SetLocalID(kUid));
    }

    void TearDown() override
    {
        engine.reset();
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    void useTcp()
    {
        ASSERT_TRUE(testsupport::connectProgramTcp(central));
        App::get().gSyntax = 51;
    }
    void useSerial()
    {
        ASSERT_TRUE(testsupport::openProgramSerial(central));
        App::get().gSyntax = 201;
    }

    QStringList requests() const { return mfxtest::requestTexts(*decoder); }

    bool walk(const MfxWalkOptions &options = {}, int timeoutMs = 20000)
    {
        walkEnded = false;
        if (!engine->StartWalk(options))
            return false;
        return central.waitUntil([this] { return walkEnded; }, timeoutMs);
    }

    // Runs until the engine is idle again.
    bool idle(int timeoutMs = 10000)
    {
        return central.waitUntil([this] { return !engine->busy(); }, timeoutMs);
    }

    testsupport::FakeCentral central;
    testsupport::RecordingDialogs dialogs;
    testsupport::FakeMfxDecoder *decoder = nullptr;
    std::unique_ptr<MfxEngine> engine;
    QString status;
    MfxStatusKind statusKind = MfxStatusKind::Empty;
    bool walkEnded = false;
    bool walkCompleted = false;
    QStringList calls;
    QList<MfxPageValue> values;
};

// The minimal decoder: root with Blocks at CV 2, a motor block of three elements at CV 8.
const QStringList kMinimalRequests = {"read 0/0x6", "read 1/0", "read 2/0", "read 3/0", "read 2/1x16",
                                      "read 8/0x6", "read 9/0", "read 10/0", "read 11/0"};

void expectMinimalModel(const MfxDecoderModel &m)
{
    EXPECT_EQ(m.rootDescription[5], QStringLiteral("3"));
    EXPECT_EQ(m.cv(pRootProduktCV), 1);
    EXPECT_EQ(m.cv(pRootNameCV), 3);
    EXPECT_EQ(m.pIdentifiedRootGroupOffsetCV, 2);
    EXPECT_EQ(m.GetBlockStartCV(0), 8);
    EXPECT_EQ(m.GetBlockCount(0), 3);
    EXPECT_EQ(m.GetBlockVersion(0), 1);
    EXPECT_EQ(m.cv(pMotorTypeCV), 9);
    EXPECT_EQ(m.cv(pMotorControlCV), 10);
    EXPECT_EQ(m.cv(pMotorSpeedTableCV), 11);
    EXPECT_EQ(m.groupOffsets[0].offsetText, QStringLiteral("2h => CV 8"));
    EXPECT_EQ(m.groupOffsets[0].description, QStringLiteral("010501000103"));
    ASSERT_EQ(m.directory[0].size(), 3);
    const struct { const char *c0, *c1, *name, *size; qint64 tag; } rows[] = {
        {"CV 9 (9h)", "17 (11h)", "Typ", "1 Byte", 1},
        {"CV 10 (Ah)", "21 (15h)", "Control", "4 Bytes", 4},
        {"CV 11 (Bh)", "23 (17h)", "Speed table", "28 Bytes", 28},
    };
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(m.directory[0][r].text0, QString::fromLatin1(rows[r].c0));
        EXPECT_EQ(m.directory[0][r].text1, QString::fromLatin1(rows[r].c1));
        EXPECT_EQ(m.directory[0][r].name, QString::fromLatin1(rows[r].name));
        EXPECT_EQ(m.directory[0][r].sizeText, QString::fromLatin1(rows[r].size));
        EXPECT_EQ(m.directory[0][r].sizeTag, rows[r].tag);
    }
    ASSERT_EQ(m.rootElements.size(), 3);
    EXPECT_EQ(m.rootElements[1].name, QStringLiteral("Blocks"));
}

TEST_F(MfxEngineTest, MinimalDecoderIsWalkedOverEveryLink)
{
    for (int link = 0; link < 3; ++link) {
        SCOPED_TRACE(link);
        if (link == 1)
            useTcp();
        if (link == 2)
            useSerial();
        decoder = &central.addMfxDecoder(kUid);
        ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
        calls.clear();
        ASSERT_TRUE(walk());
        EXPECT_TRUE(walkCompleted);
        EXPECT_EQ(requests(), kMinimalRequests);
        expectMinimalModel(engine->model());
        EXPECT_EQ(calls, (QStringList{"RootInfoFirmware(1)", "Motor(9,23,23,1,1)", "Motor(10,6,9,1,1)",
                                      "Motor(11,0,1,1,1)", "Motor(11,999,999,3,26)"}));
        EXPECT_FALSE(engine->busy());
        EXPECT_EQ(status, QString());
    }
}

TEST_F(MfxEngineTest, LocoDecoderWithSoundAndTelemetry)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    ASSERT_TRUE(walk());
    EXPECT_TRUE(walkCompleted);

    // The requests: root, offsets, the twelve group descriptions, then the blocks in order
    // with the mapping inputs' index-1 reads after block 6.
    QStringList expected = {"read 0/0x6"};
    for (int cv = 1; cv <= 10; ++cv)
        expected << QStringLiteral("read %1/0").arg(cv);
    expected << "read 8/1x16";
    const int groups[] = {16, 40, 52, 64, 80, 92, 96, 104, 112, 128, 136, 144};
    for (int cv : groups)
        expected << QStringLiteral("read %1/0x6").arg(cv);
    const struct { int first, last; } blocks[] = {{17, 35}, {41, 48}, {53, 61}, {65, 77}, {81, 88}, {93, 95},
                                                 {97, 103}, {105, 110}, {113, 124}, {129, 132}, {137, 141}, {145, 150}};
    for (const auto &b : blocks) {
        for (int cv = b.first; cv <= b.last; ++cv)
            expected << QStringLiteral("read %1/0").arg(cv);
        if (b.first == 97)
            expected << "read 97/1" << "read 98/1" << "read 99/1" << "read 100/1" << "read 101/1" << "read 102/1";
    }
    EXPECT_EQ(requests(), expected);

    const MfxDecoderModel &m = engine->model();
    const struct { MfxStartCV e; qint64 cv; } startCVs[] = {
        {pRootProduktCV, 1}, {pRootTargetCV, 7}, {pRootNameCV, 9}, {pRootUserCV, 10},
        {pMotorTypeCV, 18}, {pMotorControlCV, 22}, {pMotorSpeedTableCV, 24}, {pMotorControlInfoMTCV, 35},
        {pMiscOCinfoCV, 56}, {pMiscPorts4CV, 61},
        {pSoundVolumeCV, 65}, {pSoundModeCV, 66}, {pSoundStatusMultiCV, 77},
        {pTimerLine1CV, 87}, {pRandomLine1CV, 88},
        {pOffsetFuncSetCV, 94}, {pOffsetFuncCmdAnalogCV, 95}, {pOffsetStandCV, 97}, {pOffsetDriveCV, 98},
        {pZuzizuviruSimFuelActualCV, 113}, {pZuzizuviruSimFahrpulttypCV, 124},
        {pTelemetryBetriebsdauerCV, 129}, {pTelemetryEmpfangsfehlerCV, 132},
        {pEnergyConfigFlagsCV, 137}, {pEnergyWaitCV, 141},
        {pSusiTeilnehmerNrCV, 145}, {pSusiCV1021CV, 150},
        {pSemaphoreKonfigFlagsCV, -1}, {pSemaphoreServoStuetzProIntCV, -1},
    };
    for (const auto &s : startCVs)
        EXPECT_EQ(m.cv(s.e), s.cv) << s.e;
    EXPECT_EQ(m.cv(pLegacyGroupStartCV, 0), 41);
    EXPECT_EQ(m.cv(pLegacyGroupStartCV, 1), 45);
    EXPECT_EQ(m.cv(pLegacyGroupStartCV, 2), -1);
    EXPECT_EQ(m.pOffsetSensorCVCounter, 4);
    EXPECT_EQ(m.cv(pOffsetSensorCV, 3), 102);
    EXPECT_EQ(m.cv(pSusiSlaveCV, 3), 148);
    EXPECT_EQ(m.GetBlockVersion(0), 2);
    EXPECT_EQ(m.GetBlockVersion(1), 2);
    EXPECT_EQ(m.GetBlockCount(1), 8);
    EXPECT_EQ(m.directory[6][6].name, QStringLiteral("Sensor 5"));
    EXPECT_EQ(m.directory[3][11].name, QStringLiteral("unknown"));
    EXPECT_EQ(m.directory[7].size(), 6);
    EXPECT_TRUE(calls.contains("Outputs(106,2,16,4)"));
    EXPECT_TRUE(calls.contains("CmdAnalog(95,1,3)"));
    EXPECT_TRUE(calls.contains("FuncStructure(0)"));
    EXPECT_TRUE(calls.contains("FuncStructure(1)"));
    EXPECT_TRUE(calls.contains("SoundModeCaptions(18)"));
    // The mapping inputs' index-1 answers reach the mapping page.
    int lines = 0;
    for (const MfxPageValue &v : values)
        if (v.receiver == MfxPageValue::EnableFuncMapping)
            ++lines;
    EXPECT_EQ(lines, 6);
}

TEST_F(MfxEngineTest, SignalDecoderWithWakeUp)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("signal-accessory.txt")));
    MfxWalkOptions o;
    o.readMotor = o.readLegacy = o.readMisc = o.readSound = o.readFuncMap = o.readOutputConfig = false;
    o.readZuzizuviruSim = o.readTelemetrie = false;
    o.readSemaphoreKonfig = true;
    o.signalDecoder = true;
    ASSERT_TRUE(walk(o));
    EXPECT_TRUE(walkCompleted);
    QStringList expected = {"read 0/0x6"};
    for (int cv = 1; cv <= 9; ++cv)
        expected << QStringLiteral("read %1/0").arg(cv);
    expected << "read 8/1x16" << "read 16/0x6" << "read 32/0x6";
    for (int cv = 17; cv <= 31; ++cv)
        expected << QStringLiteral("read %1/0").arg(cv);
    expected << "read 33/0" << "read 34/0" << "read 35/0";
    EXPECT_EQ(requests(), expected);
    // The wake-up went out before the first request.
    const QList<testsupport::RecordedFrame> frames = central.frames();
    int beforeFirstRead = 0;
    while (beforeFirstRead < frames.size() && frames[beforeFirstRead].parsed().command != testsupport::cmd::ConfigRead)
        ++beforeFirstRead;
    EXPECT_EQ(beforeFirstRead, 1);
    const MfxDecoderModel &m = engine->model();
    EXPECT_EQ(m.cv(pSemaphoreKonfigAddrCV), 18);
    EXPECT_EQ(m.cv(pSemaphoreKonfigDrehscheibePositionCV), 31);
    EXPECT_EQ(m.cv(pSemaphoreServoServoCV, 0), 34);
    EXPECT_EQ(m.cv(pSemaphoreServoServoCV, 1), 35);
    EXPECT_EQ(m.directory[9][7].name, QStringLiteral("Fluegel-Offset"));
}

TEST_F(MfxEngineTest, PrefixByteIsWrittenBeforeTheRead)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    platform::setTimeScale(0.05);
    decoder->rejectedWrites.insert(0); // the byte is not kept as the root description's first byte
    MfxWalkOptions o;
    o.prefixByte = 3;
    ASSERT_TRUE(walk(o));
    EXPECT_EQ(requests(), QStringList{"write 0/0=3"} + kMinimalRequests);
}

TEST_F(MfxEngineTest, NewWalkResetsEveryStartCV)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    ASSERT_TRUE(walk());
    ASSERT_EQ(engine->model().cv(pTelemetryFahrdauerCV), 130);
    decoder = &central.addMfxDecoder(kUid);
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    ASSERT_TRUE(walk());
    expectMinimalModel(engine->model());
    EXPECT_EQ(engine->model().cv(pTelemetryFahrdauerCV), -1);
    EXPECT_EQ(engine->model().cv(pSoundModeCV), -1);
    EXPECT_EQ(engine->model().cv(pLegacyGroupStartCV, 0), -1);
    EXPECT_EQ(engine->model().GetBlockStartCV(13), -1);
}

TEST_F(MfxEngineTest, LostAnswerEndsTheWalkNamingCVAndIndex)
{
    platform::setTimeScale(0.05);
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    decoder->loseIf = [](const testsupport::CvRequest &r) { return r.cv == 10 && r.index == 0; };
    ASSERT_TRUE(walk());
    EXPECT_FALSE(walkCompleted);
    EXPECT_EQ(status, QStringLiteral("Error: Read-Timeout 4006h: CV Ah, idx 0h"));
    EXPECT_EQ(statusKind, MfxStatusKind::Error);
    // Asked three times in all before the walk gives up.
    EXPECT_EQ(requests(), kMinimalRequests.mid(0, 8) + QStringList({"read 10/0", "read 10/0"}));
    EXPECT_EQ(engine->model().cv(pMotorTypeCV), 9);
    EXPECT_EQ(engine->model().cv(pMotorControlCV), -1);
    EXPECT_FALSE(engine->busy());

    // One of sixteen group offsets missing: the message names the missing index.
    decoder->requests.clear();
    decoder->loseIf = {};
    decoder->memory.remove(quint16(7 << 10 | 2));
    ASSERT_TRUE(walk());
    EXPECT_FALSE(walkCompleted);
    EXPECT_EQ(status, QStringLiteral("Error: 4006h: CV 2h, idx 7h"));
}

TEST_F(MfxEngineTest, DoubledAndStrayAnswersChangeNothing)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    decoder->duplicateAnswers = true;
    // Before the next answer: a type answer for a CV of the decoder that was not asked for,
    // and one for the CV that comes next.
    decoder->strayBeforeNextAnswer = {decoder->readAnswer(10, 0, 30), decoder->readAnswer(500, 0, 23)};
    ASSERT_TRUE(walk());
    EXPECT_TRUE(walkCompleted);
    EXPECT_EQ(requests(), kMinimalRequests);
    expectMinimalModel(engine->model());
    EXPECT_EQ(engine->model().cv(pMotor1ECV), -1);
}

TEST_F(MfxEngineTest, CancelStopsAfterTheCurrentStepAndLateAnswersChangeNothing)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    decoder->replyDelayMs = 300;
    walkEnded = false;
    ASSERT_TRUE(engine->StartWalk({}));
    ASSERT_TRUE(central.waitUntil([this] { return decoder->requests.size() >= 5; }));
    engine->ResponseToUserCancellation();
    EXPECT_TRUE(walkEnded);
    EXPECT_FALSE(walkCompleted);
    EXPECT_FALSE(engine->busy());
    const qsizetype asked = decoder->requests.size();
    // The answer of the step that was running arrives late and asks for nothing.
    testsupport::waitUntil([] { return false; }, 700);
    EXPECT_EQ(decoder->requests.size(), asked);
    EXPECT_EQ(engine->model().cv(pRootApplcodeCV), -1);

    // The next run is not held by the cancel.
    decoder->replyDelayMs = 0;
    bool read = false;
    ASSERT_TRUE(engine->ReadCV(9, 1, [&](const MfxResult &r) {
        read = true;
        EXPECT_EQ(r.outcome, MfxResult::Answered);
        EXPECT_EQ(r.values, QList<qint64>{0x42});
    }));
    ASSERT_TRUE(central.waitUntil([&] { return read; }));
}

// Every read of a run whose bytes will not reach the pages is reported to them as failed, so that
// nothing they show while it is on its way stays: the read refused by the link, the reads that
// had not left when the user cancelled, and the one on the wire, even with its answer complete
// but not yet handed over.
TEST_F(MfxEngineTest, EveryReadThatWillNotBeHandedOverIsReportedToThePages)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    ASSERT_TRUE(walk());
    values.clear();
    QStringList failed;
    QObject::connect(engine.get(), &MfxEngine::pageReadFailed, [&](const MfxStep &s) {
        failed << QStringLiteral("%1/%2x%3").arg(s.cv).arg(s.index).arg(s.count);
    });
    QStringList sent;
    bool refuse = false;
    engine->setSender([&](const MfxStep &s, qint64 uid) {
        EXPECT_EQ(uid, kUid);
        sent << QStringLiteral("%1 %2/%3x%4").arg(s.kind).arg(s.cv).arg(s.index).arg(s.count);
        return !refuse;
    });
    const QString read = QString::number(int(MfxStep::Read));

    // The link refuses the frame.
    refuse = true;
    ASSERT_TRUE(engine->ReadCVs(10, 1, 4));
    ASSERT_TRUE(idle());
    EXPECT_EQ(sent, QStringList({read + " 10/1x4"}));
    EXPECT_EQ(failed, QStringList({"10/1x4"}));
    refuse = false;

    // Cancelled before anything left.
    sent.clear();
    failed.clear();
    ASSERT_TRUE(engine->Run({MfxStep::read(10, 1, 4), MfxStep::read(9, 1, 1)}));
    engine->ResponseToUserCancellation();
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(sent, QStringList());
    EXPECT_EQ(failed, QStringList({"10/1x4", "9/1x1"}));

    // The first read on the wire with its answer complete, the second not sent yet.
    failed.clear();
    ASSERT_TRUE(engine->Run({MfxStep::read(10, 1, 2), MfxStep::read(9, 1, 1)}));
    ASSERT_TRUE(central.waitUntil([&] { return sent.size() == 1; }));
    engine->ResponseToCVDataAvailable(10, 1, 7);
    engine->ResponseToCVDataAvailable(10, 2, 8);
    engine->ResponseToUserCancellation();
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(sent, QStringList({read + " 10/1x2"}));
    EXPECT_EQ(failed, QStringList({"10/1x2", "9/1x1"}));
    EXPECT_TRUE(values.isEmpty());
    EXPECT_FALSE(engine->busy());
}

TEST_F(MfxEngineTest, WriteWaitsForItsAcknowledgementAndTheGap)
{
    App::get().gDelayTicksBetweenMfxCVRead = 30;
    App::get().gDelayTicksTimeoutMfxCVWrite = 120;
    MfxResult result;
    bool done = false;
    const qint64 before = platform::ticks();
    ASSERT_TRUE(engine->SendSingleCVMFXValue(128, 2, 7, [&](const MfxResult &r) {
        result = r;
        done = true;
    }));
    EXPECT_TRUE(engine->busy());
    ASSERT_TRUE(central.waitUntil([&] { return done; }));
    EXPECT_GE(platform::ticks() - before, 30);
    EXPECT_EQ(result.outcome, MfxResult::Answered);
    EXPECT_EQ(status, QStringLiteral("4006h: CV 80h, idx 2h okay!"));
    EXPECT_EQ(statusKind, MfxStatusKind::Okay);
    EXPECT_EQ(decoder->cv(128, 2), 7);
    EXPECT_EQ(requests(), QStringList{"write 128/2=7"});
}

TEST_F(MfxEngineTest, WriteOutcomesAndTheirTexts)
{
    platform::setTimeScale(0.05);
    decoder->rejectedWrites.insert(quint16(2 << 10 | 128));
    struct { qint64 cv, index; int lose; MfxResult::Outcome outcome; const char *status; } rows[] = {
        {128, 2, 0, MfxResult::Refused, "Error: 4006h: CV 80h, idx 2h"},
        {128, 3, 1, MfxResult::TimedOut, "Error: Write-Timeout 4006h: CV 80h, idx 3h"},
        {1023, 63, 0, MfxResult::Answered, "4006h: CV 3FFh, idx 3Fh okay!"},
    };
    for (const auto &r : rows) {
        decoder->loseNext = r.lose;
        MfxResult result;
        ASSERT_TRUE(engine->SendSingleCVMFXValue(r.cv, r.index, 9, [&](const MfxResult &x) { result = x; }));
        ASSERT_TRUE(idle());
        EXPECT_EQ(result.outcome, r.outcome) << r.status;
        EXPECT_EQ(status, QString::fromLatin1(r.status));
    }
}

TEST_F(MfxEngineTest, RequestsOutsideTheRangesSendNothing)
{
    const struct { qint64 cv, index, count; const char *text; } rows[] = {
        {1024, 0, 1, "Error: CV 400h, idx 0h out of range"},
        {5, 64, 1, "Error: CV 5h, idx 40h out of range"},
        {5, 60, 8, "Error: CV 5h, idx 3Ch out of range"},
        {-1, 0, 1, "Error: CV -1h, idx 0h out of range"},
    };
    for (const auto &r : rows) {
        MfxResult result;
        ASSERT_TRUE(engine->ReadCVs(r.cv, r.index, r.count, [&](const MfxResult &x) { result = x; }));
        ASSERT_TRUE(idle());
        EXPECT_EQ(result.outcome, MfxResult::NotSent);
        EXPECT_EQ(status, QString::fromLatin1(r.text));
    }
    ASSERT_TRUE(engine->SendSingleCVMFXValue(1024, 0, 1));
    ASSERT_TRUE(idle());
    EXPECT_EQ(status, QStringLiteral("Error: CV 400h, idx 0h out of range"));
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_TRUE(decoder->requests.isEmpty());
    EXPECT_EQ(central.frames(testsupport::cmd::ConfigRead).size() + central.frames(testsupport::cmd::ConfigWrite).size(), 0);
}

TEST_F(MfxEngineTest, AddressAndInterfaceErrors)
{
    EXPECT_FALSE(engine->SetLocalID(0x3FFF));
    EXPECT_EQ(status, QStringLiteral("Error: invalid address"));
    EXPECT_EQ(engine->PeekLocalID(), -1);
    EXPECT_FALSE(engine->StartWalk({}));
    MfxResult result;
    ASSERT_TRUE(engine->ReadCV(1, 0, [&](const MfxResult &x) { result = x; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(result.outcome, MfxResult::NotSent);

    ASSERT_TRUE(engine->SetLocalID(0x7FFF));
    EXPECT_FALSE(engine->SetLocalID(0x8000));
    ASSERT_TRUE(engine->SetLocalID(kUid));
    App::get().gDevice = 0;
    ASSERT_TRUE(engine->ReadCV(1, 0, [&](const MfxResult &x) { result = x; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(result.outcome, MfxResult::NotSent);
    EXPECT_EQ(status, QStringLiteral("Device offline or not supported"));
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(decoder->requests.isEmpty());
}

TEST_F(MfxEngineTest, BatchAndResetFrames)
{
    platform::setTimeScale(0.05);
    ASSERT_TRUE(engine->SendMultipleCVMFXValues(20, 5, 2, QStringLiteral("0A1B")));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(engine->SendMFXDecoderReset());
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), (QStringList{"write 20/5=10", "write 20/6=27", "write 0/4=198"}));
    EXPECT_EQ(status, QStringLiteral("4006h: CV 0h, idx 4h okay!"));
    const QList<testsupport::RecordedFrame> writes = central.frames(testsupport::cmd::ConfigWrite);
    ASSERT_EQ(writes.size(), 3);
    EXPECT_EQ(testsupport::hex(writes.last().bytes).mid(0, 8), QStringLiteral("00 10 03"));
    EXPECT_TRUE(testsupport::hex(writes.last().bytes).endsWith(QStringLiteral("08 00 00 40 06 10 00 C6 00")));
    // A text that is not twice the count long sends nothing.
    EXPECT_FALSE(engine->SendMultipleCVMFXValues(20, 5, 2, QStringLiteral("0A1")));
    EXPECT_EQ(decoder->requests.size(), 3);
}

TEST_F(MfxEngineTest, OneRunAtATimeAndAnotherWindowsAcknowledgementIsNotOurs)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    ASSERT_TRUE(engine->StartWalk({}));
    EXPECT_FALSE(engine->SendSingleCVMFXValue(5, 1, 1));
    EXPECT_FALSE(engine->ReadCV(5, 1));
    ASSERT_TRUE(central.waitUntil([this] { return !engine->busy(); }, 20000));

    // A second window on the same decoder writes; the first sees the acknowledgement but
    // shows no "okay" of its own.
    MfxEngine other;
    ASSERT_TRUE(other.SetLocalID(kUid));
    status.clear();
    bool done = false;
    ASSERT_TRUE(other.SendSingleCVMFXValue(9, 1, 2, [&](const MfxResult &r) {
        done = true;
        EXPECT_TRUE(r.ok());
    }));
    ASSERT_TRUE(central.waitUntil([&] { return done; }));
    EXPECT_EQ(status, QString());
}

TEST_F(MfxEngineTest, LateAcknowledgementDoesNotCompleteTheNextWrite)
{
    platform::setTimeScale(0.05);
    decoder->loseNext = 1;
    MfxResult first, second;
    ASSERT_TRUE(engine->SendSingleCVMFXValue(30, 1, 5, [&](const MfxResult &r) { first = r; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(first.outcome, MfxResult::TimedOut);
    // The next write's own answer is lost; the stale acknowledgement of the first comes in.
    decoder->loseNext = 1;
    ASSERT_TRUE(engine->SendSingleCVMFXValue(31, 1, 6, [&](const MfxResult &r) { second = r; }));
    ASSERT_TRUE(central.waitUntil([&] { return decoder->requests.size() == 2; }));
    ASSERT_TRUE(central.inject(testsupport::Transport::Udp,
                               testsupport::makeFrame(testsupport::cmd::ConfigWrite, true, 0x4711,
                                                      testsupport::fromHex("00 00 40 06 04 1E 05 C0"), 8)));
    ASSERT_TRUE(idle());
    EXPECT_EQ(second.outcome, MfxResult::TimedOut);
    EXPECT_EQ(status, QStringLiteral("Error: Write-Timeout 4006h: CV 1Fh, idx 1h"));

    // The same CV and index written again with another value: the stale acknowledgement names
    // the byte of the first write (5), not this one's (6), and so does not complete it.
    decoder->loseNext = 1;
    MfxResult third;
    ASSERT_TRUE(engine->SendSingleCVMFXValue(30, 1, 6, [&](const MfxResult &r) { third = r; }));
    ASSERT_TRUE(central.waitUntil([&] { return decoder->requests.size() == 3; }));
    ASSERT_TRUE(central.inject(testsupport::Transport::Udp,
                               testsupport::makeFrame(testsupport::cmd::ConfigWrite, true, 0x4711,
                                                      testsupport::fromHex("00 00 40 06 04 1E 05 C0"), 8)));
    ASSERT_TRUE(idle());
    EXPECT_EQ(third.outcome, MfxResult::TimedOut);
    EXPECT_EQ(status, QStringLiteral("Error: Write-Timeout 4006h: CV 1Eh, idx 1h"));

    // Its own acknowledgement, late but within its time, completes it.
    decoder->loseNext = 1;
    MfxResult fourth;
    ASSERT_TRUE(engine->SendSingleCVMFXValue(30, 1, 6, [&](const MfxResult &r) { fourth = r; }));
    ASSERT_TRUE(central.waitUntil([&] { return decoder->requests.size() == 4; }));
    ASSERT_TRUE(central.inject(testsupport::Transport::Udp,
                               testsupport::makeFrame(testsupport::cmd::ConfigWrite, true, 0x4711,
                                                      testsupport::fromHex("00 00 40 06 04 1E 06 C0"), 8)));
    ASSERT_TRUE(idle());
    EXPECT_EQ(fourth.outcome, MfxResult::Answered);
    EXPECT_EQ(status, QStringLiteral("4006h: CV 1Eh, idx 1h okay!"));
}

// Group offsets as the sixteen values of the "Blocks" element: the given ones, then zeros.
QByteArray sixteen(const QByteArray &offsets)
{
    QByteArray line = offsets;
    for (qsizetype n = offsets.split(' ').size(); n < 16; ++n)
        line += " 0";
    return line;
}

// A decoder image in the fixture format, with a minimal root (Product, Blocks at CV 2, Name)
// whose group offsets are given, and the group descriptions and elements as lines.
QByteArray imageWithGroups(const QByteArray &offsets, const QByteArray &rest)
{
    return "0 0 1 1 1 0 0 3\n1 0 16 1\n2 0 23 " + sixteen(offsets) + "\n3 0 24 0x4D 0\n" + rest;
}

TEST_F(MfxEngineTest, MalformedStructuresEndWithinTheirBudget)
{
    // Every request answered at once: a structure that points back into itself would loop for
    // ever. Each walk stops with the fault and its CV on the status line, having asked no more
    // than three tries of every element the structure can hold.
    const QByteArray motor6 = "8 0 0x01 0x05 0x01 0 1 6\n9 0 17 1\n10 0 21 1 2 3 4\n11 0 22 1\n"
                              "13 0 25 1\n14 0 16 0\n";
    const struct {
        const char *what;
        QByteArray image;
        QStringList requests;
        qint64 budget;
        const char *status;
    } rows[] = {
        {"a block starts inside one already walked",
         imageWithGroups("0x02 0x03", motor6 + "12 0 0x01 0x07 0x01 0 1 3\n15 0 16 0\n"),
         {"read 0/0x6", "read 1/0", "read 2/0", "read 3/0", "read 2/1x16", "read 8/0x6", "read 12/0x6",
          "read 9/0", "read 10/0", "read 11/0", "read 12/0", "read 13/0", "read 14/0"},
         3 * (2 + 3 + 16 + 8 + 6 + 3),
         "Error: structure read stopped: the block at CV Ch overlaps CVs already read"},
        {"a block reaches into one already walked",
         imageWithGroups("0x03 0x02", "12 0 0x01 0x05 0x01 0 1 3\n13 0 17 1\n14 0 21 1\n15 0 22 1\n"
                                      "8 0 0x01 0x07 0x01 0 1 6\n9 0 16 0\n10 0 16 0\n11 0 16 0\n"),
         {"read 0/0x6", "read 1/0", "read 2/0", "read 3/0", "read 2/1x16", "read 12/0x6", "read 8/0x6",
          "read 13/0", "read 14/0", "read 15/0"},
         3 * (2 + 3 + 16 + 8 + 3 + 6),
         "Error: structure read stopped: the block at CV 8h overlaps CVs already read"},
        {"a group among the root elements",
         "0 0 1 1 1 0 0 10\n1 0 16 1\n2 0 23 " + sixteen("0x01") + "\n3 0 24 0\n4 0 0x01 0x05 0x01 0 1 3\n5 0 16 0\n"
         "6 0 16 0\n7 0 16 0\n8 0 16 0\n9 0 16 0\n10 0 16 0\n",
         {"read 0/0x6", "read 1/0", "read 2/0", "read 3/0", "read 4/0", "read 5/0", "read 6/0", "read 7/0",
          "read 8/0", "read 9/0", "read 10/0", "read 2/1x16"},
         3 * (2 + 10 + 16 + 8),
         "Error: structure read stopped: the group at CV 4h lies among the root elements"},
        {"a group offset listed twice",
         imageWithGroups("0x02 0x02", motor6),
         {"read 0/0x6", "read 1/0", "read 2/0", "read 3/0", "read 2/1x16"},
         3 * (2 + 3 + 16 + 8),
         "Error: structure read stopped: the group at CV 8h is listed twice"},
        {"255 x 255 elements",
         imageWithGroups("0x02", "8 0 0x01 0x05 0x01 0 0xFF 0xFF\n9 0 17 1\n"),
         {"read 0/0x6", "read 1/0", "read 2/0", "read 3/0", "read 2/1x16", "read 8/0x6"},
         3 * (2 + 3 + 16 + 8 + 1024),
         "Error: structure read stopped: the block at CV 8h reaches past CV 3FFh"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        decoder = &central.addMfxDecoder(kUid);
        ASSERT_TRUE(decoder->loadImage(row.image));
        status.clear();
        ASSERT_TRUE(walk({}, 5000)) << "the walk did not end";
        EXPECT_FALSE(walkCompleted);
        EXPECT_FALSE(engine->busy());
        EXPECT_EQ(requests(), row.requests);
        EXPECT_LE(decoder->requests.size(), row.budget);
        EXPECT_LE(engine->walkRequests(), engine->walkBudget());
        EXPECT_EQ(status, QString::fromLatin1(row.status));
        EXPECT_EQ(statusKind, MfxStatusKind::Error);
    }
    // The fault is named in the user's language.
    App::get().gLanguage = 2;
    decoder = &central.addMfxDecoder(kUid);
    ASSERT_TRUE(decoder->loadImage(rows[3].image));
    ASSERT_TRUE(walk({}, 5000));
    EXPECT_EQ(status, QStringLiteral("Fehler: Strukturlesen abgebrochen: die Gruppe bei CV 8h ist doppelt aufgef")
                          + Sonderzeichen::ckue + QStringLiteral("hrt"));
}

TEST_F(MfxEngineTest, OnlyTheIndexesOfTheReadInFlightReachThePagesOnceEach)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    ASSERT_TRUE(walk());
    values.clear();
    // Before the answer: an answer for an index the read did not ask for, and one for another
    // CV of the decoder; every answer comes twice.
    decoder->strayBeforeNextAnswer = {decoder->readAnswer(10, 5, 99), decoder->readAnswer(9, 1, 7)};
    decoder->duplicateAnswers = true;
    bool done = false;
    ASSERT_TRUE(engine->ReadCVs(10, 1, 4, [&](const MfxResult &) { done = true; }));
    ASSERT_TRUE(central.waitUntil([&] { return done; }));
    // A late answer of the same read.
    ASSERT_TRUE(central.inject(testsupport::Transport::Udp, decoder->readAnswer(10, 2, 0)));
    testsupport::waitUntil([] { return false; }, 50);
    QStringList shown;
    for (const MfxPageValue &v : values)
        shown << QStringLiteral("%1 %2/%3=%4").arg(int(v.receiver)).arg(v.cv).arg(v.index).arg(v.value);
    const QString motor = QString::number(int(MfxPageValue::SetMFXMotorValue));
    EXPECT_EQ(shown, QStringList({motor + " 10/1=1", motor + " 10/2=2", motor + " 10/3=3", motor + " 10/4=4"}));
}

TEST_F(MfxEngineTest, ALostAnswerIsAskedAgainUpToThreeTimesInAll)
{
    platform::setTimeScale(0.05);
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    // The first answer of CV 9's type is lost: asked again, the walk goes through.
    int lost = 0;
    decoder->loseIf = [&](const testsupport::CvRequest &r) { return r.cv == 9 && r.index == 0 && lost++ < 1; };
    ASSERT_TRUE(walk());
    EXPECT_TRUE(walkCompleted);
    QStringList expected = kMinimalRequests;
    expected.insert(expected.indexOf("read 9/0"), "read 9/0");
    EXPECT_EQ(requests(), expected);
    expectMinimalModel(engine->model());
    EXPECT_EQ(status, QString());

    // One index of a read lost twice: only that index is asked again, the read is whole.
    decoder->loseIf = {};
    decoder->requests.clear();
    int lostFrames = 0;
    decoder->loseAnswerIf = [&](int cv, int index) { return cv == 11 && index == 5 && lostFrames++ < 2; };
    MfxResult result;
    ASSERT_TRUE(engine->ReadCVs(11, 3, 26, [&](const MfxResult &r) { result = r; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 11/3x26", "read 11/5", "read 11/5"}));
    EXPECT_EQ(result.outcome, MfxResult::Answered);
    EXPECT_EQ(result.values.value(2), 3);

    // Lost every time: three tries, then the time-out.
    decoder->requests.clear();
    decoder->loseAnswerIf = [](int cv, int index) { return cv == 11 && index == 5; };
    ASSERT_TRUE(engine->ReadCVs(11, 4, 2, [&](const MfxResult &r) { result = r; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 11/4x2", "read 11/5", "read 11/5"}));
    EXPECT_EQ(result.outcome, MfxResult::TimedOut);
    EXPECT_EQ(status, QStringLiteral("Error: Read-Timeout 4006h: CV Bh, idx 5h"));

    // Answered without a value: not asked again.
    decoder->requests.clear();
    decoder->loseAnswerIf = {};
    ASSERT_TRUE(engine->ReadCVs(11, 27, 3, [&](const MfxResult &r) { result = r; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 11/27x3"}));
    EXPECT_EQ(result.outcome, MfxResult::ReadFailed);
    EXPECT_EQ(status, QStringLiteral("Error: 4006h: CV Bh, idx 1Dh"));
}

TEST_F(MfxEngineTest, AWalkGoesThroughWhenOneAnswerInTwentyIsLost)
{
    platform::setTimeScale(0.05);
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    int frames = 0;
    decoder->loseAnswerIf = [&](int, int) { return ++frames % 20 == 0; };
    ASSERT_TRUE(walk({}, 60000));
    EXPECT_TRUE(walkCompleted);
    EXPECT_EQ(status, QString());
    EXPECT_GT(decoder->requests.size(), 130);
    EXPECT_EQ(engine->model().cv(pSusiCV1021CV), 150);
    EXPECT_EQ(engine->model().pOffsetSensorCVCounter, 4);
}

TEST_F(MfxEngineTest, RepeatGoesOnWithTheWalkFromTheReadThatFailed)
{
    platform::setTimeScale(0.05);
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    // A page's read before the walk.
    ASSERT_TRUE(engine->ReadCV(3, 1));
    ASSERT_TRUE(idle());
    decoder->loseIf = [](const testsupport::CvRequest &r) { return r.cv == 10 && r.index == 0; };
    ASSERT_TRUE(walk());
    ASSERT_FALSE(walkCompleted);
    decoder->loseIf = {};
    decoder->requests.clear();
    walkEnded = false;
    ASSERT_TRUE(engine->RepeatLastRequest());
    ASSERT_TRUE(central.waitUntil([this] { return walkEnded; }));
    EXPECT_TRUE(walkCompleted);
    EXPECT_EQ(requests(), QStringList({"read 10/0", "read 11/0"}));
    expectMinimalModel(engine->model());
    // A walk that went through: the button repeats its last read.
    decoder->requests.clear();
    ASSERT_TRUE(engine->RepeatLastRequest());
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 11/0"}));
}

TEST_F(MfxEngineTest, AWalkThatMissedAReadNamesItAtItsEnd)
{
    platform::setTimeScale(0.05);
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    // The standstill input's assignment (CV 97, index 1) never answers.
    decoder->loseIf = [](const testsupport::CvRequest &r) { return r.cv == 97 && r.index == 1; };
    ASSERT_TRUE(walk({}, 30000));
    EXPECT_TRUE(walkCompleted);
    EXPECT_EQ(status, QStringLiteral("Error: not read: CV 61h, idx 1h"));
    EXPECT_EQ(statusKind, MfxStatusKind::Error);
}

// The index-0 series over a few CVs of the minimal decoder: one read frame a CV, each a read
// delay after the one before even though the decoder answers at once, the element rows of the
// root and of the motor block, the root rows losing their italics as their CVs are asked for,
// and a CV without an answer asked once and reported.
TEST_F(MfxEngineTest, IndexZeroSeriesReadsOneCVAReadDelay)
{
    App::get().gDelayTicksBetweenMfxCVRead = 6;    // 100 ms
    App::get().gDelayTicksTimeoutMfxCVWrite = 60;  // no read of the series waits for this
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    decoder->loseIf = [](const testsupport::CvRequest &r) { return r.cv == 2; };
    MfxDecoderModel &m = engine->model();
    // Three root elements listed in italics, the motor block at CV 9 .. 11.
    m.pRootBlockCount = 3;
    m.InitListBoxM4RootElements(3, 1);
    m.SetBlockStartCV(0, 8);
    m.SetBlockCount(0, 3);
    QList<QList<bool>> italics; // the root rows' italics at every change
    QObject::connect(engine.get(), &MfxEngine::structureChanged, [&](int list) {
        if (list != -1)
            return;
        QList<bool> now;
        for (const MfxDirectoryRow &row : std::as_const(m.rootElements))
            now << row.italic;
        if (italics.isEmpty() || italics.last() != now)
            italics << now;
    });
    const auto series = [&](qint64 start, qint64 count) {
        central.clearRecords();
        bool done = false;
        if (!engine->MakeCVZeroMfxRequest(start, count, [&](const MfxResult &) { done = true; }))
            return QStringList({"not started"});
        EXPECT_TRUE(engine->busy());
        EXPECT_TRUE(central.waitUntil([&] { return done; }));
        // Command 0x07, length 7, UID 00 00 40 06, index << 2 | CV high bits, CV low byte,
        // count 1.
        QStringList reads;
        const QList<testsupport::RecordedFrame> frames = central.frames(testsupport::cmd::ConfigRead);
        for (int k = 0; k < frames.size(); ++k) {
            reads << testsupport::hex(frames[k].bytes.left(2) + frames[k].bytes.mid(4));
            // A tick of the clock is 16.7 ms: a delay of 6 ticks is more than 5 ticks long.
            if (k > 0) {
                EXPECT_GE(frames[k].ms - frames[k - 1].ms, 83) << k;
            }
        }
        return reads;
    };

    EXPECT_EQ(series(1, 3), QStringList({"00 0E 07 00 00 40 06 00 01 01 00", "00 0E 07 00 00 40 06 00 02 01 00",
                                         "00 0E 07 00 00 40 06 00 03 01 00"}));
    EXPECT_EQ(italics, QList<QList<bool>>({{false, true, true}, {false, false, true}, {false, false, false}}));
    // The rows listed already get no second one; the answers fill in the types.
    ASSERT_EQ(m.rootElements.size(), 3);
    EXPECT_EQ(m.rootElements[0].text0, u"CV 1");
    EXPECT_EQ(m.rootElements[0].text1, u"16 (10h)");
    EXPECT_EQ(m.rootElements[1].text1, QString());
    EXPECT_EQ(m.rootElements[2].text1, u"24 (18h)");
    EXPECT_EQ(m.cv(pRootProduktCV), 1);
    EXPECT_EQ(m.cv(pRootNameCV), 3);
    EXPECT_EQ(status, u"Error: Read-Timeout 4006h: CV 2h, idx 0h");
    // CV 2 is asked once; nothing is chained from the answers.
    EXPECT_EQ(requests(), QStringList({"read 1/0", "read 2/0", "read 3/0"}));
    EXPECT_FALSE(engine->busy());

    // In the motor block: a row "CV n (nh)" a CV, added as it is asked for; the root rows stay.
    decoder->requests.clear();
    italics.clear();
    m.InitListBoxM4RootElements(3, 1);
    EXPECT_EQ(series(9, 2), QStringList({"00 0E 07 00 00 40 06 00 09 01 00", "00 0E 07 00 00 40 06 00 0A 01 00"}));
    ASSERT_EQ(m.directory[0].size(), 2);
    EXPECT_EQ(m.directory[0][0].text0, u"CV 9 (9h)");
    EXPECT_EQ(m.directory[0][0].name, u"Typ");
    EXPECT_EQ(m.directory[0][1].text0, u"CV 10 (Ah)");
    EXPECT_EQ(m.directory[0][1].name, u"Control");
    EXPECT_EQ(m.cv(pMotorTypeCV), 9);
    EXPECT_EQ(m.cv(pMotorControlCV), 10);
    EXPECT_TRUE(italics.isEmpty());
    for (const MfxDirectoryRow &row : std::as_const(m.rootElements))
        EXPECT_TRUE(row.italic) << row.cv;
    EXPECT_EQ(requests(), QStringList({"read 9/0", "read 10/0"}));
}

TEST_F(MfxEngineTest, IndexZeroSeriesCancelledOrRefusedSendsNoFurtherFrame)
{
    App::get().gDelayTicksBetweenMfxCVRead = 6;
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    MfxDecoderModel &m = engine->model();
    m.pRootBlockCount = 3;
    // Cancel as the decoder gets the second CV's request: the third and fourth are not asked.
    decoder->loseIf = [this](const testsupport::CvRequest &r) {
        if (r.cv == 2)
            engine->ResponseToUserCancellation();
        return false;
    };
    MfxResult last;
    ASSERT_TRUE(engine->MakeCVZeroMfxRequest(1, 4, [&](const MfxResult &r) { last = r; }));
    ASSERT_TRUE(central.waitUntil([this] { return decoder->requests.size() == 2; }));
    EXPECT_FALSE(engine->busy());
    EXPECT_EQ(last.outcome, MfxResult::Cancelled);
    testsupport::waitUntil([] { return false; }, 350); // more than three read delays
    EXPECT_EQ(requests(), QStringList({"read 1/0", "read 2/0"}));
    ASSERT_EQ(m.rootElements.size(), 2);
    EXPECT_EQ(m.rootElements[1].text0, u"CV 2");
    EXPECT_EQ(m.rootElements[1].text1, QString()); // its answer came after the cancel
    decoder->loseIf = {};

    // Nothing is sent, no row added: another run busy, no decoder, an empty range, a range
    // past CV 1023 or below 0.
    decoder->requests.clear();
    m.rootElements.clear();
    ASSERT_TRUE(engine->ReadCV(9, 1));
    EXPECT_FALSE(engine->MakeCVZeroMfxRequest(1, 2));
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 9/1"}));
    decoder->requests.clear();
    central.clearRecords();
    const struct { qint64 uid, start, count; const char *status; } refused[] = {
        {0x3FFF, 1, 2, "Error: invalid address"},
        {kUid, 1, 0, ""},
        {kUid, 1020, 5, "Error: CV 400h, idx 0h out of range"},
        {kUid, -1, 2, "Error: CV -1h, idx 0h out of range"},
    };
    for (const auto &r : refused) {
        engine->SetLocalID(r.uid);
        status = QStringLiteral("before");
        EXPECT_FALSE(engine->MakeCVZeroMfxRequest(r.start, r.count)) << r.start;
        EXPECT_EQ(status, QString::fromLatin1(r.status)) << r.start;
        EXPECT_FALSE(engine->busy());
    }
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_TRUE(decoder->requests.isEmpty());
    EXPECT_TRUE(m.rootElements.isEmpty());
    EXPECT_TRUE(central.frames(testsupport::cmd::ConfigRead).isEmpty());
}

TEST(MfxStatusTexts, WalkFaultsAndAnotherDecodersValuesInEveryLanguage)
{
    using mfxtexts::WalkFault;
    const qint64 languages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    for (const WalkFault fault : {WalkFault::Overlap, WalkFault::GroupInRoot, WalkFault::Duplicate,
                                  WalkFault::PastEnd, WalkFault::Budget}) {
        QStringList texts;
        for (const qint64 language : languages) {
            const QString t = mfxtexts::WalkStopped(language, fault, 0x2C, 96);
            EXPECT_TRUE(t.contains(QStringLiteral("CV 2Ch"))) << t.toStdString();
            EXPECT_FALSE(t.contains(u'%')) << t.toStdString();
            texts << t;
        }
        texts.removeDuplicates();
        EXPECT_EQ(texts.size(), 11) << "each language its own text";
        // A code without its own text gets the English one.
        EXPECT_EQ(mfxtexts::WalkStopped(10, fault, 0x2C, 96), mfxtexts::WalkStopped(0, fault, 0x2C, 96));
    }
    EXPECT_EQ(mfxtexts::WalkStopped(0, WalkFault::Budget, 0x2C, 96),
              QStringLiteral("Error: structure read stopped: 96 requests spent at CV 2Ch"));
    QStringList texts;
    for (const qint64 language : languages) {
        const QString t = mfxtexts::OtherDecoder(language, 0x4006, 0x4007);
        EXPECT_TRUE(t.contains(QStringLiteral("4006h")) && t.count(QStringLiteral("4007h")) == 2) << t.toStdString();
        texts << t;
    }
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), 11);
}

// --- the page rules of the reply routing ---

TEST(MfxRoutePageValue, RulesInTheirOrder)
{
    MfxDecoderModel m;
    m.pIdentifiedRootGroupOffsetCV = 9;
    m.pWaitingForThisCVBlockDescription = 76;
    m.setCV(pMotorSpeedTableCV, 100);
    m.setCV(pMotorPWMCV, 101);
    m.setCV(pOffsetFuncSetCV, 200);
    m.setCV(pOffsetSensorCV, 0, 210);
    m.setCV(pOffsetSensorCV, 1, 211);
    m.setCV(pOffsetSensorCV, 2, 212);
    m.pOffsetSensorCVCounter = 2;
    m.SetBlockStartCV(4, 300);
    m.SetBlockCount(4, 10);
    m.setCV(pTimerLine1CV, 306);
    m.pRootBlockCount = 10;
    m.SetBlockStartCV(7, 400);
    m.SetBlockCount(7, 5);
    using R = MfxPageValue;
    const struct { qint64 cv, index; R::Receiver r; const char *line; qint64 step, row; } rows[] = {
        {0, 7, R::None, "", -1, -1},
        {76, 3, R::None, "", -1, -1},
        {9, 3, R::None, "", -1, -1},
        {9, 0, R::None, "", -1, -1},
        {100, 2, R::SetMFXMotorValue, "", -1, -1},
        {100, 3, R::SetMFXSpeedtableValue, "", 1, -1},
        {100, 30, R::SetMFXSpeedtableValue, "", 28, -1},
        {101, 3, R::None, "", -1, -1},
        {5, 32, R::SetMFXFirmwareValue, "", -1, -1},
        {10, 33, R::None, "", -1, -1},
        {200, 1, R::EnableFuncMapping, "F0", -1, -1},
        {200, 64, R::EnableFuncMapping, "F63", -1, -1},
        {211, 1, R::EnableFuncMapping, "Sensor 2", -1, -1},
        {212, 1, R::None, "", -1, -1},
        {305, 5, R::SetMFXFuncMapValue, "", -1, -1},
        {305, 6, R::None, "", -1, -1},
        {306, 4, R::SetMFXTimerValue, "", -1, -1},   // the timer's own CV wins over the block
        {306, 5, R::SetMFXFuncMapValue, "", -1, -1},
        {307, 6, R::None, "", -1, -1},
        {402, 3, R::SetMFXOutputsValue, "", -1, 3},
    };
    for (const auto &x : rows) {
        const MfxPageValue v = MfxRoutePageValue(m, x.cv, x.index, 5);
        EXPECT_EQ(v.receiver, x.r) << x.cv << "/" << x.index;
        EXPECT_EQ(v.line, QString::fromLatin1(x.line)) << x.cv << "/" << x.index;
        EXPECT_EQ(v.step, x.step) << x.cv << "/" << x.index;
        EXPECT_EQ(v.row, x.row) << x.cv << "/" << x.index;
    }
    // Version 2 of the mapping block takes indexes up to 63; the timer line wins before it, and
    // a random element inside the sound block's range is still the random page's.
    m.SetBlockVersion(4, 2);
    EXPECT_EQ(MfxRoutePageValue(m, 305, 40, 1).receiver, R::SetMFXFuncMapValue);
    EXPECT_EQ(MfxRoutePageValue(m, 306, 4, 1).receiver, R::SetMFXTimerValue);
    m.SetBlockStartCV(3, 500);
    m.SetBlockCount(3, 10);
    m.setCV(pRandomLine1CV, 503);
    EXPECT_EQ(MfxRoutePageValue(m, 503, 2, 1).receiver, R::SetMFXRandomValue);
    EXPECT_EQ(MfxRoutePageValue(m, 504, 2, 1).receiver, R::SetMFXSoundValue);
}

} // namespace
