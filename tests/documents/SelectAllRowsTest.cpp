// Select all on a long loco list as the user gives it (the first row clicked, then Ctrl+A): one
// selection change, which the window answers once, every row selected and the sub lists on the
// first record; and what the commands on all the rows then do, against what the records hold:
// the bytes a copy puts on the clipboard, the rows a delete leaves (as saved), the streams an
// upload sends to the central.
#include "documents/DocumentWindowSupport.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "links/BroadcastCU.h"
#include "links/PacedSendQueue.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"

#include <QClipboard>
#include <QFile>
#include <QHash>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using testsupport::FakeCentral;

// Loco n of the generated lists: its name, UID and address, and the icon types of its two
// functions.
struct Loco
{
    QByteArray name;
    int uid;
    int address;
    int functionTypes[2];
};

Loco loco(int n)
{
    return {"Lok " + QByteArray::number(n), 0x4000 + n, n + 1, {n % 7 + 1, 50 + n % 3}};
}

QByteArray hex(int value) { return "0x" + QByteArray::number(value, 16); }

// The loco's record as the file holds it.
QByteArray recordLines(const Loco &l)
{
    QByteArray lines = "lokomotive\n .name=" + l.name + "\n .uid=" + hex(l.uid) + "\n .adresse="
                       + hex(l.address) + "\n .typ=mfx\n";
    for (int f = 0; f < 2; ++f)
        lines += " .funktionen\n ..nr=" + QByteArray::number(f) + "\n ..typ="
                 + QByteArray::number(l.functionTypes[f]) + "\n";
    return lines;
}

const QByteArray kHead = "[lokomotive]\nversion\n .minor=3\n";

QByteArray locoFile(const QList<int> &locos)
{
    QByteArray text = kHead;
    for (int n : locos)
        text += recordLines(loco(n));
    return text;
}

QList<int> firstLocos(int count)
{
    QList<int> list;
    for (int n = 0; n < count; ++n)
        list << n;
    return list;
}

// The main list's columns of a loco list: the keys a loco list always shows, in their order,
// then the function key, whose column stays empty.
const QList<QByteArray> kColumns = QByteArray("uid;name;adresse;typ;sid;mfxuid;icon;symbol;av;bv;"
                                              "volume;progmask;velocity;richtung;tachomax;vmax;vmin;"
                                              "spm;ft;xprot;mfxtyp;inTraktion;funktionen")
                                       .split(';');

