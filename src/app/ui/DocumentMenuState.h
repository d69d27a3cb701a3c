#pragma once
#include <QStringList>

// What menu enabling reads of a document window (besides it being one): its main list's
// selected row and column headings, and whether a column holds a key (the document floor
// knows how headings name keys). The document window implements this beside ProgramWindow.
class DocumentMenuState
{
public:
    virtual ~DocumentMenuState() = default;
    // The main list's selected row; -1 when no row is selected or there is no list.
    virtual qint64 MainListSelectedRow() const = 0;
    virtual QStringList MainListHeadings() const = 0;
    // True when a column of the main list has the key as its heading key.
    virtual bool MainListHasColumn(const QString &key) const = 0;
};
