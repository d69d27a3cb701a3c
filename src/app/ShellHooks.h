#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// What the floors below the top floor (src/shell) ask of it. Only the top floor knows every
// window, so a file to open, content that arrived from the central, the start and preferences
// windows and the quit reach it through these hooks, which it installs before the program starts
// (InstallTopFloor, as the links report through LinkFront). Until then each call does nothing
// and gives nullptr or false.
class ShellHooks
{
public:
    static ShellHooks &get();

    // Opens a file as File > Open does (AppFiles::OpenFile).
    std::function<void(const QString &path)> openFile;
    // Content that arrived, to the windows that show it (AppFiles::ResponseToDataAvailable).
    std::function<void(qint64 status, const QByteArray &content, qint64 kind, const QString &name)>
        contentArrived;
    // A config data stream completed inside a link's receive handler, routed once the handler
    // has returned (AppFiles::ResponseToDataAvailableLater).
    std::function<void(qint64 status, const QByteArray &content, qint64 kind, const QString &name)>
        streamArrived;
    // Whether a config data stream that announced `bytes` may be collected
    // (AppFiles::RoomForAnnouncedStream); unset: it may.
    std::function<bool(const QString &name, qint64 bytes)> streamAnnounced;
    // A config data stream the user asked for came to nothing (AppFiles::ConfigStreamFailed;
    // fault: ReplyRoutes::StreamFault).
    std::function<void(const QString &name, int fault)> streamFailed;
    // The start window (also the About window), made on first use.
    std::function<QWidget *()> startWindow;
    // The start window when it has been made; nullptr before.
    std::function<QWidget *()> existingStartWindow;
    // The preferences window, made on first use.
    std::function<QWidget *()> preferencesWindow;
    // Ends the program the one way every quit request takes, once its questions are answered.
    std::function<void()> quitProgram;

    void OpenFile(const QString &path) const;
    void ContentArrived(qint64 status, const QByteArray &content, qint64 kind,
                        const QString &name) const;
    void StreamArrived(qint64 status, const QByteArray &content, qint64 kind, const QString &name) const;
    bool StreamAnnounced(const QString &name, qint64 bytes) const;
    void StreamFailed(const QString &name, int fault) const;
    QWidget *StartWindow() const;
    QWidget *ExistingStartWindow() const;
    QWidget *PreferencesWindow() const;
    void QuitProgram() const;
};
