// Opening files and folders, and routing content that arrived from the central.
#include "app/App.h"
#include "app/FileTypes.h"
#include "platform/Sonderzeichen.h"

#include "can/ReplySinks.h"

#include "documents/ArrivedContent.h"
#include "documents/Cs2Document.h"
#include "documents/Cs2Text.h"
#include "documents/DocumentTexts.h"
#include "documents/DocumentWindows.h"
#include "platform/Dialogs.h"
#include "platform/FileOpen.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

#include <functional>

namespace {

// How loading speaks: a box for what the user opened or asked for; a traffic-log line for
// content nobody asked for.
struct LoadVoice
{
    std::function<void(const QString &)> message; // a plain message
    std::function<void(const QString &)> warning; // a message with a beep
};

LoadVoice userVoice()
{
    return {[](const QString &text) { platform::dialogs().message(text); },
            [](const QString &text) { App::get().ErrorMsgBox(text); }};
}

// The traffic-log line of a stream nobody asked for that is not shown (or not shown whole).
void logUnasked(const QString &name, const QString &reason)
{
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("Datastream not shown: ") + name
                                       + QStringLiteral(" (") + reason + u')');
}

LoadVoice logVoice(const QString &name)
{
    const auto log = [name](const QString &text) { logUnasked(name, text); };
    return {log, [name](const QString &text) {
                ReplyRoutes::get().AddProtocolLine(QStringLiteral("Datastream ") + name
                                                   + QStringLiteral(": ") + text);
            }};
}

// Reads a config text into a document through `readInto` (its kind, columns and records), and
// shows it in the window `windowFor` gives. False (after the message, and with no window asked for)
// when the kind is not recognised.
bool loadIntoWindow(const std::function<QString(Cs2Document *, bool *)> &readInto,
                    const std::function<MetaInfosWindow *()> &windowFor,
                    const QString &fileName, const QString &path, const QString &notRecognised,
                    const QString &readFailed, const LoadVoice &voice)
{
    App &app = App::get();
    Cs2Document document;
    bool read = false;
    // The columns are derived in the pass that reads the records.
    const QString kind = readInto(&document, &read);
    if (kind.isEmpty()) {
        voice.message(notRecognised);
        return false;
    }
    if (document.columns.tooManyStructKeys())
        voice.warning(cs2::tooManyStructKeysWarning());
    if (MetaInfosWindow *window = windowFor())
        window->ShowLoadedDocument(document, fileName, read ? path : QString(),
                                   read ? kind : QString());
    if (!read && app.gDebugging)
        voice.message(readFailed);
    return true;
}

// What is wrong with a text that looks like JSON (an object, or an array that does not open
// with a config file's "[name]" heading line) but does not parse, and where the parser stopped;
// empty for any other text.
QString jsonProblem(const QByteArray &contents, qint64 *offset)
{
    const QByteArrayView trimmed = QByteArrayView(contents).trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (trimmed.front() == '[') {
        const qsizetype end = trimmed.indexOf('\n');
        const QByteArrayView firstLine = (end < 0 ? trimmed : trimmed.first(end)).trimmed();
        static const QRegularExpression heading(QStringLiteral("^\\[[A-Za-z0-9_-]+\\]$"));
        if (heading.match(QString::fromLatin1(firstLine)).hasMatch())
            return QString();
    } else if (trimmed.front() != '{') {
        return QString();
    }
    QJsonParseError error;
    arrived::parseJson(trimmed, &error);
    if (error.error == QJsonParseError::NoError)
        return QString();
    *offset = error.offset;
    return error.errorString();
}

} // namespace

void AppFiles::OpenFile(const QString &path)
{
    App &app = App::get();
    const QString chosen = path.isEmpty() ? GetDataFile() : path;
    if (chosen.isEmpty())
        return;
    const QFileInfo item = app.gmGetFolderItem(chosen);
    if (item.filePath().isEmpty() || !item.exists() || item.isDir() || !item.isReadable())
        return;
    const QString absolute = app.gmAbsolutePath(item);
    QFile file;
    switch (platform::openRegularFile(file, item.absoluteFilePath())) {
    case platform::OpenForReading::Opened:
        break;
    case platform::OpenForReading::NotRegular:
        // A FIFO or a device (named on the command line, or as a recent file) would never end.
        platform::dialogs().message(app.LanguageStringNotARegularFile(absolute));
        return;
    case platform::OpenForReading::Failed:
        platform::dialogs().message(QStringLiteral("error when opening file: ") + absolute
                                    + QStringLiteral(" ."));
        return;
    }
    if (file.size() > cs2::kMaxConfigBytes) {
        app.ErrorMsgBox(app.LanguageStringFileTooLarge(absolute));
        return;
    }
    const QByteArray contents = platform::readUpTo(file, cs2::kMaxConfigBytes);
    file.close();
    if (contents.isEmpty())
        return;

    DocumentWindows &windows = DocumentWindows::get();
    if (arrived::isJson(contents)) {
        if (!windows.showJson) {
            qWarning("no JSON viewer to show %s", qUtf8Printable(absolute));
            return;
        }
        windows.showJson(QString::fromUtf8(contents), item.fileName());
        app.RecentFileMenuAdd(absolute, true);
        return;
    }

    qint64 offset = 0;
    const QString problem = jsonProblem(contents, &offset);
    if (!problem.isEmpty()) {
        platform::dialogs().message(app.LanguageStringNotValidJson(absolute, problem, offset));
        return;
    }

    // A new window even when one already shows this file: File > Open never reuses one.
    const auto window = [&windows] { return windows.create ? windows.create() : nullptr; };
    const auto readFile = [&contents](Cs2Document *document, bool *read) {
        return document->readFileWithColumns(contents, read);
    };
    if (!loadIntoWindow(readFile, window, item.fileName(), absolute,
                        QStringLiteral("file not identified as valid 60213 file: ") + absolute
                            + QStringLiteral(" ."),
                        QStringLiteral("empty file or error when loading file: ") + absolute
                            + QStringLiteral(" ."),
                        userVoice()))
        return;
    app.RecentFileMenuAdd(absolute, true);
}

