// The device command family of the links: each command checks its code and arguments, builds
// its frames and hands them to the link's send path with the pause it asks for.
#include "links/CommandLink.h"

#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/LinkFront.h"
#include "links/LinkSettings.h"
#include "links/LinkText.h"
#include "links/PacedSendQueue.h"
#include "platform/Dialogs.h"
#include "platform/Ticks.h"

#include <QColor>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// There is no upper bound: 0x3FFF fails, 0x4000 and everything above pass.
bool mfxUid(qint64 uid) { return uid >= 0x4000; }
// Unsigned range tests: a negative value fails them.
bool mfxCv(qint64 cv) { return cv >= 0 && cv <= 1024; }
// Applies to the first index of a read or write; 63 is the last one allowed.
bool mfxIndex(qint64 index) { return index >= 0 && index <= 63; }
// Limits the file numbers that GetConfigFileFromDevice turns into names; 18 is the last one
// allowed.
bool fileIndex(qint64 index) { return index >= 0 && index <= 18; }

} // namespace

// pStopLine gets a callback through which pFront words the remark on earlier Stops. pStopTimers is
// a bare QObject that serves as context for the timers: once it is destroyed with the link, a
// timer still running no longer calls into it.
CommandLink::CommandLink(LinkSettings &settings, LinkFront &front)
    : pSettings(settings), pFront(front),
      pStopLine([this](bool go, bool laterSent, bool laterGo) { return pFront.AboutAnEarlierText(go, laterSent, laterGo); }),
      pStopTimers(std::make_unique<QObject>())
{
}

CommandLink::~CommandLink()
{
    // The registered callbacks capture this link, so its entry must be cleared before the link is
    // gone. A link that never registered leaves the entry alone, as it may belong to another one.
    if (pCarriesNodeAnswers)
        ReplyRoutes::get().clearNodeAnswerLink(NodeAnswerLinkKind(pNodeAnswerKind));
}

bool CommandLink::TakesWhileDisconnected(LinkUse /*use*/) const { return false; }

void CommandLink::sendUrgent(const QByteArray &frame, bool stop)
{
    // The group lasts until the end of the method, so the frame sent below lands in its lane.
    // Without it the frame would queue behind ordinary commands.
    PacedSendQueue::Group urgent(*pQueue, stop ? PacedSendQueue::Lane::Stop : PacedSendQueue::Lane::Urgent);
    sendFrame(frame, Pace::Command);
}

// --- the program's end ---

quint64 CommandLink::recordOnTheWire() const
{
    // Gives the group written last if the queue still holds frames of it, that is, a record begun
    // but not finished. 0 means that there is none.
    const quint64 group = pQueue->lastWrittenGroup();
    return pQueue->holdsGroup(group) ? group : 0;
}

// Starts the orderly end: waiting Gos are withdrawn, the queue is told which begun record it may
// still finish, and endingMoved then follows the rest. The callback is stored before that call,
// because endingMoved does nothing without it.
void CommandLink::EndForQuit(std::function<void()> ended)
{
    withdrawGos();
    pEnded = std::move(ended);
    // Read before the queue is told to end, so that the queue and endingBegins work with the same
    // number.
    const quint64 record = recordOnTheWire();
    pQueue->endForQuit(record);
    endingBegins(record);
    endingMoved();
}

bool CommandLink::Ending() const { return pQueue->ending(); }

void CommandLink::withdrawGos()
{
    // Only Stops still go at the end; what the Stop line said of a Go that waits is no longer true.
    QList<FollowedStop> gos;
    for (const FollowedStop &stop : std::as_const(pStops))
        if (stop.go)
            gos << stop;
    // Removed from the list before anything is said, so code reached from the Stop line no longer
    // finds these Gos. Their own told callbacks are not called; only the Stop line is corrected.
    pStops.removeIf([](const FollowedStop &s) { return s.go; });
    for (const FollowedStop &go : std::as_const(gos))
        sayOnStopLine(pStopLine.gone(go.mark), QColor(200, 2, 11));
}

// Carries out what the board decided. Show writes the words and remembers them in pStopLineSaid,
// End takes them back, and a Say that is neither leaves the line as it is.
void CommandLink::sayOnStopLine(const StopBoard::Say &say, const QColor &colour)
{
    if (say.what == StopBoard::Say::Do::Show) {
        pFront.ShowStopLine(pStopLineSaid.show(say), colour);
    } else if (say.what == StopBoard::Say::Do::End) {
        // Emptied unless something else was written there since.
        if (const QString ended = pStopLineSaid.end(); !ended.isEmpty())
            pFront.EndStopLine(ended);
    }
}

void CommandLink::SayStopLineAgain()
{
    // Copied first because again() overwrites it; the front gets both the old and the new text.
    const QString was = pStopLineSaid.text();
    if (pStopLineSaid.again())
        pFront.ReplaceStopLine(was, pStopLineSaid.text());
}

// Used for the protocol lines, whose wording is fixed here. The texts for the windows come from
// pFront.
QString CommandLink::commandWord(const FollowedStop &stop)
{
    return stop.go ? QStringLiteral("Go") : QStringLiteral("Stop");
}

