#include "tools/TrafficLog.h"

#include "app/App.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>

TrafficLog::TrafficLog(QObject *parent) : QAbstractListModel(parent) {}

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

QString TrafficLog::Stamp(const QTime &time) { return time.toString(QStringLiteral("HH:mm:ss")); }

namespace {
// The row prefix "hh:mm:ss - " of the current second. The local time (which reads the time zone
// each time) is asked only when the second changes; within a second the prefix is reused, so a
// burst of frames costs one clock read a row and no time-zone lookup.
const QString &currentPrefix()
{
    static qint64 second = -1;
    static QString prefix;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (now != second) {
        second = now;
        prefix = TrafficLog::Stamp(QTime::currentTime()) + QStringLiteral(" - ");
    }
    return prefix;
}
} // namespace

void TrafficLog::AddLine(const QString &text)
{
    const qsizetype limit = Limit();
    if (limit < 1)
        return;
    const QString &prefix = currentPrefix();
    QStringList added;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QLatin1Char('\r') && text.at(i) != QLatin1Char('\n'))
            continue;
        if (i > start)
            added.append(prefix + text.mid(start, i - start));
        start = i + 1;
    }
    // More rows than the log keeps: only the newest of them would stay.
    if (added.size() > limit)
        added.remove(0, added.size() - limit);
    if (!added.isEmpty()) {
        // Room first, so the list never holds more than the limit.
        trim(limit - added.size());
        const int first = int(pRows.size());
        beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
        pRows.append(added);
        endInsertRows();
    }
    trim(limit);
}

void TrafficLog::trim(qsizetype limit)
{
    const qsizetype excess = pRows.size() - limit;
    if (excess <= 0)
        return;
    beginRemoveRows(QModelIndex(), 0, int(excess) - 1);
    pRows.remove(0, excess);
    endRemoveRows();
}

void TrafficLog::RemoveRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int r) { return r < 0 || r >= pRows.size(); });
    // Contiguous runs, from the last up to the first, so earlier row numbers stay valid.
    qsizetype end = rows.size();
    while (end > 0) {
        qsizetype begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        const int first = rows.at(begin);
        const int last = rows.at(end - 1);
        beginRemoveRows(QModelIndex(), first, last);
        pRows.remove(first, last - first + 1);
        endRemoveRows();
        end = begin;
    }
}

void TrafficLog::Clear()
{
    if (pRows.isEmpty())
        return;
    beginResetModel();
    pRows.clear();
    endResetModel();
}

bool TrafficLog::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + qsizetype(count) > pRows.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    pRows.remove(row, count);
    endRemoveRows();
    return true;
}

int TrafficLog::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(pRows.size());
}

QVariant TrafficLog::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= pRows.size() || index.column() != 0)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return pRows.at(index.row());
    return {};
}
