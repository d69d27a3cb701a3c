// The block page mechanism without widgets: what a write of a value sends or why it is refused,
// how answers become shown values (multi-byte values only when complete), bit boxes, and the
// page tables against a walked decoder image with the exact requests the decoder sees.
#include "MfxTestSupport.h"

#include "app/App.h"
#include "can/ReplySinks.h"
#include "mfx/MfxBlockValues.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A model with the elements the table cases use.
MfxDecoderModel model()
{
    // Elements not set here keep the start CV -1 and count as absent; the tests for absent
    // elements need the driving time to stay out. The CV numbers all differ, so an answer can
    // belong to one element only.
    MfxDecoderModel m;
    m.setCV(pTelemetryBetriebsdauerCV, 129);
    m.setCV(pTelemetryWegstreckeCV, 131);
    m.setCV(pTelemetryEmpfangsfehlerCV, 132);
    m.setCV(pZuzizuviruSimFuelCapacityCV, 114);
    m.setCV(pSemaphoreKonfigAddrCV, 17);
    m.setCV(pSemaphoreKonfigFlagsCV, 16);
    m.setCV(pSemaphoreKonfigSubAddrCV, 18);
    m.setCV(pSemaphoreKonfigDrehscheibePositionCV, 31);
    m.setCV(pSemaphoreKonfigDrehscheibeAnschluesseCV, 30);
    m.setCV(pSoundVolumeCV, 65);
    m.setCV(pSoundStatusMultiCV, 77);
    m.setCV(pTimerLine1CV, 87);
    return m;
}

// A row with a null hex expects a refusal; its cv, index and count are then only fillers and are
// not compared.
struct WriteCase
{
    const MfxBlockTable &(*page)();
    int member;
    QStringList fields;
    qint64 cv, index, count;
    const char *hex;          // nullptr: refused
};