// One step of the end, called as often as needed. It waits while the queue holds frames, then
// tries to close. If holdsAtEnd() is true or closeAtEnd() is false, pEnded stays set, so that a
// later call can finish.
void CommandLink::endingMoved()
{
    if (!pEnded)
        return;
    if (pQueue->pending() > 0) {
        // Looked at again once the queue has written what it kept.
        pQueue->whenFewerThan(1, pStopTimers.get(), [this] { endingMoved(); });
        return;
    }
    // The close may have told its end from inside, and so ended it already.
    if (holdsAtEnd() || !closeAtEnd() || !pEnded)
        return;
    // The exchange empties pEnded before the callback is handed on, so it is handed on once even
    // if endingMoved runs again.
    platform::handOn(std::exchange(pEnded, nullptr));
}

// Ends the link without waiting. Unlike EndForQuit it reports to nobody.
void CommandLink::EndNow()
{
    withdrawGos();
    // With the callback dropped, an endingMoved that still arrives from the queue returns at once.
    pEnded = nullptr;
    // Only a Stop still waiting goes now, written at once whatever held it; the rest of a record
    // that could not go in time stays, as does what the link could not hand to the system.
    pQueue->endForQuit(0);
    // The flush has to come before the close; the other way round, a waiting Stop would find no
    // connection to leave by.
    pQueue->flush();
    closeNowAtEnd();
}

// --- node answers ---

void CommandLink::RegisterNodeAnswers()
{
    // The kind is kept in a member so that the destructor clears the same entry without asking
    // LinkKind() again.
    switch (LinkKind()) {
    case Kind::Udp: pNodeAnswerKind = int(NodeAnswerLinkKind::Udp); break;
    case Kind::Tcp: pNodeAnswerKind = int(NodeAnswerLinkKind::Tcp); break;
    case Kind::Serial: pNodeAnswerKind = int(NodeAnswerLinkKind::Serial); break;
    }
    NodeAnswerLink link;
    link.CheckPort = [this] { return IsConnected(); };
    link.send = [this](const QList<QByteArray> &frames, int question, quint16 asker) {
        AnswerNodeQuestion(frames, question, asker);
    };
    // A plain pointer to the object that myCAN owns. If myCAN is ever replaced, the link has to
    // register again.
    link.can = myCAN.get();
    ReplyRoutes::get().setNodeAnswerLink(NodeAnswerLinkKind(pNodeAnswerKind), link);
    pCarriesNodeAnswers = true;
}

// Limits how many answers one asker gets to one kind of question. A window of one second starts
// with the first answer, not with the second of the clock, and allows kAnswersPerAskerPerSecond.
// Returning true already counts an answer, so call it once for each answer.
bool CommandLink::answerBudget(int question, quint16 asker)
{
    const qint64 now = pQueue->now();
    // Converted from ticks to the milliseconds of the queue's clock, so it can be compared with
    // differences of now.
    const qint64 second = PacedSendQueue::pauseMs(platform::kTicksPerSecond);
    // A flood from ever new senders must not grow the table: past its size, the windows that
    // are over are forgotten, and while it stays full new askers wait for that.
    constexpr qsizetype kMaxAskers = 1024;
    // The asker takes the low 16 bits and the low byte of the question the 8 above: question 0x18
    // from asker 0x0301 gives 0x180301.
    const quint32 key = quint32(question & 0xFF) << 16 | asker;
    auto it = pAskers.find(key);
    if (it == pAskers.end()) {
        if (pAskers.size() >= kMaxAskers) {
            // Looked through once until the oldest window is over, not at every new asker.
            if (now >= pAskersFullSince && now - pAskersFullSince < pAskersFullFor)
                return false;
            // Only windows that are over are dropped. Dropping a running one would give its asker
            // a fresh budget too early.
            pAskers.removeIf([&](const auto &entry) { return now - entry.value().startMs >= second; });
            if (pAskers.size() >= kMaxAskers) {
                // All windows left are still running, and no room appears before the oldest ends.
                // If that one began 300 ms ago, new askers are refused for the next 700 ms without
                // another look through the table. Askers already in it are not affected.
                qint64 oldest = now;
                for (const AskerWindow &w : std::as_const(pAskers))
                    oldest = std::min(oldest, w.startMs);
                pAskersFullSince = now;
                pAskersFullFor = second - (now - oldest);
                return false;
            }
        }
        // The iterator is set anew here; the one from find() stood at the end and may not outlast
        // the removal above.
        it = pAskers.insert(key, AskerWindow{now, 0});
    }
    // An asker seen before whose window is over starts a new one with a count of 0. An entry
    // inserted just now passes unchanged.
    if (now - it->startMs >= second)
        *it = AskerWindow{now, 0};
    if (it->count >= kAnswersPerAskerPerSecond)
        return false;
    ++it->count;
    return true;
}

void CommandLink::AnswerNodeQuestion(const QList<QByteArray> &frames, int question, quint16 asker)
{
    // The empty test comes first, so a question without an answer uses up no budget.
    if (frames.isEmpty() || !answerBudget(question, asker))
        return;
    // The frames go through the link's own send path (same bytes, same pauses), gathered into
    // one group of the answer lane; a waiting answer to the same question takes this one's place.
    PacedSendQueue::Group answer(*pQueue, PacedSendQueue::Lane::Answer, quint64(question));
    for (const QByteArray &frame : frames)
        sendFrame(frame, Pace::Command);
}

void CommandLink::AskNewDeviceForIdentifier(qint64 uid, qint64 code)
{
    // Fold keys above 32 bits never meet those of the node answers (their question kinds).
    const quint64 foldKey = quint64(1) << 32 | quint32(std::max<qint64>(uid, 0));
    // The key contains the UID, so queries for the same device fold together while those for other
    // devices wait side by side. UID 7 gives 0x100000007; a negative UID counts as 0.
    PacedSendQueue::Group query(*pQueue, PacedSendQueue::Lane::Answer, foldKey);
    S88AbfrageGeraetekenner(uid, code);
}

