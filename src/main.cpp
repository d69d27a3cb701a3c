#include "app/App.h"
#include "app/ui/IconPopupMenu.h"
#include "platform/Pictures.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QFileOpenEvent>
#include <QTextStream>

namespace {
// Files the desktop hands over while the program runs.
class OpenDocumentFilter : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FileOpen) {
            App::get().Event_OpenDocument(static_cast<QFileOpenEvent *>(event)->file());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// --check-pictures: names the folder the pictures come from and each picture missing there;
// exit code 0 when every picture the program names is found (an installation check).
int checkPictures()
{
    QTextStream out(stdout);
    const QString folder = platform::resourcesFolder();
    out << "pictures: " << (folder.isEmpty() ? QStringLiteral("(no folder found)") : folder) << "\n";
    const QStringList missing = platform::missingPictures();
    for (const QString &name : missing)
        out << "missing: " << name << "\n";
    return missing.isEmpty() ? 0 : 1;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bramwinde"));
    QGuiApplication::setDesktopFileName(QStringLiteral("bramwinde"));
    if (QCoreApplication::arguments().contains(QStringLiteral("--check-pictures")))
        return checkPictures();

    platform::WidgetDialogs dialogs;
    platform::setDialogs(&dialogs);
    IconPopupMenus popupMenus;
    platform::setPopupMenus(&popupMenus);

    App &app = App::get();
    OpenDocumentFilter openDocuments;
    application.installEventFilter(&openDocuments);
    // A quit through the program has written the preferences already.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] {
        if (!App::get().gAppIsQuitting)
            App::get().Event_Close();
    });

    try {
        app.Event_Open();
    } catch (...) {
        app.HandleException(std::current_exception(), QStringLiteral("App.Event_Open"));
    }
    // Files named on the command line open like File > Open.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString &path : arguments) {
        if (!path.startsWith(u'-'))
            app.OpenFile(path);
    }

    const int rc = QApplication::exec();
    platform::setPopupMenus(nullptr);
    platform::setDialogs(nullptr);
    return rc;
}
