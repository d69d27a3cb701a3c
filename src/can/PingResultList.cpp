#include "can/PingResultList.h"

#include <algorithm>

QString PingResultList::UIDText(qint64 uid)
{
    return QStringLiteral("%1").arg(quint32(uid), 8, 16, QLatin1Char('0')).toUpper();
}

bool PingResultList::AddPingResult(qint64 uid, qint64 type)
{
    if (uid < 0 || uid > 0xFFFFFFFFLL || RowOf(uid) >= 0 || pRows.size() >= kMaxRows)
        return false;
    pRows.append(Row{uid, UIDText(uid), type, {}});
    emit rowAdded(int(pRows.size() - 1));
    return true;
}

void PingResultList::SetGeraeteKenner(qint64 uid, qint64 identifier)
{
    for (int i = 0; i < pRows.size(); ++i) {
        if (pRows[i].uid != uid)
            continue;
        pRows[i].identifier = QString::number(identifier);
        emit rowChanged(i);
    }
}

int PingResultList::RowOf(qint64 uid) const
{
    for (int i = 0; i < pRows.size(); ++i)
        if (pRows[i].uid == uid)
            return i;
    return -1;
}

bool PingResultList::MoveRows(QList<int> rows, int before)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int r) { return r < 0 || r >= pRows.size(); });
    if (rows.isEmpty())
        return false;
    before = std::clamp(before, 0, int(pRows.size()));
    QList<int> order; // old row numbers in their new order
    order.reserve(pRows.size());
    int insertAt = -1;
    for (int r = 0; r <= pRows.size(); ++r) {
        if (r == before)
            insertAt = int(order.size());
        if (r < pRows.size() && !rows.contains(r))
            order.append(r);
    }
    for (int i = 0; i < rows.size(); ++i)
        order.insert(insertAt + i, rows.at(i));
    bool same = true;
    for (int i = 0; i < order.size(); ++i)
        same = same && order.at(i) == i;
    if (same)
        return false;
    emit aboutToReorder();
    QList<Row> moved;
    moved.reserve(pRows.size());
    for (int old : order)
        moved.append(pRows.at(old));
    pRows = std::move(moved);
    emit reordered(order);
    return true;
}

void PingResultList::clear()
{
    pRows.clear();
    emit cleared();
}