// The gate for the CAN commands: the CAN object is given only if it exists and the link carries
// this code for the family. Null means that the command is not for this link, and the callers then
// send nothing.
CANMaster13 *CommandLink::canFor(Family family, qint64 code) const
{
    return myCAN && Carries(family, code) ? myCAN.get() : nullptr;
}

// A frame of 13 zero bytes is taken as the builder's refusal. An empty or shorter array does not
// count as one.
bool CommandLink::isRefusal(const QByteArray &frame) { return frame == QByteArray(13, '\0'); }

// The base goes by the setting alone; the speed is offered so that the choice can also depend on
// it.
bool CommandLink::resumesAfterTurn(qint64 /*speed*/) const { return SendOldSpeedAfterTurn; }

// The pause belongs to the frame queued last, so this must directly follow that frame. Another
// frame queued in between would get the pause instead.
void CommandLink::WaitAfterSendingCommand() { pQueue->pauseAfterLast(pSettings.gDelayTicksCommand); }

void CommandLink::WaitMagnetSwitchingTime() { pQueue->pauseAfterLast(pSettings.gDelayTicksMagnetAus); }

// pauseAfterLast takes ticks. The two settings above are already in ticks, only this value has to
// be converted.
void CommandLink::WaitMilliseconds(qint64 ms) { pQueue->pauseAfterLast(platform::msToTicks(ms)); }

// --- locos ---

void CommandLink::LokBefehl(qint64 uid, qint64 speed, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && uid >= 1)
        sendFrame(can->LokBefehl(uid, speed), Pace::Command);
}

// The order is stop speed, direction, old speed. The first and the last are sent through LokBefehl
// and depend on the settings; the direction frame always goes out once the checks are passed.
void CommandLink::LokUmschalten(qint64 uid, qint64 speed, qint64 direction, qint64 code)
{
    CANMaster13 *can = canFor(Family::Plain, code);
    // Left before anything is queued: the pauses below do not check the code and would otherwise
    // be added for a command that sends nothing.
    if (!can || uid < 1)
        return;
    if (SendVstopPriorToTurn)
        LokBefehl(uid, VstopPriorToTurn, code);
    // One pause on each side of the direction frame keeps it apart from the speed frames around
    // it.
    pauseInTurn();
    sendFrame(can->LokUmschalten(uid, direction), Pace::Command);
    pauseInTurn();
    if (resumesAfterTurn(speed))
        LokBefehl(uid, speed, code);
}

// A plain stop with the speed Vstop. Unlike LokSofortHalt it uses neither the halt frame nor a
// change of direction.
void CommandLink::LokHalt(qint64 uid, qint64 code) { LokBefehl(uid, Vstop, code); }

void CommandLink::LokSofortHalt(qint64 uid, qint64 direction, qint64 code)
{
    CANMaster13 *can = canFor(Family::Plain, code);
    if (!can || uid < 1)
        return;
    // One halt frame is enough if the setting allows it; otherwise the loco is stopped by two
    // turns.
    if (pSettings.gSyntaxEmergencySpeedUse)
        sendFrame(can->LokSofortHalt(uid), Pace::Waited);
    else
        haltByTurning(uid, direction, code);
}

void CommandLink::haltByTurning(qint64 uid, qint64 direction, qint64 code)
{
    // The speed frames that a direction change leaves out by its settings are sent here, so
    // the loco ends stopped either way.
    const qint64 opposite = direction == 0 ? 1 : 0;
    // With both settings on, the two turns already send the stop speed themselves. With
    // SendVstopPriorToTurn off, the first turn would reach a loco at full speed, so the stop speed
    // goes ahead of it.
    if (!SendVstopPriorToTurn) {
        LokBefehl(uid, VstopPriorToTurn, code);
        pauseBetweenHaltSteps();
    }
    // The stop speed is also given as the speed to resume, so a turn that resumes does not set the
    // loco going again. For direction 1 the turns go to 0 and back to 1.
    LokUmschalten(uid, VstopPriorToTurn, opposite, code);
    pauseBetweenHaltSteps();
    LokUmschalten(uid, VstopPriorToTurn, direction, code);
    // Without the resumed speed the sequence would end on a bare direction frame. This makes the
    // stop speed its last word.
    if (!SendOldSpeedAfterTurn) {
        pauseBetweenHaltSteps();
        LokBefehl(uid, VstopPriorToTurn, code);
    }
}

void CommandLink::FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && uid >= 1 && function >= 0 && function <= 31)
        sendFrame(can->FunktionsBefehl(uid, function, on), Pace::Command);
}

void CommandLink::LokDecoderReset(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && uid >= 1)
        sendFrame(can->LokDecoderReset(uid), Pace::Unlogged);
}

// Asks Carries() and not canFor(), so that a carried code still gets a usable figure, 126, while
// there is no CAN object. 0 means that the link does not carry the code.
qint64 CommandLink::GetVmax(qint64 code) const
{
    if (Carries(Family::Plain, code))
        return myCAN ? myCAN->GetVmax() : 126;
    return 0;
}

// Follows GetVmax: 1 without a CAN object, 0 for a code that is not carried.
qint64 CommandLink::GetVmin(qint64 code) const
{
    if (Carries(Family::Plain, code))
        return myCAN ? myCAN->GetVmin() : 1;
    return 0;
}

