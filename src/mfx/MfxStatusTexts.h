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
