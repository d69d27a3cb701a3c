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
#include "documents/ui/WindowJSONtree.h"
#include "shell/AppQuit.h"
#include "tools/JsonTree.h"
#include "platform/Dialogs.h"
#include "platform/FileOpen.h"

#include <QFile>
#include <QFutureWatcher>
#include <QPointer>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QPromise>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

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

// Content the user asked for that is neither config text nor JSON: said, never passed over.
void reportNotIdentified(const QString &name)
{
    App &app = App::get();
    app.ErrorMsgBox(app.LanguageStringDownloadFailed(name) + QStringLiteral("\n")
                    + app.LanguageStringContentNotIdentified());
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
    if (path.isEmpty()) {
        // The dialog keeps every window served; what the user chooses opens once chosen.
        GetDataFile([asked = AskedAbout()](const QString &chosen) {
            if (!chosen.isEmpty() && asked.still())
                App::get().OpenFile(chosen);
        });
        return;
    }
    const QString &chosen = path;
    const QFileInfo item = app.gmGetFolderItem(chosen);
    if (item.filePath().isEmpty() || item.isDir())
        return;
    const QString absolute = app.gmAbsolutePath(item);
    // What the user chose to open and cannot be shown is said, never passed over in silence:
    // a recent file may have gone since, a file may be empty.
    const QString notLoaded = QStringLiteral("empty file or error when loading file: ") + absolute
                              + QStringLiteral(" .");
    if (!item.exists()) {
        platform::dialogs().message(notLoaded);
        return;
    }
    if (!item.isReadable()) {
        platform::dialogs().message(QStringLiteral("error when opening file: ") + absolute
                                    + QStringLiteral(" ."));
        return;
    }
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
    if (contents.isEmpty()) {
        platform::dialogs().message(notLoaded);
        return;
    }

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
                        notLoaded, userVoice()))
        return;
    app.RecentFileMenuAdd(absolute, true);
}

void AppFiles::GetDataFile(std::function<void(const QString &)> then)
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
    // A command of the program, not of one window: the dialog keeps every window served.
    platform::dialogs().openFile(open.trimmed() + QStringLiteral(" *.cs2 / *.json"), QString(), filter,
                                 nullptr, std::move(then));
}

MetaInfosWindow *AppFiles::GetWindowMetaInfos(const QString &name) const
{
    return DocumentWindows::get().find(name);
}

void AppFiles::ResponseToDataAvailable(qint64 status, const QByteArray &content, qint64 kind,
                                       const QString &name)
{
    // One content at a time, in arrival order: while another one is routed or shown (its
    // question runs the event loop), this one waits behind it.
    if (ArrivalsHeld() || pRoutingArrivals || pPreparingArrival || !pWaitingArrivals.isEmpty()) {
        pWaitingArrivals.append(WaitingArrival{status, content, kind, name, true, QString()});
        pWaitingBytes += content.size();
        ScheduleWaitingArrivals();
        return;
    }
    RouteArrival(status, content, kind, name, true, true);
}

// What is known of an arrived content before it is shown: its route; for content told on
// a worker (nobody asked for it, or it may be JSON), also its text (JSON: with its tree).
struct AppFiles::PreparedArrival {
    arrived::Classified what;
    QString json;
    QJsonValue jsonRoot;
    bool jsonParsed = false;
    QString jsonError;
    QString text; // config text
    bool textDecoded = false;
    // The config text read into its document on the worker (null: read when shown), the kind
    // its first line names, whether it was read whole, and the thread it was read on.
    std::shared_ptr<Cs2Document> document;
    QString documentKind;
    bool documentRead = false;
    QThread *readOn = nullptr;
};

