#pragma once
#include "can/LoggedFrame.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>

#include <deque>

class QTimer;

// One row of the traffic log: a plain line, or a frame kept as its bytes (its text is made when
// the row is read); the local time of day it came, in seconds.
struct TrafficLogRow
{
    static constexpr int kInlineBytes = 17;
    QString text;      // a plain line, or the text of a frame too long for `bytes`
    qint32 second = 0;
    LoggedFrame kind = LoggedFrame::In;
    bool frame = false; // the bytes of a frame are in `bytes`
    quint8 size = 0;
    char bytes[kInlineBytes];
};
Q_DECLARE_TYPEINFO(TrafficLogRow, Q_RELOCATABLE_TYPE);

// The traffic log: every frame in and out and the connection events, one time-stamped row each
// ("hh:mm:ss - " + text), oldest first. A frame row keeps the frame's bytes and its time; its
// text is made only when the row is read (shown, copied), so a busy bus costs the log a copy of
// a few bytes a frame. It is kept for the whole run whether or not a window shows it, and bounded by App::gEtherProtFensterClearingLimit (the oldest rows go first): 1 to 4
// keep that many times 5000 rows, 5 and above that many rows; below 1 the log is off.
//
// Rows reach it through ReplyRoutes::AddProtocolLine (text) and AddProtocolFrame (frames).
// The first time the bound drops a row the log says so in a row of its own, once a run.
//
// The log itself (count, line, lines) changes at once; views learn of new and dropped rows in
// batches, at most about 30 times a second, so a burst of frames costs a shown list one layout
// per batch instead of one per row. The model's row numbers are the views' rows: until a batch
// is delivered they still include the rows the bound has dropped (shown and copied as they
// were) and not yet the newest rows.
class TrafficLog : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TrafficLog(QObject *parent = nullptr);

    // The most rows the log keeps now; 0 while logging is off.
    static qsizetype Limit();
    static bool IsOn() { return Limit() > 0; }

    // Adds one row per non-empty piece of the text between CR and LF characters, all with the
    // same time stamp, then drops the oldest rows beyond the limit. Returns at once while the
    // log is off.
    void AddLine(const QString &text);
    // Adds one frame row (see LoggedFrame), then drops the oldest rows beyond the limit. Returns
    // at once while the log is off.
    void AddFrame(LoggedFrame kind, const char *bytes, qsizetype size);

    qsizetype count() const { return qsizetype(pRows.size()); }
    // Empty outside the rows.
    QString line(qsizetype row) const;
    QStringList lines() const;

    // Removes the given rows (any order, duplicates and rows outside ignored).
    void RemoveRows(QList<int> rows);
    void Clear();

    // The row the log adds, once, when its bound first makes it drop its oldest rows.
    static QString DroppingNote(qsizetype limit);

    // The stamp of a time: hours (0-23), minutes and seconds with two digits each.
    static QString Stamp(const QTime &time);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Views remove rows through this (Cut, Clear, Backspace).
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Tells the views at once what changed since the last batch.
    void DeliverToViews();

private:
    void trim(qsizetype limit);
    // Adds the note about dropping rows when the bound has just begun to drop them.
    void noteDropping(qint32 second, qsizetype limit);
    void scheduleDelivery();
    static QString rowText(const TrafficLogRow &row);

    // Rows in blocks: the oldest leaves and a new one comes at a constant cost, however many
    // rows the bound keeps (a list in one block moves all of them now and then).
    using Rows = std::deque<TrafficLogRow>;
    Rows pRows;
    // The views know pViewCount rows: first pViewDropped, the rows the bound has taken from
    // pRows since the last batch, then pRows' first rows.
    int pViewCount = 0;
    Rows pViewDropped;
    QTimer *pDeliver = nullptr;
    QElapsedTimer pLastDelivery;
    bool pDroppingBegun = false; // the bound has dropped a row
    bool pDroppingNoted = false; // and the log has said so
};
