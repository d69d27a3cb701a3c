#pragma once
// The request engine of one mfx programming window: it owns the window's decoder model, sends
// the configuration reads and writes of the window through the active link, matches every
// answer to the request it answers, and runs the structure walk.
//
// Everything is a run: a list of steps (read, write, reset, pause) worked off one at a time.
// A step sends one frame and waits for its matched answer, its time-out, or, for writes, at
// least the minimum gap; then the next step goes out from the event loop (never from inside
// the answer). One run at a time per engine: a request while a run is busy is refused (false)
// and sends nothing. Cancel ends the run after its current step; a late answer to a cancelled
// step completes nothing.
//
// What protects the decoder: only an index of the read in flight that has not come yet counts,
// and the pages get a read's bytes only once all of them have come; a read without an answer
// is asked again (kReadTries in all) before it counts as lost, but for the paced reads, whose
// time is up when their pause ends (MakeCVZeroMfxRequest, TimeOutAwaitedRead); the model
// belongs to the UID it was walked from, and every other request for another UID is refused;
// a walk stops, naming
// the fault and its CV, on a structure that would make it read CVs again or past CV 1023, and
// when its request budget is spent.
//
// Answers arrive through the reply parser: the engine is itself the window's MfxWindowSink and
// registers in ReplyRoutes while it lives, bound to the UID given by SetLocalID.
//
// Times come from the settings (App::gDelayTicksBetweenMfxCVRead, the gap between paced reads
// and the read time-out; App::gDelayTicksTimeoutMfxCVWrite, the write time-out), at least one
// tick each, and run on platform::ticks().
//
// How a window uses it:
//   engine = new MfxEngine(window);                 // registers for the window's answers
//   connect(engine, &MfxEngine::busyChanged, ...);  // ChasingArrows1, PushButtonM4Cancel
//   connect(engine, &MfxEngine::statusChanged, ...); // HinweisTextSchreibErfolg
//   connect(engine, &MfxEngine::pageValue, ...);    // SetMFXMotorValue ... on the pages
//   connect(engine, &MfxEngine::pageCall, ...);     // EnableGroupBoxMotor ... on the pages
//   connect(engine, &MfxEngine::structureChanged, ...); // refill a structure list from model()
//   engine->SetLocalID(uid);                        // after the address field was solved
//   engine->StartWalk(options);                     // the read button
//   engine->ReadCV(model.cv(pMotorTypeCV), 1);      // a page's read button
//   engine->MakeCVZeroMfxRequest(1, n);             // index 0 of CV 1 .. n, one a read delay
//   engine->Run({MfxStep::write(cv, 3, v1), MfxStep::write(cv, 4, v2)}, each, done); // rows
//   engine->ResponseToUserCancellation();           // the Cancel button
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <utility>

#include "can/ReplySinks.h"
#include "mfx/MfxDecoderModel.h"
#include "mfx/MfxPageCalls.h"

class MfxWalker;

// One step of a run.
struct MfxStep
{
    enum Kind {
        Read,          // count consecutive indexes of cv from index (count 1: a single read)
        Description,   // the six description bytes of the block at cv (indexes 0..5)
        Write,         // value to (cv, index); waits for its acknowledgement
        Reset,         // the decoder reset (CV 0, index 4, value 0xC6)
        Pause,         // count ticks without sending
        WakeUp,        // the mfx accessory wake-up; nothing is awaited
    };
    Kind kind = Read;
    qint64 cv = 0;
    qint64 index = 0;
    qint64 count = 1;
    qint64 value = 0;

    static MfxStep read(qint64 cv, qint64 index, qint64 count = 1) { return {Read, cv, index, count, 0}; }
    static MfxStep description(qint64 cv) { return {Description, cv, 0, 6, 0}; }
    static MfxStep write(qint64 cv, qint64 index, qint64 value) { return {Write, cv, index, 1, value}; }
    static MfxStep reset() { return {Reset, 0, 4, 1, 0xC6}; }
    static MfxStep pause(qint64 ticks) { return {Pause, 0, 0, ticks, 0}; }
    static MfxStep wakeUp() { return {WakeUp, 0, 0, 0, 0}; }
};