namespace {

// Arrived content told and parsed off the UI thread (this touches no widget and no shared
// state): its route, and its decoded text (JSON: with its parsed tree; config text: read into
// its document when `plan` fits it).
AppFiles::PreparedArrival prepareArrival(const QByteArray &content, qint64 kind,
                                         const std::shared_ptr<Cs2ReadPlan> &plan)
{
    AppFiles::PreparedArrival prepared;
    prepared.what = arrived::classify(content, kind);
    if (prepared.what.route == arrived::Route::Json) {
        prepared.json = QString::fromUtf8(prepared.what.content);
        prepared.jsonParsed =
            jsontree::Parse(prepared.json, &prepared.jsonRoot, &prepared.jsonError);
    } else if (prepared.what.route == arrived::Route::Document) {
        prepared.text = cs2::decodeConfigBytes(prepared.what.content);
        prepared.textDecoded = true;
        // The plan holds all the read takes from the settings: the read is a pure parse.
        if (plan) {
            auto document = std::make_shared<Cs2Document>();
            bool fits = false;
            prepared.documentKind =
                document->readWithPlan(prepared.text, *plan, &prepared.documentRead, &fits);
            if (fits) {
                prepared.document = std::move(document);
                prepared.readOn = QThread::currentThread();
            }
        }
    }
    return prepared;
}

// The plan of the read of a config text, made on the UI thread from its first line as the
// reader will meet it (a text that decodes otherwise is read when shown). Only a short line can
// name a kind.
std::shared_ptr<Cs2ReadPlan> planArrivalRead(const QByteArray &content)
{
    QByteArrayView view(content);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    qsizetype end = 0;
    while (end < view.size() && view[end] != '\n' && view[end] != '\r')
        ++end;
    if (end > 256)
        return nullptr;
    const QByteArray line = cs2::decodeConfigBytes(view.first(end).toByteArray()).toUtf8();
    return Cs2Document::planRead(line);
}

// A window of content nobody asked for opens offset from every visible window of the same name
// (the user's own and earlier ones nobody asked for), so that it is never taken for one of them
// lying on top of it.
void placeBeside(MetaInfosWindow *opened, const QString &name)
{
    auto *widget = dynamic_cast<QWidget *>(opened);
    if (!widget)
        return;
    QList<QPoint> taken;
    for (MetaInfosWindow *w : DocumentWindows::get().windows()) {
        const auto *other = dynamic_cast<const QWidget *>(w);
        if (other && other != widget && other->isVisible() && w->HasThisFilename(name))
            taken.append(other->pos());
    }
    if (taken.isEmpty())
        return;
    constexpr int kOffset = 40;
    QPoint at = taken.first() + QPoint(kOffset, kOffset);
    // Two windows closer than the offset would still look like one.
    const auto near = [&taken](const QPoint &p) {
        return std::any_of(taken.cbegin(), taken.cend(), [&p](const QPoint &t) {
            return std::abs(t.x() - p.x()) < kOffset && std::abs(t.y() - p.y()) < kOffset;
        });
    };
    for (qsizetype tries = 0; near(at) && tries <= taken.size(); ++tries)
        at += QPoint(kOffset, kOffset);
    widget->move(at);
}

// Whether a content may be JSON, told from its first line alone: "{", or "[" that does not open
// a config file's "[name]" heading line. Only such content can hold a long parse.
bool mayBeJson(const QByteArray &content)
{
    QByteArrayView view(content);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    view = view.trimmed();
    if (view.isEmpty())
        return false;
    if (view.front() == '{')
        return true;
    if (view.front() != '[')
        return false;
    const qsizetype end = view.indexOf('\n');
    const QByteArrayView firstLine = (end < 0 ? view : view.first(end)).trimmed();
    static const QRegularExpression heading(QStringLiteral("^\\[[A-Za-z0-9_-]+\\]$"));
    const QByteArrayView start = firstLine.first(qMin<qsizetype>(firstLine.size(), 64));
    return !heading.match(QString::fromLatin1(start)).hasMatch();
}

} // namespace

bool AppFiles::RouteArrival(qint64 status, const QByteArray &content, qint64 kind,
                            const QString &name, bool asked, bool fromQueue, const QString &from)
{
    if (status != 200 || content.size() > cs2::kMaxConfigBytes)
        return false;
    if (App::get().gAppIsQuitting()) {
        logUnasked(name, QStringLiteral("the program is quitting"));
        return false;
    }
    // Config text the user asked for is read at once (its window may ask about unsaved
    // edits). Content nobody asked for is refused before anything is parsed when there is no
    // room for it. Anything else is told and parsed (config text: read into its document) on a
    // worker, so a large text never holds the window, and shown when that is done.
    if (asked && !mayBeJson(content)) {
        auto prepared = std::make_shared<PreparedArrival>();
        prepared->what = arrived::classify(content, kind);
        OfferArrival(std::move(prepared), kind, name, true, from);
        return false;
    }
    if (!asked && !RoomForUnasked(name, content.size(), nullptr))
        return false;
    auto promise = std::make_shared<QPromise<PreparedArrival>>();
    auto *watcher = new QFutureWatcher<PreparedArrival>(&App::get());
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [this, watcher, kind, name, asked, fromQueue, from] {
                         watcher->deleteLater();
                         if (fromQueue)
                             pPreparingArrival = false;
                         if (watcher->future().resultCount() > 0)
                             OfferArrival(std::make_shared<PreparedArrival>(
                                              watcher->future().result()),
                                          kind, name, asked, from);
                         if (fromQueue)
                             ScheduleWaitingArrivals();
                     });
    watcher->setFuture(promise->future());
    promise->start();
    // The contents waiting behind this one keep their order.
    if (fromQueue)
        pPreparingArrival = true;
    // What the read of a config text takes from the settings is taken here, on their thread.
    std::shared_ptr<Cs2ReadPlan> plan = mayBeJson(content) ? nullptr : planArrivalRead(content);
    QThreadPool::globalInstance()->start([promise, content, kind, plan = std::move(plan)] {
        promise->addResult(prepareArrival(content, kind, plan));
        promise->finish();
    });
    return true;
}

