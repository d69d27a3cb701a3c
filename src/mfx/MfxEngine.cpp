#include "mfx/MfxEngine.h"

#include "app/App.h"
#include "links/CommandLink.h"
#include "mfx/MfxStatusTexts.h"
#include "mfx/MfxWalker.h"
#include "platform/Dialogs.h"
#include "platform/Ticks.h"

#include <algorithm>

#include <QTimer>

bool MfxWalkOptions::reads(int block) const
{
    switch (block) {
    case 0: return readMotor;
    case 1: return readLegacy;
    case 2: return readMisc;
    case 3: return readSound;
    case 4: case 5: case 6: return readFuncMap;
    case 7: return readOutputConfig;
    case 8: return readZuzizuviruSim;
    case 9: case 10: return readSemaphoreKonfig;
    case 11: case 12: case 13: return readTelemetrie;
    default: return false;
    }
}

// The request on the wire and what has come back for it. After a cancel it stays as an orphan
// until its answer or deadline: it swallows a late answer and keeps the gap before the next frame.
struct MfxEngine::Outstanding
{
    MfxStep step;
    qint64 uid = -1;
    QList<qint64> values;          // one per asked index, -1 while missing, -2 answered without
                                   // a value
    int tries = 1;                 // reads: how often the request went out
    qint64 earliestEnd = 0;        // writes: not before this tick
    qint64 deadline = 0;
    bool done = false;
    MfxResult::Outcome outcome = MfxResult::TimedOut;
    bool orphan = false;
};

qint64 MfxResult::missingIndex() const
{
    for (int k = 0; k < values.size(); ++k)
        if (values[k] < 0)
            return step.index + k;
    return -1;
}

struct MfxEngine::RunState
{
    QList<MfxStep> queue;
    Done each;
    Done done;
    bool walk = false;
    // The index-0 series: every read lasts exactly the gap and is asked once; from CV 1 on
    // (zeroStart 1) the root rows lose their italics as their CVs are asked for.
    bool paced = false;
    qint64 zeroStart = -1;
    bool walkEnded = false;
    bool walkCompleted = false;
    MfxResult last;
};

struct MfxEngine::WalkHost : MfxWalker::Host
{
    explicit WalkHost(MfxEngine &e) : engine(e) {}
    void request(const MfxStep &step) override
    {
        if (engine.pRun && engine.pRun->walk)
            engine.pRun->queue.append(step);
    }
    void pageCall(const MfxPageCall &call) override { emit engine.pageCall(call); }
    void structureChanged(int list) override { emit engine.structureChanged(list); }
    const MfxWalkOptions &options() const override { return engine.pOptions; }
    void finish(bool completed, const QString &error) override
    {
        if (!engine.pRun || !engine.pRun->walk)
            return;
        engine.pRun->walkEnded = true;
        engine.pRun->walkCompleted = completed;
        if (!error.isEmpty())
            engine.setStatus(error, MfxStatusKind::Error);
    }
    MfxEngine &engine;
};

MfxEngine::MfxEngine(QObject *parent)
    : QObject(parent), pWalkHost(std::make_unique<WalkHost>(*this)),
      pWalker(std::make_unique<MfxWalker>(pModel, *pWalkHost)), pTimer(new QTimer(this)),
      pSender(&MfxEngine::SendThroughActiveLink)
{
    pTimer->setSingleShot(true);
    connect(pTimer, &QTimer::timeout, this, &MfxEngine::advance);
    ReplyRoutes::get().mfxWindows.add(this);
}

MfxEngine::~MfxEngine()
{
    ReplyRoutes::get().mfxWindows.remove(this);
}

bool MfxEngine::SetLocalID(qint64 uid)
{
    if (IsValidUID(uid)) {
        pUID = uid;
        return true;
    }
    pUID = -1;
    setStatus(QStringLiteral("Error: invalid address"), MfxStatusKind::Error);
    return false;
}

void MfxEngine::setSender(Sender sender)
{
    pOwnSender = bool(sender);
    pSender = sender ? std::move(sender) : Sender(&MfxEngine::SendThroughActiveLink);
}

// --- texts ---

QString MfxEngine::TextWriteOkay(qint64 uid, qint64 cv, qint64 index)
{
    return MfxHex(uid) + QStringLiteral("h: CV ") + MfxHex(cv) + QStringLiteral("h, idx ") + MfxHex(index)
           + QStringLiteral("h okay!");
}

