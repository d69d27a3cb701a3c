/*
 * Keeps two lists of menu entries whose windows are held by QPointer, so a destroyed window reads
 * as null without any call here. LocoWindowSlots never removes a slot and reuses free ones, which
 * keeps slot indexes stable. SensorListEntries drops entries without a window on each update, so
 * indexes above 0 can shift there.
 */
#include "app/MenuRegistries.h"

#include <QStringList>

LocoWindowSlots::LocoWindowSlots() { pSlots.append(Slot()); }

QObject *LocoWindowSlots::window(qsizetype index) const
{
    return index >= 0 && index < pSlots.size() ? pSlots.at(index).window.data() : nullptr;
}

qsizetype LocoWindowSlots::indexOf(const QObject *window) const
{
    // Free slots hold null, so a null window would otherwise match the first of them.
    if (!window)
        return -1;
    for (qsizetype i = 0; i < pSlots.size(); ++i)
        if (pSlots.at(i).window == window)
            return i;
    return -1;
}

qsizetype LocoWindowSlots::take(QObject *window, qint64 maxIndex)
{
    // Finds the lowest free slot, or one past the end. With slots 0 to 3 taken and maxIndex 3,
    // index becomes 4 and the window is refused before anything is changed. The caption is left
    // for setCaption.
    qsizetype index = 0;
    while (index < pSlots.size() && pSlots.at(index).window)
        ++index;
    if (!window || index > maxIndex)
        return -1;
    if (index == pSlots.size())
        pSlots.append(Slot());
    Slot &slot = pSlots[index];
    slot.window = window;
    slot.visible = true;
    return index;
}

void LocoWindowSlots::setCaption(qsizetype index, const QString &caption)
{
    if (index >= 0 && index < pSlots.size())
        pSlots[index].caption = caption;
}

void LocoWindowSlots::setVisible(qsizetype index, bool visible)
{
    if (index >= 0 && index < pSlots.size())
        pSlots[index].visible = visible;
}

void LocoWindowSlots::release(qsizetype index)
{
    if (index < 0 || index >= pSlots.size())
        return;
    Slot &slot = pSlots[index];
    slot.window = nullptr;
    slot.caption = QStringLiteral("empty window");
    slot.visible = false;
}

SensorListEntries::SensorListEntries() { add(QStringLiteral("Master-CS2 #0")); }

qsizetype SensorListEntries::add(const QString &caption)
{
    pEntries.append(Entry{caption, nullptr});
    return pEntries.size() - 1;
}

void SensorListEntries::setWindow(qsizetype index, QObject *window)
{
    if (index >= 0 && index < pEntries.size())
        pEntries[index].window = window;
}

QString SensorListEntries::ZazuD88Caption(const QString &uidText, const QString &identifier)
{
    // The UID text "53383805" gives "#5". Text that is no hex number counts as 0.
    const qint64 uid = uidText.toLongLong(nullptr, 16);
    return QStringLiteral("ZazuD88 0x") + uidText + QStringLiteral(" #")
           + QString::number(uid - 0x53383800) + QStringLiteral(" (") + identifier + u')';
}

void SensorListEntries::UpdateZazuD88(const QString &pairs)
{
    // Runs downwards so that a removal does not shift entries still to be checked, and stops
    // before entry 0, which stays even without a window.
    for (qsizetype i = pEntries.size() - 1; i >= 1; --i)
        if (!pEntries.at(i).window)
            pEntries.removeAt(i);
    if (pairs.isEmpty())
        return;
    const QStringList fields = pairs.split(u'|');
    // Fields are taken in pairs; a last UID without an identifier is ignored.
    for (qsizetype p = 0; p + 1 < fields.size(); p += 2) {
        const QString &uid = fields.at(p);
        if (uid.isEmpty())
            continue;
        const QString caption = ZazuD88Caption(uid, fields.at(p + 1));
        bool listed = false;
        for (const Entry &e : std::as_const(pEntries))
            listed = listed || e.caption == caption;
        if (!listed)
            add(caption);
    }
}
