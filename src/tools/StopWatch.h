#pragma once
// The stopwatch's logic, kept apart from its window: timing in ticks, the time display, the row
// of the elapsed-times list that each run fills, the scale speed, the start and stop sensor
// registrations and the rule that turns a sensor report into a press of Start or Stop.
#include <QString>
#include <QTime>

#include <functional>

class ListBoxModel;

namespace stopwatch {

// The watch counts 16 ms per tick (not the 16 2/3 that 60 ticks a second would give): rows
// written over the years were measured that way.
constexpr qint64 kMsPerTick = 16;
// The display before the first start.
inline constexpr char kInitialDisplay[] = "0:00:00.000";

// A typed number: the number the text begins with (blanks before it allowed, optional sign,
// digits, optional decimal point and fraction); 0 when the text does not begin with one.
double ReadNumber(const QString &text);
// Its whole part, truncated toward zero (and held within the 64-bit range).
qint64 ReadWhole(const QString &text);

// "H:MM:SS.mmm" for a number of ticks (hours without leading zeros); negative counts as 0.
QString ElapsedText(qint64 ticks);
// "HH:MM:SS".
QString TimeOfDayText(const QTime &time);

// Rows of the distance unit pop-up.
enum Unit { Millimetres = 0, Centimetres = 1, Inches = 2 };
// The speed cell for a run of `ticks` over `distance` units on a model of scale 1:`scale`:
// "N km/h" (whole part) or, for inches, "N mph" (rounded). Empty when distance or scale is
// below 1. A run of no time gives 0.
QString SpeedText(qint64 distance, qint64 scale, int unitRow, qint64 ticks);

// What committing a contact-number field registers: its whole part when it reads above 0,
// else -1 (no registration).
qint64 CommittedSensorAddr(const QString &text);
// What committing a device-id field registers: its whole part when it reads above 0, 0 for an
// empty text or one reading exactly 0, -1 for a negative one.
qint64 CommittedDeviceId(const QString &text);

// The trigger fields of the window as they are at the moment of a sensor report.
struct TriggerFields
{
    QString startSensor;  // contact number of the start trigger, as typed
    QString stopSensor;   // contact number of the stop trigger, as typed
    bool startOnOccupied = true; // start pop-up on "ON" (else "OFF": fires on free)
    bool stopOnOccupied = true;
};

enum class Press { None, Start, Stop };
// Which button a report of `address` (occupied or free) presses. Stop when running and it is
// the stop contact in the stop state, or, with no stop contact, the start contact in the start
// state; otherwise Start when it is the start contact in the start state; else nothing.
Press DecideSensorAction(bool running, qint64 address, bool occupied, const TriggerFields &fields);

} // namespace stopwatch

// One stopwatch: running or stopped, the ticks of the last start and stop, the display text, and
// the list rows it writes (one per start; the stop fills in the elapsed time and the speed).
// Time comes from `ticks` and the time of day from `timeOfDay`, both replaceable in tests.
class StopWatch
{
public:
    // The measuring inputs as the window's fields hold them at a stop.
    struct Inputs
    {
        QString distance;
        int unitRow = 0; // -1 when no unit is chosen: millimetres
        QString scale;
    };

    explicit StopWatch(ListBoxModel *list);

    std::function<qint64()> ticks;
    std::function<QTime()> timeOfDay;

    qint64 myStartingTick = 0;
    qint64 myStoppingTick = 0;
    // Registered contact numbers and device ids, index 0 start, 1 stop; -1 = none.
    qint64 mySensorAddr[2] = {0, 0};
    qint64 myGeraetekennerID[2] = {0, 0};

    bool IsRunning() const { return pRunning; }
    const QString &Display() const { return pDisplay; }

    // The Start button: a running watch is stopped first (its row completed), then started.
    void PressStart(const Inputs &inputs);
    // The Stop button, running or not.
    void PressStop(const Inputs &inputs);
    // The start: a new row with the time of day, the display at zero, running.
    void StartingTheStoppWatch();
    // The stop: the display and the run's row get the time from the last start to now, and the
    // row its speed when distance and scale are given. Without a row (none yet, or removed)
    // only the display changes.
    void StoppingTheStoppWatch(const Inputs &inputs);
    // The display for the tick count `now`.
    void RefreshTimeDisplay(qint64 now);

    // Registration by index 0 or 1 (others are ignored); enable false registers -1.
    void RegisterSingleSensorAddr(qint64 index, qint64 address, bool enable);
    void RegisterSingleSensorGeraetekenner(qint64 index, qint64 id, bool enable);
    // -1 for an index other than 0 or 1.
    qint64 GetSensorAddr(qint64 index) const;
    qint64 GetGeraetekennerID(qint64 index) const;

    // The row of the current (or last) run; -1 when it is gone. The run's row is found by its
    // tag, so removing or sorting other rows never sends a result into the wrong row.
    int RunRow() const;

private:
    ListBoxModel *pList;
    QString pDisplay;
    bool pRunning = false;
    qint64 pRun = 0;
};