QString MfxEngine::TextWriteError(qint64 uid, qint64 cv, qint64 index)
{
    return QStringLiteral("Error: ") + MfxHex(uid) + QStringLiteral("h: CV ") + MfxHex(cv)
           + QStringLiteral("h, idx ") + MfxHex(index) + QStringLiteral("h");
}

QString MfxEngine::TextTimeout(qint64 uid, qint64 cv, qint64 index, bool isWrite)
{
    return (isWrite ? QStringLiteral("Error: Write-Timeout ") : QStringLiteral("Error: Read-Timeout "))
           + MfxHex(uid) + QStringLiteral("h: CV ") + MfxHex(cv) + QStringLiteral("h, idx ") + MfxHex(index)
           + QStringLiteral("h");
}

QString MfxEngine::TextNotRead(const QList<std::pair<qint64, qint64>> &reads)
{
    QStringList parts;
    for (const auto &[cv, index] : reads)
        parts << QStringLiteral("CV ") + MfxHex(cv) + QStringLiteral("h, idx ") + MfxHex(index) + QStringLiteral("h");
    const qint64 language = App::get().gLanguage;
    return mfxtexts::Error(language, mfxtexts::NotRead(language, parts));
}

qint64 MfxEngine::walkBudget() const
{
    qint64 elements = 2 + std::clamp<qint64>(pModel.pRootBlockCount, 0, MfxDecoderModel::kMaxCV) + 16 + 8;
    for (int b = 0; b < MfxDecoderModel::kBlocks; ++b)
        elements += std::clamp<qint64>(pModel.GetBlockCount(b), 0, MfxDecoderModel::kMaxCV + 1);
    return kReadTries * elements;
}

// --- timing: from the settings, never 0 ---

qint64 MfxEngine::gapTicks()
{
    return std::max<qint64>(1, App::get().gDelayTicksBetweenMfxCVRead);
}

qint64 MfxEngine::deadlineTicks()
{
    return std::max(gapTicks(), std::max<qint64>(1, App::get().gDelayTicksTimeoutMfxCVWrite));
}

// --- requests ---

bool MfxEngine::ReadCV(qint64 cv, qint64 index, Done done)
{
    return ReadCVs(cv, index, 1, std::move(done));
}

bool MfxEngine::ReadCVs(qint64 cv, qint64 index, qint64 count, Done done)
{
    pLastRequest = MfxStep::read(cv, index, count);
    pHaveLastRequest = true;
    return Run({pLastRequest}, {}, std::move(done));
}

bool MfxEngine::ReadBlockDescription(qint64 cv, Done done)
{
    pLastRequest = MfxStep::description(cv);
    pHaveLastRequest = true;
    return Run({pLastRequest}, {}, std::move(done));
}

bool MfxEngine::MakeCVZeroMfxRequest(qint64 start, qint64 count, Done done)
{
    if (busy())
        return false;
    setStatus(QString(), MfxStatusKind::Empty);
    if (!IsValidUID(pUID)) {
        setStatus(QStringLiteral("Error: invalid address"), MfxStatusKind::Error);
        return false;
    }
    if (count < 1)
        return false;
    if (start < 0 || start > MfxDecoderModel::kMaxCV || count > MfxDecoderModel::kMaxCV + 1 - start) {
        const qint64 bad = start < 0 ? start : MfxDecoderModel::kMaxCV + 1;
        const qint64 language = App::get().gLanguage;
        setStatus(mfxtexts::Error(language, mfxtexts::CvOutOfRange(language, MfxHex(bad), MfxHex(0))),
                  MfxStatusKind::Error);
        return false;
    }
    if (refusedForOtherDecoder())
        return false;
    auto run = std::make_unique<RunState>();
    for (qint64 cv = start; cv < start + count; ++cv)
        run->queue.append(MfxStep::read(cv, 0));
    run->done = std::move(done);
    run->paced = true;
    run->zeroStart = start;
    // Nothing is chained from the answers: they only fill the rows.
    pWalker->Stop();
    return startRun(std::move(run));
}

