// Editing a document as a user does, on copies of the central's config files: every edit
// operation followed by Save writes exactly the expected lines, undo gives the file back, the
// track-diagram checks refuse bad values, and loco records reach loco windows with their own
// values.
#include "documents/DocumentWindowSupport.h"

#include "app/ui/MenuBar1.h"
#include "documents/DocumentEdit.h"
#include "documents/MetaInfosModels.h"
#include "documents/ui/MetaInfosEditing.h"
#include "operation/ui/WindowControlLoco.h"
#include "platform/PopupMenu.h"
#include "support/Fixtures.h"
#include "support/ProgramLinks.h"
#include "tools/ui/WindowHelp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// Picks the entry with a given tag from every pop-up menu shown, and keeps the menus.
class PickingPopups : public platform::PopupMenus
{
public:
    PickingPopups() { platform::setPopupMenus(this); }
    ~PickingPopups() override { platform::setPopupMenus(nullptr); }
    int popUp(const platform::PopupMenu &menu) override
    {
        menus << menu;
        for (qsizetype i = 0; i < menu.size(); ++i)
            if (menu.at(i).tag == pick)
                return int(i);
        return -1;
    }
    QString pick;
    QList<platform::PopupMenu> menus;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The changed lines between two texts: "@@ n" before each change (n the first changed line of
// the old text), then "-" old and "+" new lines.
QString lineDiff(const QByteArray &before, const QByteArray &after)
{
    const QStringList a = QString::fromUtf8(before).split(u'\n');
    const QStringList b = QString::fromUtf8(after).split(u'\n');
    const qsizetype n = a.size(), m = b.size();
    std::vector<int> common(size_t((n + 1) * (m + 1)), 0);
    auto at = [&](qsizetype i, qsizetype j) -> int & { return common[size_t(i * (m + 1) + j)]; };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = a.at(i) == b.at(j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    QString out;
    bool inChange = false;
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a.at(i) == b.at(j)) {
            ++i, ++j;
            inChange = false;
            continue;
        }
        if (!inChange)
            out += QStringLiteral("@@ %1\n").arg(i + 1);
        inChange = true;
        if (j < m && (i == n || at(i, j + 1) >= at(i + 1, j)))
            out += u'+' + b.at(j++) + u'\n';
        else
            out += u'-' + a.at(i++) + u'\n';
    }
    return out;
}

QString expectedDiff(const QString &name)
{
    QFile f(testsupport::fixturesDir() + QStringLiteral("/document-edits/") + name + QStringLiteral(".diff"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

class DocumentEdit : public testsupport::DocumentWindowTest
{
protected:
    void TearDown() override
    {
        for (const QPointer<WindowControlLoco> &w : std::as_const(locoWindows))
            delete w.data();
        docedit::MfxWindowOpener() = nullptr;
        DocumentWindowTest::TearDown();
    }

    WindowMetaInfos *open(const QString &fixture)
    {
        const QString path = dir.filePath(QFileInfo(fixture).fileName());
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(testsupport::fixturePath(fixture), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        App::get().OpenFile(path);
        WindowMetaInfos *w = windows().last();
        w->resize(1200, 600);
        return w;
    }
    // A config text written to a file of its own and opened.
    WindowMetaInfos *openText(const QString &name, const QByteArray &text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        App::get().OpenFile(path);
        return windows().last();
    }

    static MetaListModel *model(QTableView *list)
    {
        return qobject_cast<MetaListModel *>(list->model());
    }
    static int column(QTableView *list, const QString &key)
    {
        return docedit::ColumnByIdentifier(model(list)->headings(), key);
    }
    // Selects rows of a list as a click does (the list becomes the target of the tasks).
    static void select(WindowMetaInfos *w, QTableView *list, const QList<int> &rows)
    {
        w->thisListBoxHasFocus = list;
        model(list)->SetListIndex(rows.value(0, -1));
        for (int r : rows)
            model(list)->SetSelected(r, true);
    }
    // Ends an in-place edit of a cell with a text, as the cell editor does.
    static void edit(QTableView *list, int row, int col, const QString &text)
    {
        ASSERT_TRUE(model(list)->flags(model(list)->index(row, col)) & Qt::ItemIsEditable);
        model(list)->setData(model(list)->index(row, col), text, Qt::EditRole);
    }
    // A click into the picker strip at the right of a cell.
    static void clickMarker(QTableView *list, int row, int col, Qt::MouseButton button = Qt::LeftButton)
    {
        list->scrollTo(list->model()->index(row, col));
        const QRect cell = list->visualRect(list->model()->index(row, col));
        QTest::mouseClick(list->viewport(), button, {}, QPoint(cell.right() - 2, cell.center().y()));
    }
    static QString caption(const char *item)
    {
        return MenuBarMetaInfos::get().item(QString::fromLatin1(item))->text();
    }
    static bool command(WindowMetaInfos *w, const char *item, QTableView *list)
    {
        return w->editing()->UnifiedCMMAction(caption(item), list);
    }
    QString saveAndDiff(WindowMetaInfos *w, const QString &fixture)
    {
        w->_FileSave_Action();
        dialogs.settle();
        return lineDiff(testsupport::fixtureBytes(fixture), readFile(w->thisAbsolutePath));
    }

    QTemporaryDir dir;
    PickingPopups popups;
    QList<QPointer<WindowControlLoco>> locoWindows;
};

struct EditCase
{
    const char *name;    // expected changes: fixtures/document-edits/<name>.diff
    const char *fixture;
    std::function<void(WindowMetaInfos *, PickingPopups &)> edit;
};

} // namespace

TEST_F(DocumentEdit, EveryEditOperationSavesTheExpectedLines)
{
    auto sub = [](WindowMetaInfos *w, int t) { return w->ListBoxSub[t]; };
    const EditCase cases[] = {
        {"cell-edit", "magnetartikel.cs2",
         [](WindowMetaInfos *w, PickingPopups &) {
             edit(w->ListBox1, 0, column(w->ListBox1, QStringLiteral("name")), QStringLiteral("Einfahrt"));
         }},
        {"type-picker", "magnetartikel.cs2",
         [](WindowMetaInfos *w, PickingPopups &p) {
             p.pick = QStringLiteral("dreiwegweiche");
             clickMarker(w->ListBox1, 1, column(w->ListBox1, QStringLiteral("typ")));
         }},
        {"icon-picker", "lokomotive.cs2",
         [sub](WindowMetaInfos *w, PickingPopups &p) {
             select(w, w->ListBox1, {0});
             p.pick = QStringLiteral("50");
             clickMarker(sub(w, 0), 1, column(sub(w, 0), QStringLiteral("typ")));
         }},
        {"function-edit", "lokomotive.cs2",
         [sub](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {1});
             edit(sub(w, 0), 1, column(sub(w, 0), QStringLiteral("wert")), QStringLiteral("1"));
             edit(sub(w, 0), 3, column(sub(w, 0), QStringLiteral("typ")), QStringLiteral("7"));
         }},
        {"insert-above", "magnetartikel.cs2",
         [](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {1});
             w->ThisBevelButtonTask(0);
             edit(w->ListBox1, 1, column(w->ListBox1, QStringLiteral("id")), QStringLiteral("99"));
         }},
        {"insert-below", "fahrstrassen.cs2",
         [sub](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {0});
             select(w, sub(w, 0), {0});
             w->ThisBevelButtonTask(1);
             edit(sub(w, 0), 1, column(sub(w, 0), QStringLiteral("typ")), QStringLiteral("mag"));
         }},
        {"duplicate", "fahrstrassen.cs2",
         [](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {0});
             w->ThisBevelButtonTask(2);
         }},
        {"delete", "magnetartikel.cs2",
         [](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {1});
             w->ThisBevelButtonTask(3);
         }},
        {"delete-several", "magnetartikel.cs2",
         [](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {0, 2});
             w->ThisBevelButtonTask(3);
         }},
        {"sub-delete", "fahrstrassen.cs2",
         [sub](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {0});
             select(w, sub(w, 0), {1});
             w->ThisBevelButtonTask(3);
         }},
        {"unchanged", "magnetartikel.cs2",
         [](WindowMetaInfos *w, PickingPopups &) { // delete, then undo from the menu
             select(w, w->ListBox1, {1});
             w->ThisBevelButtonTask(3);
             ProgramWindow::bringToFront(w);
             w->EnableMenuItems();
             w->menuItem(QStringLiteral("EditUndo"))->trigger();
         }},
        {"unchanged", "magnetartikel.cs2",
         [](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {0, 1, 5});
             w->ThisBevelButtonTask(3);
             command(w, "EditUndo", w->ListBox1);
         }},
        {"unchanged", "fahrstrassen.cs2",
         [sub](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {0});
             select(w, sub(w, 0), {0});
             w->ThisBevelButtonTask(3);
             command(w, "EditUndo", w->ListBox1); // the copy goes back into its sub list
         }},
        {"unchanged", "lokomotive.cs2",
         [](WindowMetaInfos *w, PickingPopups &) { // zoom changes no data
             w->ThisBevelButtonTask(5);
             w->ThisBevelButtonTask(4);
             w->editing()->MenuAction(QStringLiteral("ViewZoomIn"));
             w->editing()->MenuAction(QStringLiteral("ViewZoomOut"));
         }},
        {"cut-paste", "magnetartikel.cs2",
         [](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {0});
             command(w, "EditCut", w->ListBox1);
             select(w, w->ListBox1, {2});
             command(w, "EditPaste", w->ListBox1);
         }},
        {"copy-paste-new", "magnetartikel.cs2",
         [](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {3});
             command(w, "EditCopy", w->ListBox1);
             select(w, w->ListBox1, {});
             command(w, "EditPaste", w->ListBox1);
         }},
        {"clear-function", "lokomotive.cs2",
         [sub](WindowMetaInfos *w, PickingPopups &) {
             select(w, w->ListBox1, {0});
             select(w, sub(w, 0), {2});
             command(w, "EditClear", sub(w, 0));
         }},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString fixture = QString::fromLatin1(c.fixture);
        WindowMetaInfos *w = open(fixture);
        c.edit(w, popups);
        const QString actual = saveAndDiff(w, fixture);
        EXPECT_EQ(actual.toStdString(), expectedDiff(QString::fromLatin1(c.name)).toStdString());
        EXPECT_FALSE(w->thisChanged());
        closeAll();
        WindowMetaInfos::installWindowFactory();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

