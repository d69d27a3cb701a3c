#include "app/App.h"
#include "app/ui/WindowMain.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bramwinde"));
    QApplication::setApplicationDisplayName(QStringLiteral("BRWD"));

    platform::WidgetDialogs dialogs;
    platform::setDialogs(&dialogs);

    App::get();
    WindowMain window;
    window.show();
    const int rc = QApplication::exec();
    platform::setDialogs(nullptr);
    return rc;
}