bool MfxEngine::RepeatLastRequest()
{
    if (!pHaveLastRequest || busy())
        return false;
    const MfxStep &l = pLastRequest;
    const MfxStep &f = pResumeStep;
    if (pResumable && l.kind == f.kind && l.cv == f.cv && l.index == f.index && l.count == f.count
        && pUID == pModelUID) {
        // The walk goes on from the read it stopped on, which is no longer a failed one.
        pResumable = false;
        if (!pFailedReads.isEmpty() && pFailedReads.last().first == f.cv)
            pFailedReads.removeLast();
        auto run = std::make_unique<RunState>();
        run->walk = true;
        run->queue = {f};
        pWalker->Resume();
        return startRun(std::move(run));
    }
    return Run({pLastRequest}, {}, {});
}

bool MfxEngine::refusedForOtherDecoder()
{
    if (pModelUID < 0 || pModelUID == pUID || !IsValidUID(pUID))
        return false;
    platform::dialogs().beep();
    setStatus(mfxtexts::OtherDecoder(App::get().gLanguage, pModelUID, pUID), MfxStatusKind::Error);
    return true;
}

bool MfxEngine::SendSingleCVMFXValue(qint64 cv, qint64 index, qint64 value, Done done)
{
    return Run({MfxStep::write(cv, index, value)}, {}, std::move(done));
}

bool MfxEngine::SendMultipleCVMFXValues(qint64 cv, qint64 index, qint64 count, const QString &values,
                                        Done done)
{
    if (busy())
        return false;
    if (cv < 0 || index < 0 || count < 1 || values.toUtf8().size() != 2 * count) {
        setStatus(QString(), MfxStatusKind::Empty);
        return false;
    }
    QList<MfxStep> steps;
    for (qint64 i = 0; i < count; ++i) {
        bool ok = false;
        const int value = values.mid(int(2 * i), 2).toInt(&ok, 16);
        if (ok && value >= 0)
            steps.append(MfxStep::write(cv, index + i, value));
    }
    if (steps.isEmpty())
        return false;
    return Run(steps, {}, std::move(done));
}

bool MfxEngine::SendMFXDecoderReset(Done done)
{
    return Run({MfxStep::reset()}, {}, std::move(done));
}

bool MfxEngine::Run(const QList<MfxStep> &steps, Done each, Done done)
{
    if (steps.isEmpty() || busy())
        return false;
    // The start CVs and the values shown belong to the decoder they were read from.
    if (refusedForOtherDecoder())
        return false;
    auto run = std::make_unique<RunState>();
    run->queue = steps;
    run->each = std::move(each);
    run->done = std::move(done);
    return startRun(std::move(run));
}

bool MfxEngine::StartWalk(const MfxWalkOptions &options)
{
    QList<MfxStep> before;
    if (options.prefixByte >= 1 && options.prefixByte <= 4)
        before.append(MfxStep::write(0, 0, options.prefixByte));
    if (options.signalDecoder)
        before.append(MfxStep::wakeUp());
    // The walker resets the model and asks for the root description.
    return beginWalk(options, before, [this] { pWalker->Start(); });
}

bool MfxEngine::StartShortWay(const MfxWalkOptions &options, const QList<qint64> &groupOffsets)
{
    return beginWalk(options, {}, [this, &groupOffsets] { pWalker->StartShortWay(groupOffsets); });
}

bool MfxEngine::beginWalk(const MfxWalkOptions &options, const QList<MfxStep> &before,
                          const std::function<void()> &start)
{
    if (busy())
        return false;
    if (!IsValidUID(pUID)) {
        setStatus(QStringLiteral("Error: invalid address"), MfxStatusKind::Error);
        return false;
    }
    pOptions = options;
    pModelUID = pUID;
    pWalkRequests = 0;
    pResumable = false;
    pFailedReads.clear();
    auto run = std::make_unique<RunState>();
    run->walk = true;
    run->queue = before;
    pRun = std::move(run);
    start();
    auto started = std::move(pRun);
    return startRun(std::move(started));
}

const QList<qint64> &MfxEngine::ShortWayGroupOffsets()
{
    static const QList<qint64> offsets = {0x03, 0x04, 0x05, 0x13, 0x16, 0x1D, 0x1F, 0x23, 0x24};
    return offsets;
}

void MfxEngine::setWalkOptions(const MfxWalkOptions &options)
{
    pOptions = options;
}

bool MfxEngine::walking() const
{
    return pRun && pRun->walk;
}

bool MfxEngine::busy() const
{
    return pRun != nullptr;
}

bool MfxEngine::startRun(std::unique_ptr<RunState> run)
{
    if (pRun)
        return false;
    pRun = std::move(run);
    setStatus(QString(), MfxStatusKind::Empty);
    setBusy(true);
    scheduleAdvance();
    return true;
}