bool CommandLink::CheckLocalIDisValidVehicleID(qint64 uid) const
{
    if (myCAN)
        return myCAN->CheckLocalIDisValidVehicleID(uid);
    // The fallback without a CAN object takes 0 to 0x2FFF and everything from 0x4000 up.
    return uid >= 0 && !(uid >= 0x3000 && uid <= 0x3FFF);
}

// --- accessories, routes and feedback ---

void CommandLink::MagnetBefehlMitAus(qint64 address, qint64 position, qint64 code, qint64 ms)
{
    CANMaster13 *can = canFor(Family::Accessory, code);
    if (!can || address < 1)
        return;
    // Both frames are built before the first is sent. If the off frame is refused, that is known
    // while the output has not been touched yet.
    const QByteArray on = can->MagnetBefehlAn(address, position, code);
    const QByteArray off = can->MagnetBefehlAus(address, position, code);
    // Both or neither: no output is left switched on.
    if (isRefusal(on) || isRefusal(off) || !sendFrame(on, Pace::Bare))
        return;
    // With ms 250 a pause of 250 ms lies between on and off; with -1 it is gDelayTicksMagnetAus. 0
    // counts as a given time and does not fall back to the setting.
    if (ms < 0)
        WaitMagnetSwitchingTime();
    else
        WaitMilliseconds(ms);
    sendFrame(off, Pace::Command);
}

// The colours stand for the positions 0 to 3 in the order red, green, yellow, blue.
void CommandLink::MagnetRot(qint64 address, qint64 code, qint64 ms) { MagnetBefehlMitAus(address, 0, code, ms); }

void CommandLink::MagnetGruen(qint64 address, qint64 code, qint64 ms) { MagnetBefehlMitAus(address, 1, code, ms); }

void CommandLink::MagnetGelb(qint64 address, qint64 code, qint64 ms) { MagnetBefehlMitAus(address, 2, code, ms); }

void CommandLink::MagnetBlau(qint64 address, qint64 code, qint64 ms) { MagnetBefehlMitAus(address, 3, code, ms); }

void CommandLink::MemoryFahrstrasseAktivieren(qint64 route, qint64 code)
{
    // The code both passes the check and goes into the frame, so it is more than a choice of link.
    if (CANMaster13 *can = canFor(Family::Route, code); can && route >= 1)
        sendFrame(can->MemoryFahrstrasseAktivieren(route, code), Pace::Command);
}

void CommandLink::S88Auslesen(qint64 modules, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && modules >= 1)
        sendFrame(can->S88AuslesenDLC5(modules), Pace::Waited);
}

void CommandLink::S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState,
                                   qint64 newState, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Sensor, code); can && contact >= 1)
        sendFrame(can->S88KontaktSetzenBRWD(device, contact, oldState, newState), Pace::Waited);
}

void CommandLink::S88AbfrageGeraetekenner(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Sensor, code))
        sendFrame(can->AbfrageAutomatikGeratekennung(uid), Pace::Command);
}

// --- system and bus devices ---

void CommandLink::Nothalt(qint64 code)
{
    // Sent in the Stop lane, ahead of the Urgent lane that Freigabe uses, so a Stop does not wait
    // behind a Go.
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendUrgent(can->Nothalt(), true);
}

// Like Nothalt, but the caller learns through told what became of the Stop. The calls come later
// through platform::handOn, not from inside this method.
void CommandLink::NothaltFollowed(qint64 code, StopTold told) { follow(code, std::move(told), false); }

void CommandLink::FreigabeFollowed(qint64 code, StopTold told) { follow(code, std::move(told), true); }

// Sends a Stop or Go under its own mark, by which its fate is reported later. Its entry stays in
// pStops until it is out, not sent or withdrawn. Marks count up, so a higher one is a later
// command, and 0 means no mark.
void CommandLink::follow(qint64 code, StopTold told, bool go)
{
    const quint64 mark = ++pLastStopMark;
    FollowedStop followed;
    followed.mark = mark;
    followed.go = go;
    followed.told = std::move(told);
    // Taken before the command is queued, so the delay reported later includes the time spent
    // waiting in the queue.
    followed.givenMs = pQueue->now();
    pStops.append(std::move(followed));
    // Given before it is written: its news may come while it is.
    pStopLine.given(mark);
    // Set only around the call, so that the frames it queues carry the mark and those of other
    // commands do not.
    pQueue->setMark(mark);
    if (go)
        Freigabe(code); // in the urgent lane, behind every Stop still waiting there
    else
        Nothalt(code);
    pQueue->setMark(0);
    // Looked up by its mark and not kept from above: writing may have decided the command at once
    // and removed its entry.
    FollowedStop *stop = followedStop(mark);
    if (!stop)
        return; // decided while it was written
    if (!stop->written && !pQueue->holdsMark(mark)) {
        // Nothing was queued (a code the link does not carry, a Go at the end): nothing to follow.
        pStops.removeIf([mark](const FollowedStop &s) { return s.mark == mark; });
        pStopLine.withdrawn(mark);
        return;
    }
    // If nothing has decided the command by then, decideStop asks for its state. For one decided
    // earlier the timer finds no entry and does nothing.
    QTimer::singleShot(platform::scaledMs(kStopDecidedMs), Qt::PreciseTimer, pStopTimers.get(),
                       [this, mark] { decideStop(mark); });
}

// The pointer leads into pStops and holds only until that list changes. Callers therefore copy the
// entry before they remove it or call something that might.
CommandLink::FollowedStop *CommandLink::followedStop(quint64 mark)
{
    if (mark == 0)
        return nullptr;
    for (FollowedStop &stop : pStops)
        if (stop.mark == mark)
            return &stop;
    return nullptr;
}

