#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

// The title of a window whose content can have unsaved edits (a document or a JSON text): while
// the window is marked changed it ends in a blank and the mark character, except while the user
// interface is Japanese, whose titles never take the mark.

// Shows `title` on the window, with the change mark while the window is marked changed. The
// window remembers the title, so marking and unmarking it put the mark on and off.
void setTitleWithChangeMark(QWidget *window, const QString &title);

// Marks the window changed or not (its modified state) and puts the mark in its title or takes it
// out; a Japanese title stays as it is. A window whose title was not set through
// setTitleWithChangeMark only keeps the state.
void setChangeMark(QWidget *window, bool changed);

// The title as the window shows it: a "[*]" placeholder gives "*" while the window is marked
// changed and nothing otherwise, and a doubled "[*][*]" reads "[*]".
inline QString shownTitle(const QWidget *window)
{
    const QString mark = QStringLiteral("[*]");
    const QStringList literal = window->windowTitle().split(QStringLiteral("[*][*]"));
    QStringList parts;
    for (const QString &part : literal) {
        QString shown = part;
        shown.replace(mark, window->isWindowModified() ? QStringLiteral("*") : QString());
        parts << shown;
    }
    return parts.join(mark);
}
