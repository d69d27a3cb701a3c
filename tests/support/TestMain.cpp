// Test entry point: an offscreen QApplication, and a private home, config and runtime folder per
// test process, each in the temporary folder, so no test reads or writes the user's own files
// or preferences, wherever the user's home lies. The program's pictures are found the way an
// installed program finds them: as "bramwinde" in the data folder (here a link to the
// repository's resources).
#include "shell/TopFloor.h"
#include "support/Fixtures.h"
#include "support/OwnHome.h"
#include "support/QtWarnings.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const testsupport::OwnHome home;
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QTemporaryDir dataHome;
    QFile::link(testsupport::resourcesDir(), dataHome.filePath(QStringLiteral("bramwinde")));
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    // Made for the user alone, as a runtime folder must be.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication application(argc, argv);
    // The program's own routes to its windows, as main() installs them.
    InstallTopFloor();
    ::testing::InitGoogleTest(&argc, argv);
    // A view asked to close an editor it does not hold is a fault of the program's own.
    testsupport::failTestsOnForeignEditorClose();
    return RUN_ALL_TESTS();
}