TEST_F(DocumentEdit, TrackDiagramValuesAreCheckedAndKeptInStep)
{
    WindowMetaInfos *w = openText(QStringLiteral("gleisbild.cs2"),
                                  "[gleisbild]\nversion\n .major=1\nseite\n .id=1\n .name=Haupt\n"
                                  "element\n .id=0x10203\n .typ=gerade\n");
    const Cs2Columns &c = w->document.columns;
    struct Case
    {
        int column;
        const char *text;
        const char *id; // the element id afterwards
        const char *pageYX;
        bool refused;
    };
    const Case cases[] = {
        {c.specialColumnGBSelementID, "102", "0x102", "0|1|2", false},
        {c.specialColumnGBSelementID, "0X0A0B0C", "0xa0b0c", "10|11|12", false},
        {c.specialColumnGBSelementID, "0x10203", "0x10203", "1|2|3", false},
        {c.specialColumnGBSkoordY, "5", "0x10503", "1|5|3", false},
        {c.specialColumnGBSkoordX, "255", "0x105ff", "1|5|255", false},
        {c.specialColumnGBSseitenID, " 0 ", "0x5ff", "0|5|255", false},
        {c.specialColumnGBSkoordX, "256", "0x5ff", "0|5|255", true},
        {c.specialColumnGBSkoordX, "-1", "0x5ff", "0|5|255", true},
        {c.specialColumnGBSkoordY, "1.5", "0x5ff", "0|5|255", true},
        {c.specialColumnGBSseitenID, "abc", "0x5ff", "0|5|255", true},
        {c.specialColumnGBSseitenID, "", "0x5ff", "0|5|255", true},
        {c.specialColumnGBSelementID, "0x1000000", "0x5ff", "0|5|255", true},
        {c.specialColumnGBSelementID, "12g", "0x5ff", "0|5|255", true},
        {c.specialColumnGBSelementID, "", "0x5ff", "0|5|255", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.text);
        const qsizetype messages = dialogs.messages.size();
        edit(w->ListBox1, 1, k.column, QString::fromLatin1(k.text));
        EXPECT_EQ(dialogs.messages.size(), messages + (k.refused ? 1 : 0));
        EXPECT_EQ(w->document.records.at(1).value(u"id"), QString::fromLatin1(k.id));
        EXPECT_EQ(QStringList({cell(w->ListBox1, 1, c.specialColumnGBSseitenID),
                               cell(w->ListBox1, 1, c.specialColumnGBSkoordY),
                               cell(w->ListBox1, 1, c.specialColumnGBSkoordX)})
                      .join(u'|'),
                  QString::fromLatin1(k.pageYX));
    }
    EXPECT_TRUE(dialogs.messages.last().contains(QStringLiteral("six")));
    // A paste goes through the same checks: the bad X is refused, the good Y is taken.
    QApplication::clipboard()->setText(QStringLiteral("\t\t\t\t7\t300"));
    select(w, w->ListBox1, {1});
    command(w, "EditPaste", w->ListBox1);
    EXPECT_EQ(w->document.records.at(1).value(u"id"), QStringLiteral("0x7ff"));
    EXPECT_TRUE(w->thisChanged());
}

