#pragma once
#include <QString>

// The program's version, set in one place of the build (the top CMakeLists.txt), from which the
// Debian package's version is made too.
namespace buildversion {

// The version text the windows show and `bramwinde --version` prints, e.g. "v0.22a7".
QString text();
// The date of this version, e.g. "2026-06-05".
QString date();
// The version's numbers: "v0.22a7" is version 0.2.2, stage alpha, non-release number 7.
int versionMajor();
int versionMinor();
int versionRevision();
int versionNonRelease();
// 0 development, 1 alpha, 2 beta, 3 final.
int versionStage();
QString versionStageText();

} // namespace buildversion
