#include "operation/SpecialsRequests.h"

#include "app/App.h"
#include "operation/SpecialsCommands.h"
#include "operation/SpecialsDevices.h"
#include "platform/Ticks.h"

#include <QTimer>

#include <algorithm>

namespace {

QTimer *singleShot(QObject *owner)
{
    auto *timer = new QTimer(owner);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

SpecialsRequests::Sender SpecialsRequests::linkSender()
{
    return {&SpecialsCommands::Ping, &SpecialsCommands::ChannelRequest,
            &SpecialsCommands::MesswertRequest};
}

SpecialsRequests::SpecialsRequests(SpecialsDevices &devices, Sender sender, QObject *parent)
    : QObject(parent),
      pDevices(devices),
      pSender(std::move(sender)),
      pPingTimer(singleShot(this)),
      pFollowOnTimer(singleShot(this)),
      pWalkNext(singleShot(this)),
      pWalkTimeout(singleShot(this)),
      pPollTimeout(singleShot(this))
{
    connect(pPingTimer, &QTimer::timeout, this, [this] { RequestAllDescriptions(true); });
    connect(pFollowOnTimer, &QTimer::timeout, this, [this] {
        if (!pWalk.running && !pPingTimer->isActive())
            RequestAllDescriptions(true, true);
    });
    connect(pWalkNext, &QTimer::timeout, this, &SpecialsRequests::walkStep);
    connect(pWalkTimeout, &QTimer::timeout, this, &SpecialsRequests::walkTimedOut);
    connect(pPollTimeout, &QTimer::timeout, this, [this] {
        markUnansweredStale();
        endPoll();
    });
}

SpecialsRequests::~SpecialsRequests() = default;

void SpecialsRequests::Stop()
{
    pStopped = true;
    for (QTimer *timer : {pPingTimer, pFollowOnTimer, pWalkNext, pWalkTimeout, pPollTimeout})
        timer->stop();
    pWalk = Walk();
    pPollRunning = false;
    pPollAwaited.clear();
}

// ---- ping ----

void SpecialsRequests::PingAll()
{
    if (pStopped || App::get().gAppIsQuitting())
        return;
    if (pSender.ping)
        pSender.ping();
    // Whether or not a ping went out: the answers come within the wait, then every listed
    // device is described.
    pPingTimer->start(platform::ticksToTimerMs(platform::msToTicks(kPingWaitMs)));
}

void SpecialsRequests::NewDeviceListed()
{
    if (pStopped || pFollowOnTimer->isActive())
        return;
    pFollowOnTimer->start(platform::ticksToTimerMs(kFollowOnTicks));
}

// ---- description walk ----

void SpecialsRequests::RequestAllDescriptions(bool withDescription, bool onlyUndescribed)
{
    if (pStopped || App::get().gAppIsQuitting())
        return;
    CancelWalk();
    pWalk.running = true;
    pWalk.withDescription = withDescription;
    pWalk.onlyUndescribed = onlyUndescribed;
    walkStep();
}

void SpecialsRequests::CancelWalk()
{
    pWalkNext->stop();
    pWalkTimeout->stop();
    pWalk = Walk();
}

void SpecialsRequests::walkStep()
{
    while (pWalk.running && !pStopped) {
        if (App::get().gAppIsQuitting() || pWalk.row >= pDevices.RowCount()) {
            pWalk = Walk();
            return;
        }
        const int row = pWalk.row;
        if (pWalk.next < 0) {
            if (pWalk.onlyUndescribed && pDevices.ChannelCount(row) != SpecialsDevices::kCountUnknown) {
                ++pWalk.row;
                continue;
            }
            pWalk.next = pWalk.withDescription ? 0 : 1;
        }
        // The count is read when the row's next channel is due, so a description that just
        // arrived counts; channels without a column are never asked for.
        if (pWalk.next > 0 && pWalk.next > pDevices.ShownChannels(row)) {
            ++pWalk.row;
            pWalk.next = -1;
            continue;
        }
        // Awaited before it leaves: a link may hand the answer over before the send returns.
        pWalk.awaiting = true;
        pWalk.uid = quint32(pDevices.UID(row));
        pWalk.index = pWalk.next;
        pWalkTimeout->start(platform::ticksToTimerMs(kAnswerTicks));
        if (!pSender.channel || !pSender.channel(pWalk.uid, pWalk.index)) {
            // No link: no answer can come.
            CancelWalk();
        }
        return;
    }
}

void SpecialsRequests::walkTimedOut()
{
    if (!pWalk.running)
        return;
    // The device stopped answering: the walk goes on with the next device.
    pWalk.awaiting = false;
    ++pWalk.row;
    pWalk.next = -1;
    walkStep();
}

void SpecialsRequests::DescriptionArrived(qint64 uid, qint64 index)
{
    if (pStopped || !pWalk.running || !pWalk.awaiting)
        return;
    if (quint32(uid) != quint32(pWalk.uid) || index != pWalk.index)
        return; // an answer the walk did not ask for: stored, but it moves nothing
    pWalk.awaiting = false;
    pWalkTimeout->stop();
    pWalk.next = index + 1;
    // The next request leaves from the event loop, not from inside this answer.
    pWalkNext->start(0);
}

// ---- measured values ----

bool SpecialsRequests::PollAll()
{
    if (pStopped || App::get().gAppIsQuitting() || !pSender.messwert || pPollSending)
        return false;
    // What the last pass still awaits was not answered in time.
    markUnansweredStale();
    pPollAwaited.clear();
    pPollRunning = true;
    pPollSending = true;
    bool sent = false;
    bool linked = true;
    const int rows = pDevices.RowCount();
    for (int row = 0; row < rows && linked && !pStopped; ++row) {
        const qint64 uid = quint32(pDevices.UID(row));
        for (int n = 1; n <= pDevices.ShownChannels(row) && linked; ++n) {
            const qint64 channel = pDevices.ChannelNumber(row, n);
            if (channel < 1)
                continue;
            // Awaited before it leaves: a link may hand the answer over before the send returns.
            pPollAwaited.insert(key(uid, channel));
            linked = pSender.messwert(uid, channel);
            if (linked)
                sent = true;
            else
                pPollAwaited.remove(key(uid, channel));
        }
    }
    pPollSending = false;
    if (!sent || pStopped) {
        endPoll();
        return false;
    }
    if (pPollAwaited.isEmpty()) {
        endPoll();
        return true;
    }
    // The link paces the requests; the answer of the last one gets the usual time.
    const qint64 paced = qint64(pPollAwaited.size()) * std::max<qint64>(1, App::get().gDelayTicksCommand);
    pPollTimeout->start(platform::ticksToTimerMs(kAnswerTicks + paced));
    return true;
}

void SpecialsRequests::MeasuredValueArrived(qint64 uid, qint64 channel)
{
    if (!pPollRunning)
        return;
    pPollAwaited.remove(key(uid, channel));
    if (pPollAwaited.isEmpty() && !pPollSending)
        endPoll();
}

void SpecialsRequests::markUnansweredStale()
{
    if (!pPollRunning || pPollAwaited.isEmpty())
        return;
    for (const quint64 k : std::as_const(pPollAwaited))
        pDevices.SetChannelStale(qint64(k >> 8), qint64(k & 0xFF));
    pPollAwaited.clear();
    emit channelsStale();
}

void SpecialsRequests::endPoll()
{
    pPollTimeout->stop();
    pPollRunning = false;
    pPollAwaited.clear();
}

quint64 SpecialsRequests::key(qint64 uid, qint64 index)
{
    return (quint64(quint32(uid)) << 8) | quint64(index & 0xFF);
}
