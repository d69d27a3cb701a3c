#pragma once
#include <QAction>
#include <QMenu>
#include <QStringList>

namespace testsupport {

// A menu's entries as the user reads them, a separator as "-".
inline QStringList menuEntries(const QMenu &menu)
{
    QStringList out;
    for (const QAction *a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace testsupport