QString AppFiles::GetDataFile()
{
    App &app = App::get();
    // The File > Open caption of the user's language without its dots.
    QString open = app.LanguageCaption(QStringLiteral("FileOpen"), app.gLanguage);
    while (open.endsWith(u'.') || open.endsWith(u'\u2026'))
        open.chop(1);
    // The first filter, the one the dialog starts with, shows both kinds the title offers.
    const QString filter = FileTypes::PatternFilter(app.LanguageStringFilterCS2AndJSONFiles(),
                                                    QStringList{QStringLiteral(".cs2"), QStringLiteral(".json")})
                           + QStringLiteral(";;") + FileTypes::DialogFilter(QStringLiteral("special/CS2"))
                           + QStringLiteral(";;")
                           + FileTypes::PatternFilter(QStringLiteral("JSON"), QStringLiteral(".json"))
                           + QStringLiteral(";;")
                           + FileTypes::DialogFilter(QStringLiteral("special/TXT;any file"));
    return platform::dialogs().openFile(open.trimmed() + QStringLiteral(" *.cs2 / *.json"), QString(), filter);
}

MetaInfosWindow *AppFiles::GetWindowMetaInfos(const QString &name) const
{
    return DocumentWindows::get().find(name);
}

void AppFiles::ResponseToDataAvailable(qint64 status, const QByteArray &content, qint64 kind,
                                       const QString &name)
{
    RouteArrival(status, content, kind, name, true);
}

void AppFiles::RouteArrival(qint64 status, const QByteArray &content, qint64 kind,
                            const QString &name, bool asked)
{
    if (status != 200 || content.size() > cs2::kMaxConfigBytes)
        return;
    const arrived::Classified what = arrived::classify(content, kind);
    // What was asked for as the track-diagram folder index is taken as that index only.
    if (kind == arrived::kTrackDiagramIndex && what.route != arrived::Route::TrackDiagramIndex)
        return;
    DocumentWindows &windows = DocumentWindows::get();
    switch (what.route) {
    case arrived::Route::Nothing:
        if (!asked)
            logUnasked(name, QStringLiteral("not recognised"));
        return;
    case arrived::Route::Json:
        if (!windows.showJson)
            return;
        if (asked) {
            windows.showJson(QString::fromUtf8(what.content), name);
            return;
        }
        if (RoomForUnasked(name, what.content.size(), nullptr))
            TrackUnasked(windows.showJson(QString::fromUtf8(what.content), name),
                         what.content.size(), true);
        return;
    case arrived::Route::TrackDiagramIndex:
        // The track-diagram folder index rebuilds the list of pages.
        App::get().ParseCS2GleisBilderDirectory(cs2::decodeConfigBytes(what.content));
        return;
    case arrived::Route::Document:
        break;
    }

    const QString text = cs2::decodeConfigBytes(what.content);
    const QString documentName = arrived::documentName(name, text);
    MetaInfosWindow *window = GetWindowMetaInfos(documentName);
    // Unsaved edits are never replaced silently: the user may keep them and see the arrived
    // content in a window of its own. Content nobody asked for never asks and never replaces.
    if (window && window->thisChanged()
        && (!asked
            || !platform::dialogs().yesCancel(doctexts::replaceQuestion(documentName),
                                              doctexts::replaceCaption(),
                                              doctexts::newWindowCaption())))
        window = nullptr;
    QObject *reuse = window ? dynamic_cast<QObject *>(window) : nullptr;
    if (!asked && !RoomForUnasked(name, what.content.size(), reuse))
        return;
    // The window is cleared or made only for content that is recognised.
    const qint64 bytes = what.content.size();
    const auto windowFor = [this, window, asked, bytes, &windows]() -> MetaInfosWindow * {
        MetaInfosWindow *shown = window;
        if (shown) {
            shown->InitMyValues();
            shown->ShowAgain();
            // Refilled: a window that an earlier stream nobody asked for opened holds the new
            // content's bytes now; a window of the user's own stays the user's.
            if (!asked)
                TrackUnasked(dynamic_cast<QObject *>(shown), bytes, false);
        } else if (windows.create) {
            shown = windows.create();
            if (shown && !asked) {
                shown->ReleaseWhenClosed();
                TrackUnasked(dynamic_cast<QObject *>(shown), bytes, true);
            }
        }
        return shown;
    };
    const auto readText = [&text](Cs2Document *document, bool *read) {
        return document->readWithColumns(text, read);
    };
    loadIntoWindow(readText, windowFor, documentName, QString(),
                   QStringLiteral("downloaded file not identified as valid 60213 file."),
                   QStringLiteral("empty file or error when loading file."),
                   asked ? userVoice() : logVoice(name));
}

