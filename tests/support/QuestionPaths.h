#pragma once
// The paths the questions about a file are asked with in the tests and benchmarks: one as short
// as a user's, and one of 228 characters without blanks whose folder names are longer than the
// question's lines.
#include <QString>

namespace testsupport {

inline const QString kShortQuestionPath = QStringLiteral("/tmp/a/loks.cs2");
inline const QString kLongQuestionPath = QStringLiteral(
    "/home/modellbahner/Eisenbahnanlage_Dachboden_mit_Hauptbahnhof_und_Schattenbahnhof/"
    "Konfigurationsdateien_der_Zentrale_fuer_den_Fahrbetrieb/Sicherungskopien_vom_Wochenende/"
    "2024-11-23_vor_dem_Umbau_der_Weichenstrassen/gleisbild.cs2");

} // namespace testsupport