void CommandLink::StopWentOut(quint64 mark, qint64 outMs)
{
    const FollowedStop *stop = followedStop(mark);
    if (!stop)
        return;
    // Copied because the next line removes the entry that stop points to.
    const FollowedStop taken = *stop;
    pStops.removeIf([mark](const FollowedStop &s) { return s.mark == mark; });
    // Also serves as the time of leaving when outMs is negative, that is, when no time was given.
    const qint64 now = pQueue->now();
    // A positive StopAnswerableMs() means that a failure may still be learnt after sending. The
    // Stop is then kept in pSentStops for that long, where StopNotSent can find it; entries past
    // their time are cleared on the way.
    if (const qint64 answerable = StopAnswerableMs(); answerable > 0) {
        pSentStops.removeIf([now](const SentStop &s) { return s.untilMs <= now; });
        pSentStops.append({taken, now + answerable});
    }
    // Out after it was said to wait corrects that; out in time ends what is said of older Stops.
    if (taken.waitingSaid)
        tellOut(taken, outMs < 0 ? now : outMs);
    else
        tellStop(taken, StopNews::Stage::InTime, {});
}

// Covers two cases: a Stop still followed, and one already reported as out whose failure is learnt
// afterwards. A mark found in neither list is ignored.
void CommandLink::StopNotSent(quint64 mark, StopFault fault)
{
    const FollowedStop *stop = followedStop(mark);
    if (!stop && mark != 0) {
        // Out, and now found not to have arrived: that is said as late as it is learnt.
        const qint64 now = pQueue->now();
        pSentStops.removeIf([now](const SentStop &s) { return s.untilMs <= now; });
        for (qsizetype i = 0; i < pSentStops.size(); ++i) {
            if (pSentStops.at(i).stop.mark != mark)
                continue;
            // takeAt also removes the entry, so a second fault reported for the same Stop is not
            // told again.
            const FollowedStop sent = pSentStops.takeAt(i).stop;
            tellNotSent(sent, fault);
            return;
        }
    }
    if (!stop)
        return;
    const FollowedStop taken = *stop;
    pStops.removeIf([mark](const FollowedStop &s) { return s.mark == mark; });
    tellNotSent(taken, fault);
}

void CommandLink::decideStop(quint64 mark)
{
    const FollowedStop *stop = followedStop(mark);
    // Already decided, or already said to wait: either way there is nothing new to say.
    if (!stop || stop->waitingSaid)
        return;
    // A copy: the verdict may look at what the system reported and so decide the Stop itself.
    const FollowedStop asked = *stop;
    const StopState state = StopVerdict(asked);
    // Looked up again because StopVerdict may have removed the entry, which would leave the first
    // pointer dangling.
    FollowedStop *still = followedStop(mark);
    if (!still)
        return;
    switch (state.is) {
    case StopState::Is::Out:
        StopWentOut(mark);
        break;
    case StopState::Is::NotSent:
        StopNotSent(mark, state.why);
        break;
    case StopState::Is::Waiting:
        // The entry stays in pStops. With this flag set, StopWentOut later reports how late the
        // command was instead of treating it as in time.
        still->waitingSaid = true;
        tellWaiting(*still, state.waits);
        break;
    }
}

void CommandLink::tellWaiting(const FollowedStop &stop, StopWait waits)
{
    const QString what = commandWord(stop);
    LinkFront::Text text = LinkFront::Text::StopWaitingForCentral;
    if (waits == StopWait::LookingUpCentral) {
        text = LinkFront::Text::StopWaitingForAddress;
        ReplyRoutes::get().AddProtocolLine(what + QStringLiteral(" waiting - looking up the central's address"));
    } else {
        ReplyRoutes::get().AddProtocolLine(what + QStringLiteral(" waiting - the central takes no data yet"));
    }
    // The words are passed as a function so that they can be worded anew later. It copies text and
    // go, since the entry may be gone by then.
    tellStop(stop, StopNews::Stage::Waiting,
             [front = &pFront, text, go = stop.go] { return front->TextOf(text, 0, {}, go); });
}

void CommandLink::tellOut(const FollowedStop &stop, qint64 outMs)
{
    // Counted from when the command was given, not from when it was said to wait: given at 1000
    // and out at 1850 is 850 ms late. A time before givenMs counts as 0.
    const qint64 lateMs = std::max<qint64>(0, outMs - stop.givenMs);
    const QString what = commandWord(stop);
    ReplyRoutes::get().AddProtocolLine(what + QStringLiteral(" sent - %1 ms late").arg(lateMs));
    tellStop(stop, StopNews::Stage::Out,
             [front = &pFront, lateMs, go = stop.go] { return front->StopOutLateText(lateMs, go); });
}

