#pragma once
#include "app/AskedAbout.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Cs2Document;

// What the loading code needs of a document window. The window class (ui side) implements it
// besides being a QObject, and registers itself with DocumentWindows when it is built.
class MetaInfosWindow
{
public:
    virtual ~MetaInfosWindow() = default;

    // The document's name: a file name, or the name under which content arrived.
    virtual QString thisFileName() const = 0;
    // True while the document has edits that are not saved.
    virtual bool thisChanged() const = 0;
    // Back to an empty new document.
    virtual void InitMyValues() = 0;
    // Shows a derived and read document: its columns, title, headings in the current language
    // and records. `absolutePath` is the file Save writes to (empty: Save asks); `fileType` is
    // the kind when the text was read, empty when reading failed.
    virtual void ShowLoadedDocument(const Cs2Document &document, const QString &fileName,
                                    const QString &absolutePath, const QString &fileType) = 0;
    // Shows the window again when it was closed (document windows hide when closed).
    virtual void ShowAgain() = 0;
    // How many edits the document has had: an answer about its unsaved edits covers those made
    // until it was given, not one made after.
    virtual qint64 EditCount() const { return 0; }
    // What a question about the window is about, taken now and checked again at its answer.
    virtual AskedAbout askedAbout();
    // True while the window shows a file on disk that Save writes to.
    virtual bool HoldsAFile() const { return false; }
    // From now on closing the window (its edits saved or discarded) destroys it instead of
    // hiding it: a window that content nobody asked for opened holds its memory only while
    // the user keeps it open.
    virtual void ReleaseWhenClosed() {}
    // The window shows content nobody here asked for, sent by the host at `from` (empty: not
    // known): its title says so, so that it is never taken for the user's own, and what the user
    // asks for never goes into it.
    virtual void MarkNotAskedFor(const QString &from) { (void)from; }
    virtual bool NotAskedFor() const { return false; }
    // Ends a cell edit still in progress as Return would: typed text goes into the document
    // (and counts as an unsaved edit), an untouched editor just closes.
    virtual void CommitOpenEdit() {}
    // Asks what to do with unsaved edits before the window closes or the program quits, and
    // returns at once; `then` runs once: true once they are saved or the user discards them;
    // false to keep everything (what a window that cannot ask answers while it holds edits), or
    // when the window went meanwhile.
    virtual void ResolveUnsavedEdits(bool quitting, std::function<void(bool resolved)> then);

    // The text before the first blank of both names is the same, letter case ignored.
    bool HasThisFilename(const QString &name) const;
};

// The program's document windows, in the order they were made, and how to make one. Held
// weakly: a window that is destroyed drops out by itself.
class DocumentWindows
{
public:
    static DocumentWindows &get();

    // Makes a new document window (shown); filled in by the window side. Without it nothing
    // can be shown: the loading code then only reads.
    std::function<MetaInfosWindow *()> create;
    // Shows a JSON text in a JSON tree window of its own and returns that window (it goes
    // when the user closes it); filled in by that window.
    std::function<QObject *(const QString &json, const QString &name)> showJson;
    // The same for a JSON text already parsed (off the UI thread) into its tree.
    std::function<QObject *(const QString &json, const QString &name, const QJsonValue &root)>
        showParsedJson;

    // `window` must implement MetaInfosWindow; adding it twice keeps one entry.
    void add(QObject *window);
    void remove(QObject *window);
    QList<MetaInfosWindow *> windows() const;

    // The first window, shown or hidden, that holds that name and shows what the user opened or
    // asked for (a window of content nobody asked for is never found); nullptr when none does.
    MetaInfosWindow *find(const QString &name) const;

    // Before the program quits: asks about each window with unsaved edits (save, discard or
    // cancel), one after the other, each once what is already asked there is answered, and
    // returns at once. After each answer it looks at every window again, those opened meanwhile
    // included, and asks about edits nobody answered for (made in a window it had passed, or
    // after the answer about them); `then(true)` when, in that turn, none is left, `then(false)`
    // when the user kept something. `then` runs from the event loop, never inside this call.
    void AskBeforeQuit(std::function<void(bool allowed)> then);

    // Forgets every window and hook (tests).
    void resetForTests();

private:
    struct QuitRun;
    void askNextBeforeQuit(const std::shared_ptr<QuitRun> &run);
    void askBeforeQuit(const std::shared_ptr<QuitRun> &run, const QPointer<QObject> &window);
    bool needsAsking(const QuitRun &run, const QPointer<QObject> &window) const;

    QList<QPointer<QObject>> pWindows;
};
