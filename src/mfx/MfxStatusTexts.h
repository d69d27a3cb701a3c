#pragma once
// Status-line reports of the mfx window that every page shares, in the UI language (codes as
// App::gLanguage; a code without its own text gets the English one).
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mfxtexts {

// A command that acts on the selected lines found none selected.
QString NoEntrySelected(qint64 language);
// The address field holds no mfx decoder UID (0x4000..0x7FFF).
QString NoValidMfxAddress(qint64 language);

} // namespace mfxtexts

namespace mfxtexts {

// Why a structure read stopped before it could loop or run past the decoder's CVs.
enum class WalkFault {
    Overlap,       // a block overlaps CVs the walk has already read (root or a walked block)
    GroupInRoot,   // a group description lies among the root elements
    Duplicate,     // a group offset is listed twice
    PastEnd,       // a block reaches past CV 1023
    Budget,        // the request budget derived from the structure is spent
};
// "Error: structure read stopped: the block at CV Ch overlaps CVs already read"; `cv` names the
// block's or group's description CV (Budget: the CV that would have been asked next, with
// `budget` the number of requests allowed).
QString WalkStopped(qint64 language, WalkFault fault, qint64 cv, qint64 budget = 0);
// A read, write or reset for a decoder other than the one whose values the window shows:
// "Error: the values shown were read from 4006h, not from 4007h: read 4007h first".
QString OtherDecoder(qint64 language, qint64 readFrom, qint64 uid);

} // namespace mfxtexts

namespace mfxtexts {

// "Error: " and what went wrong, with the word in the UI language.
QString Error(qint64 language, const QString &what);
// What follows that word in `text`, when `text` begins with it in this language or in English;
// otherwise `text` as it is.
QString WithoutError(qint64 language, const QString &text);

// What went wrong, without the "Error: " in front (callers join them into their reports).
// A typed value that is no number from 0 to `maximum`: "'abc' is no value from 0 to 255".
QString NotAValue(qint64 language, const QString &typed, qint64 maximum);
// The value's control shows a value the decoder only reports.
QString ValueReadOnly(qint64 language);
// A motor page value that is no whole number from 0 to `maximum`.
QString EnterWholeNumber(qint64 language, qint64 maximum);
// The PWM value is written from the frequency chosen in its pop-up.
QString ChoosePwmFrequencyFirst(qint64 language);
// A speed table step (1..28) whose value is no byte.
QString SpeedStepNotAByte(qint64 language, qint64 step);
// Reads that stayed unanswered, each "CV 61h, idx 1h".
QString NotRead(qint64 language, const QStringList &reads);
// A request whose CV or index lies outside the decoder's range.
QString CvOutOfRange(qint64 language, const QString &cvHex, const QString &indexHex);
// A structure read met a CV that lies in no block of the decoder.
QString CvOutsideEveryBlock(qint64 language, const QString &cvHex);
// The function mapping's changed lines hold nothing that was read and could be written back.
QString ChangedLinesHoldNoValue(qint64 language);
// The SUSI list's marked values are not all bytes.
QString MarkedValuesNotBytes(qint64 language);
// A name or user text of the root page that was neither read whole nor typed.
QString TextNeitherReadNorTyped(qint64 language);
// After a write run of selected rows.
QString RowsNotWritten(qint64 language, qint64 failed, qint64 total);
// A selected row (counted from 1) whose value cannot be written, and why.
QString RowProblem(qint64 language, qint64 row, const QString &why);

// The decoder reset did not go out: "Decoder reset not sent" (the user said no), or as an error
// with the reason after ": ".
QString ResetNotSent(qint64 language, bool error, const QString &why);
// Reasons for that.
QString InvalidAddress(qint64 language);
QString RequestStillRunning(qint64 language);

// Work the window held behind a question or warning that a quit the user asked for meanwhile
// ended: the reset confirmed, the structure read whose warning was read.
QString ResetEndedByQuit(qint64 language);
QString ReadEndedByQuit(qint64 language);

} // namespace mfxtexts