void MfxEngine::ResponseToUserCancellation()
{
    setStatus(QString(), MfxStatusKind::Empty);
    if (!pRun)
        return;
    pWalker->Stop();
    // The reads of the run whose bytes will never reach the pages: the one on the wire (its
    // answer, even a complete one not yet handed over, is dropped) and those that have not
    // left. The pages must not keep what they show while such a read is on its way.
    QList<MfxStep> unread;
    if (pOutstanding && !pOutstanding->orphan) {
        if (pOutstanding->step.kind == MfxStep::Read)
            unread << pOutstanding->step;
        pOutstanding->orphan = true;
    }
    for (const MfxStep &step : std::as_const(pRun->queue))
        if (step.kind == MfxStep::Read)
            unread << step;
    for (const MfxStep &step : std::as_const(unread))
        emit pageReadFailed(step);
    endRun(true);
}

bool MfxEngine::TimeOutAwaitedRead()
{
    if (!pRun || pRun->walk || !pOutstanding || pOutstanding->orphan || pOutstanding->done
        || (pOutstanding->step.kind != MfxStep::Read && pOutstanding->step.kind != MfxStep::Description))
        return false;
    MfxResult result;
    result.outcome = MfxResult::TimedOut;
    result.step = pOutstanding->step;
    result.values = pOutstanding->values;
    pOutstanding.reset();
    pTimer->stop();
    deliver(result);
    if (!pRun)
        return true;
    for (const MfxStep &step : std::as_const(pRun->queue))
        if (step.kind == MfxStep::Read)
            emit pageReadFailed(step);
    pRun->queue.clear();
    endRun(false);
    return true;
}

// --- the steps ---

void MfxEngine::scheduleAdvance()
{
    if (pAdvanceQueued)
        return;
    pAdvanceQueued = true;
    QTimer::singleShot(0, this, [this] {
        pAdvanceQueued = false;
        advance();
    });
}

void MfxEngine::armTimer()
{
    if (!pOutstanding)
        return;
    const qint64 now = platform::ticks();
    const qint64 wake = pOutstanding->done ? pOutstanding->earliestEnd : pOutstanding->deadline;
    pTimer->start(platform::ticksToTimerMs(std::max<qint64>(1, wake - now)));
}

void MfxEngine::advance()
{
    const qint64 now = platform::ticks();
    if (pOutstanding) {
        Outstanding &o = *pOutstanding;
        if (!o.done && now >= o.deadline) {
            if (retry(now)) {
                armTimer();
                return;
            }
            o.done = true;
            o.outcome = o.step.kind == MfxStep::Pause ? MfxResult::Answered : MfxResult::TimedOut;
        }
        // A step ends once it has its answer (or time-out) and, for writes, its minimum time.
        if (!o.done || now < o.earliestEnd) {
            armTimer();
            return;
        }
        const std::unique_ptr<Outstanding> finished = std::move(pOutstanding);
        pTimer->stop();
        if (!finished->orphan && pRun) {
            MfxResult result;
            result.outcome = finished->outcome;
            result.step = finished->step;
            result.values = finished->values;
            deliver(result);
        }
    }
    while (pRun && !pOutstanding) {
        if (pRun->queue.isEmpty()) {
            endRun(false);
            return;
        }
        const MfxStep step = pRun->queue.takeFirst();
        if (pRun->walk && (step.kind == MfxStep::Read || step.kind == MfxStep::Description)
            && pWalkRequests >= walkBudget()) {
            stopWalkOnBudget(step);
            continue;
        }
        if (!sendStep(step))
            continue; // reported as NotSent; the run goes on
        if (pOutstanding && pOutstanding->done)
            scheduleAdvance(); // an answer arrived while the frame was handed over
        else
            armTimer();
        return;
    }
}

bool MfxEngine::retry(qint64 now)
{
    Outstanding &o = *pOutstanding;
    const bool read = o.step.kind == MfxStep::Read || o.step.kind == MfxStep::Description;
    // An index answered without a value is not asked again, nor a read of the paced series,
    // whose next CV is due.
    if (!read || o.orphan || !pRun || pRun->paced || o.tries >= kReadTries || o.values.contains(-2))
        return false;
    if (pRun->walk && pWalkRequests >= walkBudget())
        return false;
    MfxStep again = o.step;
    if (o.step.kind == MfxStep::Read) {
        // Only the indexes still missing.
        const qint64 first = o.values.indexOf(-1);
        const qint64 last = o.values.lastIndexOf(-1);
        again = MfxStep::read(o.step.cv, o.step.index + first, last - first + 1);
    }
    ++o.tries;
    o.deadline = now + deadlineTicks();
    if (pRun->walk)
        ++pWalkRequests;
    // A link that cannot send now leaves the read to its next deadline.
    pSender(again, pUID);
    return true;
}

