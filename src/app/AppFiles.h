#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Cs2Document;
class MetaInfosWindow;
class QIODevice;

// Opening config files and folders, and routing arrived content (HTTP replies, config data streams) to the windows that show it.
// App inherits this class, so its members are called as App::get().Member(...).
// Opening and routing know the windows, so they are defined on the top floor
// (src/shell/AppFiles.cpp, AppFilesFolder.cpp): the floors below reach them through ShellHooks.
// The config-text members are defined with the documents (src/documents/AppFilesConfig.cpp),
// SetWindowModified with the window frame (src/app/ui).
class AppFiles
{
public:
    // Opens a file. An empty path asks the user with the open dialog. A file that does not
    // exist, is empty or cannot be read opens nothing and is said; a folder is left alone.
    // JSON goes to a JSON tree window; CS2 config text to a new document window (every call
    // makes a new one). A file shown, or whose config kind is recognised, goes on top of the
    // recent files.
    void OpenFile(const QString &path);
    // The open dialog; it returns at once, and `then` gets the chosen path, empty when cancelled.
    void GetDataFile(std::function<void(const QString &path)> then);
    // The folder dialog; `then` gets the chosen folder, empty when cancelled.
    void GetDataFolder(std::function<void(const QString &folder)> then);
    // Opens every readable file of the folder (not its subfolders) whose name ends in ".CS2" or
    // ".CV" (the extension settings, any letter case), in name order, each one completely before
    // the next. A folder that is missing or unreadable opens nothing.
    void OpenAllFilesOfFolder(const QString &folder);
    // The first document window, shown or hidden, that holds the name; nullptr when none does.
    MetaInfosWindow *GetWindowMetaInfos(const QString &name) const;

    // Content that arrived from the central: an HTTP body (`name` the request path) or a
    // completed config data stream (`name` the stream's file name). Only status 200 is shown.
    // JSON opens a JSON tree window once it is parsed (off the UI thread); the track-diagram
    // folder page (kind 51) fills the download submenu; CS2 config text goes to the document
    // window that holds the name (not one that shows a file), or a new one. A window with
    // unsaved edits is never replaced without asking, and one that goes while that question
    // waits is left alone (the content opens a window of its own). Content that is none of
    // these is said. Contents are shown one at a time, in arrival order: what arrives while
    // another one is routed or shown, or while the quit asks about unsaved edits, waits; what
    // ends after the quit began is dropped with a traffic-log line.
    void ResponseToDataAvailable(qint64 status, const QByteArray &content, qint64 kind,
                                 const QString &name);
    // The same for content already decoded to text (taken back to UTF-8 bytes).
    void ResponseToDataAvailable(qint64 status, const QString &content, qint64 kind,
                                 const QString &name);
    // The same for a config data stream completed inside a link's receive handler: it is
    // routed once the handler has returned (routing may ask the user, and a dialog inside the
    // handler would stop that link's reception while it is open). Contents are routed in
    // arrival order, one at a time; those arriving while a dialog is open wait for it.
    // A stream the program asked for (a file request went out for its name) is routed as
    // above. Any other stream is outside input that anybody on the network can send: it never
    // opens a dialog (what it would have said goes to the traffic log), never replaces unsaved
    // edits, and the windows it opens are bounded in number and in what they hold; past the
    // bounds a log line says what was not shown.
    void ResponseToDataAvailableLater(qint64 status, const QByteArray &content, qint64 kind,
                                      const QString &name);
    // Asked when a config data stream announces its length: false (with the traffic-log line
    // of the refusal) for a stream nobody asked for that is too large to be shown, or for which
    // no room is left now, so none of its data is kept. Asked again with the text length a
    // compressed stream gives in its first bytes; what it inflates to is bounded when it is
    // complete.
    bool RoomForAnnouncedStream(const QString &name, qint64 streamBytes);
    // A config data stream that came to nothing (`fault` a ReplyRoutes::StreamFault): when it
    // was asked for, the user is told why, once the link's receive handler has returned; any
    // other such stream has its traffic-log line only.
    void ConfigStreamFailed(const QString &name, int fault);
    // Windows that content nobody asked for may have open at once, the bytes of content they
    // may hold together (so also the most one such content may have), and what may wait.
    static constexpr int kMaxUnaskedWindows = 4;
    static constexpr qint64 kMaxUnaskedBytes = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxWaitingArrivals = 32;
    static constexpr qint64 kMaxWaitingBytes = 64 * 1024 * 1024;
    // The windows open now that content nobody asked for opened.
    int UnaskedWindowsOpen() const;

    // Sets a window's modified state (its title shows the change mark); when it becomes
    // modified, the start window's too. Defined on the window side.
    void SetWindowModified(QObject *window, bool changed);
    // Before quitting: asks about every document with unsaved edits (save, discard or cancel)
    // and returns at once; `then(true)` when the program may quit.
    void AskBeforeQuit(std::function<void(bool allowed)> then);

