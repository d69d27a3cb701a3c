// The element walk: what one element type does in each block (name, size, start CV, enabling
// calls) as the block tables give it, the legacy groups, the mapping inputs, the chain from one
// block to the next, and the structure read from the root description to the first block.
#include "MfxTestSupport.h"

#include "app/App.h"
#include "mfx/MfxDecoderModel.h"

#include <gtest/gtest.h>

using mfxtest::RecordingHost;

namespace {

constexpr qint64 kStart = 100; // every block under test starts here; its first element is CV 101
constexpr qint64 kCV = 101;

// One row of a block table: the element type to feed in and what the walk must make of it. An
// unknown type is written with an empty size text, size -1, start CV -1 and an empty call list.
// The order of calls matters, because the list is compared whole.
struct Expect
{
    qint64 type;
    const char *name;
    const char *sizeText;
    qint64 size;
    int startCV;            // MfxStartCV, or -1
    QStringList calls;
};

// Fixture for feeding single elements to the walker without a device. record() builds a fresh
// block and types one element, and check() runs a whole table through it, so the rows of a table
// don't depend on each other or on their order.
class MfxWalkerTables : public ::testing::Test
{
protected:
    // The names in the tables are the ones shown for language 0, so the language is set again
    // before each test. A test may therefore change gLanguage without restoring it.
    void SetUp() override { App::resetForTests().gLanguage = 0; }

    // Block `block` of version `version` with 40 elements, all rows present; the element at
    // kCV gets `type`. No walk is pending, so nothing is requested.
    const MfxDirectoryRow &record(int block, qint64 version, qint64 type)
    {
        // The reset comes first because check() expects -1 from every start CV except the
        // element's own. A CV left over from the previous table row would make the next one fail.
        model.InitPrivateM4CVProperties();
        model.SetBlockStartCV(block, kStart);
        model.SetBlockCount(block, 40);
        model.SetBlockVersion(block, version);
        // Empties the list so that first() below is the row for kCV and not one left from an
        // earlier call.
        model.directory[size_t(block)].clear();
        // Forty rows for CV 101 to 140. The row of a CV has index cv - kStart - 1, so CV 101 is
        // row 0 and CV 118 is row 17; the tests below index the directory this way.
        for (qint64 cv = kStart + 1; cv <= kStart + 40; ++cv) {
            MfxDirectoryRow row;
            row.cv = cv;
            model.directory[size_t(block)].append(row);
        }
        // Drops whatever the host has logged so far, so that the next takeCalls() holds just the
        // calls caused by the element typed on the next line.
        host.takeCalls();
        walker.SetMFXZeroIndex(kCV, type);
        // The reference points into the model's list. The next record() clears that list, so read
        // the row before calling record() again.
        return model.directory[size_t(block)].first();
    }

    // Runs each table row through record() and compares both sides of the result: what the model
    // now holds for the row, and what the host was told to enable.
    void check(int block, qint64 version, const QList<Expect> &table)
    {
        for (const Expect &e : table) {
            SCOPED_TRACE(testing::Message() << "block " << block << " version " << version << " type " << e.type);
            const MfxDirectoryRow &row = record(block, version, e.type);
            EXPECT_EQ(row.type, e.type);
            // The type is shown in decimal and upper-case hex, so type 26 reads "26 (1Ah)".
            EXPECT_EQ(row.text1, QString::number(e.type) + " (" + QString::number(e.type, 16).toUpper() + "h)");
            EXPECT_EQ(row.name, QString::fromUtf8(e.name));
            EXPECT_EQ(row.sizeText, QString::fromUtf8(e.sizeText));
            EXPECT_EQ(row.sizeTag, e.size);
            // Goes over all the start CV properties, not just the expected one, so an element that
            // also sets a neighbour's property fails too. The query passes no index, so properties
            // with several slots need their own checks in the tests.
            for (int p = 0; p < MfxStartCVCount; ++p)
                EXPECT_EQ(model.cv(MfxStartCV(p)), p == e.startCV ? kCV : -1) << "start CV property " << p;
            EXPECT_EQ(host.takeCalls(), e.calls);
            EXPECT_TRUE(host.requests.isEmpty());
        }
    }

