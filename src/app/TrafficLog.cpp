#include "app/TrafficLog.h"

#include "app/App.h"
#include "app/ListSelection.h"

#include <QDateTime>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstring>

namespace {
// The shortest time between two batches delivered to the views (about 30 a second).
constexpr qint64 kDeliveryMs = 33;
} // namespace

TrafficLog::TrafficLog(QObject *parent) : QAbstractListModel(parent), pDeliver(new QTimer(this))
{
    pDeliver->setSingleShot(true);
    connect(pDeliver, &QTimer::timeout, this, &TrafficLog::DeliverToViews);
}

qsizetype TrafficLog::Limit()
{
    const qint64 setting = App::get().gEtherProtFensterClearingLimit;
    if (setting < 1)
        return 0;
    // 1 to 4 count in steps of 5000 rows; from 5 on the setting is the number of rows itself,
    // so the default (5000) keeps the log bounded in a long run.
    const qint64 rows = setting <= 4 ? setting * 5000 : setting;
    // A list of more rows than this would only exhaust memory.
    return qsizetype(std::min<qint64>(rows, 10'000'000));
}

QString TrafficLog::DroppingNote(qsizetype limit)
{
    return QStringLiteral("the log keeps its newest %1 rows: from here on each new row drops the oldest").arg(limit);
}

QString TrafficLog::Stamp(const QTime &time) { return time.toString(QStringLiteral("HH:mm:ss")); }

namespace {
// The local time of day in seconds. The clock is read for every row; the time zone only when
// the second has changed, so a burst of frames costs no time-zone lookup a row.
qint32 currentSecondOfDay()
{
    static qint64 second = -1;
    static qint32 ofDay = 0;
    const qint64 now = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    if (now != second) {
        second = now;
        ofDay = QDateTime::fromSecsSinceEpoch(now).time().msecsSinceStartOfDay() / 1000;
    }
    return ofDay;
}

TrafficLogRow lineRow(qint32 second, QString text)
{
    TrafficLogRow row;
    row.second = second;
    row.text = std::move(text);
    return row;
}
} // namespace

QString TrafficLog::rowText(const TrafficLogRow &row)
{
    const QString text = row.frame ? LoggedFrameText(row.kind, row.bytes, row.size) : row.text;
    return Stamp(QTime::fromMSecsSinceStartOfDay(row.second * 1000)) + QLatin1String(" - ") + text;
}

QString TrafficLog::line(qsizetype row) const
{
    return row >= 0 && row < count() ? rowText(pRows[size_t(row)]) : QString();
}

QStringList TrafficLog::lines() const
{
    QStringList out;
    out.reserve(count());
    for (const TrafficLogRow &row : pRows)
        out.append(rowText(row));
    return out;
}

void TrafficLog::AddFrame(LoggedFrame kind, const char *bytes, qsizetype size)
{
    const qsizetype limit = Limit();
    if (limit < 1)
        return;
    trim(limit - 1);
    TrafficLogRow &row = pRows.emplace_back();
    row.second = currentSecondOfDay();
    row.kind = kind;
    if (size >= 0 && size <= TrafficLogRow::kInlineBytes) {
        row.frame = true;
        row.size = quint8(size);
        std::memcpy(row.bytes, bytes, size_t(size));
    } else {
        row.text = LoggedFrameText(kind, bytes, size);
    }
    noteDropping(row.second, limit);
    scheduleDelivery();
}

void TrafficLog::AddLine(const QString &text)
{
    const qsizetype limit = Limit();
    if (limit < 1)
        return;
    const qint32 second = currentSecondOfDay();
    // The common case, one piece: no list of pieces.
    if (!text.isEmpty() && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) {
        trim(limit - 1);
        pRows.push_back(lineRow(second, text));
        noteDropping(second, limit);
        scheduleDelivery();
        return;
    }
    Rows added;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QLatin1Char('\r') && text.at(i) != QLatin1Char('\n'))
            continue;
        if (i > start)
            added.push_back(lineRow(second, text.mid(start, i - start)));
        start = i + 1;
    }
    // More rows than the log keeps: only the newest of them would stay.
    if (qsizetype(added.size()) > limit) {
        added.erase(added.begin(), added.end() - limit);
        pDroppingBegun = true;
    }
    if (!added.empty()) {
        // Room first, so the list never holds more than the limit.
        trim(limit - qsizetype(added.size()));
        std::move(added.begin(), added.end(), std::back_inserter(pRows));
        scheduleDelivery();
    }
    trim(limit);
    noteDropping(second, limit);
}