// A CV group row is its row word (prg or reg) with its values under it: a row added in the
// window, typed or pasted, is saved as such a row and reads back as one; values that could not
// be written under a row word are refused instead of landing in the row above.
TEST_F(DocumentEdit, NewCvGroupRowsAreSavedAsRows)
{
    const QByteArray original = "[cvgruppe]\ngruppe\n .prg\n ..adresse=1\n ..name=a\n .reg\n"
                                " ..adresse=2\n ..name=b\n";
    WindowMetaInfos *w = openText(QStringLiteral("cv.cs2"), original);
    ASSERT_EQ(rows(w->ListBox1), 2);
    ASSERT_EQ(model(w->ListBox1)->headings().mid(0, 3).join(u'|'),
              QStringLiteral("prg/reg|adresse (Address)|name (Name)"));

    // Typed: a row inserted below the last one, its row word first.
    select(w, w->ListBox1, {1});
    w->ThisBevelButtonTask(1);
    ASSERT_EQ(rows(w->ListBox1), 3);
    const qsizetype messages = dialogs.messages.size();
    edit(w->ListBox1, 2, 1, QStringLiteral("9")); // no row word yet
    EXPECT_EQ(dialogs.messages.size(), messages + 1);
    EXPECT_EQ(cell(w->ListBox1, 2, 1), QString());
    edit(w->ListBox1, 2, 0, QStringLiteral("prg"));
    edit(w->ListBox1, 2, 1, QStringLiteral("3"));
    edit(w->ListBox1, 2, 2, QStringLiteral("c"));
    EXPECT_EQ(dialogs.messages.size(), messages + 1);
    EXPECT_EQ(QStringList({cell(w->ListBox1, 2, 0), cell(w->ListBox1, 2, 1), cell(w->ListBox1, 2, 2)})
                  .join(u'|'),
              QStringLiteral("prg|3|c"));

    // A word that reads back as no row is refused; the row keeps its own.
    edit(w->ListBox1, 1, 0, QStringLiteral("adresse"));
    EXPECT_EQ(dialogs.messages.size(), messages + 2);
    EXPECT_EQ(cell(w->ListBox1, 1, 0), QStringLiteral("reg"));

    // Pasted: a copy of the second row as a new row at the end.
    select(w, w->ListBox1, {1});
    ASSERT_TRUE(command(w, "EditCopy", w->ListBox1));
    w->ListBox1->clearSelection();
    ASSERT_TRUE(command(w, "EditPaste", w->ListBox1));
    ASSERT_EQ(rows(w->ListBox1), 4);

    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(readFile(w->thisAbsolutePath),
              original + " .prg\n ..adresse=3\n ..name=c\n .reg\n ..adresse=2\n ..name=b\n");
    EXPECT_FALSE(w->thisChanged());
    App::get().OpenFile(w->thisAbsolutePath);
    EXPECT_EQ(rows(windows().last()->ListBox1), 4);
}

