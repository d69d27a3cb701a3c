#pragma once
#include <QList>
#include <QObject>
#include <QString>

// The devices that answered a ping, as the interface setup window lists them: one row per
// device, with its UID as 8 upper-case hex digits, its device type and, once it has answered the
// identifier query, its device identifier. Rows are matched by the full 32-bit UID. Bus traffic
// adds the rows, so their number is capped.
class PingResultList : public QObject
{
    Q_OBJECT
public:
    struct Row
    {
        qint64 uid = 0;
        QString uidText;    // column 0
        qint64 type = 0;    // column 1
        QString identifier; // column 2, decimal; empty until known
    };

    static constexpr int kMaxRows = 128;

    // Adds a row for a UID not listed yet. Returns true when a row was added; false for a
    // negative UID, a UID already listed, or a full list.
    bool AddPingResult(qint64 uid, qint64 type);
    // Writes the identifier into every row of that UID.
    void SetGeraeteKenner(qint64 uid, qint64 identifier);
    int RowOf(qint64 uid) const;
    // Moves the given rows (any order; duplicates and rows outside ignored), in their order, to
    // stand before row `before` as numbered now (the row count: at the end). This is the order
    // the user drags the list into; the sensor list menu follows it. Returns false when nothing
    // moved.
    bool MoveRows(QList<int> rows, int before);
    const QList<Row> &rows() const { return pRows; }
    void clear();

    static QString UIDText(qint64 uid);

signals:
    void rowAdded(int row);
    void rowChanged(int row);
    void cleared();
    // Around a move: `oldRows` holds, for each row as it is now, the row it was before.
    void aboutToReorder();
    void reordered(const QList<int> &oldRows);

private:
    QList<Row> pRows;
};