TEST(MfxBlockValues, WritesSendTheValueOrRefuseIt)
{
    using namespace mfxblocks;
    const MfxDecoderModel m = model();
    // Values go out with the high byte first at the width of the element: 66051 is 00010203 in
    // four bytes, 300 is 012C in two. A number too wide is refused and not cut: 70000 is 0x11170,
    // whose low 16 bits would be 4464, a valid but different value. The index counts bytes from 1
    // within the CV, so the second 16-bit value of CV 114 starts at 3. Spaces around a number are
    // accepted.
    const WriteCase cases[] = {
        {TelemetryPage, 2, {"66051"}, 131, 1, 4, "00010203"},
        {TelemetryPage, 0, {" 4294967295 "}, 129, 1, 4, "FFFFFFFF"},
        {TelemetryPage, 0, {"0"}, 129, 1, 4, "00000000"},
        {TelemetryPage, 3, {"4464"}, 132, 1, 2, "1170"},
        {TelemetryPage, 3, {"70000"}, -1, 0, 0, nullptr},       // wider than 16 bits: refused
        {TelemetryPage, 0, {"4294967296"}, -1, 0, 0, nullptr},
        {TelemetryPage, 0, {"12a"}, -1, 0, 0, nullptr},
        {TelemetryPage, 0, {""}, -1, 0, 0, nullptr},
        {TelemetryPage, 0, {"-1"}, -1, 0, 0, nullptr},
        {TelemetryPage, 0, {"7.9"}, -1, 0, 0, nullptr},
        {SimulationPage, 5, {"300"}, 114, 3, 2, "012C"},
        {SimulationPage, 4, {"65535"}, 114, 1, 2, "FFFF"},
        {SignalPage, 0, {"300"}, 17, 1, 2, "012C"},
        {SignalPage, 3, {"132"}, 16, 1, 1, "84"},
        {SignalPage, 21, {"3", "200"}, 31, 1, 2, "03C8"},
        {SignalPage, 21, {"3", "256"}, -1, 0, 0, nullptr},
        {SoundPage, 0, {"255"}, 65, 1, 1, "FF"},
        {SoundPage, 0, {"300"}, -1, 0, 0, nullptr},               // never cut to 44
        {SoundPage, 10, {"5"}, -1, 0, 0, nullptr},                // read only
        {SignalPage, 2, {"5"}, -1, 0, 0, nullptr},                // read only
        {TimerPage, 3, {"10"}, 87, 4, 1, "0A"},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.page().page << "/" << c.member << " " << c.fields.join(u',').toStdString());
        MfxBlockValues values(c.page());
        // A new object for each row, so bytes or errors of one write can't affect the next.
        MfxBlockRequest r;
        QString error;
        const bool ok = values.Write(m, 0, c.member, c.fields, &r, &error);
        // The request is looked at only after a success; after a refusal the error text is what
        // counts.
        EXPECT_EQ(ok, c.hex != nullptr);
        if (c.hex) {
            EXPECT_EQ(r.cv, c.cv);
            EXPECT_EQ(r.index, c.index);
            EXPECT_EQ(r.count, c.count);
            EXPECT_EQ(r.hex, QString::fromLatin1(c.hex));
        } else {
            EXPECT_FALSE(error.isEmpty()) << "a refusal says why";
        }
    }
    // The sidings list: thirty cells; an empty one is never written, all empty is nothing to write.
    MfxBlockValues signal(SignalPage());
    QStringList cells(30, QString());
    MfxBlockRequest r;
    QString error;
    // With nothing to write, Write returns false but leaves the error empty, so a caller must not
    // take every false for a bad input.
    EXPECT_FALSE(signal.Write(m, 0, 22, cells, &r, &error));
    EXPECT_TRUE(error.isEmpty());
    cells[0] = QStringLiteral("3");
    cells[29] = QStringLiteral("2");
    ASSERT_TRUE(signal.Write(m, 0, 22, cells, &r, &error));
    // An empty cell becomes -1 in the byte list. The list keeps all thirty places, so a value's
    // position still gives its index: cell 29 belongs to index 30.
    QList<qint64> bytes(30, -1);
    bytes[0] = 3;
    bytes[29] = 2;
    EXPECT_EQ(r.bytes, bytes);
    EXPECT_EQ(r.index, 1);
    cells[4] = QStringLiteral("x");
    // One unreadable cell refuses the whole list, although cells 0 and 29 are still valid.
    EXPECT_FALSE(signal.Write(m, 0, 22, cells, &r, &error));
}

TEST(MfxBlockValues, AbsentElementsAreNeitherReadNorWritten)
{
    const MfxDecoderModel m = model();
    MfxBlockValues values(mfxblocks::TelemetryPage());
    MfxBlockRequest r;
    // Filled beforehand, so that the check below proves Write clears the text and does not just
    // leave it alone.
    QString error = QStringLiteral("x");
    EXPECT_FALSE(values.Read(m, 0, 1, &r));          // driving time: not in the model
    EXPECT_FALSE(values.Write(m, 0, 1, {QStringLiteral("5")}, &r, &error));
    EXPECT_TRUE(error.isEmpty()) << "an absent element only beeps";
    EXPECT_FALSE(values.Read(m, 0, 4, &r));          // no such line
    EXPECT_FALSE(values.Read(m, 1, 0, &r));          // no such section
    // The same section does give a request for an element that is there: the full two bytes of the
    // reception error counter, from index 1.
    ASSERT_TRUE(values.Read(m, 0, 3, &r));
    EXPECT_EQ(r.cv, 132);
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(r.count, 2);
}

// Puts shown values into one line as section:field@position=number, so a whole answer can be
// compared at once. An empty list gives an empty text, which stands for "nothing shown yet".
QString shown(const QList<MfxBlockShown> &list)
{
    QStringList parts;
    for (const MfxBlockShown &s : list)
        parts << QStringLiteral("%1:%2@%3=%4").arg(s.section).arg(s.field).arg(s.position).arg(s.number);
    return parts.join(u' ');
}