void CommandLink::tellNotSent(const FollowedStop &stop, StopFault why)
{
    // Preset to the text for a closed link, which is why the LinkClosed case below sets only the
    // words for the log.
    LinkFront::Text text = LinkFront::Text::StopLinkClosed;
    QString logged;
    switch (why) {
    case StopFault::CentralNotReading:
        text = LinkFront::Text::StopCentralNotReading;
        logged = QStringLiteral(" not sent - the central takes no data");
        break;
    case StopFault::InterfaceTakesNothing:
        text = LinkFront::Text::StopInterfaceTakesNothing;
        logged = QStringLiteral(" not sent - the interface keeps CTS off");
        break;
    case StopFault::PortUnreachable:
        text = LinkFront::Text::StopPortUnreachable;
        logged = QStringLiteral(" not received - port %1 of the central is unreachable").arg(StopPort());
        break;
    case StopFault::HostUnreachable:
        text = LinkFront::Text::StopHostUnreachable;
        logged = QStringLiteral(" not received - the central's address is unreachable");
        break;
    case StopFault::SendFault:
        text = LinkFront::Text::StopSendFault;
        logged = QStringLiteral(" not received - the system reports a sending error");
        break;
    case StopFault::NotWritten:
        text = LinkFront::Text::StopNotWritten;
        logged = QStringLiteral(" not sent - the system took no datagram");
        break;
    case StopFault::CentralNotFound:
        text = LinkFront::Text::StopCentralNotFound;
        logged = QStringLiteral(" not sent - the central's name leads to no address");
        break;
    case StopFault::LinkClosed:
        logged = QStringLiteral(" not sent - no connection to the central");
        break;
    case StopFault::ConnectionEnded:
        text = LinkFront::Text::StopConnectionEnded;
        logged = QStringLiteral(" not sent - its connection to the central ended");
        break;
    }
    ReplyRoutes::get().AddProtocolLine(commandWord(stop) + logged);
    // StopPort() is read now and kept in the function, so a later rewording still names the port
    // of this report.
    tellStop(stop, StopNews::Stage::NotSent,
             [front = &pFront, text, port = StopPort(), go = stop.go] { return front->TextOf(text, port, {}, go); });
}

void CommandLink::tellStop(const FollowedStop &stop, StopNews::Stage stage, std::function<QString()> words)
{
    StopNews news;
    news.stage = stage;
    // Made before words is moved away in the next line. News of a command that went out in time
    // comes without words and gets an empty text.
    news.text = words ? words() : QString();
    news.words = std::move(words);
    news.go = stop.go;
    // The setup window's Stop line says what this link's board makes of the news.
    const StopBoard::Say say = pStopLine.told(stop.mark, news);
    // Red while the layout may still run; a Stop that went out is no fault any more.
    const QColor colour = say.sent ? QColor(65, 65, 65) : QColor(200, 2, 11);
    // The setup window and the window where Stop was clicked say it in one turn, never one
    // before the other.
    platform::handOn([this, alive = std::weak_ptr<bool>(pAlive), told = stop.told, news, say, colour] {
        // The check covers only the part that touches this link. If the link is gone by now, its
        // Stop line is skipped, but told is still called with its own copy of the news.
        if (alive.lock())
            sayOnStopLine(say, colour);
        if (told)
            told(news);
    });
}

// --- what one place says of its Stops ---

CommandLink::StopBoard::Say CommandLink::StopBoard::told(quint64 number, const StopNews &news)
{
    using Stage = StopNews::Stage;
    // News worded once (none to word it anew) keeps its words.
    const Waits said{news.words ? news.words : [text = news.text] { return text; }, news.go};
    // Only a higher number moves pLastSent, so news arriving out of order cannot set it back to an
    // older command.
    const auto sent = [this, number, &news] {
        if (number > pLastSent) {
            pLastSent = number;
            pLastSentGo = news.go;
        }
    };
    switch (news.stage) {
    case Stage::InTime:
        sent();
        pWaiting.remove(number);
        // This one reached the central: what is said of older ones is over, unless one of them is
        // still undecided; then its news goes on, saying that a later one was sent.
        if (pShown == 0 || pShown > number)
            return {};
        // With 1 and 2 waiting and 2 shown, a 3 that goes out in time leaves both waiting. 2 is
        // shown again, and since pLastSent is now 3, its words can say that a later one was sent.
        if (pWaiting.isEmpty()) {
            pShown = 0;
            return {Say::Do::End, {}, false, {}};
        }
        return show(pWaiting.lastKey(), pWaiting.last(), true, false);
    case Stage::Waiting:
        pWaiting.insert(number, said);
        return show(number, said, true, false);
    case Stage::Out:
        pWaiting.remove(number);
        sent();
        return show(number, said, false, true);
    case Stage::NotSent:
        // No longer waiting, but still shown: the line keeps saying so until news of another
        // command replaces or ends it. pLastSent is not moved by a failure.
        pWaiting.remove(number);
        return show(number, said, false, false);
    }
    return {};
}

// Used when a waiting command is withdrawn. If 5 is shown as waiting and 4 waits too, gone(5)
// brings back the words of 4. If another number is shown, or the shown one is already decided, the
// line stays as it is.
CommandLink::StopBoard::Say CommandLink::StopBoard::gone(quint64 number)
{
    pWaiting.remove(number);
    // Saying that it waits would no longer be corrected: what another one waiting said comes
    // back, else nothing is said.
    if (pShown != number || !pShownWaits)
        return {};
    if (pWaiting.isEmpty()) {
        pShown = 0;
        return {Say::Do::End, {}, false, {}};
    }
    return show(pWaiting.lastKey(), pWaiting.last(), true, false);
}

CommandLink::StopBoard::Say CommandLink::StopBoard::show(quint64 number, const Waits &said, bool waiting, bool sent)
{
    // These two record what the line speaks of now; told() and gone() decide by them whether it
    // has to change.
    pShown = number;
    pShownWaits = waiting;
    // Which one it is about, and what became of later ones, as it stands now; only the words
    // follow a change of language.
    const std::function<QString()> news = said.words;
    // The remark on earlier ones is added only for a number below pLast. For pLast itself the
    // words stand alone.
    const Earlier earlier = number < pLast ? pEarlier : Earlier();
    const bool laterSent = pLastSent > number;
    Say say{Say::Do::Show, {}, sent, [news, earlier, go = said.go, laterSent, laterGo = pLastSentGo] {
                QString text = news();
                if (earlier)
                    text += u' ' + earlier(go, laterSent, laterGo);
                return text;
            }};
    // Worded once now, so that a Say carries a finished text beside the function that can renew
    // it.
    say.text = say.words();
    return say;
}

