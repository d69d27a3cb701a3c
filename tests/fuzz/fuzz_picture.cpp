// Picture bytes served by the central (loco pictures) go through the bounded decoder.
#include "platform/Pictures.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace {

// The decoder's words about a bad picture come a line for nearly every input, enough to fill
// gigabytes of log in an hour. libpng writes its errors to stderr itself, past Qt's message
// handler, so stderr is closed for the target (libFuzzer's -close_fd_mask=2: libFuzzer keeps its
// own output and the sanitizers' reports); Qt's messages go to a copy of stderr, each text the
// first time only and a few of them, and their count at exit.
constexpr qsizetype kTextsShown = 20;
FILE *gLog = stderr;
QSet<QString> gShown;
long long gMessages = 0;

void keepQuiet(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg || (!gShown.contains(text) && gShown.size() < kTextsShown)) {
        gShown.insert(text);
        std::fprintf(gLog, "%s\n", qUtf8Printable(text));
    }
    ++gMessages;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (FILE *copy = fdopen(dup(2), "w")) {
        std::setvbuf(copy, nullptr, _IONBF, 0);
        gLog = copy;
    }
    static std::vector<char *> arguments(*argv, *argv + *argc);
    static char closeStderr[] = "-close_fd_mask=2";
    arguments.push_back(closeStderr);
    *argc = int(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
    qInstallMessageHandler(keepQuiet);
    std::atexit([] {
        std::fprintf(gLog, "Qt messages: %lld (%lld texts shown once)\n", gMessages,
                     static_cast<long long>(gShown.size()));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QImage image =
        platform::decodePicture(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!image.isNull() && (image.width() > platform::kMaxPictureSide || image.height() > platform::kMaxPictureSide))
        __builtin_trap();
    return 0;
}