    MfxDecoderModel model;
    RecordingHost host;
    MfxWalker walker{model, host};
};

// The type just below 16, the lowest one the block tables know. It guards the lower end of a
// table; the row after the last known type guards the upper end.
const Expect kUnknown15 = {15, "unknown", "", -1, -1, {}};

// The numbers in a Motor call fit together as CV, first and last control, first byte, and bytes
// per control, and they add up to the element's size. "Extended 1Ch" has byte 1 for control 15,
// bytes 2 and 3 for control 16 and byte 4 for control 17: 1 + 2 + 1 = 4 bytes.
TEST_F(MfxWalkerTables, MotorBlock)
{
    // These elements are the same in versions 1 and 2, so one table is run for both. Type 21 is
    // left out because its size depends on the version.
    const QList<Expect> common = {
        {16, "Info", "1 Byte", 1, -1, {}},
        {17, "Typ", "1 Byte", 1, pMotorTypeCV, {"Motor(101,23,23,1,1)"}},
        {18, "PWM", "2 Bytes", 2, pMotorPWMCV, {"Motor(101,20,20,1,2)"}},
        {19, "Xcel", "2 Bytes", 2, pMotorXcelCV, {"Motor(101,2,3,1,1)"}},
        {20, "Trim", "2 Bytes", 2, pMotorTrimCV, {"Motor(101,4,5,1,1)"}},
        {22, "Brake", "1 Byte", 1, pMotorBrakeCV, {"Motor(101,22,22,1,1)"}},
        {23, "Speed table", "28 Bytes", 28, pMotorSpeedTableCV, {"Motor(101,0,1,1,1)", "Motor(101,999,999,3,26)"}},
        {24, "Gear", "2 Bytes", 2, pMotorGearCV, {"Motor(101,24,24,1,2)"}},
        {25, "Direction", "1 Byte", 1, pMotorDirectionCV, {"Motor(101,21,21,1,1)"}},
        {26, "Regler-Analog", "2 Bytes", 2, pMotorReglerAnalogCV, {"Motor(101,18,18,1,2)"}},
        {27, "Regler-Info", "2 Bytes", 2, pMotorReglerTypCV, {"Motor(101,19,19,1,2)"}},
        {28, "Extended 1Ch", "4 Bytes", 4, pMotorExtendedCV,
         {"Motor(101,15,15,1,1)", "Motor(101,16,16,2,2)", "Motor(101,17,17,4,1)"}},
        {29, "Distance", "5 Bytes", 5, pMotorDistanceCV, {"Motor(101,25,27,1,1)", "Motor(101,28,28,4,2)"}},
        {30, "Extended 1Eh", "2 Bytes", 2, pMotor1ECV, {"Motor(101,32,33,1,1)"}},
        {31, "Braking distance", "3 Bytes", 3, pMotorBrakeDistanceCV,
         {"Motor(101,29,29,1,1)", "Motor(101,30,30,2,1)", "Motor(101,31,31,3,1)"}},
        {32, "ABC braking", "1 Byte", 1, pMotorBrakeABCCV, {"Motor(101,34,34,1,1)"}},
        {33, "SX braking speed", "1 Byte", 1, pMotorBrakeSXCV, {"Motor(101,35,35,1,1)"}},
        {34, "ControlInfoMT", "5 Bytes", 5, pMotorControlInfoMTCV, {"Motor(101,36,40,1,1)"}},
        kUnknown15,
        {35, "unknown", "", -1, -1, {}},
    };
    check(0, 1, common);
    check(0, 2, common);
    // In version 1 Control has four bytes for controls 6 to 9. From version 2 on it has nine, for
    // controls 6 to 14; version 3 is run to show that the longer form stays.
    check(0, 1, {{21, "Control", "4 Bytes", 4, pMotorControlCV, {"Motor(101,6,9,1,1)"}}});
    check(0, 2, {{21, "Control", "9 Bytes", 9, pMotorControlCV, {"Motor(101,6,14,1,1)"}}});
    check(0, 3, {{21, "Control", "9 Bytes", 9, pMotorControlCV, {"Motor(101,6,14,1,1)"}}});
}

// The first number of a Misc call does not follow the type order: type 19 calls 6, while type 20
// calls 3. OC-Info is four bytes long, yet its call ends in the same 1,1 as the one-byte elements.
TEST_F(MfxWalkerTables, MiscBlock)
{
    check(2, 1, {
        {16, "Persistence", "1 Byte", 1, pMiscPersistenceCV, {"Misc(0,101,1,1)"}},
        {17, "Preserve", "1 Byte", 1, pMiscPreserveCV, {"Misc(1,101,1,1)"}},
        {18, "Ports v1", "1 Byte", 1, pMiscPorts1CV, {"Misc(2,101,1,1)"}},
        {19, "OC-Info", "4 Bytes", 4, pMiscOCinfoCV, {"Misc(6,101,1,1)"}},
        {20, "Ports v2", "1 Byte", 1, pMiscPorts2CV, {"Misc(3,101,1,1)"}},
        {21, "Overcurrent threshold", "1 Byte", 1, pMiscOCTresholdCV, {"Misc(7,101,1,1)"}},
        {22, "Error info", "1 Byte", 1, pMiscPortsOCErrorInfoCV, {"Misc(8,101,1,1)"}},
        {23, "Ports v3", "1 Byte", 1, pMiscPorts3CV, {"Misc(4,101,1,1)"}},
        {24, "Ports v4", "1 Byte", 1, pMiscPorts4CV, {"Misc(5,101,1,1)"}},
        {25, "unknown", "", -1, -1, {}},
        kUnknown15,
    });
}

// Types 17 and 18 share one start CV and the same two controls; the caption call with the type
// number is what tells them apart. The equalizer is known by name and size but enables nothing,
// and type 28 is a gap between known types.
TEST_F(MfxWalkerTables, SoundBlock)
{
    check(3, 1, {
        {16, "Volume", "1 Byte", 1, pSoundVolumeCV, {"Sound(0,101,1)"}},
        {17, "Mode", "2 Bytes", 2, pSoundModeCV, {"Sound(1,101,1)", "Sound(2,101,2)", "SoundModeCaptions(17)"}},
        {18, "Mode", "2 Bytes", 2, pSoundModeCV, {"Sound(1,101,1)", "Sound(2,101,2)", "SoundModeCaptions(18)"}},
        {19, "Speed", "2 Bytes", 2, pSoundSpeedCV, {"Sound(3,101,1)", "Sound(4,101,2)"}},
        {20, "Random", "2 Bytes", 2, pSoundRandomCV, {"Sound(5,101,1)", "Sound(6,101,2)"}},
        {21, "Brake", "1 Byte", 1, pSoundBrakeCV, {"Sound(7,101,1)"}},
        {22, "Misc", "2 Bytes", 2, pSoundMysteryCV, {"Sound(8,101,1)", "Sound(9,101,2)"}},
        {23, "Equalizer", "32 Bytes", 32, -1, {}},
        {24, "Sync panto", "1 Byte", 1, pSoundSyncroPantoCV, {"Sound(11,101,1)"}},
        {25, "Sync last", "1 Byte", 1, pSoundSyncroLastCV, {"Sound(12,101,1)"}},
        {26, "Bandwith brakesound", "1 Byte", 1, pSoundBandwidthBrakesoundCV, {"Sound(13,101,1)"}},
        {27, "Auslaufkorr.", "1 Byte", 1, pSoundAuslaufkorrCV, {"Sound(14,101,1)"}},
        {28, "unknown", "", -1, -1, {}},
        {29, "Status multi", "1 Byte", 1, pSoundStatusMultiCV, {"Sound(10,101,1)"}},
        kUnknown15,
    });
    // The volume element's name follows the language.
    App::get().gLanguage = 2;
    // The expected name is asked from App instead of being written out, so the check holds
    // whatever the text is in that language.
    EXPECT_EQ(record(3, 1, 16).name, App::get().LanguageStringVolume());
}

TEST_F(MfxWalkerTables, FunctionMappingBlocks)
{
    check(4, 1, {
        {16, "Info", "3 Bytes", 3, -1, {}},
        {17, "unknown", "", -1, -1, {}},
        {18, "Forward", "4 Bytes", 4, -1, {}},
        {19, "Reverse", "4 Bytes", 4, -1, {}},
        {33, "Timer", "4 Bytes", 4, pTimerLine1CV, {"Timer(101,0,3)"}},
        {34, "Mapping", "48 Bytes", 48, -1, {}},
        {35, "Random", "3 Bytes", 3, pRandomLine1CV, {"Random(101,0,2)"}},
        {36, "unknown", "", -1, -1, {}},
    });
    // "Command analog" belongs to block 5.
    check(5, 1, {
        {16, "Motorized", "1 Byte", 1, -1, {}},
        {17, "Functionset", "16 Bytes", 16, pOffsetFuncSetCV, {}},
        {18, "Command analog", "3 Bytes", 3, pOffsetFuncCmdAnalogCV, {"CmdAnalog(101,1,3)"}},
        {19, "unknown", "", -1, -1, {}},
    });
}

TEST_F(MfxWalkerTables, MappingInputBlockByVersion)
{
    // Types 19 to 34 give the same result in both versions, and the "v4" in the names stays even
    // for version 1. Types 16 to 18 change their meaning with the version and are checked
    // separately below.
    const QList<Expect> both = {
        {19, "Servo Nr v4", "2 Bytes", 2, -1, {}},       {20, "Timer v4", "2 Bytes", 2, -1, {}},
        {21, "unknown", "", -1, -1, {}},                  {22, "'AND' Input v4", "2 Bytes", 2, -1, {}},
        {23, "'OR' Input v4", "2 Bytes", 2, -1, {}},      {24, "'XOR' Input v4", "2 Bytes", 2, -1, {}},
        {25, "'Flip-Flop' Input v4", "4 Bytes", 4, -1, {}}, {26, "Bus-Function v4", "2 Bytes", 2, -1, {}},
        {27, "Sensor v4", "2 Bytes", 2, -1, {}},          {28, "Always v4", "1 Byte", 1, -1, {}},
        {29, "Random v4", "4 Bytes", 4, -1, {}},          {30, "Wuff1 v4", "1 Byte", 1, -1, {}},
        {31, "Wuff2 v4", "1 Byte", 1, -1, {}},            {32, "Funktionen v4", "2 Bytes", 2, -1, {}},
        {33, "AltMotorSound v4", "1 Byte", 1, -1, {}},    {34, "unknown", "", -1, -1, {}},
    };
    check(6, 1, both);
    check(6, 2, both);
    // Version 1 reads types 16 and 17 as one-byte elements with a start CV of their own; version 2
    // reads the same numbers as longer inputs without one. Type 18 of version 1 is missing here
    // because it fills numbered slots, which the next test covers.
    check(6, 1, {{16, "Stand", "1 Byte", 1, pOffsetStandCV, {}}, {17, "Drive", "1 Byte", 1, pOffsetDriveCV, {}}});
    check(6, 2, {{16, "'Physical' Input v4", "2 Bytes", 2, -1, {}},
                 {17, "'Logic' Input v4", "4 Bytes", 4, -1, {}},
                 {18, "'Sound' Input v4", "2 Bytes", 2, -1, {}}});
    // The last element fed in was type 18 of version 2, which is an input and not a sensor, so it
    // must leave the sensor counter and the first slot alone.
    EXPECT_EQ(model.pOffsetSensorCVCounter, 0);
    EXPECT_EQ(model.cv(pOffsetSensorCV, 0), -1);
}

// Five sensors in a row, at CV 101 to 105. The row name goes on to "Sensor 5", while the counter
// and the stored CVs stop at four, so a further sensor can't write past the slots.
TEST_F(MfxWalkerTables, SensorInputsFillFourSlotsAndNameTheFifth)
{
    record(6, 1, 18); // sets up the block; the first sensor is at kCV
    for (qint64 cv = kCV + 1; cv <= kCV + 4; ++cv)
        walker.SetMFXZeroIndex(cv, 18);
    const QList<MfxDirectoryRow> &rows = model.directory[6];
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(rows[r].name, QStringLiteral("Sensor %1").arg(r + 1));
    EXPECT_EQ(model.pOffsetSensorCVCounter, 4);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(model.cv(pOffsetSensorCV, s), kCV + s);
    EXPECT_EQ(model.cv(pOffsetSensorCV, 4), -1); // no fifth slot
}

TEST_F(MfxWalkerTables, OutputBlockByVersion)
{
    // An output element passes its own type and size to the host, so the expected call can be
    // built from the table row. For type 16 with three bytes it is "Outputs(101,1,16,3)".
    auto out = [](qint64 type, qint64 size) {
        return QStringList{QStringLiteral("Outputs(101,1,%1,%2)").arg(type).arg(size)};
    };
    // The size of a physical output grows with the version: three bytes for 0 and 1, four for 2,
    // six from 3 on. Logical and sound outputs stay at two bytes through version 2 and take three
    // from version 3.
    for (qint64 version : {0, 1})
        check(7, version, {{16, "Physical", "3 Bytes", 3, -1, out(16, 3)},
                           {17, "Logical", "2 Bytes", 2, -1, out(17, 2)},
                           {18, "Sound", "2 Bytes", 2, -1, out(18, 2)}});
    check(7, 2, {{16, "Physical", "4 Bytes", 4, -1, out(16, 4)},
                 {17, "Logical", "2 Bytes", 2, -1, out(17, 2)},
                 {18, "Sound", "2 Bytes", 2, -1, out(18, 2)}});
    // Version 9 stands for versions above the known ones: they are read like version 3 instead of
    // being turned down.
    for (qint64 version : {3, 4, 9})
        check(7, version, {{16, "Physical v4", "6 Bytes", 6, -1, out(16, 6)},
                           {17, "Logical v4", "3 Bytes", 3, -1, out(17, 3)},
                           {18, "Sound v4", "3 Bytes", 3, -1, out(18, 3)}});
    // From type 19 on the version makes no difference, so one version from each side of the change
    // at 3 is enough.
    for (qint64 version : {1, 3})
        check(7, version, {{19, "Servo v4", "2 Bytes", 2, -1, out(19, 2)},
                           {20, "Timer v4", "2 Bytes", 2, -1, out(20, 2)},
                           {21, "Light Hobby", "1 Byte", 1, -1, out(21, 1)},
                           {22, "'AND' Output v4", "2 Bytes", 2, -1, out(22, 2)},
                           {23, "'OR' Output v4", "2 Bytes", 2, -1, out(23, 2)},
                           {24, "'XOR' Output v4", "2 Bytes", 2, -1, out(24, 2)},
                           {25, "'Flip-Flop' Output v4", "4 Bytes", 4, -1, out(25, 4)},
                           {26, "Bus-Function v4", "2 Bytes", 2, -1, out(26, 2)},
                           {27, "unknown", "", -1, -1, {}},
                           kUnknown15});
}

// The first number of a Sim call is the group on the page and not the type order: Fuel intervall,
// type 25, goes to group 4 and Plus-Mode, type 26, to group 0. The last number is the element's
// whole size.
TEST_F(MfxWalkerTables, SimulationBlock)
{
    check(8, 1, {
        {16, "Fuel actual", "3 Bytes", 3, pZuzizuviruSimFuelActualCV, {"Sim(1,101,3)"}},
        {17, "Fuel capacity", "6 Bytes", 6, pZuzizuviruSimFuelCapacityCV, {"Sim(2,101,6)"}},
        {18, "Consump. rate", "3 Bytes", 3, pZuzizuviruSimFuelFaktorCV, {"Sim(3,101,3)"}},
        {19, "Fuel reserve", "3 Bytes", 3, pZuzizuviruSimNotlaufschwelleCV, {"Sim(5,101,3)"}},
        {20, "Speed empty", "2 Bytes", 2, pZuzizuviruSimNotlaufgeschwindigkeitCV, {"Sim(6,101,2)"}},
        {21, "Seconds", "4 Bytes", 4, pZuzizuviruSimFahrdauerCV, {"Sim(7,101,4)"}},
        {22, "Distance", "4 Bytes", 4, pZuzizuviruSimWegstreckeCV, {"Sim(8,101,4)"}},
        {23, "Last", "2 Bytes", 2, pZuzizuviruSimLastCV, {"Sim(9,101,2)"}},
        {24, "Gear", "2 Bytes", 2, pZuzizuviruSimGearCV, {"Sim(10,101,2)"}},
        {25, "Fuel intervall", "2 Bytes", 2, pZuzizuviruSimFuelIntervallCV, {"Sim(4,101,2)"}},
        {26, "Plus-Mode", "1 Byte", 1, pZuzizuviruSimPlusModeCV, {"Sim(0,101,1)"}},
        {27, "Fahrpulttyp", "2 Bytes", 2, pZuzizuviruSimFahrpulttypCV, {"Sim(11,101,2)"}},
        {28, "unknown", "", -1, -1, {}},
        kUnknown15,
    });
}

// Signal calls are built like the Motor calls: Konfiguration spreads eight bytes over controls 7
// to 14, while the sidings give all 30 bytes to control 22. Types 26 and 31 are the two ends of
// the gap before 32.
TEST_F(MfxWalkerTables, SignalBlock)
{
    check(9, 1, {
        {16, "Flags", "1 Byte", 1, pSemaphoreKonfigFlagsCV, {"Signal(101,3,3,1,1)"}},
        {17, "Address", "2 Bytes", 2, pSemaphoreKonfigAddrCV, {"Signal(101,0,0,1,2)"}},
        {18, "Count subaddr.", "1 Byte", 1, pSemaphoreKonfigSubAddrCV, {"Signal(101,2,2,1,1)"}},
        {19, "Automaten", "4 Bytes", 4, -1, {}},
        {20, "Automat-Typ", "1 Byte", 1, -1, {}},
        {21, "Bewegungsmuster", "1 Byte", 1, pSemaphoreKonfigBewegungCV, {"Signal(101,15,15,1,1)"}},
        {22, "LED-PWM", "1 Byte", 1, pSemaphoreKonfigLEDPWMCV, {"Signal(101,4,4,1,1)"}},
        {23, "Fluegel-Offset", "2 Bytes", 2, pSemaphoreKonfigFluegelOffsetCV, {"Signal(101,16,17,1,1)"}},
        {24, "Fluegel-Kalibrierung", "2 Bytes", 2, pSemaphoreKonfigFluegelKalibrCV, {"Signal(101,18,19,1,1)"}},
        {25, "Signaltyp", "2 Bytes", 2, pSemaphoreKonfigMastTypCV, {"Signal(101,5,6,1,1)"}},
        {26, "unknown", "", -1, -1, {}},
        {31, "unknown", "", -1, -1, {}},
        {32, "Konfiguration", "8 Bytes", 8, pSemaphoreKonfigKonfigurationCV, {"Signal(101,7,14,1,1)"}},
        {33, "Vorsignal-Addr.", "2 Bytes", 2, pSemaphoreKonfigVorsignalAddrCV, {"Signal(101,1,1,1,2)"}},
        {34, "Modus Preset M83", "1 Byte", 1, pSemaphoreKonfigModusPresetM83CV, {"Signal(101,20,20,1,1)"}},
        {35, "Turnt. sidings", "30 Bytes", 30, pSemaphoreKonfigDrehscheibeAnschluesseCV, {"Signal(101,22,22,1,30)"}},
        {36, "Turnt. position", "2 Bytes", 2, pSemaphoreKonfigDrehscheibePositionCV, {"Signal(101,21,21,1,2)"}},
        kUnknown15,
    });
}

TEST_F(MfxWalkerTables, ServoTelemetryEnergyAndSusiBlocks)
{
    check(10, 1, {
        {16, "Stuetz. pro Int.", "1 Byte", 1, pSemaphoreServoStuetzProIntCV, {"Servo(101,0,0,1)"}},
        {17, "Servo left", "32 Bytes", 32, -1, {"Servo(101,1,1,32)"}},
        {18, "Servo right", "32 Bytes", 32, -1, {"Servo(101,2,2,32)"}},
        {19, "unknown", "", -1, -1, {}},
    });
    // The table above carries -1 for the servo curves because its check passes no index. Asking by
    // slot shows that the right curve is stored in slot 1 and that slot 0 stays empty.
    record(10, 1, 18);
    EXPECT_EQ(model.cv(pSemaphoreServoServoCV, 1), kCV);
    EXPECT_EQ(model.cv(pSemaphoreServoServoCV, 0), -1);
    check(11, 1, {
        {16, "Betriebsdauer", "4 Bytes", 4, pTelemetryBetriebsdauerCV, {"Telemetry(0,101,4)"}},
        {17, "Fahrdauer", "4 Bytes", 4, pTelemetryFahrdauerCV, {"Telemetry(1,101,4)"}},
        {18, "Wegstrecke", "4 Bytes", 4, pTelemetryWegstreckeCV, {"Telemetry(2,101,4)"}},
        {19, "Empfangsfehler", "2 Bytes", 2, pTelemetryEmpfangsfehlerCV, {"Telemetry(3,101,2)"}},
        {20, "unknown", "", -1, -1, {}},
    });
    check(12, 1, {
        {16, "Energy Flags", "4 Bytes", 4, pEnergyConfigFlagsCV, {"Energy(0,101,4)"}},
        {17, "Energy Wege", "3 Bytes", 3, pEnergyWegeCV, {"Energy(1,101,3)"}},
        {18, "Energy Zeiten", "3 Bytes", 3, pEnergyZeitenCV, {"Energy(2,101,3)"}},
        {19, "Energy Pegel", "1 Byte", 1, pEnergyFaktorCV, {"Energy(3,101,1)"}},
        {20, "Energy WaitBuffer", "2 Bytes", 2, pEnergyWaitCV, {"Energy(4,101,2)"}},
        {21, "unknown", "", -1, -1, {}},
    });
    check(13, 1, {
        {16, "Susi Teilnehmer", "1 Byte", 1, pSusiTeilnehmerNrCV, {"SUSI(0,101,1)"}},
        {17, "Susi Slave #1", "40 Bytes", 40, -1, {"SUSI(3,101,40)"}},
        {18, "Susi Slave #2", "40 Bytes", 40, -1, {"SUSI(4,101,40)"}},
        {19, "Susi Slave #3", "40 Bytes", 40, -1, {"SUSI(5,101,40)"}},
        {20, "Susi CV 1020", "1 Byte", 1, pSusiCV1020CV, {"SUSI(1,101,1)"}},
        {21, "Susi CV 1021", "1 Byte", 1, pSusiCV1021CV, {"SUSI(2,101,1)"}},
        {22, "unknown", "", -1, -1, {}},
    });
    // The slaves are stored by their own number: slave 1 goes to slot 1, and slot 0 stays unused.
    record(13, 1, 17);
    EXPECT_EQ(model.cv(pSusiSlaveCV, 1), kCV);
    EXPECT_EQ(model.cv(pSusiSlaveCV, 0), -1);
}

// Legacy elements carry no group number. An Info element opens the next group, and the elements
// after it belong to that group until another Info comes.
TEST_F(MfxWalkerTables, LegacyGroups)
{
    // Version 2: Info, Flags, Function, Address, Info, Flags, Function, Speed.
    record(1, 2, 16);
    // Takes away the call of the first Info, so the list below starts with the Flags element at CV
    // 102.
    host.takeCalls();
    const qint64 types[] = {17, 18, 19, 16, 17, 18, 20};
    for (int k = 0; k < 7; ++k)
        walker.SetMFXZeroIndex(kCV + 1 + k, types[k]);
    // The fields are group, CV, first and last row in the group, size and address label kind.
    // Address and Speed share row 3 but differ in size, four bytes against two, and their label
    // kind is the group number plus one; the other rows pass 0.
    EXPECT_EQ(host.takeCalls(), (QStringList{"Legacy(0,102,1,1,1,0)", "Legacy(0,103,2,2,8,0)",
                                             "Legacy(0,104,3,3,4,1)", "Legacy(1,105,0,0,1,0)",
                                             "Legacy(1,106,1,1,1,0)", "Legacy(1,107,2,2,8,0)",
                                             "Legacy(1,108,3,3,2,1)"}));
    EXPECT_EQ(model.cv(pLegacyGroupStartCV, 0), 101);
    EXPECT_EQ(model.cv(pLegacyGroupStartCV, 1), 105);
    EXPECT_EQ(model.cv(pLegacyGroupStartCV, 2), -1);
    EXPECT_EQ(model.directory[1][2].sizeText, QStringLiteral("8 Bytes"));

    // Version 1: Function is two bytes; an element before any Info calls nothing.
    record(1, 1, 18);
    EXPECT_EQ(model.directory[1][0].sizeText, QStringLiteral("2 Bytes"));
    EXPECT_TRUE(host.takeCalls().isEmpty());

    // Version 2: a Function row from row 17 on is two bytes.
    record(1, 2, 16);
    // Rows count from 0 here: CV 117 is row 16 and still has eight bytes, CV 118 is row 17 and has
    // two. The two checks sit on either side of that border.
    walker.SetMFXZeroIndex(kStart + 17, 18);
    walker.SetMFXZeroIndex(kStart + 18, 18);
    EXPECT_EQ(model.directory[1][16].sizeTag, 8);
    EXPECT_EQ(model.directory[1][17].sizeTag, 2);

    // Address label kinds follow the group: the fourth group passes 4, the fifth 5; a ninth
    // Info gets its row but no slot.
    record(1, 1, 16);
    // Together with the Info from record() this makes nine, at CV 101 to 109. The first eight fill
    // slots 0 to 7.
    for (int k = 1; k <= 8; ++k)
        walker.SetMFXZeroIndex(kCV + k, 16);
    host.takeCalls();
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(model.cv(pLegacyGroupStartCV, s), kCV + s);
    EXPECT_EQ(model.directory[1][8].name, QStringLiteral("Info"));
    // Emptying slots 4 to 7 leaves four open groups, so the next element must fall into group 3,
    // the last one with a start CV.
    model.setCV(pLegacyGroupStartCV, 4, -1);
    model.setCV(pLegacyGroupStartCV, 5, -1);
    model.setCV(pLegacyGroupStartCV, 6, -1);
    model.setCV(pLegacyGroupStartCV, 7, -1);
    walker.SetMFXZeroIndex(kCV + 9, 19);
    EXPECT_EQ(host.takeCalls(), QStringList{"Legacy(3,110,3,3,4,4)"});
    // The start CV 120 lies above the element's CV 111, yet the element is counted to group 4. The
    // group comes from how many slots are filled, not from comparing CVs.
    model.setCV(pLegacyGroupStartCV, 4, 120);
    walker.SetMFXZeroIndex(kCV + 10, 19);
    EXPECT_EQ(host.takeCalls(), QStringList{"Legacy(4,111,3,3,4,5)"});
}

TEST_F(MfxWalkerTables, RootElementsRecordTheirStartCV)
{
    // Type 23 has a name but no start CV property, since its CV is kept in
    // pIdentifiedRootGroupOffsetCV for the later read of the group offsets.
    const struct { qint64 type; int startCV; const char *name; } rows[] = {
        {16, pRootProduktCV, "Product"},    {17, pRootProductionCV, "Production"},
        {18, pRootBootcodeCV, "Bootcode"},  {19, pRootApplcodeCV, "Applicationcode"},
        {20, pRootProtocolCV, "Protocol"},  {21, pRootGroupCV, "Group"},
        {22, pRootTargetCV, "Target"},      {23, -1, "Blocks"},
        {24, pRootNameCV, "Name"},          {25, pRootUserCV, "User"},
        {26, pRootAuthCV, "Auth"},          {27, pRootGPProductCV, "Hardcode"},
        {40, -1, "unknown"},
    };
    for (const auto &r : rows) {
        model.InitPrivateM4CVProperties();
        model.pRootBlockCount = 5;
        // The root rows have to exist before an element is typed. The element is fed in at CV 3
        // and is then found in row 2, because root elements start at CV 1.
        model.InitListBoxM4RootElements(5, 1);
        walker.SetMFXZeroIndex(3, r.type);
        EXPECT_EQ(model.rootElements[2].type, r.type);
        for (int p = 0; p < MfxStartCVCount; ++p)
            EXPECT_EQ(model.cv(MfxStartCV(p)), p == r.startCV ? 3 : -1) << r.type;
        EXPECT_EQ(MfxWalker::RootElementName(r.type), QString::fromLatin1(r.name));
    }
    EXPECT_EQ(MfxWalker::TypeText(28), QStringLiteral("28 (1Ch)"));
}

// --- the structure read, driven answer by answer ---

class MfxStructureRead : public MfxWalkerTables
{
protected:
    // The base SetUp must be called by hand, because this override replaces it. Taking the first
    // request here also empties the log, so each test sees just what its own answers cause.
    void SetUp() override
    {
        MfxWalkerTables::SetUp();
        walker.Start();
        EXPECT_EQ(host.takeRequests(), QStringList{"desc 0/0"});
    }
    // Feeds a root description one byte at a time with indexes from 0, as the answers would
    // arrive. group() does the same for the description of a block.
    void root(std::initializer_list<qint64> bytes)
    {
        int i = 0;
        for (qint64 b : bytes)
            walker.SetMFXRootBlockbeschreibung(i++, b);
    }
    void group(std::initializer_list<qint64> bytes)
    {
        int i = 0;
        for (qint64 b : bytes)
            walker.SetMFXAnyBlockbeschreibung(i++, b);
    }
};

TEST_F(MfxStructureRead, RootDescriptionStartsTheRootWalkOrStops)
{
    root({1, 1, 1, 0, 0, 12});
    EXPECT_EQ(model.pRootBlockCount, 12);
    EXPECT_EQ(host.takeRequests(), QStringList{"read 1/0"});
    // Although twelve elements are announced, one row exists: the list grows as the walk asks for
    // each element.
    ASSERT_EQ(model.rootElements.size(), 1);
    EXPECT_EQ(model.rootElements[0].text0, QStringLiteral("CV 1"));

    walker.Start();
    host.takeRequests();
    // Differs from the accepted description just in the third byte, 2 instead of 1. The read then
    // ends as finished but not completed, which is how the host can tell a stop from a full read.
    root({1, 1, 2, 0, 0, 12});
    EXPECT_TRUE(host.takeRequests().isEmpty());
    EXPECT_TRUE(host.finished);
    EXPECT_FALSE(host.completed);

    // The flag is still set from the case before and has to be cleared, or the check at the end
    // would pass without the walker doing anything.
    host.finished = false;
    walker.Start();
    host.takeRequests();
    root({1, 1, 1, 0, 0, 0});
    EXPECT_TRUE(host.takeRequests().isEmpty());
    EXPECT_TRUE(model.rootElements.isEmpty());
    EXPECT_TRUE(host.finished);
}

TEST_F(MfxStructureRead, RootElementsGroupOffsetsAndDescriptionsLeadToTheFirstBlock)
{
    root({1, 1, 1, 0, 0, 4});
    const qint64 types[] = {16, 17, 23, 40};
    for (qint64 cv = 1; cv <= 4; ++cv)
        walker.SetMFXZeroIndex(cv, types[cv - 1]);
    // The walk doesn't branch off when it meets the Blocks element at CV 3. It first reads the
    // last root element at CV 4 and then goes back to CV 3 for its 16 offset bytes.
    EXPECT_EQ(host.takeRequests(), (QStringList{"read 1/0", "read 2/0", "read 3/0", "read 4/0", "read 3/1x16"}));
    EXPECT_EQ(model.rootElements[0].name, QStringLiteral("Product"));
    EXPECT_EQ(model.rootElements[2].name, QStringLiteral("Blocks"));
    EXPECT_EQ(model.rootElements[3].name, QStringLiteral("unknown"));
    EXPECT_EQ(model.pIdentifiedRootGroupOffsetCV, 3);

    // An offset counts in steps of four CVs: 13h is 19, and 19 x 4 = 76; 1Ah gives 104 and 25h
    // gives 148. A zero offset means that there is no block, so its row gets no label and -1 as
    // description CV.
    const qint64 offsets[] = {0x13, 0x1A, 0x25};
    for (int i = 1; i <= 16; ++i)
        walker.SetMFXGroupOffsets(i, i <= 3 ? offsets[i - 1] : 0);
    EXPECT_EQ(model.groupOffsets[0].offsetText, QStringLiteral("13h => CV 76"));
    EXPECT_EQ(model.groupOffsets[1].offsetText, QStringLiteral("1Ah => CV 104"));
    EXPECT_EQ(model.groupOffsets[2].descriptionCV, 148);
    EXPECT_EQ(model.groupOffsets[3].label, QString());
    EXPECT_EQ(model.groupOffsets[3].descriptionCV, -1);
    EXPECT_EQ(host.takeRequests(), QStringList{"desc 76/0"});

    // The second byte picks the block: 5 is block 0, 7 is block 1 and 9 is block 2. The element
    // count is the fifth byte times the sixth, here 2 x 8 = 16, with 8 kept as the group size.
    group({0x01, 0x05, 0x01, 0x00, 0x02, 0x08});    // motor, version 1, 16 CVs
    EXPECT_EQ(model.groupOffsets[0].description, QStringLiteral("010501000208"));
    EXPECT_EQ(host.takeRequests(), QStringList{"desc 104/0"});
    group({0x01, 0x07, 0x02, 0x00, 0x01, 0x03});    // legacy, version 2
    EXPECT_EQ(host.takeRequests(), QStringList{"desc 148/0"});
    group({0x01, 0x09, 0x01, 0x00, 0x00, 0x03});    // misc with byte 4 zero: no elements
    // Elements are asked for once the last description is in. The first one lies one CV after the
    // block's description: 76 + 1 = 77.
    EXPECT_EQ(host.takeRequests(), QStringList{"read 77/0"});
    EXPECT_EQ(model.GetBlockStartCV(0), 76);
    EXPECT_EQ(model.GetBlockCount(0), 16);
    EXPECT_EQ(model.GetBlockGroupSize(0), 8);
    EXPECT_EQ(model.GetBlockVersion(0), 1);
    EXPECT_TRUE(model.groupOffsets[0].bold);
    EXPECT_EQ(model.pWaitingForThisCVBlockDescription, -1);
}

TEST_F(MfxStructureRead, ChainSkipsUnselectedAndAbsentBlocksAndEnds)
{
    // Blocks 0 and 2 exist with two elements each; motor is not selected.
    host.walkOptions.readMotor = false;
    // The shortest root that still leads to blocks: a single element, which is the Blocks element
    // itself, so the offsets are read from CV 1.
    root({1, 1, 1, 0, 0, 1});
    walker.SetMFXZeroIndex(1, 23);
    // 10h and 20h give the descriptions at CV 64 and CV 128. All 16 offsets have to be answered,
    // the empty ones too, before the walker asks for a description.
    walker.SetMFXGroupOffsets(1, 0x10);
    walker.SetMFXGroupOffsets(2, 0x20);
    for (int i = 3; i <= 16; ++i)
        walker.SetMFXGroupOffsets(i, 0);
    group({0x01, 0x05, 0x01, 0, 1, 2});
    group({0x01, 0x09, 0x01, 0, 1, 2});
    // The description of the unselected motor block is still read, but none of its elements: the
    // walk goes straight to 129, the first element of the block at 128.
    EXPECT_EQ(host.takeRequests(), (QStringList{"read 1/0", "read 1/1x16", "desc 64/0", "desc 128/0", "read 129/0"}));
    walker.SetMFXZeroIndex(129, 16);
    EXPECT_EQ(host.takeRequests(), QStringList{"read 130/0"});
    EXPECT_FALSE(host.finished);
    // CV 130 is the second of two elements. No later block exists, so this answer ends the walk,
    // and the read counts as completed although one block was left out by choice.
    walker.SetMFXZeroIndex(130, 17);
    EXPECT_TRUE(host.takeRequests().isEmpty());
    EXPECT_TRUE(host.finished);
    EXPECT_TRUE(host.completed);
    EXPECT_FALSE(walker.pending());
    EXPECT_EQ(model.GetBlockStartCV(0), -1); // never chosen
    EXPECT_EQ(model.cv(pMiscPreserveCV), 130);
    // A late answer after the end is recorded and asks for nothing.
    walker.SetMFXZeroIndex(129, 18);
    EXPECT_EQ(model.cv(pMiscPorts1CV), 129);
    EXPECT_TRUE(host.takeRequests().isEmpty());
}

} // namespace