const QString &CommandLink::StopBoard::Said::show(const Say &say)
{
    // Both are kept: the function to word the line again, the text to see whether that changed
    // anything. Without a function the finished text is used and stays fixed.
    pWords = say.words;
    pText = pWords ? pWords() : say.text;
    return pText;
}

QString CommandLink::StopBoard::Said::end()
{
    pWords = nullptr;
    // Gives the text back and empties it in one step. A second call returns an empty string, by
    // which sayOnStopLine knows that there is nothing to take away.
    return std::exchange(pText, QString());
}

// True only if the wording really changed, so the caller replaces the line only then. An empty
// line, or one without a function, stays as it is.
bool CommandLink::StopBoard::Said::again()
{
    if (pText.isEmpty() || !pWords)
        return false;
    QString reworded = pWords();
    if (reworded == pText)
        return false;
    pText = std::move(reworded);
    return true;
}

void CommandLink::Freigabe(qint64 code)
{
    // False selects the Urgent lane: ahead of ordinary commands but not in the lane of the Stops.
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendUrgent(can->Freigabe(), false);
}

void CommandLink::GleisFormateFreigeben(bool mm2, bool dcc, bool mfx, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendFrame(can->GleisProtokollFreischalten(mm2, dcc, mfx), Pace::Command);
}

// Sends a frame that was built elsewhere. The code is only checked, not put into the frame, and
// true means that sendFrame took it.
bool CommandLink::SendPlainFrame(const QByteArray &frame, qint64 code)
{
    return canFor(Family::Plain, code) && sendFrame(frame, Pace::Command);
}

void CommandLink::DeviceStatus(qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendFrame(can->DeviceStatus(), Pace::Command);
}

void CommandLink::DeviceInfo(qint64 code)
{
    // Built with the UID that GetDeviceUID returns, so the caller does not choose a device.
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendFrame(can->DeviceInfo(can->GetDeviceUID()), Pace::Command);
}

void CommandLink::DevicePingAll(qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendFrame(can->Ping(), Pace::Command);
}

void CommandLink::DeviceChannelRequest(qint64 uid, qint64 index, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && index >= 0)
        sendFrame(can->AbfrageStatusDatenKonfiguration(uid, index), Pace::Command);
}

void CommandLink::DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && channel >= 0)
        sendFrame(can->AbfrageStatusMesswert(uid, channel), Pace::Command);
}

void CommandLink::DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && channel >= 0)
        sendFrame(can->SetzenStatusMesswert(uid, channel, value), Pace::Command);
}

void CommandLink::DeviceReset(qint64 uid, qint64 code)
{
    // UID 0 passes here, while the loco commands need at least 1.
    if (CANMaster13 *can = canFor(Family::Plain, code); can && uid >= 0)
        sendFrame(can->DeviceReset(uid), Pace::Command);
}

void CommandLink::DeviceSetGeraetekenner(qint64 uid, qint64 identifier, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && uid >= 0)
        sendFrame(can->SetGeraetekennerZazuD88(uid, identifier), Pace::Command);
}

// Reads what the CAN object holds and sends nothing. 0 is also returned for a code that is not
// carried.
qint64 CommandLink::DeviceGetNAZ(qint64 code) const
{
    if (CANMaster13 *can = canFor(Family::Plain, code))
        return can->GetMFXNeuanmeldezaehler();
    return 0;
}

void CommandLink::DeviceSetNAZ(qint64 counter, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendFrame(can->SetMFXNeuanmeldezaehler(can->GetDeviceUID(), counter), Pace::Command);
}

void CommandLink::DeviceSetMfxAccessoryWakeUp(qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendFrame(can->SetMfxAccessoryWakeUp(), Pace::Command);
}

void CommandLink::DeviceBootAll(qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendFrame(can->BootloaderCANResetAllDevices(), Pace::Command);
}

void CommandLink::DeviceBoot(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendFrame(can->BootloaderCANResetDevice(uid), Pace::Command);
}

void CommandLink::DeviceBootNoUpdate(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendFrame(can->BootloaderCANNoUpdateForDevice(uid), Pace::Command);
}

void CommandLink::DeviceBootRequestAll(qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code))
        sendFrame(can->BootloaderCANRequestAll(), Pace::Command);
}

void CommandLink::DeviceShutDown(qint64 /*code*/) {}

void CommandLink::ReplyToDevicePing(qint64 code)
{
    // The replies to other nodes are checked against the Sensor family, not Plain, so the codes
    // accepted here follow what the link carries for sensors.
    if (CANMaster13 *can = canFor(Family::Sensor, code))
        sendFrame(can->ReplyToPing(), Pace::Command);
}

void CommandLink::ReplyToAbfrageStatusDatenKonfiguration(qint64 packet, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Sensor, code))
        sendFrame(can->ReplyToAbfrageStatusDatenKonfiguration(0, packet), Pace::Command);
}

// --- track-reporter modules ---

void CommandLink::PingAllGleisReporterDeLuxeCCSchnitte2(qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Module, code))
        sendFrame(can->cdbPingAllGleisReporterDLX(), Pace::Command);
}