int AppFiles::UnaskedWindowsOpen() const
{
    int n = 0;
    for (const UnaskedWindow &w : pUnaskedWindows)
        n += w.window ? 1 : 0;
    return n;
}

bool AppFiles::RoomForUnasked(const QString &name, qint64 bytes, QObject *reuse)
{
    pUnaskedWindows.removeIf([](const UnaskedWindow &w) { return w.window.isNull(); });
    if (bytes > kMaxUnaskedBytes) {
        logUnasked(name, QStringLiteral("%1 bytes, more than %2 for a stream not asked for")
                             .arg(bytes)
                             .arg(kMaxUnaskedBytes));
        return false;
    }
    qint64 held = 0;
    bool reused = false;
    for (const UnaskedWindow &w : std::as_const(pUnaskedWindows)) {
        if (reuse && w.window == reuse)
            reused = true;
        else
            held += w.bytes;
    }
    if (!reuse && pUnaskedWindows.size() >= kMaxUnaskedWindows) {
        logUnasked(name, QStringLiteral("%1 windows of streams not asked for are open")
                             .arg(pUnaskedWindows.size()));
        return false;
    }
    // A window of the user's own that is refilled holds no more than before its refill.
    if ((reused || !reuse) && held + bytes > kMaxUnaskedBytes) {
        logUnasked(name, QStringLiteral("the windows of streams not asked for hold %1 bytes").arg(held));
        return false;
    }
    return true;
}

void AppFiles::TrackUnasked(QObject *window, qint64 bytes, bool opened)
{
    if (!window)
        return;
    for (UnaskedWindow &w : pUnaskedWindows) {
        if (w.window == window) {
            w.bytes = bytes;
            return;
        }
    }
    if (opened)
        pUnaskedWindows.append(UnaskedWindow{window, bytes});
}

void AppFiles::ResponseToDataAvailable(qint64 status, const QString &content, qint64 kind,
                                       const QString &name)
{
    ResponseToDataAvailable(status, content.toUtf8(), kind, name);
}

void AppFiles::ResponseToDataAvailableLater(qint64 status, const QString &content, qint64 kind,
                                            const QString &name)
{
    const bool asked = ReplyRoutes::get().TakeExpectedStream(name);
    const QByteArray bytes = content.toUtf8();
    if (!asked && bytes.size() > kMaxUnaskedBytes) {
        logUnasked(name, QStringLiteral("%1 bytes, more than %2 for a stream not asked for")
                             .arg(bytes.size())
                             .arg(kMaxUnaskedBytes));
        return;
    }
    // Bounded like every input from the bus: a flood of streams while a question is open does
    // not pile up.
    if (pWaitingArrivals.size() >= kMaxWaitingArrivals
        || pWaitingBytes + bytes.size() > kMaxWaitingBytes) {
        logUnasked(name, QStringLiteral("too many streams waiting"));
        return;
    }
    pWaitingArrivals.append(WaitingArrival{status, bytes, kind, name, asked});
    pWaitingBytes += bytes.size();
    if (pArrivalsScheduled || pRoutingArrivals)
        return;
    pArrivalsScheduled = true;
    // The application object as the timer's context: a reset object drops what waited.
    QTimer::singleShot(0, &App::get(), [this] {
        pArrivalsScheduled = false;
        RouteWaitingArrivals();
    });
}

void AppFiles::RouteWaitingArrivals()
{
    if (pRoutingArrivals)
        return;
    pRoutingArrivals = true;
    const auto done = qScopeGuard([this] { pRoutingArrivals = false; });
    while (!pWaitingArrivals.isEmpty()) {
        const WaitingArrival next = pWaitingArrivals.takeFirst();
        pWaitingBytes -= next.content.size();
        RouteArrival(next.status, next.content, next.kind, next.name, next.asked);
    }
}

bool AppFiles::QuitAllowed()
{
    return DocumentWindows::get().QuitAllowed();
}
