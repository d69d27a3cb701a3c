#include "documents/DocumentWindowSupport.h"

#include "platform/Sonderzeichen.h"
#include "documents/Cs2Text.h"
#include "documents/ui/MetaInfosEditing.h"
#include "support/FifoUnblocker.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <sys/stat.h>

using testsupport::fixturePath;

namespace {

class DocumentWindow : public testsupport::DocumentWindowTest
{
protected:
    // Copies a fixture into the test's folder, so saving beside it is allowed.
    QString copy(const QString &fixture)
    {
        const QString path = dir.filePath(QFileInfo(fixture).fileName());
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(fixturePath(fixture), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void activate(QWidget *w)
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DocumentWindow, EveryFixtureOpensFromDiskWithItsRecordsAndHeadings)
{
    const struct {
        const char *file;
        const char *kind;
        int records;
        const char *title;
        int nameColumnRow0; // row whose name is checked
        const char *name;   // its name; nullptr: no check
        const char *subTitle; // first sub list's title; nullptr: no sub list
        bool loco, upload;
    } cases[] = {
        {"lokomotive.cs2", "lokomotive", 20, "lokomotive (Vehicle)", 0, "Lokliste",
         "funktionen (Functions)", true, true},
        {"magnetartikel.cs2", "magnetartikel", 13, "magnetartikel (Accessory)", 0, "23", nullptr,
         false, true},
        {"fahrstrassen.cs2", "fahrstrassen", 1, "fahrstrassen (Routes)", 0, "F_603",
         "item (Article)", false, true},
        {"gleisbild.cs2", "gleisbild", 1, "gleisbild (Switchboard)", 0, "karben", nullptr, false,
         true},
        {"gbs-0.cs2", "gleisbildseite", 144, "gleisbildseite   gbs-0.cs2", 0, nullptr, nullptr,
         false, false},
        {"prefs.cs2", "Preferences", 12, "Preferences (Preferences)", 0, nullptr, "entry (Entry)", false, false},
        {"gleisbilder/karben.cs2", "gleisbildseite", 37, "gleisbildseite   karben.cs2", 0,
         nullptr, nullptr, false, false},
    };
    for (const auto &c : cases) {
        closeAll();
        WindowMetaInfos::installWindowFactory();
        const QString path = copy(QString::fromLatin1(c.file));
        App::get().OpenFile(path);
        ASSERT_EQ(windows().size(), 1) << c.file;
        WindowMetaInfos *w = windows().first();
        EXPECT_TRUE(w->isVisible()) << c.file;
        EXPECT_EQ(w->thisFileName(), QFileInfo(path).fileName()) << c.file;
        EXPECT_EQ(w->thisAbsolutePath, path) << c.file;
        EXPECT_EQ(w->thisFileType, QString::fromLatin1(c.kind)) << c.file;
        EXPECT_EQ(rows(w->ListBox1), c.records) << c.file;
        EXPECT_EQ(w->titleText(), QString::fromLatin1(c.title)) << c.file;
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.title)) << c.file;
        if (c.name) {
            const int column = int(w->GetColumnByIdentifierInHeading(QStringLiteral("name")));
            ASSERT_GE(column, 0) << c.file;
            EXPECT_EQ(heading(w->ListBox1, column), QStringLiteral("name (Name)")) << c.file;
            EXPECT_EQ(cell(w->ListBox1, c.nameColumnRow0, column), QString::fromLatin1(c.name))
                << c.file;
        }
        EXPECT_EQ(w->ListBoxSub[0]->isVisibleTo(w), c.subTitle != nullptr) << c.file;
        if (c.subTitle) {
            EXPECT_EQ(w->StaticTextSub[0]->text(), QString::fromLatin1(c.subTitle)) << c.file;
        }
        EXPECT_EQ(w->BevelButtonTasks[7]->isVisibleTo(w), c.loco) << c.file;
        EXPECT_EQ(w->BevelButtonTasks[8]->isVisibleTo(w), c.loco) << c.file;
        EXPECT_EQ(w->BevelButtonTasks[9]->isVisibleTo(w), c.upload) << c.file;
        EXPECT_EQ(App::get().recentFiles.tag(0), path) << c.file;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join('\n'));
}

TEST_F(DocumentWindow, SubListsShowTheStructDataOfTheSelectedRecord)
{
    App::get().OpenFile(copy(QStringLiteral("lokomotive.cs2")));
    WindowMetaInfos *w = windows().first();
    // Struct keys have hidden columns of their own in the main list.
    const int funktionen = int(w->GetColumnByIdentifierInHeading(QStringLiteral("funktionen")));
    ASSERT_GE(funktionen, 0);
    EXPECT_TRUE(w->ListBox1->isColumnHidden(funktionen));
    EXPECT_EQ(rows(w->ListBoxSub[0]), 0);

    w->ListBox1->selectRow(0);
    EXPECT_EQ(rows(w->ListBoxSub[0]), 16);
    EXPECT_EQ(heading(w->ListBoxSub[0], 0), QStringLiteral("nr (Numbering)"));
    EXPECT_EQ(cell(w->ListBoxSub[0], 1, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(w->ListBoxSub[0], 1, 1), QStringLiteral("179"));
    // Without a selected record the sub lists keep the record they show.
    w->ListBox1->clearSelection();
    EXPECT_EQ(rows(w->ListBoxSub[0]), 16);
}

// A value or key of megabytes (a damaged file, a stream nobody checked) is shown cut short, so
// that opening and painting the window stay quick; editing, copying, saving and finding a
// column by its key still see the whole text.
TEST_F(DocumentWindow, LongValuesAreShownCutAndKeptWhole)
{
    QByteArray value(3 * 1024 * 1024, 'x');
    value.append("\xC3\xA4"); // the last letter, beyond what is shown
    const QByteArray key(1024 * 1024, 'k');
    const QByteArray text = "[lokomotive]\nlokomotive\n .name=" + value + "\n .funktionen\n ..nr=0\n"
                            " ..typ=" + value + "\n ." + key + "=1\n .s" + key + "\n ..a=1\n";
    const QString path = write(QStringLiteral("long.cs2"), text);
    App::get().OpenFile(path);
    ASSERT_EQ(windows().size(), 1);
    WindowMetaInfos *w = windows().first();
    const QString whole = QString::fromUtf8(value);
    const int name = int(w->GetColumnByIdentifierInHeading(QStringLiteral("name")));
    const QModelIndex main = w->ListBox1->model()->index(0, name);
    w->ListBox1->selectRow(0);
    const QModelIndex sub = w->ListBoxSub[0]->model()->index(0, 1);
    for (const QModelIndex &index : {main, sub}) {
        const QString shown = index.data(Qt::DisplayRole).toString();
        EXPECT_EQ(shown.size(), 1025);
        EXPECT_EQ(shown, whole.left(1024) + QChar(0x2026));
        EXPECT_EQ(index.data(Qt::EditRole).toString(), whole);
    }
    const QString longKey = QString::fromLatin1(key);
    const int keyColumn = int(w->GetColumnByIdentifierInHeading(longKey));
    ASSERT_GE(keyColumn, 0);
    EXPECT_EQ(heading(w->ListBox1, keyColumn), longKey.left(1024) + QChar(0x2026));
    EXPECT_EQ(w->StaticTextSub[1]->text(), (u's' + longKey).left(1024) + QChar(0x2026));
    // Shorter values are shown whole.
    EXPECT_EQ(w->ListBoxSub[0]->model()->index(0, 0).data(Qt::DisplayRole).toString(),
              QStringLiteral("0"));
    // Copied whole.
    w->editing()->UnifiedCMMAction(w->menuItem(QStringLiteral("EditCopy"))->text(), w->ListBox1);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(whole));
    // Saved whole: an edit elsewhere, then Save, gives the text back with that edit only.
    w->ListBoxSub[0]->model()->setData(w->ListBoxSub[0]->model()->index(0, 0), QStringLiteral("1"));
    w->_FileSave_Action();
    dialogs.settle();
    QByteArray expected = text;
    expected.replace("..nr=0", "..nr=1");
    EXPECT_EQ(read(path), expected);
}

// More struct keys than sub lists: opening the file warns once; the first seven show in the sub
// lists, the eighth keeps its data (saved back unchanged) in a hidden column of its own.
TEST_F(DocumentWindow, EightStructKeysWarnOnceAndShowSevenSubLists)
{
    QByteArray text = "[magnetartikel]\nartikel\n .id=1\n";
    for (int i = 0; i < 8; ++i)
        text += " .s" + QByteArray::number(i) + "\n ..f=" + QByteArray::number(i) + "\n";
    const QString path = write(QStringLiteral("eight.cs2"), text);
    App::get().OpenFile(path);
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Warning: more sub-entry columns found than this program can "
                                         "handle. Not all data can be displayed. Do not edit this file "
                                         "with this tool!")});
    ASSERT_EQ(windows().size(), 1);
    WindowMetaInfos *w = windows().first();
    for (int i = 0; i < WindowMetaInfos::kSubLists; ++i) {
        EXPECT_TRUE(w->ListBoxSub[i]->isVisibleTo(w)) << i;
        EXPECT_EQ(w->subTitleKey(i), QStringLiteral("s%1").arg(i));
    }
    const int eighth = int(w->GetColumnByIdentifierInHeading(QStringLiteral("s7")));
    ASSERT_GE(eighth, 0);
    EXPECT_TRUE(w->ListBox1->isColumnHidden(eighth));
    w->MarkChanged(true);
    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(read(path), text);
}