// How a step ended.
struct MfxResult
{
    enum Outcome {
        Answered,      // read: every asked index answered; write: acknowledged okay
        Refused,       // write acknowledged with an error
        ReadFailed,    // the central answered a read without a value
        TimedOut,      // no (complete) answer in time
        NotSent,       // out of range, no decoder UID, no link: nothing went out
        Cancelled,     // the run was cancelled before this step could finish
    };
    Outcome outcome = NotSent;
    MfxStep step;
    QList<qint64> values;   // reads: the values of indexes step.index .. in order
    bool ok() const { return outcome == Answered; }
    // The first index a read did not get, -1 when every index came (or for other steps).
    qint64 missingIndex() const;
};

// What the structure walk reads, as the root page's check boxes choose. The walk reads these
// anew before it picks each block, so a change during a walk counts for the blocks not yet
// chosen (setWalkOptions).
struct MfxWalkOptions
{
    bool readMotor = true;          // CheckBoxReadMotorElements: block 0
    bool readLegacy = true;         // CheckBoxReadLegacyElements: block 1
    bool readMisc = true;           // CheckBoxReadMiscElements: block 2
    bool readSound = true;          // CheckBoxReadSoundElements: block 3
    bool readFuncMap = true;        // CheckBoxReadFuncMapElements: blocks 4, 5, 6
    bool readOutputConfig = true;   // CheckBoxReadOutputConfigElements: block 7
    bool readZuzizuviruSim = true;  // CheckBoxReadZuzizuviruSim: block 8
    bool readSemaphoreKonfig = false; // CheckBoxReadSemaphoreKonfig: blocks 9, 10
    bool readTelemetrie = true;     // CheckBoxReadTelemetrieInfos: blocks 11, 12, 13
    // Function range byte 1..4 written to CV 0, index 0 before the read; 0 writes nothing.
    qint64 prefixByte = 0;
    // A signal (accessory) decoder: the accessory wake-up goes out before the root request.
    bool signalDecoder = false;

    // Whether the read check box of block 0..13 is ticked.
    bool reads(int block) const;
};

// Kinds of status-line text; the window colours them (errors red and bold but for language
// code 11, acknowledgements black).
enum class MfxStatusKind { Empty, Okay, Error };

class MfxEngine : public QObject, public MfxWindowSink
{
    Q_OBJECT
public:
    explicit MfxEngine(QObject *parent = nullptr);
    ~MfxEngine() override;

    // --- the decoder ---
    // A valid mfx UID (0x4000..0x7FFF) binds the engine to it and returns true; anything else
    // unbinds it (-1), shows "Error: invalid address" and returns false.
    bool SetLocalID(qint64 uid);
    qint64 GetLocalID() const { return pUID; }
    static bool IsValidUID(qint64 uid) { return uid >= 0x4000 && uid <= 0x7FFF; }

    MfxDecoderModel &model() { return pModel; }
    const MfxDecoderModel &model() const { return pModel; }
    // The UID whose structure the model holds (the last walk's), -1 before any walk. While the
    // engine is bound to another UID it refuses every read, write and reset but a new walk: the
    // start CVs and the values the pages show belong to that decoder.
    qint64 ModelUID() const { return pModelUID; }

