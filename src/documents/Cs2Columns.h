#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The column structure of a config document as the document window shows it: one main column
// per key, one hidden column per struct key, and one sub list per struct key with one column
// per sub-key. Derived from the text before it is read.
struct Cs2Columns {
    // Sub lists the document window has; struct keys beyond them keep their data, unseen.
    static constexpr int kSubListCount = 7;
    // Outside input is bounded: at most this many keys, struct keys, and sub-keys per struct
    // get a column; further names keep their data in the records, unshown.
    static constexpr int kMaxNames = 1024;

    QString kind;               // as written in the first line; empty when not recognised
    QStringList keys;           // main columns, bare key names, in derived order
    QStringList structKeys;     // every struct key, in the order first met (not capped)
    QList<QStringList> subKeys; // sub-key columns of each struct key, parallel to structKeys
    int mainColumnWidth = 100;  // width of a key column (struct columns are 0 wide)
    int subColumnWidth = 80;

    // Track-diagram documents: page columns, element id, page id, Y and X column indexes.
    bool gleisbild = false;
    int specialColumnsGBSseite = 2;
    int specialColumnGBSelementID = 2;
    int specialColumnGBSseitenID = 3;
    int specialColumnGBSkoordY = 4;
    int specialColumnGBSkoordX = 5;

    // The main list as the older reader's analyser sets it up, kept for its loader, which
    // counts columns in this order: every heading in the order met (key and struct key columns
    // mixed), their widths (0 for a struct key column), and the first sub list's caption and
    // columns. Empty unless that analyser ran.
    struct OlderList {
        QStringList headings;
        QList<int> widths;
        QString subCaption;
        QStringList subHeadings;
    };
    OlderList older;

    // Headings of the main list: the keys, then the struct keys.
    QStringList headings() const { return keys + structKeys; }
    // "100, 100, 0": the width of every main list column, key columns first.
    QString widthsText() const;
    // "80, 80, 80": the widths of the sub list of struct key i.
    QString subWidthsText(int i) const;
    // How many sub lists are shown: one per struct key, at most kSubListCount.
    int visibleSubLists() const;
    // More struct keys than sub lists: the document window warns once.
    bool tooManyStructKeys() const { return structKeys.size() > kSubListCount; }
    // Index of the struct key, exact name (letter case ignored); -1 when none.
    int structIndex(const QString &structKey) const;
};

namespace cs2 {

// Derives the columns from a whole config text. Returns false (and leaves `columns` alone)
// when the first line names no known kind.
bool deriveColumns(const QString &text, Cs2Columns *columns);

// The warning shown when a text has more struct keys than the window has sub lists.
QString tooManyStructKeysWarning();

} // namespace cs2