TEST_F(DocumentWindow, UnrecognisedOrJsonFiles)
{
    QStringList json;
    DocumentWindows::get().showJson = [&](const QString &text, const QString &name) -> QObject * {
        json << name << text;
        return nullptr;
    };
    // Line end after the closing brace: still JSON, since the text is parsed, not eyed.
    const QString object = write(QStringLiteral("devs.json"), "{\"devs\":[]}\n");
    App::get().OpenFile(object);
    EXPECT_EQ(json, (QStringList{QStringLiteral("devs.json"), QStringLiteral("{\"devs\":[]}\n")}));
    EXPECT_EQ(App::get().recentFiles.tag(0), object);
    EXPECT_TRUE(windows().isEmpty());

    // Brackets at both ends but no JSON: a config text without records.
    const QString bare = write(QStringLiteral("bare.cs2"), "[lokomotive]");
    App::get().OpenFile(bare);
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows().first()->titleText(), QStringLiteral("lokomotive (Vehicle)"));
    EXPECT_EQ(App::get().recentFiles.tag(0), bare);
    // Nothing was read: the window keeps no file to save to (Save asks) and no kind.
    EXPECT_TRUE(windows().first()->thisAbsolutePath.isEmpty());
    EXPECT_TRUE(windows().first()->thisFileType.isEmpty());

    const QString unknown = copy(QStringLiteral("lokstat.cs2"));
    App::get().OpenFile(unknown);
    EXPECT_EQ(dialogs.messages,
              QStringList{"file not identified as valid 60213 file: " + unknown + " ."});
    EXPECT_EQ(App::get().recentFiles.tag(0), bare);

    // A missing and an empty file open nothing and say so.
    const qsizetype windowsBefore = windows().size();
    const QString missing = dir.filePath(QStringLiteral("missing.cs2"));
    App::get().OpenFile(missing);
    const QString empty = write(QStringLiteral("empty.cs2"), "");
    App::get().OpenFile(empty);
    EXPECT_EQ(dialogs.messages,
              (QStringList{"file not identified as valid 60213 file: " + unknown + " .",
                           "empty file or error when loading file: " + missing + " .",
                           "empty file or error when loading file: " + empty + " ."}));
    EXPECT_EQ(windows().size(), windowsBefore);
}