void MfxEngine::stopWalkOnBudget(const MfxStep &step)
{
    pWalker->Stop();
    pRun->walkEnded = true;
    pRun->walkCompleted = false;
    pRun->queue.clear();
    setStatus(mfxtexts::WalkStopped(App::get().gLanguage, mfxtexts::WalkFault::Budget, step.cv, walkBudget()),
              MfxStatusKind::Error);
}

bool MfxEngine::sendStep(const MfxStep &step)
{
    auto notSent = [&](const QString &text) {
        if (!text.isEmpty())
            setStatus(text, MfxStatusKind::Error);
        MfxResult result;
        result.outcome = MfxResult::NotSent;
        result.step = step;
        deliver(result);
        return false;
    };
    const qint64 now = platform::ticks();
    auto o = std::make_unique<Outstanding>();
    o->step = step;
    o->uid = pUID;
    o->earliestEnd = now;
    if (step.kind == MfxStep::Pause) {
        o->deadline = now + std::max<qint64>(0, step.count);
        pOutstanding = std::move(o);
        return true;
    }
    if (!IsValidUID(pUID))
        return notSent(QStringLiteral("Error: invalid address"));
    const qint64 lastIndex = step.kind == MfxStep::Read ? step.index + step.count - 1
                             : step.kind == MfxStep::Description ? 5 : step.index;
    if (step.kind != MfxStep::WakeUp
        && (step.cv < 0 || step.cv > MfxDecoderModel::kMaxCV || step.index < 0 || step.count < 1
            || lastIndex > MfxDecoderModel::kMaxIndex || step.value < 0 || step.value > 255))
        return notSent(mfxtexts::Error(App::get().gLanguage,
                                       mfxtexts::CvOutOfRange(App::get().gLanguage, MfxHex(step.cv),
                                                              MfxHex(step.index))));
    const qint64 device = App::get().gDevice;
    if (device != 9 && device != 13 && device != 14 && !pOwnSender) {
        platform::dialogs().beep();
        return notSent(QStringLiteral("Device offline or not supported"));
    }
    switch (step.kind) {
    case MfxStep::Read:
    case MfxStep::Description:
        o->values = QList<qint64>(step.kind == MfxStep::Read ? step.count : 6, -1);
        o->deadline = now + deadlineTicks();
        break;
    case MfxStep::Write:
    case MfxStep::Reset:
        o->earliestEnd = now + gapTicks();
        o->deadline = now + deadlineTicks();
        break;
    case MfxStep::WakeUp:
        o->done = true;
        o->outcome = MfxResult::Answered;
        o->deadline = now;
        break;
    case MfxStep::Pause:
        break;
    }
    if (pRun && pRun->paced && step.kind == MfxStep::Read) {
        // The CV's pause: the read ends at its end, answered or not.
        o->deadline = now + gapTicks();
        o->earliestEnd = o->deadline;
        const int list = pModel.AddElementRow(step.cv);
        if (pRun->zeroStart == 1 && step.cv - 1 < pModel.rootElements.size())
            pModel.rootElements[step.cv - 1].italic = false;
        if (list >= 0)
            emit structureChanged(list);
        if (list == -1 || pRun->zeroStart == 1)
            emit structureChanged(-1);
    }
    // Every read that goes out is the one the repeat button repeats.
    if (step.kind == MfxStep::Read || step.kind == MfxStep::Description) {
        pLastRequest = step;
        pHaveLastRequest = true;
        if (pRun && pRun->walk)
            ++pWalkRequests;
    }
    // Waiting before the frame leaves: an answer handed back at once finds its request.
    pOutstanding = std::move(o);
    if (!pSender(step, pUID)) {
        pOutstanding.reset();
        return notSent(QStringLiteral("Device offline or not supported"));
    }
    return true;
}

void MfxEngine::completeOutstanding(MfxResult::Outcome outcome)
{
    pOutstanding->done = true;
    pOutstanding->outcome = outcome;
    scheduleAdvance();
}