TEST_F(DocumentEdit, ContextualMenuOffersWhatTheMainListAllows)
{
    auto entries = [](WindowMetaInfos *w, QTableView *list) {
        QMenu menu;
        w->editing()->PopupMenuListBoxContextual(&menu);
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        (void)list;
        return texts;
    };
    const QString selectAll = caption("EditSelectAll"), copyAll = caption("EditCopyAllWithHeader");
    WindowMetaInfos *mags = open(QStringLiteral("magnetartikel.cs2"));
    QApplication::clipboard()->clear();
    EXPECT_EQ(entries(mags, mags->ListBox1), (QStringList{selectAll, copyAll}));
    select(mags, mags->ListBox1, {0});
    QApplication::clipboard()->setText(QStringLiteral("x"));
    EXPECT_EQ(entries(mags, mags->ListBox1),
              (QStringList{caption("EditCut"), caption("EditCopy"), caption("EditClear"),
                           caption("EditPaste"), "-", selectAll, copyAll}));
    mags->ThisBevelButtonTask(3);
    select(mags, mags->ListBox1, {});
    // Opened on a sub list, the menu still follows the main list.
    EXPECT_EQ(entries(mags, mags->ListBoxSub[0]),
              (QStringList{caption("EditUndo"), "-", caption("EditPaste"), "-", selectAll, copyAll}));

    WindowMetaInfos *page = open(QStringLiteral("gbs-0.cs2"));
    QApplication::clipboard()->clear();
    EXPECT_EQ(entries(page, page->ListBox1),
              (QStringList{selectAll, copyAll, "-", caption("EditRecalcSensorAddr")}));
    WindowMetaInfos *locos = open(QStringLiteral("lokomotive.cs2"));
    EXPECT_EQ(entries(locos, locos->ListBox1),
              (QStringList{selectAll, copyAll, "-", App::get().LanguageStringLoadLokinfoFromDataStream()}));

    // Commands by caption; an unknown text or no list is refused.
    EXPECT_FALSE(locos->editing()->UnifiedCMMAction(QStringLiteral("no such command"), locos->ListBox1));
    EXPECT_FALSE(locos->editing()->UnifiedCMMAction(QString(), locos->ListBox1));
    EXPECT_FALSE(locos->editing()->UnifiedCMMAction(selectAll, nullptr));
    EXPECT_TRUE(command(locos, "EditCopyAllWithHeader", locos->ListBox1));
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(heading(locos->ListBox1, 0) + u'\t')) << copied.left(80).toStdString();
    EXPECT_EQ(copied.count(QStringLiteral("\r\n")), locos->document.records.size() + 1);
    EXPECT_FALSE(locos->thisChanged());
    // Undo without a copy does nothing and still counts as handled.
    EXPECT_TRUE(command(locos, "EditUndo", locos->ListBox1));
    EXPECT_FALSE(locos->thisChanged());
}

TEST_F(DocumentEdit, SubListChangesReachTheRecordAtOnce)
{
    WindowMetaInfos *w = open(QStringLiteral("lokomotive.cs2"));
    QTableView *functions = w->ListBoxSub[0];
    select(w, w->ListBox1, {1});
    const auto typs = [w](int record) {
        QStringList list;
        for (const QList<Cs2Field> &f : w->document.records.at(record).occurrences(u"funktionen"))
            for (const Cs2Field &field : f)
                if (field.key == QLatin1String("typ"))
                    list << field.value;
        return list.mid(0, 4).join(u',');
    };
    EXPECT_EQ(typs(1).toStdString(), "1,40,23,12");
    // Sorting the sub list reorders the record's functions (numbers by value).
    model(functions)->sort(column(functions, QStringLiteral("typ")), Qt::AscendingOrder);
    EXPECT_EQ(typs(1).toStdString(), "1,8,11,12");
    EXPECT_TRUE(w->thisChanged());
    // A delete reaches the record; the undo copy belongs to this record only.
    select(w, functions, {0});
    w->ThisBevelButtonTask(3);
    EXPECT_EQ(typs(1).toStdString(), "8,11,12,18");
    EXPECT_TRUE(w->editing()->editor().CanUndo());
    select(w, w->ListBox1, {2});
    EXPECT_FALSE(w->editing()->editor().CanUndo());
    EXPECT_EQ(typs(1).toStdString(), "8,11,12,18");
    // Inserting records above moves the record under the sub list: edits still reach it.
    select(w, w->ListBox1, {1});
    w->thisListBoxHasFocus = w->ListBox1;
    w->ThisBevelButtonTask(0);
    EXPECT_EQ(model(w->ListBox1)->ListIndex(), 2);
    edit(functions, 0, column(functions, QStringLiteral("typ")), QStringLiteral("9"));
    EXPECT_EQ(typs(2).toStdString(), "9,11,12,18");
    EXPECT_EQ(typs(1).toStdString(), "");
}