TEST_F(DocumentWindow, OnlyRegularFilesAreOpened)
{
    // A FIFO (named on the command line or as a recent file) and a device are refused with a
    // message; opening either must not wait for a writer or read without end.
    const QString fifo = dir.filePath(QStringLiteral("pipe.cs2"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    testsupport::FifoUnblocker unblock(fifo);
    for (const QString &path : {fifo, QStringLiteral("/dev/null"), QStringLiteral("/dev/zero")}) {
        dialogs.messages.clear();
        App::get().OpenFile(path);
        EXPECT_EQ(dialogs.messages, QStringList{"not a regular file, not opened: " + path + " ."});
        EXPECT_TRUE(windows().isEmpty()) << qPrintable(path);
        EXPECT_EQ(App::get().recentFiles.tag(0), QString()) << qPrintable(path);
    }
    QString text, error;
    EXPECT_FALSE(cs2::readConfigFile(fifo, &text, &error));
    EXPECT_EQ(error, QStringLiteral("not a regular file"));
}

TEST_F(DocumentWindow, FolderOpensItsConfigAndCvFilesOnly)
{
    for (const char *name : {"b.cs2", "a.CS2", "c.cv", "d.txt", "e.cs2.bak"})
        write(QString::fromLatin1(name), "[lokomotive]\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("f.cs2")));
    App::get().OpenAllFilesOfFolder(dir.path());
    QStringList names;
    for (WindowMetaInfos *w : windows())
        names << w->thisFileName();
    EXPECT_EQ(names, (QStringList{"a.CS2", "b.cs2", "c.cv"}));
    // CV files show their name in the title.
    EXPECT_EQ(windows().last()->titleText(), QStringLiteral("lokomotive (Vehicle)   c.cv"));

    // The same file opened again gets a window of its own.
    App::get().OpenFile(dir.filePath(QStringLiteral("a.CS2")));
    EXPECT_EQ(windows().size(), 4);
    App::get().OpenAllFilesOfFolder(dir.filePath(QStringLiteral("nothing-here")));
    EXPECT_EQ(windows().size(), 4);
}

TEST_F(DocumentWindow, HeadingsFollowTheLanguageAtActivation)
{
    App &app = App::get();
    App::get().OpenFile(copy(QStringLiteral("lokomotive.cs2")));
    WindowMetaInfos *w = windows().first();
    const int av = int(w->GetColumnByIdentifierInHeading(QStringLiteral("av")));
    const int uid = int(w->GetColumnByIdentifierInHeading(QStringLiteral("uid")));
    ASSERT_GE(av, 0);
    EXPECT_EQ(heading(w->ListBox1, av), QStringLiteral("av (Acceleration delay)"));

    app.gLanguage = 2;
    EXPECT_EQ(heading(w->ListBox1, av), QStringLiteral("av (Acceleration delay)"))
        << "a language switch reaches the window at its next activation";
    activate(w);
    EXPECT_EQ(heading(w->ListBox1, av), "av (Anfahrverz" + Sonderzeichen::ckoe + "gerung)");
    EXPECT_EQ(heading(w->ListBox1, uid), QStringLiteral("uid")) << "no German label";
    EXPECT_EQ(w->StaticTextSub[0]->text(), QStringLiteral("funktionen"));
    EXPECT_EQ(w->titleText(), QStringLiteral("lokomotive"));
    activate(w);
    EXPECT_EQ(heading(w->ListBox1, av), "av (Anfahrverz" + Sonderzeichen::ckoe + "gerung)");

    // Hidden sub lists keep their headings; every title is translated.
    w->ListBoxSub[0]->hide();
    app.gLanguage = 0;
    w->AdjustHeadingsToLanguage();
    EXPECT_EQ(heading(w->ListBoxSub[0], 0), QStringLiteral("nr"));
    EXPECT_EQ(w->StaticTextSub[0]->text(), QStringLiteral("funktionen (Functions)"));
    EXPECT_EQ(w->StaticTextSub[1]->text(), QStringLiteral("Ohne Titel"));
}

// A document with unsaved edits shows it in its title: a blank and the mark character after the
// title, put on and taken off as the edits come and go, and kept through a change of language;
// Japanese titles never take the mark, while the window's changed state still follows.
TEST_F(DocumentWindow, TitleShowsTheChangeMarkBehindABlank)
{
    App &app = App::get();
    WindowMetaInfos *fresh = new WindowMetaInfos();
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Meta infos"));
    app.SetWindowModified(fresh, true);
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Meta infos *"));
    app.SetWindowModified(fresh, true);
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Meta infos *"));
    EXPECT_TRUE(fresh->isWindowModified());
    app.SetWindowModified(fresh, false);
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Meta infos"));
    EXPECT_FALSE(fresh->isWindowModified());

    const QString path = copy(QStringLiteral("lokomotive.cs2"));
    app.OpenFile(path);
    WindowMetaInfos *w = windows().last();
    w->MarkChanged(true);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("lokomotive (Vehicle) *"));
    app.gLanguage = 2;
    activate(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("lokomotive *"));
    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("lokomotive"));

    app.gLanguage = 11;
    for (const bool changed : {true, true, false, true}) {
        app.SetWindowModified(fresh, changed);
        EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Meta infos"));
        EXPECT_EQ(fresh->isWindowModified(), changed);
    }
    activate(fresh);
    EXPECT_FALSE(fresh->windowTitle().endsWith(QStringLiteral(" *")));
}

TEST_F(DocumentWindow, HelpTagsInTheChosenLanguage)
{
    using namespace Sonderzeichen;
    WindowMetaInfos *w = new WindowMetaInfos();
    const struct {
        qint64 language;
        int button; // -1: the drag-reorder switch
        QString tag;
    } cases[] = {
        {0, 0, QStringLiteral("insert row above")},
        {0, 3, QStringLiteral("delete row")},
        {0, 9, QStringLiteral("upload the selected entry/entries directly into the CS2 via UDP- or "
                              "TCP/IP-connection")},
        {0, -1, QStringLiteral("Drag-reorder is only possible when inline-editing is deactivated")},
        {25, 6, QStringLiteral("show help window")},
        {10, 1, QStringLiteral("insert row below")},
        {2, 0, "Zeile einf" + ckue + "gen oberhalb"},
        {2, 7, QStringLiteral("Fahrzeug in eigenem Steuerungsfenster anzeigen")},
        {2, 3, "Zeile l" + ckoe + "schen"},
        {1, 9, "t" + ckea + "l" + ckea + "charger l'entr" + ckea + "e directement " + ckag
                   + " CS2 en utilisant l'UDP- ou TCP/IP-connexion"},
        {8, 8, "mostrar o ve" + ckia + "culo escolhido limpa numa janela de M4-CV-programa"
                   + ckccedille + ckan + "o"},
        {11, 0, QStringLiteral("上記の挿入物の列")},
    };
    for (const auto &c : cases) {
        App::get().gLanguage = c.language;
        activate(w);
        const QString tag = c.button < 0 ? w->CanvasEnableDragReorder->toolTip()
                                         : w->BevelButtonTasks[c.button]->toolTip();
        EXPECT_EQ(tag, c.tag) << c.language << " " << c.button;
    }
    // Seven own texts per language, all different across the nine other languages.
    QStringList all;
    for (qint64 language : {1, 3, 4, 5, 6, 7, 8, 9, 11}) {
        App::get().gLanguage = language;
        activate(w);
        for (int b : {0, 1, 2, 7, 8, 9})
            all << w->BevelButtonTasks[b]->toolTip();
        all << w->CanvasEnableDragReorder->toolTip();
    }
    EXPECT_EQ(all.size(), 63);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 63);
}

TEST_F(DocumentWindow, TheListWatcherGoesBeforeTheListsWhenTheWindowIsDestroyed)
{
    App::get().OpenFile(copy(QStringLiteral("lokomotive.cs2")));
    ASSERT_EQ(windows().size(), 1);
    WindowMetaInfos *w = windows().first();
    w->show();
    // The watcher of the lists must not see the lists go: by then the window is half destroyed.
    QStringList order;
    QObject::connect(w->editing(), &QObject::destroyed, [&] { order << QStringLiteral("watcher"); });
    QObject::connect(w->ListBox1->viewport(), &QObject::destroyed,
                     [&] { order << QStringLiteral("main list"); });
    QObject::connect(w->ListBoxSub[0]->viewport(), &QObject::destroyed,
                     [&] { order << QStringLiteral("sub list"); });
    closeAll();
    ASSERT_EQ(order.size(), 3);
    EXPECT_EQ(order.first(), QStringLiteral("watcher"));
}