TEST(MfxBlockValues, AnswersShowWholeValuesOnly)
{
    const MfxDecoderModel m = model();
    MfxBlockValues telemetry(mfxblocks::TelemetryPage());
    MfxBlockRequest r;
    // Starts a read so that collecting begins with no bytes held. The four answers then make
    // 0x00010203, which is 66051.
    ASSERT_TRUE(telemetry.Read(m, 0, 0, &r));
    // Bytes in reverse order: nothing shows until the last one is there.
    EXPECT_EQ(shown(telemetry.Take(m, 129, 4, 0x03)), QString());
    EXPECT_EQ(shown(telemetry.Take(m, 129, 3, 0x02)), QString());
    EXPECT_EQ(shown(telemetry.Take(m, 129, 2, 0x01)), QString());
    EXPECT_EQ(shown(telemetry.Take(m, 129, 1, 0x00)), QStringLiteral("0:0@0=66051"));
    // A new read forgets the bytes of an incomplete one.
    EXPECT_EQ(shown(telemetry.Take(m, 129, 1, 0xFF)), QString());
    // One byte, FF, is held at this point. If Read kept it, the zeros for indexes 2 to 4 would
    // complete the value as FF000000 inside the loop; instead it still waits for index 1 and then
    // shows 0.
    ASSERT_TRUE(telemetry.Read(m, 0, 0, &r));
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(shown(telemetry.Take(m, 129, i, 0)), QString());
    EXPECT_EQ(shown(telemetry.Take(m, 129, 1, 0)), QStringLiteral("0:0@0=0"));
    // Answers are also collected without a Read before them: 01 and 2C make 0x012C, which is 300.
    EXPECT_EQ(shown(telemetry.Take(m, 132, 1, 0x01)), QString());
    EXPECT_EQ(shown(telemetry.Take(m, 132, 2, 0x2C)), QStringLiteral("0:3@0=300"));
    // Indexes beyond a counter and unknown CVs show nothing.
    EXPECT_EQ(shown(telemetry.Take(m, 132, 3, 1)), QString());
    EXPECT_EQ(shown(telemetry.Take(m, 500, 1, 1)), QString());

    MfxBlockValues sim(mfxblocks::SimulationPage());
    // Two values share CV 114, so the index decides which one an answer belongs to: 3 and 4 are
    // the bytes of field 5, and the low byte may come first.
    EXPECT_EQ(shown(sim.Take(m, 114, 4, 0x2C)), QString());
    EXPECT_EQ(shown(sim.Take(m, 114, 3, 0x01)), QStringLiteral("0:5@0=300"));   // coal / oil capacity

    MfxBlockValues signal(mfxblocks::SignalPage());
    // The turntable element has two single-byte fields, so each byte shows at once without waiting
    // for the other. Field numbers are not member numbers: field 22 is the second byte of member
    // 21, while member 22 is the sidings list.
    EXPECT_EQ(shown(signal.Take(m, 31, 2, 7)), QStringLiteral("0:22@1=7"));     // turntable position, field 22
    // Sidings have no field number of their own; they come back as field -1 with the row in
    // position, which is the index less one.
    EXPECT_EQ(shown(signal.Take(m, 30, 30, 5)), QStringLiteral("0:-1@29=5"));   // sidings row 29
    // 0x185 is cut to its low byte 0x85, which is 133.
    EXPECT_EQ(shown(signal.Take(m, 16, 1, 0x185)), QStringLiteral("0:3@0=133")); // one byte only
    EXPECT_EQ(shown(signal.Take(m, 17, 2, 0x34)), QString());
    EXPECT_EQ(shown(signal.Take(m, 17, 1, 0x12)), QStringLiteral("0:0@0=4660"));

    MfxBlockValues timer(mfxblocks::TimerPage());
    EXPECT_EQ(shown(timer.Take(m, 87, 4, 9)), QStringLiteral("0:3@0=9"));
    // Index 4 is the last byte of this timer element that has a field.
    EXPECT_EQ(shown(timer.Take(m, 87, 5, 9)), QString());
}

