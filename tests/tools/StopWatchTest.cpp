// The stopwatch's logic without a window: typed numbers, the time display, the speed cell,
// runs written into the list on a clock the test moves, committed registrations and the rule
// that turns a sensor report into Start or Stop.
#include "app/ListBoxModel.h"
#include "tools/StopWatch.h"

#include <gtest/gtest.h>

using namespace stopwatch;

// Reading stops at the first character that does not fit, so "1500mm" gives 1500 and "1e3" gives
// 1, as exponents are not known. Text without a leading number gives 0. The whole number is cut
// toward zero (12.9 to 12, -0.5 to 0) and capped at 9.2e18, just inside the range of qint64.
TEST(StopWatchNumbers, ATextReadsAsTheNumberItBeginsWith)
{
    const struct
    {
        const char *text;
        double number;
        qint64 whole;
    } cases[] = {
        {"", 0, 0},          {"abc", 0, 0},        {"12", 12, 12},     {"12.9", 12.9, 12},
        {"-0.5", -0.5, 0},   {"-5", -5, -5},       {"1500mm", 1500, 1500}, {"  7", 7, 7},
        {"+3", 3, 3},        {".5", 0.5, 0},       {"-", 0, 0},        {"1e3", 1, 1},
        {"99999999999999999999999", 1e23, qint64(9.2e18)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ReadNumber(QString::fromLatin1(c.text)), c.number);
        EXPECT_EQ(ReadWhole(QString::fromLatin1(c.text)), c.whole);
    }
}

// A sensor field that reads as 0 or less registers -1, while a device field keeps 0 and turns only
// the negative into -1. The test for 0 comes before the cutting: "0.5" is above zero, so its
// sensor address is 0 and not -1.
TEST(StopWatchNumbers, CommittedFieldsGiveTheRegisteredValues)
{
    const struct
    {
        const char *text;
        qint64 sensor, device;
    } cases[] = {
        {"", -1, 0}, {"0", -1, 0}, {"abc", -1, 0}, {"-4", -1, -1}, {"12.9", 12, 12}, {"7", 7, 7},
        {"0.5", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommittedSensorAddr(QString::fromLatin1(c.text)), c.sensor);
        EXPECT_EQ(CommittedDeviceId(QString::fromLatin1(c.text)), c.device);
    }
}

