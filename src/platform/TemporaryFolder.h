#pragma once
// The program's temporary folder, the same for the program and for Qt.
#include <QString>

namespace platform {

// Qt's temporary folder (TMPDIR, else /tmp), or /tmp when TMPDIR names no folder (none there, or
// a file): Qt would then put its files at the root of the file system or nowhere.
QString temporaryFolder();

// Points TMPDIR at /tmp when it names no folder, so that Qt takes the folder the program takes:
// without XDG_RUNTIME_DIR Qt makes its runtime folder in its temporary folder while the
// application object is made. Call before that.
void useTemporaryFolderForQt();

} // namespace platform