TEST_F(DocumentEdit, RowsSortAndMoveAsTheSharedListsOrderThem)
{
    WindowMetaInfos *w = openText(QStringLiteral("magnetartikel.cs2"),
                                  "[magnetartikel]\nartikel\n .id=1\n .name=10\nartikel\n .id=2\n .name=abc\n"
                                  "artikel\n .id=3\n .name=0x0A\nartikel\n .id=4\n .name=9\nartikel\n .id=5\n .name=Bach\n");
    const int name = column(w->ListBox1, QStringLiteral("name"));
    auto names = [w, name] {
        QStringList list;
        for (int r = 0; r < rows(w->ListBox1); ++r)
            list << cell(w->ListBox1, r, name);
        return list.join(u',');
    };
    select(w, w->ListBox1, {1});
    w->ListBox1->horizontalHeader()->setSortIndicator(name, Qt::AscendingOrder);
    // Numbers by value first (hex and decimal alike), then texts; the selection follows its row.
    EXPECT_EQ(names(), "9,10,0x0A,Bach,abc");
    EXPECT_EQ(cell(w->ListBox1, model(w->ListBox1)->ListIndex(), name), "abc");
    EXPECT_TRUE(w->thisChanged());
    w->MarkChanged(false);
    w->editing()->CheckBoxDragReorderAction(true);
    EXPECT_FALSE(model(w->ListBox1)->flags(model(w->ListBox1)->index(0, name)) & Qt::ItemIsEditable);
    EXPECT_EQ(w->CanvasEnableDragReorder->backdrop(), "greybuttonDragReorderON.png");
    EXPECT_TRUE(model(w->ListBox1)->MoveRowsTo({3, 4}, 0));
    EXPECT_EQ(names(), "Bach,abc,9,10,0x0A");
    EXPECT_TRUE(w->thisChanged());
    // A click on the switch goes back to editing.
    QTest::mouseClick(w->CanvasEnableDragReorder, Qt::LeftButton);
    EXPECT_TRUE(model(w->ListBox1)->flags(model(w->ListBox1)->index(0, name)) & Qt::ItemIsEditable);
    w->_FileSave_Action();
    dialogs.settle();
    EXPECT_TRUE(readFile(w->thisAbsolutePath)
                    .startsWith("[magnetartikel]\nartikel\n .id=5\n .name=Bach\nartikel\n .id=2\n"));
}

TEST_F(DocumentEdit, LocoRecordsReachLocoWindowsWithTheirOwnValues)
{
    WindowMetaInfos *w = open(QStringLiteral("lokomotive.cs2"));
    select(w, w->ListBox1, {2, 1});
    ProgramWindow::bringToFront(w);
    w->EnableMenuItems();
    w->menuItem(QStringLiteral("EditShowInWindow"))->trigger();
    struct Expected
    {
        qint64 uid;
        qint64 sid;
        const char *name;
        const char *uidText;
        qint64 f1;
    };
    const Expected expected[] = {{0x4005, 5, "111 088-1 DB AG", "UID: 0x4005", 40},
                                 {0x4006, 6, "E 44 082 DB", "UID: 0x4006", 153 % 128}};
    for (const Expected &e : expected) {
        auto *loco = qobject_cast<WindowControlLoco *>(App::get().GetControlLocoWindow(e.uid));
        ASSERT_NE(loco, nullptr) << e.name;
        locoWindows << loco;
        EXPECT_EQ(loco->pSID, e.sid);
        EXPECT_EQ(loco->pName, QString::fromUtf8(e.name));
        EXPECT_TRUE(loco->StaticTextUID->text().startsWith(QString::fromLatin1(e.uidText)));
        EXPECT_EQ(loco->ButtonFuncs.at(0)->FuncIconID, 1);
        EXPECT_EQ(loco->ButtonFuncs.at(1)->FuncIconID, e.f1);
        EXPECT_TRUE(loco->pCanHandleFuel); // spm=2
    }
    // The record without functions past F15: the window's other buttons stay unassigned.
    select(w, w->ListBox1, {0});
    w->ThisBevelButtonTask(7);
    auto *first = qobject_cast<WindowControlLoco *>(App::get().GetControlLocoWindow(1));
    ASSERT_NE(first, nullptr);
    locoWindows << first;
    EXPECT_EQ(first->ButtonFuncs.at(4)->FuncIconID, 182 % 128);
    EXPECT_EQ(first->ButtonFuncs.at(5)->FuncIconID, -1);

    // The mfx hand-over: a window per mfx record, a beep for the others.
    QList<qint64> opened;
    docedit::MfxWindowOpener() = [&opened](qint64 uid) { opened << uid; };
    select(w, w->ListBox1, {0, 1, 2});
    const int beeps = dialogs.beeps;
    w->ThisBevelButtonTask(8);
    EXPECT_EQ(opened, (QList<qint64>{0x4005, 0x4006}));
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    EXPECT_FALSE(w->thisChanged());
}

TEST_F(DocumentEdit, SizeHandlesShareTheWindowWidth)
{
    docedit::ListSpans s{{0, 343, 676}, {333, 323, 323}};
    s = docedit::DragMainHandle(s, 1000, 67);
    EXPECT_EQ(s.widths, (QList<int>{400, 290, 290}));
    EXPECT_EQ(s.lefts, (QList<int>{0, 410, 710}));
    s = docedit::DragSubHandle(s, 1000, 0, 50);
    EXPECT_EQ(s.widths, (QList<int>{400, 340, 240}));
    EXPECT_EQ(s.lefts, (QList<int>{0, 410, 760}));
    s = docedit::DragMainHandle(s, 1000, 0);
    EXPECT_EQ(s.widths, (QList<int>{400, 290, 290}));
    // No list gets narrower than a usable width.
    s = docedit::DragMainHandle(s, 1000, 5000);
    EXPECT_GE(s.widths.at(1), 20);
    s = docedit::DragMainHandle(s, 1000, -5000);
    EXPECT_GE(s.widths.at(0), 20);
}