TEST(MfxBlockValues, NumbersAndBits)
{
    // A bit box changes its own bit only: bits without a box are kept.
    EXPECT_EQ(MfxBlockValues::WithBit(133, 0, false), 132);
    // Setting a bit adds to what is there: 8 with bit 0 is 9, and 1 with bit 3 is 9 as well.
    EXPECT_EQ(MfxBlockValues::WithBit(8, 0, true), 9);
    EXPECT_EQ(MfxBlockValues::WithBit(1, 3, true), 9);
    EXPECT_EQ(MfxBlockValues::WithBit(0xFF, 7, false), 0x7F);
    // ParseNumber reports whether the whole text is a number, while LeadingNumber takes what
    // stands at the front and gives 0 if there is none: "12a" is not whole but leads with 12. "-4"
    // is a whole number, so the refusal of "-1" in the write cases comes from the value's range
    // and not from the parsing.
    const struct { const char *text; qint64 leading; bool whole; } numbers[] = {
        {"12", 12, true}, {" 12 ", 12, true}, {"12a", 12, false}, {"", 0, false},
        {"abc", 0, false}, {"7.9", 7, false}, {"-4", -4, true},
    };
    for (const auto &n : numbers) {
        bool ok = false;
        MfxBlockValues::ParseNumber(QString::fromLatin1(n.text), &ok);
        EXPECT_EQ(ok, n.whole) << n.text;
        EXPECT_EQ(MfxBlockValues::LeadingNumber(QString::fromLatin1(n.text)), n.leading) << n.text;
    }
}

// The tables against the loco image walked by the engine: every value of the telemetry, timer
// and simulation pages finds its element, reads and writes with the decoder's exact requests.
class MfxBlockValuesWalked : public ::testing::Test
{
protected:
    // Takes a decoder image through a complete walk, so that the engine's model is filled before a
    // test starts. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        // The reset comes before the settings, as they would otherwise be made on the App of the
        // test before.
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        app.gLanguage = 0;
        app.gDevice = 13;
        app.gSyntax = 61;
        ASSERT_TRUE(testsupport::connectProgramUdp(central, testsupport::FakeCentral::freeUdpPort()));
        central.setEchoCommands(false);
        engine = std::make_unique<MfxEngine>();
        // Connected before the walk starts, so its end can't be missed. The flag is set whatever
        // result the signal carries.
        QObject::connect(engine.get(), &MfxEngine::walkFinished, [this](bool) { walkEnded = true; });
        decoder = &central.addMfxDecoder(0x4006);
        // The image has to be in place before StartWalk, as the walk reads the decoder's CVs.
        ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
        ASSERT_TRUE(engine->SetLocalID(0x4006));
        ASSERT_TRUE(engine->StartWalk({}));
        ASSERT_TRUE(central.waitUntil([this] { return walkEnded; }, 20000));
        // Drops the requests of the walk itself, so a test sees only those it causes.
        decoder->requests.clear();
    }
    void TearDown() override
    {
        // The engine goes first, while the App and the reply routes it worked with are still set
        // up.
        engine.reset();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
    // Has to hold before requests or shown values are compared, since the answers arrive while it
    // waits.
    bool idle() { return central.waitUntil([this] { return !engine->busy(); }, 10000); }
    // Takes the list and leaves it empty, so each call gives only the requests since the last one.
    // A read of several bytes is written as "read 129/1x4", one of a single byte as "read 87/4",
    // and a write as "write 132/1=1".
    QStringList requests()
    {
        QStringList list;
        for (const testsupport::CvRequest &r : std::exchange(decoder->requests, {}))
            list << QStringLiteral("%1 %2/%3%4")
                        .arg(r.write ? "write" : "read")
                        .arg(r.cv)
                        .arg(r.index)
                        .arg(r.write ? QStringLiteral("=%1").arg(r.value)
                                     : r.count != 1 ? QStringLiteral("x%1").arg(r.count) : QString());
        return list;
    }

    testsupport::FakeCentral central;
    testsupport::RecordingDialogs dialogs;
    // Points at the decoder that central holds; it is not to be deleted here.
    testsupport::FakeMfxDecoder *decoder = nullptr;
    std::unique_ptr<MfxEngine> engine;
    bool walkEnded = false;
};