    // --- single requests (each a run of one step; false: busy or refused, nothing sent) ---
    using Done = std::function<void(const MfxResult &)>;
    bool ReadCV(qint64 cv, qint64 index, Done done = {});
    bool ReadCVs(qint64 cv, qint64 index, qint64 count, Done done = {});
    bool ReadBlockDescription(qint64 cv, Done done = {});
    // Index 0 of the CVs start .. start + count - 1, one after the other, each read lasting
    // exactly App::gDelayTicksBetweenMfxCVRead ticks whether its answer comes at once or not
    // (an answer still missing then is reported as a read time-out; a read is not asked
    // again). Each CV's read adds its element row as the walk does (MfxDecoderModel::
    // AddElementRow), and from start 1 the root row of CV cv (row cv - 1) is no longer italic;
    // its answer fills the row's type as a walk's would, but nothing is chained from it.
    // Cancel passes over the CVs not read yet. False, with nothing sent, when busy, without a
    // decoder UID ("Error: invalid address"), for a count below 1, or when the range reaches
    // outside CV 0..1023.
    bool MakeCVZeroMfxRequest(qint64 start, qint64 count, Done done = {});
    bool SendSingleCVMFXValue(qint64 cv, qint64 index, qint64 value, Done done = {});
    // count writes to indexes index .. index + count - 1; values: two hex digits per value.
    // A text whose length is not twice the count, a negative CV or index or a count below 1
    // sends nothing. Every write waits for its acknowledgement; an error or a time-out does not
    // stop the others.
    bool SendMultipleCVMFXValues(qint64 cv, qint64 index, qint64 count, const QString &values,
                                 Done done = {});
    bool SendMFXDecoderReset(Done done = {});

    // --- runs over rows ---
    // Works off the steps in order; `each` gets every step's result as it ends, `done` the
    // last one (outcome Cancelled when the run was cancelled). Errors do not stop a run; a
    // step that is out of range is reported NotSent and the run goes on.
    bool Run(const QList<MfxStep> &steps, Done each = {}, Done done = {});

    // --- the structure walk ---
    // Resets the model (every element start CV -1) and reads the decoder's structure: root
    // description, root elements, group offsets and descriptions, then the elements of every
    // selected block. False when busy or no decoder is bound.
    bool StartWalk(const MfxWalkOptions &options);
    // The expert shortcut walk: no root read and no prefix byte; the groups at the given
    // offsets (start CV = offset * 4) are checked and the selected blocks walked as after a
    // root read. False when busy or no decoder is bound.
    bool StartShortWay(const MfxWalkOptions &options, const QList<qint64> &groupOffsets);
    // The fixed group offsets of the shortcut walks: 0x03, 0x04, 0x05, 0x13, 0x16, 0x1D, 0x1F,
    // 0x23, 0x24 (the motor shortcut takes the first four).
    static const QList<qint64> &ShortWayGroupOffsets();
    void setWalkOptions(const MfxWalkOptions &options);
    const MfxWalkOptions &walkOptions() const { return pOptions; }
    bool walking() const;

    // --- cancel and state ---
    // The Cancel button: the running run ends after its current step, the status line is
    // emptied and the busy indicator hidden. Nothing already sent is withdrawn.
    void ResponseToUserCancellation();
    // A paced caller's deadline for the read in flight has passed: the read counts as timed
    // out now (its pages learn the bytes are not read, readFailed names the first index
    // missing, the status line says so), without a further try, and the run ends, passing over
    // what it had not sent. A late answer is taken by nothing. False, changing nothing, when
    // no read of a run other than a walk awaits its answer.
    bool TimeOutAwaitedRead();
    bool busy() const;
    // Repeats the last read sent (the repeat button), walk steps included; after a walk stopped
    // on a read that got no (complete) answer, the walk goes on from that read. False when there
    // is none or busy.
    bool RepeatLastRequest();
    // A read that gets no answer in time is asked again, up to this many times in all; a read
    // answered without a value is not asked again.
    static constexpr int kReadTries = 3;
    // The requests a walk may send, from what it knows of the structure: every element of the
    // root and of the blocks started so far, the group offsets and descriptions and the mapping
    // reads, each asked at most kReadTries times. A walk that would send more stops.
    qint64 walkBudget() const;
    qint64 walkRequests() const { return pWalkRequests; }
    // "Error: not read: CV 9h, idx 3h; CV 24h, idx 1h": the reads of a walk that failed.
    static QString TextNotRead(const QList<std::pair<qint64, qint64>> &reads);