TEST_F(DocumentEdit, LocoInfoOfTheSelectedRecordIsAskedForFromTheCentral)
{
    testsupport::FakeCentral central;
    App &app = App::get();
    app.gDevice = 13;
    app.gSyntax = 61;
    ASSERT_TRUE(testsupport::connectProgramUdp(central, testsupport::FakeCentral::freeUdpPort()));
    WindowMetaInfos *w = open(QStringLiteral("lokomotive.cs2"));
    ProgramWindow::bringToFront(w);
    auto requested = [&central] {
        QByteArray data;
        for (const testsupport::RecordedFrame &f : central.frames())
            if (f.parsed().command == 0x20)
                data += f.parsed().dataBytes();
        return data;
    };
    // A record with an empty name sends nothing (the contextual entry's way).
    w->document.records[2].setValue(QStringLiteral("name"), QString());
    select(w, w->ListBox1, {2});
    EXPECT_TRUE(w->editing()->UnifiedCMMAction(app.LanguageStringLoadLokinfoFromDataStream(), w->ListBox1));
    // The data-stream menu's "lokinfo" item asks the document in front, for its selected row.
    select(w, w->ListBox1, {1});
    app._GetDatastreamCS3SubMenuItem_Action(0);
    ASSERT_TRUE(central.waitUntil([&] { return requested().size() >= 24; }));
    EXPECT_EQ(requested(), QByteArray("lokinfo\0", 8) + QByteArray("111 088-1 DB AG\0", 16));
}

TEST_F(DocumentEdit, HelpTaskShowsTheEditorPage)
{
    WindowMetaInfos *w = open(QStringLiteral("magnetartikel.cs2"));
    WindowHelp::instance()->TabPanelHelp->setCurrentIndex(WindowHelp::kNewsPage);
    w->BevelButtonTasks[6]->click();
    ASSERT_NE(WindowHelp::existing(), nullptr);
    EXPECT_TRUE(WindowHelp::existing()->isVisible());
    EXPECT_EQ(WindowHelp::existing()->TabPanelHelp->currentIndex(), WindowHelp::kEditorPage);
    delete WindowHelp::existing();
}

TEST_F(DocumentEdit, UndoPutsBackOnlyTheLastDeleteAtItsPlace)
{
    WindowMetaInfos *w = openText(QStringLiteral("magnetartikel.cs2"),
                                  "[magnetartikel]\nartikel\n .id=1\nartikel\n .id=2\nartikel\n .id=3\n"
                                  "artikel\n .id=4\nartikel\n .id=5\n");
    auto ids = [w] {
        QStringList list;
        for (const Cs2Record &r : w->document.records)
            list << r.value(u"id");
        return list.join(u',').toStdString();
    };
    DocumentEditor &editor = w->editing()->editor();
    select(w, w->ListBox1, {3});
    w->ThisBevelButtonTask(3);
    EXPECT_EQ(ids(), "1,2,3,5");
    EXPECT_EQ(model(w->ListBox1)->ListIndex(), 3); // the next row is current
    select(w, w->ListBox1, {0});
    w->ThisBevelButtonTask(0);
    w->ThisBevelButtonTask(0);
    command(w, "EditUndo", w->ListBox1);
    EXPECT_EQ(ids(), ",,1,4,2,3,5"); // at its old index, although its neighbours moved
    EXPECT_FALSE(editor.CanUndo());
    // Two deletes, one undo: only the second comes back; past the end it is appended.
    select(w, w->ListBox1, {0});
    w->ThisBevelButtonTask(3);
    select(w, w->ListBox1, {5});
    w->ThisBevelButtonTask(3);
    select(w, w->ListBox1, {0, 1, 2});
    command(w, "EditCut", w->ListBox1);
    EXPECT_EQ(ids(), "2,3");
    command(w, "EditUndo", w->ListBox1);
    EXPECT_EQ(ids(), ",1,4,2,3"); // all rows of the list before the cut, none selected
    EXPECT_EQ(model(w->ListBox1)->SelCount(), 0);
    // A row whose place lies past the end by then is appended.
    select(w, w->ListBox1, {4});
    w->ThisBevelButtonTask(3);
    QApplication::clipboard()->setText(QStringLiteral("9"));
    select(w, w->ListBox1, {0, 1, 2}); // a paste of one line keeps one of three rows
    command(w, "EditPaste", w->ListBox1);
    EXPECT_EQ(ids(), "9,2");
    command(w, "EditUndo", w->ListBox1);
    EXPECT_EQ(ids(), "9,2,3");
    // Nothing to act on: the row tasks beep and change nothing.
    select(w, w->ListBox1, {});
    const int beeps = dialogs.beeps;
    w->ThisBevelButtonTask(2);
    w->ThisBevelButtonTask(3);
    EXPECT_EQ(dialogs.beeps, beeps + 2);
    EXPECT_EQ(ids(), "9,2,3");
}

TEST_F(DocumentEdit, PickersOfferTheirEntriesWithTheCurrentOneChecked)
{
    WindowMetaInfos *mags = open(QStringLiteral("magnetartikel.cs2"));
    popups.pick.clear(); // dismissed: nothing changes
    clickMarker(mags->ListBox1, 0, column(mags->ListBox1, QStringLiteral("typ")));
    ASSERT_EQ(popups.menus.size(), 1);
    const platform::PopupMenu types = popups.menus.last();
    EXPECT_EQ(types.size(), 37);
    EXPECT_EQ(types.at(5).tag, "rechtsweiche");
    EXPECT_EQ(types.at(36).tag, "schranke");
    for (const platform::PopupEntry &e : types)
        EXPECT_EQ(e.checked, e.tag == QLatin1String("rechtsweiche")) << e.tag.toStdString();
    EXPECT_FALSE(mags->thisChanged());
    // Left of the strip the click opens no picker (but the cell editor); in reorder mode there is
    // no picker.
    const int typ = column(mags->ListBox1, QStringLiteral("typ"));
    const QRect cell = mags->ListBox1->visualRect(mags->ListBox1->model()->index(0, typ));
    QTest::mouseClick(mags->ListBox1->viewport(), Qt::LeftButton, {}, cell.center() - QPoint(20, 0));
    mags->editing()->CheckBoxDragReorderAction(true);
    clickMarker(mags->ListBox1, 0, typ);
    EXPECT_EQ(popups.menus.size(), 1);

    WindowMetaInfos *locos = open(QStringLiteral("lokomotive.cs2"));
    select(locos, locos->ListBox1, {1});
    popups.pick = QStringLiteral("1"); // the current number again: nothing changes
    clickMarker(locos->ListBoxSub[0], 0, column(locos->ListBoxSub[0], QStringLiteral("typ")), Qt::RightButton);
    ASSERT_EQ(popups.menus.size(), 2);
    int offered = 0;
    for (const QImage &icon : App::get().gFuncIconInactive)
        offered += icon.isNull() ? 0 : 1;
    EXPECT_EQ(popups.menus.last().size(), offered);
    int checked = 0;
    for (const platform::PopupEntry &e : popups.menus.last())
        checked += e.checked ? (e.tag == QLatin1String("1") ? 1 : 100) : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_FALSE(locos->thisChanged());
}