// 3900 ticks are 62400 ms, shown as 1:02.400, and 225000 ticks are exactly one hour. Hours take as
// many digits as they need, and a negative span shows as zero.
TEST(StopWatchFormat, ElapsedTicksCountSixteenMillisecondsEach)
{
    const struct
    {
        qint64 ticks;
        const char *text;
    } cases[] = {
        {0, "0:00:00.000"},      {63, "0:00:01.008"},     {3600, "0:00:57.600"},
        {3900, "0:01:02.400"},   {225000, "1:00:00.000"}, {2250000, "10:00:00.000"},
        {-5, "0:00:00.000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ElapsedText(c.ticks), QString::fromLatin1(c.text)) << c.ticks;
    EXPECT_EQ(TimeOfDayText(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
}

// Distance times scale is the full-size length, and a tick is 16 ms. For 1000 mm at 87 and 300
// ticks that is 87 m in 4.8 s, or 18.125 m/s, times 3.6 = 65.25 km/h. For 40 inches it is 88.392 m
// in 4.8 s, times 2.236 = 41.18 mph. Kilometres are cut off, miles rounded.
TEST(StopWatchFormat, SpeedFromDistanceScaleUnitAndTime)
{
    const struct
    {
        qint64 distance, scale;
        int unit;
        qint64 ticks;
        const char *text;
    } cases[] = {
        {1000, 87, Millimetres, 300, "65 km/h"}, // 65.25 truncated
        {100, 87, Centimetres, 300, "65 km/h"},
        {40, 87, Inches, 300, "41 mph"},         // 41.18 rounded
        {40, 87, Inches, 290, "43 mph"},         // 42.59 rounded up
        {1000, 87, -1, 300, "65 km/h"},          // no unit: millimetres
        {1000, 87, Millimetres, 0, "0 km/h"},    // the same tick
        {40, 87, Inches, 0, "0 mph"},
        {0, 87, Millimetres, 300, ""},
        {-5, 87, Millimetres, 300, ""},
        {1000, 0, Millimetres, 300, ""},
        // Huge typed values neither overflow nor wrap round.
        {qint64(9e18), qint64(9e18), Centimetres, 1, "9223372036854775807 km/h"},
        {qint64(9e18), qint64(9e18), Centimetres, -1, "-9223372036854775807 km/h"},
        // The largest products, divided by long runs, give exact speeds:
        // 9e18 * 9e18 mm * 36 / (9e18 ticks * 160) and 9e18 * 1e18 cm * 360 / (9e18 * 160).
        {qint64(9e18), qint64(9e18), Millimetres, qint64(9e18), "2025000000000000000 km/h"},
        {qint64(9e18), qint64(1e18), Centimetres, qint64(9e18), "2250000000000000000 km/h"},
        {qint64(9e18), qint64(9e18), Millimetres, qint64(9e18) + 7, "2024999999999999998 km/h"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SpeedText(c.distance, c.scale, c.unit, c.ticks), QString::fromLatin1(c.text));
    }
    // Inches are counted in floating point: 9e18 * 9e17 in * 254 * 2.236 / (9e18 * 160).
    const QString mph = SpeedText(qint64(9e18), qint64(9e17), Inches, qint64(9e18));
    ASSERT_TRUE(mph.endsWith(QStringLiteral(" mph"))) << qPrintable(mph);
    // The four characters of " mph" are cut off before the number is read. The tolerance allows
    // for double steps of some hundreds at this size.
    EXPECT_NEAR(mph.chopped(4).toDouble(), 3194685000000000000.0, 1e6) << qPrintable(mph);
}

namespace {

// A watch on a list, with a clock the test sets.
struct Clocked
{
    // The three columns are start time, elapsed time and speed.
    ListBoxModel list{3};
    StopWatch watch{&list};
    // Starts away from zero, so that an elapsed time mixed up with the plain clock reading would
    // show.
    qint64 now = 1000;
    QTime time{7, 5, 9};
    Clocked()
    {
        // The functions read the members anew on each call, so a test moves the clock just by
        // changing now or time.
        watch.ticks = [this] { return now; };
        watch.timeOfDay = [this] { return time; };
    }
    QStringList row(int r) const { return {list.Cell(r, 0), list.Cell(r, 1), list.Cell(r, 2)}; }
};

// One metre at scale 87: a run of 300 ticks with it gives 65 km/h.
const StopWatch::Inputs kH0{QStringLiteral("1000"), Millimetres, QStringLiteral("87")};

} // namespace

TEST(StopWatchRuns, StartAndStopWriteOneRowPerRun)
{
    Clocked c;
    c.watch.PressStart(kH0);
    EXPECT_TRUE(c.watch.IsRunning());
    EXPECT_EQ(c.watch.Display(), QStringLiteral("0:00:00.000"));
    ASSERT_EQ(c.list.RowCount(), 1);
    EXPECT_EQ(c.row(0), (QStringList{"07:05:09", "", ""}));

    c.now += 150;
    // Refreshing updates the display only (150 * 16 = 2400 ms); time and speed reach the row at
    // the stop.
    c.watch.RefreshTimeDisplay(c.now);
    EXPECT_EQ(c.watch.Display(), QStringLiteral("0:00:02.400"));
    EXPECT_EQ(c.row(0), (QStringList{"07:05:09", "", ""})) << "the row waits for the stop";

    c.now += 150;
    c.watch.PressStop(kH0);
    EXPECT_FALSE(c.watch.IsRunning());
    EXPECT_EQ(c.row(0), (QStringList{"07:05:09", "0:00:04.800", "65 km/h"}));

    // A second stop rewrites the row with the longer time.
    c.now += 60;
    // The start tick survives the first stop, so this one counts 360 ticks from the start: 5.76 s,
    // and 88.392 m in that time make 34.3 mph. The new distance and unit replace the old speed in
    // the same row.
    c.watch.PressStop({QStringLiteral("40"), Inches, QStringLiteral("87")});
    EXPECT_EQ(c.row(0), (QStringList{"07:05:09", "0:00:05.760", "34 mph"}));
}

TEST(StopWatchRuns, StartWhileRunningCompletesTheRunAndBeginsANewOne)
{
    Clocked c;
    c.watch.PressStart(kH0);
    c.now += 100;
    c.time = QTime(7, 5, 11);
    // The second start acts as a stop for the first run: 100 ticks are 1.6 s, and 195.75 km/h is
    // cut to 195. It then opens row 1 with the time of day read at that moment and sets the
    // display back to zero.
    c.watch.PressStart(kH0);
    EXPECT_TRUE(c.watch.IsRunning());
    ASSERT_EQ(c.list.RowCount(), 2);
    EXPECT_EQ(c.row(0), (QStringList{"07:05:09", "0:00:01.600", "195 km/h"}));
    EXPECT_EQ(c.row(1), (QStringList{"07:05:11", "", ""}));
    EXPECT_EQ(c.watch.Display(), QStringLiteral("0:00:00.000"));
}

TEST(StopWatchRuns, MissingInputsLeaveTheSpeedEmptyAndTheInputsAreReadAtTheStop)
{
    Clocked c;
    for (const char *distance : {"", "abc", "0", "-5", "0.9"}) {
        SCOPED_TRACE(distance);
        // The start always gets good inputs and the stop the bad ones, so an empty speed proves
        // that the stop's inputs are used. "0.9" belongs here because its whole part is 0. The
        // elapsed time is written in each case.
        c.watch.PressStart(kH0);
        c.now += 300;
        c.watch.PressStop({QString::fromLatin1(distance), Millimetres, QStringLiteral("87")});
        EXPECT_EQ(c.row(c.list.RowCount() - 1), (QStringList{"07:05:09", "0:00:04.800", ""}));
    }
    c.watch.PressStart(kH0);
    c.now += 300;
    // The distance is usable here, 12 cm after cutting; the empty scale alone suppresses the
    // speed.
    c.watch.PressStop({QStringLiteral("12.9"), Centimetres, QString()});
    EXPECT_EQ(c.list.Cell(c.list.RowCount() - 1, 2), QString()) << "an empty scale";
}

TEST(StopWatchRuns, TheStopFindsItsRowWhateverHappenedToTheOthers)
{
    Clocked c;
    // A stop with an empty list only changes the display: 1000 ticks since the clock began.
    c.watch.PressStop(kH0);
    EXPECT_EQ(c.list.RowCount(), 0);
    EXPECT_EQ(c.watch.Display(), QStringLiteral("0:00:16.000"));

    c.watch.PressStart(kH0);
    c.now += 60;
    c.watch.PressStart(kH0); // row 0 done, row 1 running
    // The running row moves from index 1 to 0. The stop must still write there, so the run has to
    // follow its row and not a remembered index; its 60 ticks give 0.960.
    c.list.RemoveRow(0);     // the user clears the first run
    c.now += 60;
    c.watch.PressStop(kH0);
    ASSERT_EQ(c.list.RowCount(), 1);
    EXPECT_EQ(c.list.Cell(0, 1), QStringLiteral("0:00:00.960"));

    // The running row removed: the stop writes nowhere, and never into another row.
    c.watch.PressStart(kH0);
    // With its own row gone the run has nowhere to write. Row 0 keeps its 0.960, while the display
    // still shows the new 30 ticks as 0.480.
    c.list.RemoveRow(1);
    c.now += 30;
    c.watch.PressStop(kH0);
    ASSERT_EQ(c.list.RowCount(), 1);
    EXPECT_EQ(c.list.Cell(0, 1), QStringLiteral("0:00:00.960"));
    EXPECT_EQ(c.watch.Display(), QStringLiteral("0:00:00.480"));
}

// An index outside 0 and 1 is ignored when registering and reads as -1, the same value as an empty
// place. Passing false as the last argument clears the place, whatever number comes with it.
TEST(StopWatchSensors, RegistrationsAcceptOnlyIndexZeroAndOne)
{
    Clocked c;
    c.watch.RegisterSingleSensorAddr(0, 12, true);
    c.watch.RegisterSingleSensorAddr(1, 20, true);
    c.watch.RegisterSingleSensorAddr(2, 99, true);
    c.watch.RegisterSingleSensorGeraetekenner(1, 5, true);
    c.watch.RegisterSingleSensorGeraetekenner(0, 5, false);
    EXPECT_EQ(c.watch.GetSensorAddr(0), 12);
    EXPECT_EQ(c.watch.GetSensorAddr(1), 20);
    EXPECT_EQ(c.watch.GetSensorAddr(2), -1);
    EXPECT_EQ(c.watch.GetSensorAddr(-1), -1);
    EXPECT_EQ(c.watch.GetGeraetekennerID(0), -1);
    EXPECT_EQ(c.watch.GetGeraetekennerID(1), 5);
    c.watch.RegisterSingleSensorAddr(1, 20, false);
    EXPECT_EQ(c.watch.GetSensorAddr(1), -1);
}

TEST(StopWatchSensors, TheDecisionRuleTable)
{
    // Takes each field next to its mode for easy reading in the table, and puts them into the
    // order TriggerFields has: both texts, then both modes.
    const auto fields = [](const char *start, bool startOn, const char *stop, bool stopOn) {
        return TriggerFields{QString::fromLatin1(start), QString::fromLatin1(stop), startOn, stopOn};
    };
    // A mode of true fires when the contact becomes occupied, false when it is freed. A stop field
    // that is empty or reads 0 makes the start contact do both jobs, stopping while running and
    // starting otherwise. If both fields name one contact, the running state picks between them. A
    // start while running gives Start, which PressStart turns into a new run.
    const struct
    {
        const char *what;
        TriggerFields f;
        bool running;
        qint64 address;
        bool occupied;
        Press press;
    } cases[] = {
        {"start contact starts", fields("12", true, "20", true), false, 12, true, Press::Start},
        {"stop contact stops", fields("12", true, "20", true), true, 20, true, Press::Stop},
        {"start contact freed: nothing", fields("12", true, "20", true), false, 12, false, Press::None},
        {"start again while running restarts", fields("12", true, "20", true), true, 12, true, Press::Start},
        {"stop contact while stopped: nothing", fields("12", true, "20", true), false, 20, true, Press::None},
        {"no stop field: start contact stops", fields("12", true, "", true), true, 12, true, Press::Stop},
        {"stop field abc reads 0", fields("12", true, "abc", true), true, 12, true, Press::Stop},
        {"same contact, same mode, running", fields("3", true, "3", true), true, 3, true, Press::Stop},
        {"same contact, same mode, stopped", fields("3", true, "3", true), false, 3, true, Press::Start},
        {"start on OFF fires on free", fields("12", false, "20", true), false, 12, false, Press::Start},
        {"start on OFF ignores occupied", fields("12", false, "20", true), false, 12, true, Press::None},
        {"ON then OFF on one contact: stop", fields("7", true, "7", false), true, 7, false, Press::Stop},
        {"ON then OFF: free while stopped", fields("7", true, "7", false), false, 7, false, Press::None},
        {"fraction never matches", fields("12.5", true, "", true), false, 12, true, Press::None},
        {"other contact", fields("12", true, "20", true), true, 13, true, Press::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecideSensorAction(c.running, c.address, c.occupied, c.f), c.press);
    }
}
