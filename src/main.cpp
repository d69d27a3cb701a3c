#include "app/App.h"
#include "shell/TopFloor.h"
#include "app/BuildVersion.h"
#include "shell/IconPopupMenu.h"
#include "shell/RunningProgram.h"
#include "platform/Heap.h"
#include "platform/Pictures.h"
#include "platform/TemporaryFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QIcon>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {
// The usage of the manual page (desktop/bramwinde.1): its synopsis and options.
constexpr char kUsage[] =
    "Usage: bramwinde [file...]\n"
    "       bramwinde -h | --help\n"
    "       bramwinde --version\n"
    "       bramwinde --check-pictures\n"
    "\n"
    "Bramwinde, a desktop tool for a digital model railway run by a central station.\n"
    "Each file named is opened as with File > Open; arguments that begin with a dash\n"
    "are not taken as files.\n"
    "\n"
    "Options:\n"
    "  -h, --help        Print this usage and exit; no display is needed.\n"
    "  --version         Print the program's version and exit; no display is needed.\n"
    "  --check-pictures  Print the folder the program takes its pictures from and each\n"
    "                    picture missing there, and exit with status 0 only when every\n"
    "                    picture is found (a check of the installation); no display is\n"
    "                    needed.\n"
    "\n"
    "The standard options of Qt programs (such as -platform) are accepted too.\n"
    "An answer that cannot be written is said on stderr and ends with status 2.\n"
    "The manual page, bramwinde(1), names the files, the environment and the exit\n"
    "statuses.\n";

// Printed output that did not reach its place (a full disk, a closed output) is said on stderr
// and ends the program with this status, so that a script never takes a cut answer for a whole one.
constexpr int kOutputNotWritten = 2;

int endOfOutput(int status)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "bramwinde: cannot write the output: %s\n", std::strerror(errno));
        return kOutputNotWritten;
    }
    return status;
}

// --help and --version, answered before the GUI starts: they need no display and start
// nothing. Returns the exit status when one was answered.
std::optional<int> answeredWithoutDisplay(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return endOfOutput(0);
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Bramwinde %s\n", qUtf8Printable(buildversion::text()));
            return endOfOutput(0);
        }
    }
    return std::nullopt;
}

bool hasArgument(int argc, char *argv[], const char *argument)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], argument) == 0)
            return true;
    return false;
}

// Where Qt picks the window system itself (no -platform, no QT_QPA_PLATFORM), it needs a
// display, and without one it ends the program with an abort and a hint to reinstall: the
// program says what is missing instead. Returns whether it said so.
bool toldNoDisplay(int argc, char *argv[])
{
    if (hasArgument(argc, argv, "-platform") || hasArgument(argc, argv, "--platform")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    std::fputs("bramwinde: no display to show the windows on (neither DISPLAY nor WAYLAND_DISPLAY is"
               " set); start it in a desktop session\n",
               stderr);
    return true;
}

// Files the desktop hands over while the program runs.
class OpenDocumentFilter : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FileOpen) {
            App::get().Event_OpenDocument(static_cast<QFileOpenEvent *>(event)->file());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// --check-pictures: names the folder the pictures come from and each picture missing there;
// exit code 0 when every picture the program names is found (an installation check). It reads
// files only, so it runs before any display is needed.
int checkPictures(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QString folder = platform::resourcesFolder();
    QString out = QStringLiteral("pictures: ") + (folder.isEmpty() ? QStringLiteral("(no folder found)") : folder)
                  + u'\n';
    const QStringList missing = platform::missingPictures();
    for (const QString &name : missing)
        out += QStringLiteral("missing: ") + name + u'\n';
    std::fputs(out.toUtf8().constData(), stdout);
    return endOfOutput(missing.isEmpty() ? 0 : 1);
}

// The program icon in every size it is drawn in, carried in the executable.
QIcon programIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons/hicolor"));
    for (const QString &size : sizes.entryList(QDir::Dirs))
        icon.addFile(sizes.filePath(size + QStringLiteral("/apps/bramwinde.png")));
    return icon;
}

// The files named on the command line, as absolute paths (a running program that takes them
// over works in another folder).
QStringList commandLineFiles()
{
    QStringList files;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString &path : arguments) {
        if (!path.startsWith(u'-'))
            files.append(QFileInfo(path).absoluteFilePath());
    }
    return files;
}

} // namespace

int main(int argc, char *argv[])
{
    platform::PrepareHeap();
    if (const std::optional<int> status = answeredWithoutDisplay(argc, argv))
        return *status;
    platform::useTemporaryFolderForQt();
    if (hasArgument(argc, argv, "--check-pictures"))
        return checkPictures(argc, argv);
    if (toldNoDisplay(argc, argv))
        return 1;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bramwinde"));
    QApplication::setApplicationVersion(buildversion::text());
    QGuiApplication::setDesktopFileName(QStringLiteral("bramwinde"));

    ProgramWidgetServices services;
    InstallTopFloor();

    App &app = App::get();
    // One running program per preferences file: a later start hands its files over and ends.
    const QStringList files = commandLineFiles();
    RunningProgram running;
    if (!running.start(files))
        return 0;

    OpenDocumentFilter openDocuments;
    application.installEventFilter(&openDocuments);
    // A quit through the program has written the preferences already.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] {
        if (!App::get().gAppIsQuitting())
            App::get().Event_Close();
    });

    try {
        app.Event_Open();
    } catch (...) {
        app.HandleException(std::current_exception(), QStringLiteral("App.Event_Open"));
    }
    // Once the start window shows: reading the icon's pictures and handing them to the windows
    // would otherwise hold it back. Every window takes it from the application.
    QApplication::setWindowIcon(programIcon());
    // Files named on the command line open like File > Open.
    for (const QString &path : files)
        app.OpenFile(path);

    return QApplication::exec();
}