void MfxEngine::deliver(const MfxResult &result)
{
    const MfxStep &s = result.step;
    const bool isWrite = s.kind == MfxStep::Write || s.kind == MfxStep::Reset;
    switch (result.outcome) {
    case MfxResult::Answered:
        if (isWrite)
            setStatus(TextWriteOkay(pUID, s.cv, s.index), MfxStatusKind::Okay);
        break;
    case MfxResult::Refused:
        setStatus(TextWriteError(pUID, s.cv, s.index), MfxStatusKind::Error);
        break;
    case MfxResult::TimedOut:
    case MfxResult::ReadFailed: {
        const qint64 missing = result.missingIndex();
        const qint64 index = missing >= 0 ? missing : s.index;
        if (result.outcome == MfxResult::TimedOut)
            setStatus(TextTimeout(pUID, s.cv, index, isWrite), MfxStatusKind::Error);
        else
            setStatus(TextWriteError(pUID, s.cv, index), MfxStatusKind::Error);
        if (!isWrite) {
            if (pRun && pRun->walk)
                pFailedReads.append({s.cv, index});
            if (s.kind == MfxStep::Read)
                emit pageReadFailed(s);
            emit readFailed(s.cv, index);
        }
        break;
    }
    case MfxResult::NotSent:
        // Nothing went out (no link, out of range): the pages show the bytes as not read.
        if (s.kind == MfxStep::Read)
            emit pageReadFailed(s);
        break;
    case MfxResult::Cancelled:
        break;
    }
    // A read's bytes reach the pages once all of them have come, each once.
    if (result.outcome == MfxResult::Answered && s.kind == MfxStep::Read)
        for (int k = 0; k < result.values.size(); ++k) {
            const MfxPageValue routed = MfxRoutePageValue(pModel, s.cv, s.index + k, result.values[k]);
            if (routed.receiver != MfxPageValue::None)
                emit pageValue(routed);
        }
    if (!pRun)
        return;
    pRun->last = result;
    if (pRun->walk)
        feedWalker(result);
    // The series' answers fill the element rows (the walker is not reading, so it chains
    // nothing from them).
    if (pRun->paced && result.ok() && s.kind == MfxStep::Read && s.index == 0)
        pWalker->SetMFXZeroIndex(s.cv, result.values.value(0));
    if (pRun && pRun->each) {
        const Done each = pRun->each;
        each(result);
    }
}

void MfxEngine::feedWalker(const MfxResult &r)
{
    const MfxStep &s = r.step;
    const bool structural = s.kind == MfxStep::Description || (s.kind == MfxStep::Read && s.index == 0)
                            || (s.kind == MfxStep::Read && s.cv == pModel.pIdentifiedRootGroupOffsetCV
                                && s.index == 1 && s.count == 16);
    if (!structural)
        return;
    if (!r.ok()) {
        // A lost or failed structure answer ends the walk; the status line (set in deliver)
        // names its CV and index, and the repeat button goes on from this read.
        pResumable = r.outcome == MfxResult::TimedOut || r.outcome == MfxResult::ReadFailed;
        pResumeStep = s;
        pWalker->Stop();
        pRun->walkEnded = true;
        pRun->walkCompleted = false;
        pRun->queue.clear();
        return;
    }
    if (s.kind == MfxStep::Description && s.cv == 0) {
        for (int i = 0; i < 6 && pRun; ++i)
            pWalker->SetMFXRootBlockbeschreibung(i, r.values[i]);
    } else if (s.kind == MfxStep::Description) {
        for (int i = 0; i < 6 && pRun && s.cv == pModel.pWaitingForThisCVBlockDescription; ++i)
            pWalker->SetMFXAnyBlockbeschreibung(i, r.values[i]);
    } else if (s.index == 0) {
        pWalker->SetMFXZeroIndex(s.cv, r.values.value(0));
    } else {
        for (int i = 0; i < 16 && pRun; ++i)
            pWalker->SetMFXGroupOffsets(1 + i, r.values[i]);
    }
    // Every answer of the walk asks for the next request, or the walk is over.
    if (pRun && pRun->queue.isEmpty() && !pRun->walkEnded) {
        pWalker->Stop();
        pRun->walkEnded = true;
    }
}

