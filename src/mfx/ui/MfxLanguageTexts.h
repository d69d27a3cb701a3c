#pragma once
// Texts of the mfx window in the current language (App::gLanguage) that more than one page shows.
#include <QString>

namespace mfxtext {
// "Oil", the second fuel of the simulation (coal / oil).
QString LanguageTextOil();
// "Perform the reset of the decoder": the help tag of the decoder reset button and, with " ?",
// its question.
QString LanguageTextPerformResetOfDecoder();
// "Manufacturer", the description of a SUSI module's first CV.
QString LanguageTextHersteller();
} // namespace mfxtext
