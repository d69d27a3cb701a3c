// The open-file dialog as File > Open shows it: its title in the user's language, filters that
// say what they hold, and Qt's own buttons in the chosen language; what it says beside itself of
// a name that is not there, and what it asks before it deletes.
#include "MenuTestSupport.h"

#include "documents/DocumentWindows.h"
#include "support/FileDialogInput.h"
#include "support/OpenQuestions.h"
#include "support/OwnHome.h"
#include "support/RealBoxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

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
    const testsupport::RealBoxes boxes(&dialogs);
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
        EXPECT_EQ(filters.mid(1), (QStringList{QString::fromLatin1(c.cs2) + " (*.cs2)", "JSON (*.json)",
                                               QString::fromLatin1(c.text) + " (*.txt)",
                                               QString::fromLatin1(c.any) + " (*)"}));
    }
}

TEST_F(MenuTest, TheOpenDialogsFiltersAreNamedInEveryLanguageAndItStartsWithCs2AndJson)
{
    const testsupport::RealBoxes boxes(&dialogs);
    const QString both = QStringLiteral(" (*.cs2 *.json)");
    const QString cs2 = QStringLiteral(" (*.cs2)");
    const QString json = QStringLiteral("JSON (*.json)");
    const QString text = QStringLiteral(" (*.txt)");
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
    // A folder with files of each kind the title names, in either case, and a text file.
    QTemporaryDir dir;
    for (const char *name : {"lokomotive.cs2", "MAGNETARTIKEL.CS2", "devs.json", "Geraete.JSON", "notes.txt"}) {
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
            if (!view || !view->model() || view->model()->rowCount(view->rootIndex()) < 4)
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
        EXPECT_EQ(listed, (QStringList{"Geraete.JSON", "MAGNETARTIKEL.CS2", "devs.json", "lokomotive.cs2"}));
    }
}

namespace {

// No file dialog left open, whatever a case before did.
void closeFileDialogs()
{
    for (QFileDialog *open : testsupport::shownQuestions<QFileDialog>())
        delete open;
}

} // namespace

// A name typed into File > Open or File > Open all files that is not there: the dialog says so
// beside itself, with Qt's words, in a box that runs no loop of its own, and returns to the
// dialog. A `$` in the name is a letter like any other.
TEST_F(MenuTest, OpeningANameThatIsNotThereSaysSoBesideTheDialog)
{
    const char *noFile = "%1\nFile not found.\nPlease verify the correct file name was given.";
    const char *noFolder = "%1\nDirectory not found.\nPlease verify the correct directory name was given.";
    const struct
    {
        const char *what;
        const char *item;
        const char *typed; // below the test's folder
        const char *shown; // the name the box gives
        qint64 language;
        const char *said;
    } cases[] = {
        {"a plain name", "FileOpen", "missing.cs2", "missing.cs2", 0, noFile},
        {"a $ in the name", "FileOpen", "mis$sing.cs2", "mis$sing.cs2", 0, noFile},
        {"a $ in a folder's name", "FileOpen", "ab$c/missing.cs2", "missing.cs2", 0, noFile},
        {"a name written like a variable", "FileOpen", "$HOME", "$HOME", 0, noFile},
        {"spaces and letters beyond ASCII", "FileOpen", "Lok Übersicht é.cs2", "Lok Übersicht é.cs2", 0, noFile},
        {"a $ in the name, in German", "FileOpen", "mis$sing.cs2", "mis$sing.cs2", 2,
         "%1\nDie Datei konnte nicht gefunden werden.\nStellen Sie sicher, dass der Dateiname richtig ist."},
        {"a folder of a plain name", "FileOpenFolder", "Anlage Nord", "Anlage Nord", 0, noFolder},
        {"a folder with a $ in its name", "FileOpenFolder", "Anlage$2", "Anlage$2", 0, noFolder},
    };
    // The home folder beside the folder the names are typed into, as in the Save As tests.
    const testsupport::OwnHome home;
    const testsupport::RealBoxes boxes(&dialogs);
    // Each case reads the dialog several times.
    const testsupport::ShortDoubleClickInterval quickReading;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ab$c")));
    const auto open = [&](const char *item, const QString &typed, qint64 language, const QString &said) {
        closeFileDialogs();
        App::get().SetLanguage(language);
        MenuBar1::get().item(QString::fromLatin1(item))->trigger();
        const QPointer<QFileDialog> files = testsupport::waitForQuestion<QFileDialog>();
        ASSERT_TRUE(files);
        testsupport::BoxWatch watch;
        ASSERT_TRUE(testsupport::enterFileName(files, dir.filePath(typed)));
        const std::optional<testsupport::BoxWatch::Seen> told = watch.waitForBox(files);
        ASSERT_TRUE(told) << "nothing said; the dialog " << (files ? "stayed" : "went");
        EXPECT_EQ(told->text.toStdString(), said.toStdString());
        EXPECT_FALSE(told->ownLoop) << "the box runs a loop of its own";
        EXPECT_EQ(told->over, files.data()) << "the box belongs to the dialog";
        EXPECT_TRUE(files && files->isVisible());
        ASSERT_TRUE(testsupport::click(told, QMessageBox::Ok)) << "the box went without its answer";
        EXPECT_TRUE(files && files->isVisible()) << "OK returns to the dialog";
        EXPECT_EQ(watch.seen.size(), 1) << "no other box";
        EXPECT_TRUE(DocumentWindows::get().windows().isEmpty());
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open(c.item, QString::fromUtf8(c.typed), c.language,
             QString::fromUtf8(c.said).arg(QString::fromUtf8(c.shown)));
    }
}

