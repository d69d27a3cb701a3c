#pragma once
// Status-line reports of the mfx window that every page shares, in the UI language (codes as
// App::gLanguage; a code without its own text gets the English one).
#include <QString>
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
