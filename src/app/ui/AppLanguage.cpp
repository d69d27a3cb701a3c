// The language switch: check marks, the application bar's captions and the re-captioning of
// the open windows.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QPointer>
#include <QWidget>

namespace {
// Qt's own texts (the buttons and labels of its dialogs) in the chosen language, from the
// translations the system installs with Qt; English where it has none.
void loadQtTranslations(qint64 code)
{
    static QTranslator *installed = nullptr;
    static qint64 installedCode = -2;
    if (code == installedCode || !qApp)
        return;
    installedCode = code;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    static const struct { qint64 code; QLocale::Language language; } languages[] = {
        {1, QLocale::French},  {2, QLocale::German},     {3, QLocale::Italian},
        {4, QLocale::Dutch},   {5, QLocale::Swedish},    {6, QLocale::Spanish},
        {7, QLocale::Danish},  {8, QLocale::Portuguese}, {9, QLocale::NorwegianBokmal},
        {11, QLocale::Japanese},
    };
    for (const auto &l : languages) {
        if (l.code != code)
            continue;
        auto *translator = new QTranslator(qApp);
        if (translator->load(QLocale(l.language), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && QCoreApplication::installTranslator(translator))
            installed = translator;
        else
            delete translator;
    }
}
} // namespace

void AppMenus::SetLanguage(qint64 code)
{
    loadQtTranslations(code);
    App &app = App::get();
    app.gLanguage = code;
    const struct { const char *name; qint64 code; } items[] = {
        {"HelpLanguageJapanese", 11}, {"HelpLanguageDutch", 4},    {"HelpLanguageEnglish", 0},
        {"HelpLanguageFrench", 1},    {"HelpLanguageGerman", 2},   {"HelpLanguageItalian", 3},
        {"HelpLanguageSpanish", 6},   {"HelpLanguageSwedish", 5},  {"HelpLanguageDanish", 7},
        {"HelpLanguagePortugues", 8}, {"HelpLanguageNorwegian", 9},
    };
    // Only the application bar's items carry the mark.
    for (const auto &i : items)
        if (QAction *a = MenuBar1::get().item(QString::fromLatin1(i.name)))
            a->setChecked(app.gLanguage == i.code);
    AdjustMenusToLanguage();
    emit app.languageChanged();
}

namespace {
// True once the language's captions have been given to the bars.
bool gCaptioned = false;

// The language's captions, for every bar in `bars` that has the item.
void captionBars(const QList<MenuBarModel *> &bars)
{
    App &app = App::get();
    const auto caption = [&bars](const QString &name, const QString &text, qsizetype index = 0) {
        // A missing item is passed over.
        for (const MenuBarModel *bar : bars)
            if (QAction *a = bar->item(name, index))
                a->setText(text);
    };

    // Captions from the shared texts, the same step for every language.
    caption(QStringLiteral("EditDeselectAll"), app.LanguageStringDeselectAll());
    caption(QStringLiteral("EditCopySpecial"), app.LanguageStringCopySpecialCV());
    caption(QStringLiteral("ViewZoomIn"), app.LanguageStringZoomIn());
    caption(QStringLiteral("ViewZoomOut"), app.LanguageStringZoomOut());
    caption(QStringLiteral("ViewZoomDefault"), app.LanguageStringZoomDefault());
    caption(QStringLiteral("WindowListMenu"), app.LanguageStringWindows());
    caption(QStringLiteral("ComFeedbackSensorLists"), app.LanguageStringListsOfSensors());
    caption(QStringLiteral("DownloadGleisbilderSubMenuItem"), app.LanguageStringScan(), 0);
    caption(QStringLiteral("ExtrasStoppuhr"), app.LanguageStringStopWatch() + QStringLiteral("..."));

    // The captions of the language, read once from gLanguage.
    const QStringList &items = AppMenus::LanguageCaptionItems();
    const QStringList texts = app.LanguageCaptions(app.gLanguage);
    for (qsizetype i = 0; i < items.size(); ++i)
        caption(items.at(i), texts.at(i));
}
} // namespace

void CaptionLaterBar(MenuBarModel &bar)
{
    if (gCaptioned)
        captionBars({&bar});
}

void AppMenus::AdjustMenusToLanguage()
{
    App &app = App::get();
    // Every bar built so far follows (one built later follows when it is built), so no window
    // keeps menus of the previous language; an item gets the same caption in every bar that
    // has it.
    QList<MenuBarModel *> bars{&MenuBar1::get()};
    bars += LaterBarsBuilt();
    captionBars(bars);
    gCaptioned = true;

    // Every open window re-captions itself. The windows are visited from a snapshot, since a
    // window's re-captioning may open or close windows; one that fails is reported and the
    // others still follow.
    QList<QPointer<QWidget>> windows;
    for (ProgramWindow *w : ProgramWindow::windows())
        windows.append(w->programWidget());
    for (const QPointer<QWidget> &widget : std::as_const(windows)) {
        ProgramWindow *window = ProgramWindow::of(widget);
        if (!window)
            continue;
        try {
            window->LanguageChanged();
        } catch (...) {
            app.HandleException(std::current_exception(),
                                QString::fromLatin1(widget->metaObject()->className())
                                    + QStringLiteral(".LanguageChanged"));
        }
    }
}
