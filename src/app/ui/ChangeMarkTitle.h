#pragma once
#include <QString>
#include <QWidget>

// Shows `title` with the window's change mark after it; a "[*]" inside the title itself is
// doubled so Qt shows it as text instead of taking it for the mark's place.
inline void setTitleWithChangeMark(QWidget *window, QString title)
{
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(title + QStringLiteral("[*]"));
}
