#include "can/PingResultList.h"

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

void PingResultList::clear()
{
    pRows.clear();
    emit cleared();
}
