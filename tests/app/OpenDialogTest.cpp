// The open-file dialog as File > Open shows it: its title in the user's language, filters that
// say what they hold, and Qt's own buttons in the chosen language.
#include "MenuTestSupport.h"

#include "controls/WindowYesNoCancel.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/OpenQuestions.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

using namespace menutest;

TEST_F(MenuTest, TheOpenDialogIsTitledInEveryLanguage)
{
    // The File > Open caption of each language without its dots.
    const struct { qint64 code; const char *title; } cases[] = {
        {0, "Open *.cs2 / *.json"},
        {1, "Ouvrir *.cs2 / *.json"},
        {2, "Oeffne *.cs2 / *.json"},
        {11, "開く *.cs2 / *.json"},
    };
    App &app = App::get();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        app.SetLanguage(c.code);
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        EXPECT_EQ(dialogs.lastCaption, QString::fromUtf8(c.title));
    }
    // Every other language has its own title too.
    for (const qint64 code : {3, 4, 5, 6, 7, 8, 9}) {
        app.SetLanguage(code);
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        QString expected = app.LanguageCaption(QStringLiteral("FileOpen"), code);
        expected.chop(3);
        EXPECT_EQ(dialogs.lastCaption, expected + QStringLiteral(" *.cs2 / *.json")) << code;
    }
}

TEST_F(MenuTest, QtsOwnDialogSpeaksTheChosenLanguageAndItsFiltersSayWhatTheyHold)
{
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    platform::setDialogs(&widgets);
    const struct
    {
        const char *languageItem;
        const char *cancel; // Qt's own caption of the dialog's cancel button
        const char *cs2, *text, *any; // the names of three filters
    } cases[] = {
        {"HelpLanguageGerman", "Abbrechen", ".cs2-Konfigurationsdateien", "Textdateien", "alle Dateien"},
        {"HelpLanguageFrench", "Annuler", "fichiers de configuration .cs2", "fichiers texte", "tous les fichiers"},
        {"HelpLanguageEnglish", "Cancel", ".cs2 config files", "text files", "any file"},
        {"HelpLanguageGerman", "Abbrechen", ".cs2-Konfigurationsdateien", "Textdateien", "alle Dateien"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.languageItem);
        MenuBar1::get().item(QString::fromLatin1(c.languageItem))->trigger();
        QStringList filters, buttons;
        bool seen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QFileDialog *dialog = testsupport::shownQuestions<QFileDialog>().value(0);
            if (!dialog)
                return;
            seen = true;
            filters = dialog->nameFilters();
            for (QPushButton *b : dialog->findChildren<QDialogButtonBox *>().value(0)->findChildren<QPushButton *>())
                buttons << b->text();
            dialog->reject();
        });
        watch.start(20);
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        (void)QTest::qWaitFor([&] { return seen && testsupport::shownQuestions<QFileDialog>().isEmpty(); }, 5000);
        watch.stop();
        ASSERT_TRUE(seen);
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.cancel))) << buttons.join(u'|').toStdString();
        ASSERT_EQ(filters.size(), 5);
        EXPECT_EQ(filters.mid(1), (QStringList{QString::fromLatin1(c.cs2) + " (*.[cC][sS]2)", "JSON (*.[jJ][sS][oO][nN])",
                                               QString::fromLatin1(c.text) + " (*.[tT][xX][tT])",
                                               QString::fromLatin1(c.any) + " (*)"}));
    }
    platform::setDialogs(&dialogs);
}

TEST_F(MenuTest, TheOpenDialogsFiltersAreNamedInEveryLanguageAndItStartsWithCs2AndJson)
{
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    platform::setDialogs(&widgets);
    const QString both = QStringLiteral(" (*.[cC][sS]2 *.[jJ][sS][oO][nN])");
    const QString cs2 = QStringLiteral(" (*.[cC][sS]2)");
    const QString json = QStringLiteral("JSON (*.[jJ][sS][oO][nN])");
    const QString text = QStringLiteral(" (*.[tT][xX][tT])");
    const QString any = QStringLiteral(" (*)");
    const struct
    {
        qint64 language;
        const char *both, *cs2, *text, *any;
    } cases[] = {
        {0, ".cs2 config files and JSON", ".cs2 config files", "text files", "any file"},
        {1, "fichiers .cs2 et JSON", "fichiers de configuration .cs2", "fichiers texte", "tous les fichiers"},
        {2, ".cs2-Konfigurationsdateien und JSON", ".cs2-Konfigurationsdateien", "Textdateien", "alle Dateien"},
        {3, "file .cs2 e JSON", "file di configurazione .cs2", "file di testo", "tutti i file"},
        {4, ".cs2- en JSON-bestanden", ".cs2-configuratiebestanden", "tekstbestanden", "alle bestanden"},
        {5, ".cs2- och JSON-filer", ".cs2-konfigurationsfiler", "textfiler", "alla filer"},
        {6, "archivos .cs2 y JSON", "archivos de configuracion .cs2", "archivos de texto", "todos los archivos"},
        {7, ".cs2- og JSON-filer", ".cs2-konfigurationsfiler", "tekstfiler", "alle filer"},
        {8, "ficheiros .cs2 e JSON", "ficheiros de configuracao .cs2", "ficheiros de texto", "todos os ficheiros"},
        {9, ".cs2- og JSON-filer", ".cs2-konfigurasjonsfiler", "tekstfiler", "alle filer"},
        {11, ".cs2 と JSON ファイル", ".cs2 設定ファイル", "テキストファイル", "すべてのファイル"},
    };
    // A folder with one file of each kind the title names, and a text file.
    QTemporaryDir dir;
    for (const char *name : {"lokomotive.cs2", "devs.json", "notes.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        App::get().SetLanguage(c.language);
        QStringList filters, listed;
        QString selected;
        bool seen = false;
        int ticks = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QFileDialog *dialog = testsupport::shownQuestions<QFileDialog>().value(0);
            if (!dialog)
                return;
            if (++ticks > 150) { // the folder never listed: give up, the checks below fail
                dialog->reject();
                return;
            }
            if (!seen) {
                seen = true;
                filters = dialog->nameFilters();
                selected = dialog->selectedNameFilter();
                dialog->setDirectory(dir.path());
                return;
            }
            // The files the dialog lists in the folder under the filter it started with.
            const auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
            if (!view || !view->model() || view->model()->rowCount(view->rootIndex()) < 2)
                return;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            dialog->reject();
        });
        watch.start(20);
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        (void)QTest::qWaitFor([&] { return seen && testsupport::shownQuestions<QFileDialog>().isEmpty(); }, 5000);
        watch.stop();
        ASSERT_TRUE(seen);
        EXPECT_EQ(filters, (QStringList{QString::fromUtf8(c.both) + both, QString::fromUtf8(c.cs2) + cs2, json,
                                        QString::fromUtf8(c.text) + text, QString::fromUtf8(c.any) + any}));
        EXPECT_EQ(selected, filters.value(0));
        listed.sort();
        EXPECT_EQ(listed, (QStringList{"devs.json", "lokomotive.cs2"}));
    }
    platform::setDialogs(&dialogs);
}
