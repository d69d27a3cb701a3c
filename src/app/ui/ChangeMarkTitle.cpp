#include "app/ui/ChangeMarkTitle.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"

#include <QVariant>

namespace {

const char kPlainTitle[] = "changeMarkTitle";

bool japanese()
{
    return App::get().gLanguage == 11;
}

// The title as set on the window: a "[*]" in the title itself is doubled so Qt shows it as text
// instead of taking it for a place of its own mark.
void showTitle(QWidget *window, QString title, bool marked)
{
    if (marked)
        title += u' ' + Sonderzeichen::cDot;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(title);
}

} // namespace

void setTitleWithChangeMark(QWidget *window, const QString &title)
{
    window->setProperty(kPlainTitle, title);
    showTitle(window, title, window->isWindowModified() && !japanese());
}

void setChangeMark(QWidget *window, bool changed)
{
    // The state without Qt's own mark: the title has no place for it.
    window->setAttribute(Qt::WA_WindowModified, changed);
    const QVariant plain = window->property(kPlainTitle);
    if (plain.isValid() && !japanese())
        showTitle(window, plain.toString(), changed);
}
