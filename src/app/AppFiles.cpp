// Opening files and folders, and routing content that arrived from the central.
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/Sonderzeichen.h"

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

// Reads a config text into a document through `readInto` (its kind, columns and records), and
// shows it in the window `windowFor` gives. False (after the message, and with no window asked for)
// when the kind is not recognised.
bool loadIntoWindow(const std::function<QString(Cs2Document *, bool *)> &readInto,
                    const std::function<MetaInfosWindow *()> &windowFor,
                    const QString &fileName, const QString &path, const QString &notRecognised,
                    const QString &readFailed)
{
    App &app = App::get();
    Cs2Document document;
    bool read = false;
    // The columns are derived in the pass that reads the records.
    const QString kind = readInto(&document, &read);
    if (kind.isEmpty()) {
        platform::dialogs().message(notRecognised);
        return false;
    }
    if (document.columns.tooManyStructKeys())
        app.ErrorMsgBox(cs2::tooManyStructKeysWarning());
    if (MetaInfosWindow *window = windowFor())
        window->ShowLoadedDocument(document, fileName, read ? path : QString(),
                                   read ? kind : QString());
    if (!read && app.gDebugging)
        platform::dialogs().message(readFailed);
    return true;
}

// What is wrong with a text that looks like JSON (an object, or an array that does not open
// with a config file's "[name]" heading line) but does not parse; empty for any other text.
QString jsonProblem(const QByteArray &contents)
{
    const QByteArray trimmed = contents.trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (trimmed.front() == '[') {
        const qsizetype end = trimmed.indexOf('\n');
        const QByteArray firstLine = (end < 0 ? trimmed : trimmed.left(end)).trimmed();
        static const QRegularExpression heading(QStringLiteral("^\\[[A-Za-z0-9_-]+\\]$"));
        if (heading.match(QString::fromLatin1(firstLine)).hasMatch())
            return QString();
    } else if (trimmed.front() != '{') {
        return QString();
    }
    QJsonParseError error;
    QJsonDocument::fromJson(trimmed, &error);
    if (error.error == QJsonParseError::NoError)
        return QString();
    return error.errorString() + QStringLiteral(" at offset ") + QString::number(error.offset);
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
        platform::dialogs().message(QStringLiteral("not a regular file, not opened: ") + absolute
                                    + QStringLiteral(" ."));
        return;
    case platform::OpenForReading::Failed:
        platform::dialogs().message(QStringLiteral("error when opening file: ") + absolute
                                    + QStringLiteral(" ."));
        return;
    }
    if (file.size() > cs2::kMaxConfigBytes) {
        app.ErrorMsgBox(QStringLiteral("The file is too large to be opened (more than 16 MiB):\n")
                        + absolute);
        return;
    }
    const QByteArray contents = file.read(cs2::kMaxConfigBytes);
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

    const QString problem = jsonProblem(contents);
    if (!problem.isEmpty()) {
        platform::dialogs().message(QStringLiteral("file not valid JSON: ") + absolute
                                    + QStringLiteral(" (") + problem + QStringLiteral(")."));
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
                            + QStringLiteral(" .")))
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
    if (status != 200 || content.size() > cs2::kMaxConfigBytes)
        return;
    const arrived::Classified what = arrived::classify(content, kind);
    // What was asked for as the track-diagram folder index is taken as that index only.
    if (kind == arrived::kTrackDiagramIndex && what.route != arrived::Route::TrackDiagramIndex)
        return;
    DocumentWindows &windows = DocumentWindows::get();
    switch (what.route) {
    case arrived::Route::Nothing:
        return;
    case arrived::Route::Json:
        if (windows.showJson)
            windows.showJson(QString::fromUtf8(what.content), name);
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
    // content in a window of its own.
    if (window && window->thisChanged()
        && !platform::dialogs().yesCancel(doctexts::replaceQuestion(documentName),
                                          doctexts::replaceCaption(),
                                          doctexts::newWindowCaption()))
        window = nullptr;
    // The window is cleared or made only for content that is recognised.
    const auto windowFor = [window, &windows]() -> MetaInfosWindow * {
        if (window) {
            window->InitMyValues();
            window->ShowAgain();
            return window;
        }
        return windows.create ? windows.create() : nullptr;
    };
    const auto readText = [&text](Cs2Document *document, bool *read) {
        return document->readWithColumns(text, read);
    };
    loadIntoWindow(readText, windowFor, documentName, QString(),
                   QStringLiteral("downloaded file not identified as valid 60213 file."),
                   QStringLiteral("empty file or error when loading file."));
}

void AppFiles::ResponseToDataAvailable(qint64 status, const QString &content, qint64 kind,
                                       const QString &name)
{
    ResponseToDataAvailable(status, content.toUtf8(), kind, name);
}

void AppFiles::ResponseToDataAvailableLater(qint64 status, const QString &content, qint64 kind,
                                            const QString &name)
{
    // Bounded like every input from the bus: a flood of streams while a question is open does
    // not pile up.
    constexpr qsizetype kMaxWaiting = 32;
    if (pWaitingArrivals.size() >= kMaxWaiting)
        return;
    pWaitingArrivals.append(WaitingArrival{status, content, kind, name});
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
        ResponseToDataAvailable(next.status, next.content, next.kind, next.name);
    }
}

bool AppFiles::QuitAllowed()
{
    return DocumentWindows::get().QuitAllowed();
}
