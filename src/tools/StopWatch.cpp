/*
 * Measures runs in clock ticks and writes each as a list row with time of day, elapsed time and
 * speed. The free functions read typed fields, format results and decide what a contact report
 * does, without keeping any state. The StopWatch methods hold the state: a start appends a row
 * tagged with the run's number, and a stop finds that row by the tag and fills it from the fields
 * passed in at that moment.
 */
#include "tools/StopWatch.h"

#include "app/ListBoxModel.h"
#include "platform/Ticks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace stopwatch {

// Reads the leading number and ignores what follows: "12 cm" gives 12, and "1e3" gives 1 because
// exponents are not taken. Text without a digit, or a number too large for a double, gives 0.
double ReadNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    QString number;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        number.append(text.at(i++));
    bool digits = false;
    while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') {
        number.append(text.at(i++));
        digits = true;
    }
    if (i < n && text.at(i) == u'.') {
        number.append(text.at(i++));
        while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') {
            number.append(text.at(i++));
            digits = true;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

qint64 ReadWhole(const QString &text)
{
    const double value = std::trunc(ReadNumber(text));
    // Beyond the 64-bit range a typed number is held at its end.
    constexpr double limit = 9.2e18;
    // Held before the cast, since converting a double outside the range of qint64 is undefined in
    // C++. Truncation goes towards zero, so "-2.7" reads as -2.
    if (value >= limit)
        return qint64(limit);
    if (value <= -limit)
        return -qint64(limit);
    return qint64(value);
}

QString ElapsedText(qint64 ticks)
{
    // The bound is tested before multiplying, so the product cannot overflow; a negative or
    // oversized span shows as zero. With e = 3723004 the text is 1:02:03.004, and the hours are
    // neither padded nor wrapped.
    const qint64 e = ticks > 0 && ticks < std::numeric_limits<qint64>::max() / kMsPerTick ? ticks * kMsPerTick : 0;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(e / 3600000)
        .arg((e / 60000) % 60, 2, 10, QLatin1Char('0'))
        .arg((e / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(e % 1000, 3, 10, QLatin1Char('0'));
}

QString TimeOfDayText(const QTime &time) { return time.toString(QStringLiteral("HH:mm:ss")); }

QString SpeedText(qint64 distance, qint64 scale, int unitRow, qint64 ticks)
{
    if (distance < 1 || scale < 1)
        return QString();
    // Typed distances and scales may be as large as the fields allow (below 2^63 each), so
    // their product needs 127 bits; nothing below multiplies it further before dividing.
    using U = unsigned __int128;
    const U j = U(distance) * U(scale);
    const __int128 g = __int128(ticks) * kMsPerTick * 10;
    const bool negative = g < 0;
    const U divisor = negative ? U(-g) : U(g);
    qint64 v = 0;
    if (unitRow == Inches) {
        // Tenths of a millimetre per tenth of a millisecond is metres per second; 2.236 makes
        // miles per hour of it, as the watch always counted.
        if (g != 0)
            v = std::llround(std::clamp(double((long double)j * 254) * 2.236 / double(g), -9.2e18,
                                        9.2e18));
        return QString::number(v) + QStringLiteral(" mph");
    }
    if (divisor != 0) {
        // j * factor / divisor, truncated, without forming j * factor.
        const U factor = unitRow == Centimetres ? 360 : 36;
        constexpr U top = U(std::numeric_limits<qint64>::max());
        // Splitting j into quotient and remainder keeps the products small. With j = 8700 (100 cm
        // at scale 87) and divisor 10000 (one second), whole is 0 and the remainder gives 8700 *
        // 360 / 10000 = 313. A result past the 64-bit maximum is held at top.
        const U whole = j / divisor;
        U q = top;
        if (whole <= top / factor) {
            q = whole * factor + (j % divisor) * factor / divisor;
            q = std::min(q, top);
        }
        v = negative ? -qint64(q) : qint64(q);
    }
    return QString::number(v) + QStringLiteral(" km/h");
}

qint64 CommittedSensorAddr(const QString &text)
{
    if (text.isEmpty() || ReadNumber(text) <= 0)
        return -1;
    return ReadWhole(text);
}

qint64 CommittedDeviceId(const QString &text)
{
    const double value = ReadNumber(text);
    if (text.isEmpty() || value == 0)
        return 0;
    if (value < 0)
        return -1;
    return ReadWhole(text);
}

Press DecideSensorAction(bool running, qint64 address, bool occupied, const TriggerFields &fields)
{
    // Exact comparison with what the fields read as: a contact typed with a fraction never fires.
    const double start = ReadNumber(fields.startSensor);
    const double stop = ReadNumber(fields.stopSensor);
    const double a = double(address);
    const bool startMatches = a == start && occupied == fields.startOnOccupied;
    const bool stopMatches = a == stop && occupied == fields.stopOnOccupied;
    // Stop is tested first, so when one contact is both start and stop, a report during a run ends
    // it instead of starting anew.
    if (running && stopMatches)
        return Press::Stop;
    // A stop field that is empty or reads as 0 makes the start contact work as a toggle.
    if (running && stop == 0 && startMatches)
        return Press::Stop;
    if (startMatches)
        return Press::Start;
    return Press::None;
}

} // namespace stopwatch

StopWatch::StopWatch(ListBoxModel *list)
    : ticks(&platform::ticks), timeOfDay(&QTime::currentTime), pList(list),
      pDisplay(QString::fromLatin1(stopwatch::kInitialDisplay))
{
}

void StopWatch::PressStart(const Inputs &inputs)
{
    // The run in progress is closed first, while pRun still names its row; starting raises the
    // number, and the old row would stay without its elapsed time.
    if (pRunning)
        StoppingTheStoppWatch(inputs);
    StartingTheStoppWatch();
}

void StopWatch::PressStop(const Inputs &inputs) { StoppingTheStoppWatch(inputs); }

void StopWatch::StartingTheStoppWatch()
{
    const QTime now = timeOfDay();
    ++pRun;
    if (pList) {
        pList->AddRow(QString());
        const int row = pList->RowCount() - 1;
        pList->SetRowTag(row, pRun);
        pList->SetCell(row, 0, stopwatch::TimeOfDayText(now));
    }
    myStartingTick = ticks();
    pRunning = true;
    RefreshTimeDisplay(myStartingTick);
}

void StopWatch::StoppingTheStoppWatch(const Inputs &inputs)
{
    myStoppingTick = ticks();
    pRunning = false;
    RefreshTimeDisplay(myStoppingTick);
    const int row = RunRow();
    if (row < 0)
        return;
    pList->SetCell(row, 1, pDisplay);
    const QString speed = stopwatch::SpeedText(stopwatch::ReadWhole(inputs.distance),
                                               stopwatch::ReadWhole(inputs.scale), inputs.unitRow,
                                               myStoppingTick - myStartingTick);
    if (!speed.isEmpty())
        pList->SetCell(row, 2, speed);
}

void StopWatch::RefreshTimeDisplay(qint64 now) { pDisplay = stopwatch::ElapsedText(now - myStartingTick); }

// Looks the row up by its tag at each stop and gives -1 when there is no list, no run yet, or no
// row carrying the number.
int StopWatch::RunRow() const
{
    if (!pList || pRun == 0)
        return -1;
    // Newest rows last: search from the end.
    for (int row = pList->RowCount() - 1; row >= 0; --row)
        if (pList->RowTag(row).toLongLong() == pRun)
            return row;
    return -1;
}

// Index 0 and 1 are the two slots; other values are ignored. A disabled slot holds -1, the same
// value the getter gives for an index outside the range.
void StopWatch::RegisterSingleSensorAddr(qint64 index, qint64 address, bool enable)
{
    if (index == 0 || index == 1)
        mySensorAddr[index] = enable ? address : -1;
}

void StopWatch::RegisterSingleSensorGeraetekenner(qint64 index, qint64 id, bool enable)
{
    if (index == 0 || index == 1)
        myGeraetekennerID[index] = enable ? id : -1;
}

qint64 StopWatch::GetSensorAddr(qint64 index) const
{
    return index == 0 || index == 1 ? mySensorAddr[index] : -1;
}

qint64 StopWatch::GetGeraetekennerID(qint64 index) const
{
    return index == 0 || index == 1 ? myGeraetekennerID[index] : -1;
}
