#pragma once
#include "platform/SingleInstance.h"

#include <QStringList>

// The one running program per preferences file, as the program's start makes it (main.cpp): a
// start hands its files to the running program and ends, or becomes the running program, which
// opens the files later starts hand over (as File > Open does) and comes to the front.
//
// While a quit asks its questions, files handed over wait: they open once the quit is cancelled,
// and the start that handed them waits as long as the question is open.
// Once the quit is decided and the preferences are written (EndProgram), the program is the
// running program no more, though its links may still be ending: a start from then on becomes
// the running program itself and opens its files, and one whose files were handed over and not
// opened yet (they waited, or came in the moment before) is told to and does the same
// (platform::SingleInstance::release).
class RunningProgram
{
public:
    // The program's own waits, unless a test shortens them.
    explicit RunningProgram(platform::SingleInstance::Timeouts timeouts = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    // False when the running program has taken `files` (absolute paths): this start ends.
    bool start(const QStringList &files);
    // A quit asks (held) or was cancelled: files handed over meanwhile wait for its answer.
    static void holdFiles(bool held);
    // The program ends: the running program, if this process is it, is so no more. Never undone.
    static void endOfRun();

    platform::SingleInstance &instance() { return mInstance; }

private:
    platform::SingleInstance mInstance;
};
