#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// The loco control windows as the Communicate menu lists them. Each slot is one entry of that
// list: a slot keeps its place (and its index) for the whole run, takes a new window when its
// window has closed, and is hidden while it holds none. The menu shows the slots; the slots are
// the registry, so nothing depends on menu items to find a loco window.
class LocoWindowSlots
{
public:
    struct Slot
    {
        QPointer<QObject> window;
        QString caption;
        bool visible = true;
    };

    LocoWindowSlots();

    const QList<Slot> &entries() const { return pSlots; }
    qsizetype count() const { return pSlots.size(); }
    // The window of slot `index`; nullptr when the slot is free or does not exist.
    QObject *window(qsizetype index) const;
    // The slot that holds `window`; -1 when none.
    qsizetype indexOf(const QObject *window) const;
    // Puts a window into the first free slot (a new slot when all are taken) and shows the slot;
    // -1, and nothing changes, when that slot's index would be above `maxIndex`.
    qsizetype take(QObject *window, qint64 maxIndex);
    void setCaption(qsizetype index, const QString &caption);
    void setVisible(qsizetype index, bool visible);
    // The window has closed: its slot reads "empty window", holds nothing and is hidden.
    void release(qsizetype index);

private:
    QList<Slot> pSlots;
};

// The sensor lists as the Communicate menu lists them. Entry 0 is the central's own S88
// sensors; further entries are ZazuD88 modules found by ping and the sensor-list windows of other
// devices. An entry that holds a window stays; an entry without one may be dropped.
class SensorListEntries
{
public:
    struct Entry
    {
        QString caption;
        QPointer<QObject> window;
    };

    SensorListEntries();

    const QList<Entry> &entries() const { return pEntries; }
    qsizetype count() const { return pEntries.size(); }
    qsizetype add(const QString &caption);
    void setWindow(qsizetype index, QObject *window);
    // Brings the ZazuD88 entries up to date with the ping list's ZazuD88 devices, given as
    // "uid|identifier|uid|identifier..." (UIDs in hex): entries from 1 on without a window are
    // dropped, then every device gets an entry unless one carries its caption already.
    void UpdateZazuD88(const QString &pairs);
    // "ZazuD88 0x<uid> #<uid - 0x53383800> (<identifier>)".
    static QString ZazuD88Caption(const QString &uidText, const QString &identifier);

private:
    QList<Entry> pEntries;
};