void CommandLink::GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module, qint64 code)
{
    CANMaster13 *can = canFor(Family::Module, code);
    if (!can || module < 1)
        return;
    // Two separate questions, first the firmware version and then the identifier, each sent with
    // Pace::Waited.
    sendFrame(can->cdbGetModuleFirmwareVersion(module), Pace::Waited);
    sendFrame(can->cdbGetModuleGeraetekenner(module), Pace::Waited);
}

void CommandLink::SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 identifier,
                                                                 qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Module, code); can && module >= 1)
        sendFrame(can->cdbSetModuleGeraetekenner(module, identifier), Pace::Command);
}

// --- config reads and writes ---

void CommandLink::GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 code)
{
    // A single read is a multiple read with a count of 1, so the range checks stand in one place.
    GetCVmfxMultiple(uid, cv, index, 1, code);
}

void CommandLink::GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 code)
{
    CANMaster13 *can = canFor(Family::Plain, code);
    // A count of 0 or less sends nothing, as does a uid, CV or index outside its range.
    if (can && mfxUid(uid) && mfxCv(cv) && mfxIndex(index) && count >= 1)
        sendFrame(can->GetCVmfxCVandIndex(uid, cv, index, count), Pace::Read);
}

void CommandLink::SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 code)
{
    // Uses the same tests as the read, so reading and writing cover the same values.
    if (CANMaster13 *can = canFor(Family::Plain, code); can && mfxUid(uid) && mfxCv(cv) && mfxIndex(index))
        sendFrame(can->SetCVmfxSingle(uid, cv, index, value), Pace::Read);
}

void CommandLink::GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && mfxUid(uid))
        sendFrame(can->GetCVmfxBlockbeschreibung(uid, cv), Pace::Read);
}

void CommandLink::GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && mfxUid(uid))
        sendFrame(can->GetCVmfxLokSpeedtable(uid, cv), Pace::Read);
}

void CommandLink::GetCVmfxLokName(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && mfxUid(uid))
        sendFrame(can->GetCVmfxLokName(uid), Pace::Read);
}

void CommandLink::GetCVsingle(qint64 uid, qint64 cv, qint64 code)
{
    // Plain CVs are open to every uid from 1 on, whereas the mfx reads above need 0x4000 or more.
    if (CANMaster13 *can = canFor(Family::Plain, code); can && uid >= 1)
        sendFrame(can->GetCVsingle(uid, cv), Pace::Read);
}

void CommandLink::SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 code, bool flag)
{
    if (CANMaster13 *can = canFor(Family::Plain, code); can && uid >= 1)
        sendFrame(can->SetCVsingle(uid, cv, value, flag), Pace::Read);
}

// --- config data upload and download ---

void CommandLink::EntryUpload(const QString &kind, const QString &text, qint64 code)
{
    CANMaster13 *can = canFor(Family::Plain, code);
    if (!can || text.isEmpty())
        return;
    // Built whole before the first frame leaves; empty when zlib is missing or fails. Queued as
    // one, so a link that gathers what a pass writes hands the record to the wire together.
    const QList<QByteArray> frames = can->BuildUploadFrames(LinkText::UploadText(kind, text));
    PacedSendQueue::Group record(*pQueue, PacedSendQueue::Lane::Command);
    for (const QByteArray &frame : frames)
        sendFrame(frame, Pace::Command);
}

// Builds its record like EntryUpload with the kind "lokomotive", but sends each frame with
// Pace::Waited. Replacing it by a call of EntryUpload would change the pauses.
void CommandLink::LokUpload(const QString &text, qint64 code)
{
    CANMaster13 *can = canFor(Family::Plain, code);
    if (!can || text.isEmpty())
        return;
    const QByteArray upload = LinkText::UploadText(QStringLiteral("lokomotive"), text);
    const QList<QByteArray> frames = can->BuildUploadFrames(upload);
    // Declared before the loop and alive until the end, so that all frames join one group. That
    // lets recordOnTheWire find a record that is only partly written when the program ends.
    PacedSendQueue::Group record(*pQueue, PacedSendQueue::Lane::Command);
    for (const QByteArray &frame : frames)
        sendFrame(frame, Pace::Waited);
}

void CommandLink::GetConfigFileFromDevice(qint64 index, qint64 code)
{
    // Numbers 0 to 18 are turned into a file name, and the name is what is sent; 19 or a negative
    // number sends nothing.
    if (CANMaster13 *can = canFor(Family::Plain, code); can && fileIndex(index))
        sendFrame(can->GetConfigDataList(can->GetConfigFileName(index).toUtf8()), Pace::Command);
}

// The request consists of three frames: the name of file 0, then the loco's name in two halves of
// 8 bytes. An empty name asks for nothing.
void CommandLink::GetConfigLokinfoFromDevice(const QString &name, qint64 code)
{
    CANMaster13 *can = canFor(Family::Plain, code);
    if (!can || name.isEmpty())
        return;
    const QByteArray block = LinkText::LokNameBlock(name);
    sendFrame(can->GetConfigDataList(can->GetConfigFileName(0).toUtf8()), Pace::Command);
    // The two halves go through GetConfigDataListContinued because they carry on the request
    // opened by the frame before. They must follow it directly, bytes 0 to 7 first and then 8 to
    // 15.
    sendFrame(can->GetConfigDataListContinued(block.left(8)), Pace::Command);
    sendFrame(can->GetConfigDataListContinued(block.mid(8, 8)), Pace::Command);
}