// Left of the marker strip a click into an accessory type cell or a function icon cell opens the
// cell's editor at once, so the type or the number can be typed freely; a click into any other
// cell of a row not yet selected only selects it.
TEST_F(DocumentEdit, ALeftClickOnAPickerCellOpensItsEditor)
{
    const auto clickLeftPart = [](QTableView *list, int row, int col) {
        list->scrollTo(list->model()->index(row, col));
        const QRect cell = list->visualRect(list->model()->index(row, col));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 4, cell.center().y()));
    };
    const auto editorOpen = [](QTableView *list) {
        for (QLineEdit *line : list->viewport()->findChildren<QLineEdit *>())
            if (line->isVisible())
                return true;
        return false;
    };
    const auto typeInto = [](QTableView *list, const QString &text) {
        QWidget *editor = QApplication::focusWidget();
        auto *line = qobject_cast<QLineEdit *>(editor);
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(list->isAncestorOf(line));
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents(); // the editor hands its text over from the event loop
    };

    WindowMetaInfos *mags = open(QStringLiteral("magnetartikel.cs2"));
    mags->show();
    mags->activateWindow();
    QApplication::setActiveWindow(mags);
    const int typ = column(mags->ListBox1, QStringLiteral("typ"));
    const int name = column(mags->ListBox1, QStringLiteral("name"));
    clickLeftPart(mags->ListBox1, 3, name);
    EXPECT_FALSE(editorOpen(mags->ListBox1));
    EXPECT_EQ(model(mags->ListBox1)->ListIndex(), 3);
    clickLeftPart(mags->ListBox1, 2, typ);
    ASSERT_TRUE(editorOpen(mags->ListBox1));
    EXPECT_EQ(model(mags->ListBox1)->ListIndex(), 2);
    typeInto(mags->ListBox1, QStringLiteral("dkw_1antrieb"));
    EXPECT_EQ(cell(mags->ListBox1, 2, typ), QStringLiteral("dkw_1antrieb"));
    EXPECT_TRUE(mags->thisChanged());
    EXPECT_TRUE(popups.menus.isEmpty());

    WindowMetaInfos *locos = open(QStringLiteral("lokomotive.cs2"));
    locos->show();
    QApplication::setActiveWindow(locos);
    select(locos, locos->ListBox1, {1});
    QTableView *functions = locos->ListBoxSub[0];
    const int icon = column(functions, QStringLiteral("typ"));
    clickLeftPart(functions, 2, icon);
    ASSERT_TRUE(editorOpen(functions));
    typeInto(functions, QStringLiteral("50"));
    EXPECT_EQ(cell(functions, 2, icon), QStringLiteral("50"));
    EXPECT_EQ(locos->document.records.at(1).occurrences(u"funktionen").at(2).at(1).value,
              QStringLiteral("50"));
    EXPECT_TRUE(popups.menus.isEmpty());
}