void MfxEngine::endRun(bool cancelled)
{
    std::unique_ptr<RunState> run = std::move(pRun);
    pTimer->stop();
    if (pOutstanding && !pOutstanding->orphan)
        pOutstanding->orphan = true;
    if (pOutstanding)
        armTimer();
    setBusy(false);
    if (run->walk) {
        const bool completed = !cancelled && run->walkEnded && run->walkCompleted;
        // A walk that went through but missed a read says which.
        if (completed && !pFailedReads.isEmpty())
            setStatus(TextNotRead(pFailedReads), MfxStatusKind::Error);
        emit walkFinished(completed);
    }
    if (run->done) {
        MfxResult last = run->last;
        if (cancelled)
            last.outcome = MfxResult::Cancelled;
        run->done(last);
    }
}

// --- answers ---

// Only an index of the read in flight that has not come yet counts: a stray, late or doubled
// answer changes nothing. The read ends once every index has come (a value or none).
void MfxEngine::ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value)
{
    takeReadAnswer(cv, index, value & 0xFF);
}

void MfxEngine::ResponseToCVReadFailed(qint64 cv, qint64 index)
{
    takeReadAnswer(cv, index, -2);
}

void MfxEngine::takeReadAnswer(qint64 cv, qint64 index, qint64 value)
{
    if (!pOutstanding || pOutstanding->done || pOutstanding->orphan)
        return;
    Outstanding &o = *pOutstanding;
    if ((o.step.kind != MfxStep::Read && o.step.kind != MfxStep::Description) || cv != o.step.cv)
        return;
    const qint64 k = index - o.step.index;
    if (k < 0 || k >= o.values.size() || o.values[k] != -1)
        return;
    o.values[k] = value;
    if (!o.values.contains(-1))
        completeOutstanding(o.values.contains(-2) ? MfxResult::ReadFailed : MfxResult::Answered);
}

void MfxEngine::ResponseToWriteMfxCV(qint64 uid, qint64 cv, qint64 index, bool ok)
{
    takeWriteAnswer(uid, cv, index, -1, ok);
}

void MfxEngine::ResponseToWriteMfxCVValue(qint64 uid, qint64 cv, qint64 index, qint64 value, bool ok)
{
    takeWriteAnswer(uid, cv, index, value, ok);
}

void MfxEngine::takeWriteAnswer(qint64 uid, qint64 cv, qint64 index, qint64 value, bool ok)
{
    // Only the acknowledgement of this engine's own write counts; any other is not ours.
    if (uid != pUID || !pOutstanding || pOutstanding->done)
        return;
    const Outstanding &o = *pOutstanding;
    if ((o.step.kind != MfxStep::Write && o.step.kind != MfxStep::Reset) || o.step.cv != cv || o.step.index != index)
        return;
    // A write timed out may still be answered late: the byte tells its answer from this one's.
    if (o.step.kind == MfxStep::Write && value >= 0 && value != o.step.value)
        return;
    completeOutstanding(ok ? MfxResult::Answered : MfxResult::Refused);
}

// --- state shown ---

void MfxEngine::setBusy(bool busy)
{
    if (busy == pBusyShown)
        return;
    pBusyShown = busy;
    emit busyChanged(busy);
}

void MfxEngine::setStatus(const QString &text, MfxStatusKind kind)
{
    emit statusChanged(text, text.isEmpty() ? MfxStatusKind::Empty : kind);
}

// --- the link ---

bool MfxEngine::SendThroughActiveLink(const MfxStep &step, qint64 uid)
{
    App &app = App::get();
    // Kind 14 is a second network kind here, as in the rest of the window.
    CommandLink *link = app.GetActiveCentralLink();
    if (!link)
        return false;
    // The code the link takes for the chosen one; a read of one CV is a read of a range of one.
    const qint64 s = link->CodeForChosen(app.gSyntax);
    switch (step.kind) {
    case MfxStep::Read: link->GetCVmfxMultiple(uid, step.cv, step.index, step.count, s); return true;
    case MfxStep::Description: link->GetCVmfxLokBlockbeschreibung(uid, step.cv, s); return true;
    case MfxStep::Write: link->SetCVmfxSingle(uid, step.cv, step.index, step.value, s); return true;
    case MfxStep::Reset: link->LokDecoderReset(uid, s); return true;
    case MfxStep::WakeUp: link->DeviceSetMfxAccessoryWakeUp(s); return true;
    case MfxStep::Pause: return true;
    }
    return false;
}
