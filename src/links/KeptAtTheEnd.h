#pragma once
#include <QList>

// What of the items a link still holds goes once the program ends, in this order: the rest of an
// item already begun on the wire (a frame cut in a stream would garble what follows), every Stop,
// then the rest of the record on the wire (the central must never get a cut record). Everything
// else is withdrawn. `firstBegun`: the first item is partly on the wire.
template <class Item, class IsStop, class InRecord>
QList<Item> keptAtTheEnd(const QList<Item> &items, bool firstBegun, IsStop isStop, InRecord inRecord)
{
    QList<Item> kept;
    qsizetype front = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items.at(i);
        if ((i == 0 && firstBegun) || isStop(item))
            kept.insert(front++, item);
        else if (inRecord(item))
            kept.append(item);
    }
    return kept;
}