// The loco's row as a copy of several rows puts it on the clipboard: its cells separated by
// Tab, and the line end.
QString copiedRow(const Loco &l)
{
    const QHash<QByteArray, QByteArray> values{
        {"uid", hex(l.uid)}, {"name", l.name}, {"adresse", hex(l.address)}, {"typ", "mfx"}};
    QList<QByteArray> cells;
    for (const QByteArray &key : kColumns)
        cells << values.value(key);
    return QString::fromUtf8(cells.join('\t') + "\r\n");
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class SelectAllRows : public testsupport::DocumentWindowTest
{
protected:
    void TearDown() override
    {
        DocumentWindowTest::TearDown();
        App::resetForTests();
        platform::setTimeScale(1.0);
    }

    // The list of `count` locos opened as the user opens a file, the window in front.
    WindowMetaInfos *openLocos(int count)
    {
        path = dir.filePath(QStringLiteral("lokomotive.cs2"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(locoFile(firstLocos(count)));
        f.close();
        dialogs.fileToOpen = path;
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        dialogs.settle();
        if (windows().size() != 1)
            return nullptr;
        WindowMetaInfos *w = windows().first();
        w->resize(1200, 600);
        ProgramWindow::bringToFront(w);
        return QTest::qWaitForWindowActive(w) && w->ListBox1->model()->rowCount() == count ? w : nullptr;
    }

    static void clickRow(QTableView *list, int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(index).center());
    }

    // The rows of the list that are not selected, as the selection itself answers.
    static QList<int> unselectedRows(const QTableView *list)
    {
        QList<int> rows;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (!list->selectionModel()->isRowSelected(r, {}))
                rows << r;
        return rows;
    }

    static QStringList column(const QTableView *list, int column)
    {
        QStringList cells;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            cells << list->model()->index(r, column).data().toString();
        return cells;
    }

    QByteArray saved(WindowMetaInfos *w)
    {
        w->_FileSave_Action();
        dialogs.settle();
        return readFile(path);
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(SelectAllRows, CtrlAIsOneSelectionChangeTheWindowAnswersOnceAndACopyTakesEveryRow)
{
    constexpr int kLocos = 400;
    WindowMetaInfos *w = openLocos(kLocos);
    ASSERT_TRUE(w);
    QTableView *list = w->ListBox1;
    QTableView *functions = w->ListBoxSub[0];
    clickRow(list, 0);
    ASSERT_EQ(unselectedRows(list), firstLocos(kLocos).mid(1));

    QSignalSpy changes(list->selectionModel(), &QItemSelectionModel::selectionChanged);
    QSignalSpy functionsShown(functions->model(), &QAbstractItemModel::rowsInserted);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(unselectedRows(list), QList<int>());
    // The sub lists show the first record, once.
    EXPECT_EQ(functionsShown.size(), 1);
    EXPECT_EQ(column(functions, 0), (QStringList{"0", "1"}));
    EXPECT_EQ(column(functions, 1), (QStringList{"1", "50"}));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QString expected;
    for (int n = 0; n < kLocos; ++n)
        expected += copiedRow(loco(n));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected.toStdString());
    EXPECT_EQ(changes.size(), 1);
}

// All rows but two of the main list, then all rows of a sub list: each delete leaves exactly
// the rows the user kept, in one removal per run of selected rows, and Undo gives them back.
TEST_F(SelectAllRows, ADeleteOfSelectedRowsLeavesTheOthersAndTakesEachRunAway)
{
    constexpr int kLocos = 300;
    WindowMetaInfos *w = openLocos(kLocos);
    ASSERT_TRUE(w);
    const QByteArray original = locoFile(firstLocos(kLocos));
    QTableView *list = w->ListBox1;
    clickRow(list, 0);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    // Taken out of the selection with the command key.
    clickRow(list, 120, Qt::ControlModifier);
    clickRow(list, 121, Qt::ControlModifier);
    ASSERT_EQ(unselectedRows(list), (QList<int>{120, 121}));

    QSignalSpy removed(list->model(), &QAbstractItemModel::rowsRemoved);
    ASSERT_TRUE(testsupport::giveDocumentCommand(w, "EditClear"));
    EXPECT_EQ(removed.size(), 2);
    EXPECT_EQ(column(list, 1), (QStringList{"Lok 120", "Lok 121"}));
    EXPECT_EQ(saved(w), locoFile({120, 121}));
    ASSERT_TRUE(testsupport::giveDocumentCommand(w, "EditUndo"));
    EXPECT_EQ(saved(w), original);

    // The functions of the first loco, all selected in their own list and deleted.
    QTableView *functions = w->ListBoxSub[0];
    clickRow(list, 0);
    clickRow(functions, 0);
    QTest::keyClick(functions, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(unselectedRows(functions), QList<int>());
    QSignalSpy functionsRemoved(functions->model(), &QAbstractItemModel::rowsRemoved);
    ASSERT_TRUE(testsupport::giveDocumentCommand(w, "EditClear"));
    EXPECT_EQ(functionsRemoved.size(), 1);
    EXPECT_EQ(functions->model()->rowCount(), 0);
    QByteArray withoutFunctions = original;
    const QByteArray first = recordLines(loco(0));
    withoutFunctions.replace(kHead.size(), first.size(), first.left(first.indexOf(" .funktionen\n")));
    EXPECT_EQ(saved(w), withoutFunctions);
}

// Every selected record goes to the central as a stream of its own, in the order of the list,
// each the kind line and the record's lines as the file holds them.
TEST_F(SelectAllRows, AnUploadOfAllRowsSendsEveryRecordInTheOrderOfTheList)
{
    constexpr int kLocos = 100;
    // The pauses between the streams' frames pass a hundred times faster.
    platform::setTimeScale(0.01);
    FakeCentral central;
    ASSERT_TRUE(testsupport::connectProgramUdp(central, FakeCentral::freeUdpPort(), true));
    BroadcastCU &out = *App::get().gBroadcastOutDevice;
    ASSERT_TRUE(out.CheckPort());

    WindowMetaInfos *w = openLocos(kLocos);
    ASSERT_TRUE(w);
    QTableView *list = w->ListBox1;
    clickRow(list, 0);
    QSignalSpy changes(list->selectionModel(), &QItemSelectionModel::selectionChanged);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(changes.size(), 1);
    w->BevelButtonTasks[9]->click();
    // Every stream in, and nothing left to send that could make another.
    ASSERT_TRUE(central.waitUntil(
        [&] { return out.sendQueue().pending() == 0 && central.uploads().size() >= kLocos; }, 60000));
    ASSERT_EQ(central.uploads().size(), kLocos);
    for (int n = 0; n < kLocos; ++n) {
        EXPECT_EQ(central.uploads().at(n).text, "[lokomotive]\n" + recordLines(loco(n))) << n;
        EXPECT_TRUE(central.uploads().at(n).crcOk()) << n;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}