// The Delete key on a file or folder in the list of a file dialog: the dialog asks beside itself
// with Qt's words, in a box that runs no loop of its own; No keeps it and returns to the
// dialog, Yes deletes it.
TEST_F(MenuTest, DeletingInAFileDialogAsksBesideIt)
{
    const struct
    {
        const char *what;
        const char *name;
        bool folder;
    } cases[] = {
        {"a file", "Alte Liste$1.cs2", false},
        {"a folder with a file in it", "Alte Anlage", true},
    };
    const testsupport::OwnHome home;
    const testsupport::RealBoxes boxes(&dialogs);
    // Each case reads the dialog several times.
    const testsupport::ShortDoubleClickInterval quickReading;
    App::get().SetLanguage(0);
    // One case: an ASSERT ends it alone.
    const auto deleteIt = [&](const char *name, bool folder) {
        closeFileDialogs();
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromUtf8(name));
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        const QPointer<QFileDialog> files = testsupport::waitForQuestion<QFileDialog>();
        ASSERT_TRUE(files);
        auto *list = files->findChild<QListView *>(QStringLiteral("listView"));
        ASSERT_TRUE(list);
        // Into the folder, then the entry chosen as the user does: its name typed, the list
        // given the keyboard.
        ASSERT_TRUE(testsupport::enterFileName(files, dir.path()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return files->directory() == QDir(dir.path()); }));
        testsupport::typeKeys(testsupport::fileNameField(files), QString::fromUtf8(name));
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->selectionModel()->selectedRows().size() == 1; }))
            << "the entry is not chosen in the list";
        testsupport::BoxWatch watch;
        // The key goes to the list of the dialog in front.
        const auto deleteKey = [&] {
            EXPECT_TRUE(testsupport::fileNameField(files));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Delete);
            return watch.waitForBox(files);
        };
        std::optional<testsupport::BoxWatch::Seen> asked = deleteKey();
        ASSERT_TRUE(asked) << "nothing asked";
        EXPECT_EQ(asked->text.toStdString(), "Are you sure you want to delete '" + std::string(name) + "'?");
        EXPECT_FALSE(asked->ownLoop) << "the question runs a loop of its own";
        EXPECT_EQ(asked->over, files.data()) << "the question belongs to the dialog";
        if (!asked->ownLoop) {
            ASSERT_TRUE(testsupport::click(asked, QMessageBox::No));
        }
        EXPECT_TRUE(QFileInfo::exists(path)) << "No keeps it";
        EXPECT_TRUE(files && files->isVisible()) << "No returns to the dialog";

        asked = deleteKey();
        ASSERT_TRUE(asked) << "the second Delete asks nothing";
        if (!asked->ownLoop) {
            ASSERT_TRUE(testsupport::click(asked, QMessageBox::Yes));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(path); })) << "Yes deletes it";
        EXPECT_TRUE(files && files->isVisible());
        EXPECT_EQ(watch.seen.size(), 2) << "no other box";
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        deleteIt(c.name, c.folder);
    }
}
