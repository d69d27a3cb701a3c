// Draws every picture of the program's picture table, and the program icon in its theme
// sizes, into a folder (the repository's resources/): brwd_picgen <folder>. A picture whose
// font is not installed is kept as the folder holds it.
#include "Draw.h"
#include "FunctionIcons.h"
#include "ProgramIcon.h"

#include "app/AppIcons.h"
#include "platform/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: brwd_picgen <resources folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        err << "cannot create " << folder.path() << "\n";
        return 1;
    }
    const QStringList names = AppIcons::FunctionIconNameList().split(QLatin1Char(';'));
    const QStringList drawn = picgen::drawnFunctionIconNames();
    int failures = 0;
    for (const QString &n : names)
        if (!drawn.contains(n)) {
            err << "no drawing for function icon " << n << "\n";
            ++failures;
        }
    for (const platform::PictureInfo &info : platform::pictureTable()) {
        const QString name = QString::fromLatin1(info.name);
        // A picture whose font is not installed here would come out otherwise: the one the
        // folder holds stays as it is, so a redraw changes only what its drawing changed.
        const QString font = picgen::pictureFont(name);
        if (!font.isEmpty() && !picgen::fontInstalled(font)) {
            if (QFileInfo::exists(folder.filePath(name))) {
                err << name << " kept as it is: its font " << font << " is not installed\n";
                continue;
            }
            err << name << " drawn without its font " << font << ", which is not installed\n";
        }
        QImage image = name == QLatin1String("AlleIcons.png")
                           ? picgen::drawFunctionIconStrip(names)
                           : picgen::drawPicture(name, info.width, info.height);
        if (image.isNull() || image.size() != QSize(info.width, info.height)) {
            err << "no drawing of " << info.width << " x " << info.height << " for " << name << "\n";
            ++failures;
            continue;
        }
        if (!picgen::savePicture(image, folder.filePath(name))) {
            err << "cannot write " << name << "\n";
            ++failures;
        }
    }
    // The program icon, in the icon theme's folder layout (installed to share/icons).
    for (const int size : picgen::programIconSizes()) {
        const QString sub = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        if (!folder.mkpath(sub) || !picgen::savePicture(picgen::drawProgramIcon(size), folder.filePath(sub + "/bramwinde.png"))) {
            err << "cannot write the program icon of " << size << " pixels\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
