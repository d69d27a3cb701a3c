#pragma once
#include <QObject>
#include <QSet>

#include <functional>

class QTimer;
class SpecialsDevices;

// The requests of the special functions window that wait for answers, as small sequences on
// timers: the ping with its follow-on, the description walk over the listed devices, and the
// measured-value pass. Answers are matched to the request they answer by UID (all 32 bits) and
// index or channel; the next request leaves from a timer, never from inside the answer, so the
// stack stays flat whatever the answer rate. Stop() ends everything for good (the window is
// closing); nothing is sent afterwards.
class SpecialsRequests : public QObject
{
    Q_OBJECT
public:
    // How requests leave; each answers whether a link took it. The defaults send through the
    // active link (SpecialsCommands).
    struct Sender
    {
        std::function<bool()> ping;
        std::function<bool(qint64 uid, qint64 index)> channel;
        std::function<bool(qint64 uid, qint64 channel)> messwert;
    };
    static Sender linkSender();

    // Waits in ticks (60 a second).
    static constexpr qint64 kPingWaitMs = 500;
    static constexpr qint64 kFollowOnTicks = 32;
    static constexpr qint64 kAnswerTicks = 64;

    SpecialsRequests(SpecialsDevices &devices, Sender sender, QObject *parent = nullptr);
    ~SpecialsRequests() override;

    // --- ping ---
    // Pings every device; half a second later walks the descriptions of all listed devices.
    void PingAll();
    // A ping answer added a row: after kFollowOnTicks, unless a walk runs or a ping's own walk
    // is about to start, the devices not yet described are walked.
    void NewDeviceListed();

    // --- description walk ---
    // Walks every row in list order (rows added meanwhile included): with `withDescription`
    // index 0 first and then channels 1 to the reported count (at most the columns that
    // exist), else the channels alone. A walk that runs is replaced by the new one.
    void RequestAllDescriptions(bool withDescription, bool onlyUndescribed = false);
    bool WalkRunning() const { return pWalk.running; }
    // The request the walk waits for: UID and index, or -1 and -1.
    qint64 WalkAwaitedUID() const { return pWalk.awaiting ? pWalk.uid : -1; }
    qint64 WalkAwaitedIndex() const { return pWalk.awaiting ? pWalk.index : -1; }
    void CancelWalk();
    // An answer the device list has stored (or found no row for).
    void DescriptionArrived(qint64 uid, qint64 index);

    // --- measured values ---
    // One pass: a request for every channel of every described device, back to back (the link
    // paces them). A pass always goes out, also while the last one still awaits answers, so a
    // device that does not answer never slows the others: its requests still awaited (when a
    // new pass starts, or at the pass's time-out, which grows with the number of requests)
    // make its gauges stale (channelsStale). False when nothing was sent.
    bool PollAll();
    bool PollRunning() const { return pPollRunning; }
    void MeasuredValueArrived(qint64 uid, qint64 channel);

    void Stop();
    bool Stopped() const { return pStopped; }

signals:
    // Requests of a pass went unanswered: the devices marked those channels stale.
    void channelsStale();

private:
    void walkStep();
    void walkTimedOut();
    void endPoll();
    // The channels whose last request is still awaited become stale.
    void markUnansweredStale();
    static quint64 key(qint64 uid, qint64 index);

    struct Walk
    {
        bool running = false;
        bool withDescription = true;
        bool onlyUndescribed = false;
        int row = 0;
        qint64 next = -1; // next index of the row; -1 before the row starts
        bool awaiting = false;
        qint64 uid = -1;
        qint64 index = -1;
    };

    SpecialsDevices &pDevices;
    Sender pSender;
    Walk pWalk;
    bool pStopped = false;
    bool pPollRunning = false;
    bool pPollSending = false;
    QSet<quint64> pPollAwaited;
    QTimer *pPingTimer;
    QTimer *pFollowOnTimer;
    QTimer *pWalkNext;
    QTimer *pWalkTimeout;
    QTimer *pPollTimeout;
};
