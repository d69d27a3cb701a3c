#include "app/ShellHooks.h"

ShellHooks &ShellHooks::get()
{
    static ShellHooks hooks;
    return hooks;
}

void ShellHooks::OpenFile(const QString &path) const
{
    if (openFile)
        openFile(path);
}

void ShellHooks::ContentArrived(qint64 status, const QByteArray &content, qint64 kind,
                                const QString &name) const
{
    if (contentArrived)
        contentArrived(status, content, kind, name);
}

void ShellHooks::StreamArrived(qint64 status, const QByteArray &content, qint64 kind,
                               const QString &name) const
{
    if (streamArrived)
        streamArrived(status, content, kind, name);
}

bool ShellHooks::StreamAnnounced(const QString &name, qint64 bytes) const
{
    return !streamAnnounced || streamAnnounced(name, bytes);
}

void ShellHooks::StreamFailed(const QString &name, int fault) const
{
    if (streamFailed)
        streamFailed(name, fault);
}

QWidget *ShellHooks::StartWindow() const { return startWindow ? startWindow() : nullptr; }

QWidget *ShellHooks::ExistingStartWindow() const
{
    return existingStartWindow ? existingStartWindow() : nullptr;
}

QWidget *ShellHooks::PreferencesWindow() const
{
    return preferencesWindow ? preferencesWindow() : nullptr;
}

void ShellHooks::QuitProgram() const
{
    if (quitProgram)
        quitProgram();
}