TEST_F(MfxBlockValuesWalked, ReadAndWriteWithTheDecodersRequests)
{
    MfxBlockValues telemetry(mfxblocks::TelemetryPage());
    QStringList shownValues;
    // The way an answer takes: the engine emits each byte as a page value, Take collects it with
    // the model, and the text is added only once the value is whole. So four bytes leave a single
    // entry.
    QObject::connect(engine.get(), &MfxEngine::pageValue, [&](const MfxPageValue &v) {
        if (v.receiver == MfxPageValue::SetMFXTelemetrieInfoValue || v.receiver == MfxPageValue::SetMFXTimerValue)
            for (const MfxBlockShown &s : telemetry.Take(engine->model(), v.cv, v.index, v.value))
                shownValues << QStringLiteral("%1=%2").arg(s.field).arg(s.number);
    });
    MfxBlockRequest r;
    ASSERT_TRUE(telemetry.Read(engine->model(), 0, 0, &r));
    ASSERT_TRUE(engine->ReadCVs(r.cv, r.index, r.count));
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 129/1x4"}));
    // The bytes 01 02 03 04 of the image make 0x01020304, which is 16909060.
    EXPECT_EQ(shownValues, QStringList({"0=16909060"}));   // 01 02 03 04

    QString error;
    ASSERT_TRUE(telemetry.Write(engine->model(), 0, 3, {QStringLiteral("300")}, &r, &error));
    ASSERT_TRUE(engine->SendMultipleCVMFXValues(r.cv, r.index, r.count, r.hex));
    ASSERT_TRUE(idle());
    // The four-byte read was one request, but a write goes out byte by byte: 300 is 0x012C, so 1
    // goes to index 1 and 44 to index 2.
    EXPECT_EQ(requests(), QStringList({"write 132/1=1", "write 132/2=44"}));
    EXPECT_EQ(decoder->cv(132, 1), 1);
    EXPECT_EQ(decoder->cv(132, 2), 44);

    // The timer lies inside a version-1 mapping block: its answers still reach the timer page.
    MfxBlockValues timer(mfxblocks::TimerPage());
    QStringList timerValues;
    QObject::connect(engine.get(), &MfxEngine::pageValue, [&](const MfxPageValue &v) {
        if (v.receiver == MfxPageValue::SetMFXTimerValue)
            for (const MfxBlockShown &s : timer.Take(engine->model(), v.cv, v.index, v.value))
                timerValues << QStringLiteral("%1=%2").arg(s.field).arg(s.number);
    });
    // Member 3 is a single byte at index 4, so the request carries no byte count. Both connected
    // lambdas see the answer, but only the timer page has a field for CV 87.
    ASSERT_TRUE(timer.Read(engine->model(), 0, 3, &r));
    ASSERT_TRUE(engine->ReadCVs(r.cv, r.index, r.count));
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 87/4"}));
    EXPECT_EQ(timerValues, QStringList({"3=4"}));

    // Every value of the simulation page has its element in this decoder.
    MfxBlockValues sim(mfxblocks::SimulationPage());
    // An absent element would give the start CV -1 and fail here with its member number.
    for (const MfxBlockValue &v : mfxblocks::SimulationPage().sections.at(0).values)
        EXPECT_GT(sim.startCV(engine->model(), 0, v.member), 0) << v.member;
}