void AppFiles::OfferArrival(std::shared_ptr<PreparedArrival> prepared, qint64 kind, QString name,
                            bool asked, QString from)
{
    if (App::get().gAppIsQuitting()) {
        logUnasked(name, QStringLiteral("the program is quitting"));
        return;
    }
    if (ArrivalsHeld()) {
        pReadyArrivals.append(ReadyArrival{std::move(prepared), kind, name, asked, from});
        return;
    }
    pShowingArrival = true;
    // A content whose window asks first is shown once that is answered (ArrivalShown).
    if (!ShowArrival(std::move(prepared), kind, std::move(name), asked, std::move(from)))
        return;
    pShowingArrival = false;
    ResumeArrivals();
}

bool AppFiles::ArrivalsHeld() const
{
    return pShowingArrival || !pReadyArrivals.isEmpty() || App::get().gQuitStage == QuitStage::Asking;
}

void AppFiles::ResumeArrivals()
{
    if (App::get().gAppIsQuitting()) {
        DropWaitingArrivals();
        return;
    }
    // What was held, in arrival order, each shown whole before the next.
    while (!pReadyArrivals.isEmpty() && !pShowingArrival && App::get().gQuitStage != QuitStage::Asking) {
        ReadyArrival next = pReadyArrivals.takeFirst();
        pShowingArrival = true;
        if (!ShowArrival(std::move(next.prepared), next.kind, next.name, next.asked, next.from))
            return; // its window asks first: the rest waits behind it
        pShowingArrival = false;
        if (App::get().gAppIsQuitting()) {
            DropWaitingArrivals();
            return;
        }
    }
    ScheduleWaitingArrivals();
}

void AppFiles::ArrivalShown()
{
    pShowingArrival = false;
    ResumeArrivals();
}

void AppFiles::DropWaitingArrivals()
{
    for (const ReadyArrival &held : std::as_const(pReadyArrivals))
        logUnasked(held.name, QStringLiteral("the program is quitting"));
    for (const WaitingArrival &waiting : std::as_const(pWaitingArrivals))
        logUnasked(waiting.name, QStringLiteral("the program is quitting"));
    pReadyArrivals.clear();
    pWaitingArrivals.clear();
    pWaitingBytes = 0;
}

