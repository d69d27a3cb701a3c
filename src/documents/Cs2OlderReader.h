#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class Cs2Document;
class QIODevice;

// What the older analyser sets up in a document window for the file it analysed, kept apart
// from the widgets: the window shows it, tests compare it. The analyser and the loader live in
// Cs2OlderReader.cpp (App::Analyze60213File_obsolete, Cs2Document::Load60213File_old).
struct Cs2OlderLayout {
    QString title;                      // the file kind, as written in the first line
    bool locoTaskButtons = false;       // task buttons 7 and 8 (loco window, mfx window)
    bool uploadTaskButton = false;      // task button 9 (upload)

    // The rest is set only when the first record gave at least one column.
    bool columnsSet = false;
    QStringList headings;               // main list headings in the order met
    QList<int> widths;                  // 120 per key column, 0 per struct key column; empty:
                                        // the list's own widths
    QString subCaption;                 // caption of the first sub list (last struct key met)
    bool subListVisible = false;        // the first sub list and its caption are shown
    QStringList subHeadings;            // the first sub list's columns
    QList<int> subWidths;               // 100 per sub list column
    bool mainListHalfWidth = false;     // the main list takes half the window (sub list beside it)
    bool allColumnsEditable = false;

    // "120,0,120": the widths as the list takes them.
    static QString widthsText(const QList<int> &widths);
};

namespace cs2 {

// The older analyser (App::Analyze60213File_obsolete): reads a text from a byte stream at its
// start, recognises its kind and derives the document's columns from its first record; `layout`
// receives what the document window shows of it. Returns the kind, or "" when the stream or the
// document is absent or the first line names no kind.
QString analyzeOlder(QIODevice *stream, Cs2Document *document, Cs2OlderLayout *layout);

} // namespace cs2