    // --- CS2 config text: recognition, columns, line writer, backups ---
    // The kind id named by a first line ("[lokomotive]" gives "lokomotive", letters as written),
    // or the empty text when it names none of the eighteen kinds.
    QString Identify60213BackupFile(const QString &line) const;
    // True when the line, without leading blanks, begins with a record entry word of the kind.
    bool Identify60213BackupEntry(const QString &kind, const QString &line) const;
    // Derives the document's columns from the text; returns the kind, empty when the first line
    // names none (the document is then left alone). Warns when the text has more struct keys
    // than the document window has sub lists.
    QString Analyze60214File(const QString &text, Cs2Document *document);
    // The first column from `startColumn` (from 0 when outside 1..count-1) whose heading key (the
    // heading before " (") is the key, letter case ignored; -1 when none.
    qint64 IdentifyListBoxColumnByHeadingID(const QStringList &headings, const QString &key,
                                            qint64 startColumn) const;
    // The first of the sub list captions (at most seven) whose key is the struct key; -1 when none.
    qint64 IdentifySubListBoxByHeadingID(const QStringList &captions, const QString &key) const;
    // Writes the line as UTF-8 followed by LF (mode 0), CR (mode 2) or CR LF (any other mode).
    bool gmWriteLine(QIODevice *stream, qint64 mode, const QString &line);
    // Copies the file at `path` to `path` + gFileTypeBackup before it is saved over; the file
    // itself is left in place for the atomic save. False when no backup was made (the previous
    // backup is then left whole), with the reason in `reason` when given.
    bool CreateBackupOfThisFileHandleAndClearTheWayForSavingNew(const QString &path,
                                                               QString *reason = nullptr);

    // --- older reader over a byte stream ---
    // One line of bytes: mode 0 and 3 end at LF and drop CR, mode 2 ends at CR and drops LF, any
    // other mode reads to the end dropping both. Bounded to 16 MiB.
    QByteArray gmReadLine(QIODevice *stream, qint64 mode);
    // Derives the columns from the first record of a text read from a byte stream at its start.
    QString Analyze60213File_obsolete(QIODevice *stream, Cs2Document *document);

    // What is known of an arrived content before it is shown (made and read by the top floor).
    struct PreparedArrival;
    // The thread the config text last shown of an arrived content was read on (null: none yet),
    // for the tests of the routing.
    QThread *LastArrivalReadOn() const { return pLastArrivalReadOn; }
    // Contents that arrived while the quit's questions were open are held; once the quit has
    // been cancelled they are shown in arrival order, once it goes on they are dropped (each
    // with a traffic-log line). Called by the quit.
    void ResumeArrivals();

private:
    void RouteWaitingArrivals();
    void ScheduleWaitingArrivals();
    // True when the content is being told on a worker and is shown later; `fromQueue`: it
    // came from the waiting arrivals, which wait for it.
    bool RouteArrival(qint64 status, const QByteArray &content, qint64 kind, const QString &name,
                      bool asked, bool fromQueue, const QString &from = QString());
    // Shows a content; false when its window asks first (about unsaved edits): it is shown once
    // that is answered, and ArrivalShown then lets the next one through.
    bool ShowArrival(std::shared_ptr<PreparedArrival> prepared, qint64 kind, QString name,
                     bool asked, QString from);
    // Shows config text in `window` (cleared first), or in a new window when null.
    void ShowArrivedDocument(PreparedArrival &prepared, const QString &text, MetaInfosWindow *window,
                             const QString &name, const QString &documentName, bool asked,
                             const QString &from);
    // The content whose window asked is shown: the next one may come.
    void ArrivalShown();
    // Shows a content now, or keeps it (in arrival order) while another one is shown (its
    // window may be asking) or the quit asks; drops it once the quit goes on.
    void OfferArrival(std::shared_ptr<PreparedArrival> prepared, qint64 kind, QString name,
                      bool asked, QString from);
    // True while nothing may be routed or shown now: what comes waits in arrival order.
    bool ArrivalsHeld() const;
    // Logs and forgets every content that waits, once the quit goes on.
    void DropWaitingArrivals();
    // Whether content nobody asked for, of that size, may be shown in a new window (`reuse`
    // null) or in `reuse`; logs why not.
    bool RoomForUnasked(const QString &name, qint64 bytes, QObject *reuse);
    // Counts the window that content nobody asked for `opened`, or updates what a counted one
    // holds now.
    void TrackUnasked(QObject *window, qint64 bytes, bool opened);
    struct WaitingArrival {
        qint64 status;
        QByteArray content;
        qint64 kind;
        QString name;
        bool asked;
        QString from; // the sender's address of content nobody asked for (empty: not known)
    };
    struct ReadyArrival {
        std::shared_ptr<PreparedArrival> prepared;
        qint64 kind;
        QString name;
        bool asked;
        QString from;
    };
    QList<ReadyArrival> pReadyArrivals;
    bool pShowingArrival = false;
    QThread *pLastArrivalReadOn = nullptr;
    QList<WaitingArrival> pWaitingArrivals;
    qint64 pWaitingBytes = 0;
    struct UnaskedWindow {
        QPointer<QObject> window;
        qint64 bytes;
    };
    QList<UnaskedWindow> pUnaskedWindows;
    bool pArrivalsScheduled = false;
    bool pRoutingArrivals = false;
    bool pPreparingArrival = false;
};
