#pragma once
// Texts of the mfx window in the current language (App::gLanguage) that more than one page shows.
#include <QString>

namespace mfxtext {
// "Oil", the second fuel of the simulation (coal / oil).
QString LanguageTextOil();
} // namespace mfxtext