void TrafficLog::noteDropping(qint32 second, qsizetype limit)
{
    if (!pDroppingBegun || pDroppingNoted)
        return;
    pDroppingNoted = true;
    // The note is the newest row; it takes its place within the bound like any other.
    trim(limit - 1);
    pRows.push_back(lineRow(second, DroppingNote(limit)));
    scheduleDelivery();
}

void TrafficLog::trim(qsizetype limit)
{
    const qsizetype excess = count() - limit;
    if (excess <= 0)
        return;
    pDroppingBegun = true;
    // Rows the views know stay there for them until the next batch removes them.
    const qsizetype known =
        std::max<qsizetype>(0, std::min<qsizetype>(excess, pViewCount - qsizetype(pViewDropped.size())));
    for (qsizetype i = 0; i < excess; ++i) {
        if (i < known)
            pViewDropped.push_back(std::move(pRows.front()));
        pRows.pop_front();
    }
    scheduleDelivery();
}

void TrafficLog::scheduleDelivery()
{
    if (pDeliver->isActive())
        return;
    const qint64 since = pLastDelivery.isValid() ? pLastDelivery.elapsed() : kDeliveryMs;
    pDeliver->start(int(std::clamp<qint64>(kDeliveryMs - since, 0, kDeliveryMs)));
}

void TrafficLog::DeliverToViews()
{
    pDeliver->stop();
    pLastDelivery.start();
    if (!pViewDropped.empty()) {
        beginRemoveRows(QModelIndex(), 0, int(pViewDropped.size()) - 1);
        pViewCount -= int(pViewDropped.size());
        pViewDropped.clear();
        endRemoveRows();
    }
    if (count() > pViewCount) {
        beginInsertRows(QModelIndex(), pViewCount, int(count()) - 1);
        pViewCount = int(count());
        endInsertRows();
    }
}

void TrafficLog::RemoveRows(QList<int> rows)
{
    // Row numbers of the log: the views first catch up, so theirs are the same.
    DeliverToViews();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int r) { return r < 0 || r >= count(); });
    // Contiguous runs, from the last up to the first, so earlier row numbers stay valid.
    for (const auto &[first, runLength] : listselection::runsFromLast(rows)) {
        beginRemoveRows(QModelIndex(), first, first + runLength - 1);
        pRows.erase(pRows.begin() + first, pRows.begin() + first + runLength);
        pViewCount -= runLength;
        endRemoveRows();
    }
}

void TrafficLog::Clear()
{
    if (pRows.empty() && pViewCount == 0)
        return;
    beginResetModel();
    pRows.clear();
    pViewCount = 0;
    // The note is said once a run: emptying the log does not bring it back.
    pViewDropped.clear();
    pDeliver->stop();
    endResetModel();
}

bool TrafficLog::removeRows(int row, int count, const QModelIndex &parent)
{
    // The views' row numbers: dropped rows among them are only forgotten, the others removed.
    if (parent.isValid() || row < 0 || count < 1 || qsizetype(row) + count > pViewCount)
        return false;
    const int droppedRows = int(pViewDropped.size());
    const int dropped = std::clamp(droppedRows - row, 0, count);
    const int first = std::max(row, droppedRows) - droppedRows;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    pRows.erase(pRows.begin() + first, pRows.begin() + first + (count - dropped));
    const int droppedFrom = std::min(row, droppedRows);
    pViewDropped.erase(pViewDropped.begin() + droppedFrom, pViewDropped.begin() + droppedFrom + dropped);
    pViewCount -= count;
    endRemoveRows();
    return true;
}

int TrafficLog::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : pViewCount;
}

QVariant TrafficLog::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= pViewCount || index.column() != 0)
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const qsizetype dropped = pViewDropped.size();
    return index.row() < dropped ? rowText(pViewDropped[size_t(index.row())]) : line(index.row() - dropped);
}