// A cell the user clears in its editor writes no line when saved, in the main list and in a sub
// list; a value that was empty in the file, and that the user did not clear, is written back as
// read, and so is a whole unedited file with empty values.
TEST_F(DocumentEdit, AClearedCellWritesNoLineWhileEmptyValuesReadStay)
{
    // The user clicks the cell and, unless the click opened its editor (a click into a row
    // already selected opens it after a moment), presses F2; the editor is then the focus.
    // A click into a row already selected opens its editor after the double-click time: kept
    // short here.
    const int doubleClick = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(40);
    const auto openEditor = [](QTableView *list, int row, int col) -> QLineEdit * {
        const QModelIndex at = list->model()->index(row, col);
        list->scrollTo(at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
        EXPECT_EQ(list->currentIndex(), at);
        const auto editor = [list] {
            auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return line && list->isAncestorOf(line) ? line : nullptr;
        };
        QTest::keyClick(list, Qt::Key_F2);
        for (int i = 0; i < 100 && !editor(); ++i) {
            QTest::qWait(10);
            if (!editor())
                QTest::keyClick(list, Qt::Key_F2);
        }
        return editor();
    };
    const auto clearInEditor = [&](QTableView *list, int row, int col) {
        QLineEdit *line = openEditor(list, row, col);
        ASSERT_NE(line, nullptr) << row << " " << col;
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        EXPECT_TRUE(line->text().isEmpty());
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents(); // the editor hands its text over from the event loop
    };
    const auto typeInEditor = [&](QTableView *list, int row, int col, const QString &text) {
        QLineEdit *line = openEditor(list, row, col);
        ASSERT_NE(line, nullptr) << row << " " << col;
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents();
    };
    const auto activate = [](WindowMetaInfos *w) {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
    };

    // Unedited, a file with empty values saves byte for byte as read.
    {
        WindowMetaInfos *prefs = open(QStringLiteral("prefs.cs2"));
        prefs->_FileSave_Action();
        dialogs.settle();
        EXPECT_EQ(readFile(prefs->thisAbsolutePath), testsupport::fixtureBytes(QStringLiteral("prefs.cs2")));
    }
    const QByteArray accessories = "[magnetartikel]\n"
                                   "version\n"
                                   " .minor=1\n"
                                   "artikel\n"
                                   " .id=1\n"
                                   " .name=23\n"
                                   " .typ=rechtsweiche\n"
                                   " .stellung=1\n"
                                   " .schaltzeit=200\n"
                                   " .decoder=\n"
                                   " .dectyp=mm2\n"
                                   "artikel\n"
                                   " .id=2\n"
                                   " .name=\n"
                                   " .typ=linksweiche\n"
                                   " .schaltzeit=200\n"
                                   " .dectyp=mm2\n";
    {
        WindowMetaInfos *w = openText(QStringLiteral("magnetartikel.cs2"), accessories);
        w->_FileSave_Action();
        dialogs.settle();
        EXPECT_EQ(readFile(w->thisAbsolutePath), accessories);
    }

    WindowMetaInfos *mags = openText(QStringLiteral("magnetartikel.cs2"), accessories);
    mags->resize(1200, 600);
    activate(mags);
    clearInEditor(mags->ListBox1, 0, column(mags->ListBox1, QStringLiteral("schaltzeit")));
    EXPECT_EQ(cell(mags->ListBox1, 0, column(mags->ListBox1, QStringLiteral("schaltzeit"))), QString());
    typeInEditor(mags->ListBox1, 0, column(mags->ListBox1, QStringLiteral("stellung")), QStringLiteral("0"));
    // Clearing a cell that is empty already changes nothing.
    clearInEditor(mags->ListBox1, 1, column(mags->ListBox1, QStringLiteral("name")));
    EXPECT_TRUE(mags->thisChanged());
    mags->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(readFile(mags->thisAbsolutePath).toStdString(),
              std::string("[magnetartikel]\n"
                         "version\n"
                         " .minor=1\n"
                         "artikel\n"
                         " .id=1\n"
                         " .name=23\n"
                         " .typ=rechtsweiche\n"
                         " .stellung=0\n"
                         " .decoder=\n"
                         " .dectyp=mm2\n"
                         "artikel\n"
                         " .id=2\n"
                         " .name=\n"
                         " .typ=linksweiche\n"
                         " .schaltzeit=200\n"
                         " .dectyp=mm2\n"));

    WindowMetaInfos *locos = openText(QStringLiteral("lokomotive.cs2"),
                                      "[lokomotive]\n"
                                      "version\n"
                                      " .minor=3\n"
                                      "lokomotive\n"
                                      " .name=BR 01\n"
                                      " .uid=0x4001\n"
                                      " .funktionen\n"
                                      " ..nr=0\n"
                                      " ..typ=1\n"
                                      " ..dauer=5\n"
                                      " ..wert=\n"
                                      " .funktionen\n"
                                      " ..nr=1\n"
                                      " ..typ=2\n"
                                      " ..dauer=3\n");
    locos->resize(1200, 600);
    activate(locos);
    select(locos, locos->ListBox1, {0});
    QTableView *functions = locos->ListBoxSub[0];
    ASSERT_EQ(rows(functions), 2);
    clearInEditor(functions, 0, column(functions, QStringLiteral("dauer")));
    EXPECT_EQ(cell(functions, 0, column(functions, QStringLiteral("dauer"))), QString());
    EXPECT_TRUE(locos->thisChanged());
    locos->_FileSave_Action();
    dialogs.settle();
    EXPECT_EQ(readFile(locos->thisAbsolutePath).toStdString(),
              std::string("[lokomotive]\n"
                         "version\n"
                         " .minor=3\n"
                         "lokomotive\n"
                         " .name=BR 01\n"
                         " .uid=0x4001\n"
                         " .funktionen\n"
                         " ..nr=0\n"
                         " ..typ=1\n"
                         " ..wert=\n"
                         " .funktionen\n"
                         " ..nr=1\n"
                         " ..typ=2\n"
                         " ..dauer=3\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    QApplication::setDoubleClickInterval(doubleClick);
}

// A document window that goes while a cell's editor is open: the editor goes with it, and what
// it holds is neither written into the document nor checked (no message from a window that is
// gone), whether the text would be taken or refused.
TEST_F(DocumentEdit, AWindowThatGoesWithAnOpenEditorWritesNothingAndSaysNothing)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *column;
        const char *typed; // a refused element id, or a good name
    };
    const Case cases[] = {
        {"gleisbild.cs2",
         "[gleisbild]\nversion\n .major=1\nseite\n .id=1\n .name=Haupt\nelement\n .id=0x10203\n .typ=gerade\n",
         "id", "12g"},
        {"magnetartikel.cs2", "[magnetartikel]\nversion\n .minor=1\nartikel\n .id=1\n .name=23\nartikel\n .id=2\n .name=13\n",
         "name", "Einfahrt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        WindowMetaInfos *w = openText(QString::fromLatin1(c.name), c.text);
        w->resize(1200, 600);
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QTableView *list = w->ListBox1;
        const int col = c.column == QByteArray("id") ? w->document.columns.specialColumnGBSelementID
                                                     : column(list, QString::fromLatin1(c.column));
        const QModelIndex at = list->model()->index(1, col);
        list->setCurrentIndex(at);
        list->edit(at);
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(list->isAncestorOf(line));
        line->selectAll();
        QTest::keyClicks(line, QString::fromLatin1(c.typed));
        delete w;
        EXPECT_TRUE(windows().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    }
}