    // --- MfxWindowSink (called by the reply parser) ---
    qint64 PeekLocalID() const override { return pUID; }
    void ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value) override;
    void ResponseToCVReadFailed(qint64 cv, qint64 index) override;
    void ResponseToWriteMfxCV(qint64 uid, qint64 cv, qint64 index, bool ok) override;
    // A write is completed only by an answer that names its own byte: a late answer to an
    // earlier write of another byte to the same CV and index is not its acknowledgement.
    void ResponseToWriteMfxCVValue(qint64 uid, qint64 cv, qint64 index, qint64 value, bool ok) override;

    // How a frame leaves: by default through App::GetActiveLink() with the link's own commands.
    // Returns false when nothing went out. Tests, the fuzz target and the benchmark put in
    // their own.
    using Sender = std::function<bool(const MfxStep &step, qint64 uid)>;
    void setSender(Sender sender);
    static bool SendThroughActiveLink(const MfxStep &step, qint64 uid);

    // Texts of the status line.
    static QString TextWriteOkay(qint64 uid, qint64 cv, qint64 index);
    static QString TextWriteError(qint64 uid, qint64 cv, qint64 index);
    static QString TextTimeout(qint64 uid, qint64 cv, qint64 index, bool isWrite);

signals:
    // ChasingArrows1 visible and PushButtonM4Cancel enabled while true.
    void busyChanged(bool busy);
    // HinweisTextSchreibErfolg; an empty text with kind Empty clears it.
    void statusChanged(const QString &text, MfxStatusKind kind);
    // A byte of a read for a page, by the routing rules: only once every index of the read
    // has come, in index order, each once.
    void pageValue(const MfxPageValue &value);
    // A read ended without every index (lost, answered without a value, not sent, cancelled
    // on the wire or before it left): the pages show the bytes it covers as not read.
    void pageReadFailed(const MfxStep &step);
    // A read failed for good (after its tries); index is the first one missing.
    void readFailed(qint64 cv, qint64 index);
    // An enabling call of the walk.
    void pageCall(const MfxPageCall &call);
    // A structure list changed: -3 root description, -2 group offsets, -1 root elements,
    // 0..13 the directory of that block.
    void structureChanged(int list);
    // The walk ended: completed (every selected block walked) or not (cancel, lost answer, a
    // decoder without a valid structure). Read the loco values now when the window wants them:
    // the engine is idle and takes the next request at once.
    void walkFinished(bool completed);

private:
    struct Outstanding;
    struct RunState;
    struct WalkHost;
    friend struct WalkHost;

    bool startRun(std::unique_ptr<RunState> run);
    bool beginWalk(const MfxWalkOptions &options, const QList<MfxStep> &before,
                   const std::function<void()> &start);
    void scheduleAdvance();
    void advance();
    bool sendStep(const MfxStep &step);
    void deliver(const MfxResult &result);
    void feedWalker(const MfxResult &result);
    bool retry(qint64 now);
    void takeReadAnswer(qint64 cv, qint64 index, qint64 value);
    // value -1: the answer names no byte.
    void takeWriteAnswer(qint64 uid, qint64 cv, qint64 index, qint64 value, bool ok);
    bool refusedForOtherDecoder();
    void stopWalkOnBudget(const MfxStep &step);
    void endRun(bool cancelled);
    void completeOutstanding(MfxResult::Outcome outcome);
    void setBusy(bool busy);
    void setStatus(const QString &text, MfxStatusKind kind);
    void armTimer();
    static qint64 gapTicks();
    static qint64 deadlineTicks();

    qint64 pUID = -1;
    MfxDecoderModel pModel;
    MfxWalkOptions pOptions;
    std::unique_ptr<WalkHost> pWalkHost;
    std::unique_ptr<MfxWalker> pWalker;
    std::unique_ptr<RunState> pRun;
    std::unique_ptr<Outstanding> pOutstanding;
    MfxStep pLastRequest;
    bool pHaveLastRequest = false;
    qint64 pModelUID = -1;
    qint64 pWalkRequests = 0;
    // The walk stopped on this read; the repeat button goes on from it.
    bool pResumable = false;
    MfxStep pResumeStep;
    QList<std::pair<qint64, qint64>> pFailedReads; // of the walk: (cv, first missing index)
    bool pBusyShown = false;
    bool pAdvanceQueued = false;
    class QTimer *pTimer = nullptr;
    Sender pSender;
    bool pOwnSender = false;
};