bool AppFiles::ShowArrival(std::shared_ptr<PreparedArrival> preparedPointer, qint64 kind,
                           QString name, bool asked, QString from)
{
    const PreparedArrival &prepared = *preparedPointer;
    const arrived::Classified &what = prepared.what;
    // What was asked for as the track-diagram folder index is taken as that index only.
    if (kind == arrived::kTrackDiagramIndex && what.route != arrived::Route::TrackDiagramIndex) {
        if (asked)
            reportNotIdentified(name);
        return true;
    }
    DocumentWindows &windows = DocumentWindows::get();
    switch (what.route) {
    case arrived::Route::Nothing:
        // Asked for, it is said (a picture, a compressed or other binary body); nobody asked:
        // a log line.
        if (asked)
            reportNotIdentified(name);
        else
            logUnasked(name, QStringLiteral("not recognised"));
        return true;
    case arrived::Route::Json:
        if (!windows.showJson)
            return true;
        if (asked) {
            // A text that does not parse is reported by the window, as a file's is.
            if (prepared.jsonParsed && windows.showParsedJson)
                windows.showParsedJson(prepared.json, name, prepared.jsonRoot);
            else
                windows.showJson(QString::fromUtf8(what.content), name);
            return true;
        }
        if (!prepared.jsonParsed) {
            logUnasked(name, prepared.jsonError);
            return true;
        }
        if (RoomForUnasked(name, what.content.size(), nullptr)) {
            QObject *shown = windows.showParsedJson
                                 ? windows.showParsedJson(prepared.json, name, prepared.jsonRoot)
                                 : windows.showJson(prepared.json, name);
            if (auto *tree = qobject_cast<WindowJSONtree *>(shown))
                tree->MarkNotAskedFor(from);
            TrackUnasked(shown, what.content.size(), true);
        }
        return true;
    case arrived::Route::TrackDiagramIndex:
        // The track-diagram folder index rebuilds the list of pages.
        App::get().ParseCS2GleisBilderDirectory(cs2::decodeConfigBytes(what.content));
        return true;
    case arrived::Route::Document:
        break;
    }

    auto text = std::make_shared<QString>(
        prepared.textDecoded ? prepared.text : cs2::decodeConfigBytes(what.content));
    const QString documentName = arrived::documentName(name, *text);
    // Content nobody asked for always gets a window of its own: it never replaces what any
    // window shows. What the user asked for goes only into a window the user opened or asked
    // for, never into one of content nobody asked for. A window that shows a file keeps it: what
    // arrives under its name opens beside it.
    MetaInfosWindow *window = asked ? GetWindowMetaInfos(documentName) : nullptr;
    if (window && window->HoldsAFile())
        window = nullptr;
    // Unsaved edits are never replaced silently: the user may keep them and see the arrived
    // content in a window of its own.
    if (!window || !window->thisChanged()) {
        ShowArrivedDocument(*preparedPointer, *text, window, name, documentName, asked, from);
        return true;
    }
    // The question waits in that window alone, and the content behind it: once it is answered
    // the window is looked at again. A window that went, was refilled or shows a file now is
    // left alone, and the content then opens a window of its own.
    const QPointer<QObject> guarded(dynamic_cast<QObject *>(window));
    platform::dialogs().yesCancel(
        doctexts::replaceQuestion(documentName), doctexts::replaceCaption(),
        doctexts::newWindowCaption(), guarded.data(),
        [this, preparedPointer, text, guarded, about = window->askedAbout(), name, documentName,
         asked, from](bool replace) {
            if (App::get().gAppIsQuitting()) {
                logUnasked(name, QStringLiteral("the program is quitting"));
                ArrivalShown();
                return;
            }
            // Replaced only in the window as it was asked about: still a document window, with
            // the same document and still no file.
            MetaInfosWindow *target =
                replace && about.still() ? dynamic_cast<MetaInfosWindow *>(guarded.data()) : nullptr;
            ShowArrivedDocument(*preparedPointer, *text, target, name, documentName, asked, from);
            ArrivalShown();
        });
    return false;
}

void AppFiles::ShowArrivedDocument(PreparedArrival &prepared, const QString &text,
                                   MetaInfosWindow *window, const QString &name,
                                   const QString &documentName, bool asked, const QString &from)
{
    DocumentWindows &windows = DocumentWindows::get();
    const arrived::Classified &what = prepared.what;
    if (!asked && !RoomForUnasked(name, what.content.size(), nullptr))
        return;
    // Content nobody asked for is read on the worker only: a text whose read could not be
    // planned there (its first line names no kind in a short heading) would hold the window
    // while it is read here, so it is not read at all.
    if (!asked && !prepared.document) {
        logUnasked(name, QStringLiteral("downloaded file not identified as valid 60213 file."));
        return;
    }
    // The window is cleared or made only for content that is recognised.
    const qint64 bytes = what.content.size();
    const auto windowFor = [this, window, asked, bytes, &windows, &from,
                            &documentName]() -> MetaInfosWindow * {
        MetaInfosWindow *shown = window;
        if (shown) {
            shown->InitMyValues();
            shown->ShowAgain();
        } else if (windows.create) {
            shown = windows.create();
            if (shown && !asked) {
                shown->ReleaseWhenClosed();
                shown->MarkNotAskedFor(from);
                placeBeside(shown, documentName);
                TrackUnasked(dynamic_cast<QObject *>(shown), bytes, true);
            }
        }
        return shown;
    };
    // Read on the worker, the document is only taken over here.
    const auto readText = [this, &text, &prepared](Cs2Document *document, bool *read) {
        if (prepared.document) {
            pLastArrivalReadOn = prepared.readOn;
            *document = std::move(*prepared.document);
            *read = prepared.documentRead;
            return prepared.documentKind;
        }
        pLastArrivalReadOn = QThread::currentThread();
        return document->readWithColumns(text, read);
    };
    loadIntoWindow(readText, windowFor, documentName, QString(),
                   QStringLiteral("downloaded file not identified as valid 60213 file."),
                   QStringLiteral("empty file or error when loading file."),
                   asked ? userVoice() : logVoice(name));
}