// The legacy groups: an element's own byte count places its bytes (a function element fills the
// lowest function rows), and bytes that have no field are neither asked for nor shown.
TEST(MfxBlockValues, LegacyBytesFollowTheElementSize)
{
    MfxDecoderModel m;
    m.SetBlockStartCV(1, 40);
    m.SetBlockCount(1, 20);
    // Enters an element in both places the page needs: the start CV in its group slot, and a
    // directory row of block 1 that carries its byte count. Without the row the size of the
    // element would not be known.
    auto element = [&m](MfxStartCVArray kind, int group, qint64 cv, qint64 type, qint64 size) {
        m.setCV(kind, group, cv);
        MfxDirectoryRow r;
        r.cv = cv;
        r.type = type;
        r.sizeTag = size;
        m.directory[1].append(r);
    };
    // Group 0 (eight function rows): Info, a 2-byte Function, Speed; group 4 (two rows): an
    // 8-byte Function.
    element(pLegacyGroupStartCV, 0, 41, 16, 1);
    element(pLegacyFunctionCV, 0, 43, 18, 2);
    element(pLegacyValueCV, 0, 44, 20, 2);
    element(pLegacyGroupStartCV, 4, 45, 16, 1);
    element(pLegacyFunctionCV, 4, 47, 18, 8);

    MfxBlockValues values(mfxblocks::LegacyPage());
    // Feeds one byte to the page and returns the field it lands in, or -1 if it has none. The
    // local list hides the function shown() inside this lambda.
    auto field = [&](qint64 cv, qint64 index) {
        const QList<MfxBlockShown> shown = values.Take(m, cv, index, 7);
        return shown.isEmpty() ? -1 : shown.first().field;
    };
    // Members count four to a group, in the order Info, Flags, Function, value: member 18 is 4 * 4
    // + 2, the Function of group 4. Short elements fill the last rows: two bytes in eight rows
    // land in fields 8 and 9. A long element is read only where it has rows: of eight bytes and
    // two rows, the request starts at 8 - 2 + 1 = 7.
    const struct { int member; qint64 cv, index, count; std::vector<std::pair<qint64, int>> fields; } reads[] = {
        {0, 41, 1, 1, {{1, 0}, {2, -1}}},
        {2, 43, 1, 2, {{1, 8}, {2, 9}, {3, -1}}},                 // F8..F15, F0..F7
        {3, 44, 1, 2, {{1, 10}, {2, 11}, {3, -1}}},
        {18, 47, 7, 2, {{7, 58}, {8, 59}, {1, -1}, {6, -1}}},    // only the two lowest bytes
    };
    for (const auto &c : reads) {
        MfxBlockRequest r;
        ASSERT_TRUE(values.Read(m, 0, c.member, &r)) << c.member;
        EXPECT_EQ(r.cv, c.cv) << c.member;
        EXPECT_EQ(r.index, c.index) << c.member;
        EXPECT_EQ(r.count, c.count) << c.member;
        for (const auto &[index, f] : c.fields)
            EXPECT_EQ(field(c.cv, index), f) << c.member << " index " << index;
    }
    EXPECT_EQ(field(42, 1), -1) << "a CV no group holds";

    MfxBlockRequest r;
    QString error;
    // The write uses the same place as the read: two fields go to indexes 7 and 8, and bytes 1 to
    // 6 of the element are not touched.
    ASSERT_TRUE(values.Write(m, 0, 18, {"1", "255"}, &r, &error));
    EXPECT_EQ(r.cv, 47);
    EXPECT_EQ(r.index, 7);
    EXPECT_EQ(r.hex, QStringLiteral("01FF"));
    // 256 doesn't fit into one byte, so the whole write is refused, although the second field is
    // valid.
    EXPECT_FALSE(values.Write(m, 0, 2, {"256", "0"}, &r, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(values.Write(m, 0, 0, {"3"}, &r, &error)) << "the protocol code is never written";
    EXPECT_FALSE(values.Read(m, 0, 1, &r)) << "group 0 has no Flags element";
    // Member 6 is the Function of group 1 (1 * 4 + 2), which has no element in this model.
    EXPECT_FALSE(values.Read(m, 0, 6, &r)) << "group 1 is free";
}

} // namespace
