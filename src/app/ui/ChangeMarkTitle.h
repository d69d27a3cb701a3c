#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

// Shows `title` with the window's change mark after it; a "[*]" inside the title itself is
// doubled so Qt shows it as text instead of taking it for the mark's place.
inline void setTitleWithChangeMark(QWidget *window, QString title)
{
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(title + QStringLiteral("[*]"));
}

// The title as the window shows it: the change mark's place "[*]" gives "*" while the window is
// marked changed and nothing otherwise, and a doubled "[*][*]" reads "[*]".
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