void AppFiles::ConfigStreamFailed(const QString &name, int fault)
{
    // An ask that ran out has ended already; any other failure ends the ask it answers.
    if (ReplyRoutes::StreamFault(fault) != ReplyRoutes::StreamFault::NoAnswer
        && !ReplyRoutes::get().TakeExpectedStream(name))
        return;
    QTimer::singleShot(0, &App::get(), [name, fault] {
        App &app = App::get();
        QString why;
        switch (ReplyRoutes::StreamFault(fault)) {
        case ReplyRoutes::StreamFault::ChecksumWrong:
            why = app.LanguageStringStreamChecksumWrong();
            break;
        case ReplyRoutes::StreamFault::CutOff:
            why = app.LanguageStringStreamCutOff();
            break;
        case ReplyRoutes::StreamFault::NotIdentified:
            why = app.LanguageStringContentNotIdentified();
            break;
        case ReplyRoutes::StreamFault::NoAnswer:
            why = app.LanguageStringNoAnswerFromCentral();
            break;
        case ReplyRoutes::StreamFault::TooLarge:
            why = app.LanguageStringAnswerTooLarge();
            break;
        }
        app.ErrorMsgBox(app.LanguageStringDownloadFailed(name) + QStringLiteral("\n") + why);
    });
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

bool AppFiles::RoomForAnnouncedStream(const QString &name, qint64 streamBytes)
{
    if (ReplyRoutes::get().StreamExpected(name))
        return true;
    // A compressed text of kMaxUnaskedBytes needs at most its zlib framing more (a few bytes
    // per 64 KiB block): only a stream past that margin cannot bring a text within the bound.
    constexpr qint64 kFramingMargin = 64 * 1024;
    if (streamBytes > kMaxUnaskedBytes + kFramingMargin) {
        logUnasked(name, QStringLiteral("%1 bytes, more than %2 for a stream not asked for")
                             .arg(streamBytes)
                             .arg(kMaxUnaskedBytes));
        return false;
    }
    return RoomForUnasked(name, qMin(streamBytes, kMaxUnaskedBytes), nullptr);
}

void AppFiles::ResponseToDataAvailableLater(qint64 status, const QByteArray &content, qint64 kind,
                                            const QString &name)
{
    ReplyRoutes &routes = ReplyRoutes::get();
    const bool asked = routes.TakeExpectedStream(name);
    const QString from = routes.streamSender.address;
    const QByteArray &bytes = content;
    if (!asked && bytes.size() > kMaxUnaskedBytes) {
        logUnasked(name, QStringLiteral("%1 bytes, more than %2 for a stream not asked for")
                             .arg(bytes.size())
                             .arg(kMaxUnaskedBytes));
        return;
    }
    // Bounded like every input from the bus: a flood of streams while a question is open does
    // not pile up. What the user asked for always waits its turn: each came by a request of the
    // user's own, and none is lost to what other hosts send.
    if (!asked
        && (pWaitingArrivals.size() >= kMaxWaitingArrivals
            || pWaitingBytes + bytes.size() > kMaxWaitingBytes)) {
        logUnasked(name, QStringLiteral("too many streams waiting"));
        return;
    }
    pWaitingArrivals.append(WaitingArrival{status, bytes, kind, name, asked, from});
    pWaitingBytes += bytes.size();
    if (pRoutingArrivals || pPreparingArrival || ArrivalsHeld())
        return;
    ScheduleWaitingArrivals();
}

void AppFiles::ScheduleWaitingArrivals()
{
    if (pArrivalsScheduled || pWaitingArrivals.isEmpty())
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
    if (App::get().gAppIsQuitting()) {
        DropWaitingArrivals();
        return;
    }
    // One content is told on a worker at a time, and shown one at a time: the rest waits in
    // arrival order.
    if (pRoutingArrivals || pPreparingArrival || ArrivalsHeld())
        return;
    pRoutingArrivals = true;
    const auto done = qScopeGuard([this] { pRoutingArrivals = false; });
    while (!pWaitingArrivals.isEmpty() && !pPreparingArrival && !ArrivalsHeld()) {
        const WaitingArrival next = pWaitingArrivals.takeFirst();
        pWaitingBytes -= next.content.size();
        RouteArrival(next.status, next.content, next.kind, next.name, next.asked, true, next.from);
    }
}

void AppFiles::AskBeforeQuit(std::function<void(bool)> then)
{
    DocumentWindows::get().AskBeforeQuit(std::move(then));
}
