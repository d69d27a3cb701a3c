// Select all on a long loco list as the user gives it (the first row clicked, then Ctrl+A): one
// selection change, which the window answers once, every row selected and the sub lists on the
// first record; and what the commands on all the rows then do, against what the records hold:
// the bytes a copy puts on the clipboard, the rows a delete leaves (as saved), the streams an
// upload sends to the central, also when the user acts while it runs, and the steps it takes
// through the event loop.
#include "documents/DocumentWindowSupport.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "operation/LocoCommands.h"
#include "links/PacedSendQueue.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "support/SlowedBuild.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QItemSelectionModel>
#include <QMetaObject>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

namespace {

using testsupport::FakeCentral;

// Loco n of the generated lists: its name, UID and address, and the icon types of its
// functions (two, unless more are asked for).
struct Loco
{
    QByteArray name;
    int uid;
    int address;
    QList<int> functionTypes;
};

Loco loco(int n, int functions = 2)
{
    QList<int> types{n % 7 + 1, 50 + n % 3};
    for (int f = 2; f < functions; ++f)
        types << (n * 31 + f * 17) % 120 + 1;
    return {"Lok " + QByteArray::number(n), 0x4000 + n, n + 1, types};
}

QByteArray hex(int value) { return "0x" + QByteArray::number(value, 16); }

// The loco's record as the file holds it.
QByteArray recordLines(const Loco &l)
{
    QByteArray lines = "lokomotive\n .name=" + l.name + "\n .uid=" + hex(l.uid) + "\n .adresse="
                       + hex(l.address) + "\n .typ=mfx\n";
    for (int f = 0; f < l.functionTypes.size(); ++f)
        lines += " .funktionen\n ..nr=" + QByteArray::number(f) + "\n ..typ="
                 + QByteArray::number(l.functionTypes.at(f)) + "\n";
    return lines;
}

const QByteArray kHead = "[lokomotive]\nversion\n .minor=3\n";

QByteArray locoFile(const QList<int> &locos, int functions = 2)
{
    QByteArray text = kHead;
    for (int n : locos)
        text += recordLines(loco(n, functions));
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

    // The list of `count` locos (with `functions` functions each) opened as the user opens a
    // file, the window in front.
    WindowMetaInfos *openLocos(int count, int functions = 2)
    {
        path = dir.filePath(QStringLiteral("lokomotive.cs2"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(locoFile(firstLocos(count), functions));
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

// ---------------------------------------------------------------------------------------------
// An upload of all rows of a long list, over TCP: it goes in steps of the event loop, and what
// the user does between them leaves every record, what the central receives and what the window
// remembers right. The records go out as they were when Upload was clicked.

namespace {

constexpr int kNameColumn = 1; // "name" among kColumns

QByteArray newName(int n) { return "Neu " + QByteArray::number(n); }

// Loco n's stream as the central gets it: its record as the file holds it, or, renamed to
// "Neu n" in the list, under that name with the name the central knew it by.
QByteArray uploadedText(int n, bool renamed, int functions = 2)
{
    QByteArray lines = recordLines(loco(n, functions));
    if (renamed)
        lines.replace(" .name=" + loco(n).name + "\n", " .name=" + newName(n) + "\n .vorname=" + loco(n).name + "\n");
    return "[lokomotive]\n" + lines;
}

QString names(int from, int to, bool renamed)
{
    QStringList list;
    for (int n = from; n < to; ++n)
        list << QString::fromUtf8(renamed ? newName(n) : loco(n).name);
    return list.join(QStringLiteral(", "));
}

// The name the central knows each row's record by, as the window remembers it, and the name
// each row shows.
QStringList knownNamesOf(WindowMetaInfos *w)
{
    QStringList known;
    for (int r = 0; r < w->ListBox1->model()->rowCount(); ++r)
        known << w->GetActualSelectedVorName(r);
    return known;
}
std::string joined(const QStringList &names) { return names.join(QStringLiteral(", ")).toStdString(); }
QStringList shownNamesOf(WindowMetaInfos *w)
{
    QStringList shown;
    for (int r = 0; r < w->ListBox1->model()->rowCount(); ++r)
        shown << w->GetActualSelectedName(r);
    return shown;
}

class UploadOfAllRows : public SelectAllRows
{
public:
    static constexpr int kLocos = 300;

protected:

    void TearDown() override
    {
        platform::setDialogs(&dialogs);
        SelectAllRows::TearDown();
    }

    // The list opened, connected over TCP, every record renamed "Neu n" as typed into the list
    // (`renamed`, which leaves edits unsaved), every row selected as the user selects them.
    WindowMetaInfos *openAllSelected(bool renamed, int count = kLocos, int functions = 2)
    {
        if (!testsupport::connectProgramTcp(central))
            return nullptr;
        WindowMetaInfos *w = openLocos(count, functions);
        if (!w)
            return nullptr;
        QAbstractItemModel *model = w->ListBox1->model();
        if (renamed)
            for (int n = 0; n < count; ++n)
                model->setData(model->index(n, kNameColumn), QString::fromUtf8(newName(n)));
        clickRow(w->ListBox1, 0);
        QTest::keyClick(w->ListBox1, Qt::Key_A, Qt::ControlModifier);
        return unselectedRows(w->ListBox1).isEmpty() ? w : nullptr;
    }

    // Upload clicked; `meanwhile` runs in the first turn of the event loop after the click, the
    // upload still under way there (the window has said nothing of it yet). Returns once the
    // window says what the upload did.
    ::testing::AssertionResult clickUpload(WindowMetaInfos *w, const std::function<void()> &meanwhile)
    {
        const QPointer<WindowMetaInfos> window(w);
        bool ran = false;
        QString saidThen = QStringLiteral("<not run>");
        platform::handOn([&] {
            ran = true;
            saidThen = window ? window->uploadStatus() : QString();
            if (saidThen.isEmpty())
                meanwhile();
        });
        w->BevelButtonTasks[9]->click();
        if (!QTest::qWaitFor([&] { return ran; }, 5000))
            return ::testing::AssertionFailure() << "the event loop did not turn";
        if (!saidThen.isEmpty())
            return ::testing::AssertionFailure()
                   << "the upload was over before the event loop turned: " << saidThen.left(60).toStdString();
        if (window && !QTest::qWaitFor([&] { return !window || ended(window->uploadStatus()); }, 60000))
            return ::testing::AssertionFailure() << "the window never said what the upload did";
        return ::testing::AssertionSuccess();
    }

    static bool ended(const QString &status)
    {
        return status.startsWith(QStringLiteral("Uploaded")) || status.startsWith(QStringLiteral("Not sent"));
    }

    // Every step handed on has run, and the central has read everything the link wrote: the
    // link closes the connection once what it holds is written, and the central reads it to
    // its end.
    ::testing::AssertionResult allIn()
    {
        if (!dialogs.settle())
            return ::testing::AssertionFailure() << "handed-on steps still wait";
        EthernetCU &tcp = *App::get().gEthernetDevice;
        if (tcp.CheckPort())
            tcp.DoDisconnection(true);
        if (!central.waitUntil([&] { return !central.tcpConnected(); }, 20000))
            return ::testing::AssertionFailure() << "the connection did not end";
        return dialogs.settle() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "steps wait";
    }

    // The central got the streams of the first `count` locos, in order, each whole, and no more.
    void expectUploads(int count, bool renamed, const char *what, int functions = 2)
    {
        const QList<testsupport::ConfigUpload> up = central.uploads();
        ASSERT_EQ(up.size(), count) << what;
        for (int n = 0; n < count; ++n) {
            ASSERT_EQ(up.at(n).text.toStdString(), uploadedText(n, renamed, functions).toStdString())
                << what << ": loco " << n;
            EXPECT_TRUE(up.at(n).crcOk()) << what << ": loco " << n;
        }
    }

    FakeCentral central;
};

// Answers the question about unsaved edits as the recording dialogs do, calling `answering`
// first, as the answer comes.
struct DialogsNotingTheAnswer : testsupport::RecordingDialogs
{
    std::function<void()> answering;
    void saveDiscardCancel(const QString &text, const QString &a, const QString &b, const QString &c,
                           QObject *about, std::function<void(SaveChoice)> then) override
    {
        RecordingDialogs::saveDiscardCancel(text, a, b, c, about, [this, then = std::move(then)](SaveChoice choice) {
            if (answering)
                answering();
            then(choice);
        });
    }
};

// How many of the first records the central knows by their new names, as the window remembers
// them: the records handed to the link so far.
int sentSoFar(WindowMetaInfos *w)
{
    const QStringList known = knownNamesOf(w);
    int n = 0;
    while (n < known.size() && known.at(n) == QString::fromUtf8(newName(n)))
        ++n;
    return n;
}

} // namespace

TEST_F(UploadOfAllRows, GoesInStepsAndEveryRecordReachesTheCentralByteExactInOrder)
{
    WindowMetaInfos *w = openAllSelected(true);
    ASSERT_TRUE(w);
    ASSERT_TRUE(clickUpload(w, [] {}));
    ASSERT_TRUE(allIn());
    ASSERT_NO_FATAL_FAILURE(expectUploads(kLocos, true, "all rows"));
    EXPECT_EQ(w->uploadStatus().toStdString(), "Uploaded: " + names(0, kLocos, true).toStdString());
    EXPECT_EQ(w->statusBar()->currentMessage(), w->uploadStatus());
    // The central knows every record by its new name now.
    EXPECT_EQ(joined(knownNamesOf(w)), joined(shownNamesOf(w)));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

// Stop as the program's Stop commands give it, while the upload is under way: it goes before
// every record still to be queued, and breaks none of the streams.
TEST_F(UploadOfAllRows, AStopGivenMeanwhileReachesTheCentralBeforeTheUploadsLastFrame)
{
    WindowMetaInfos *w = openAllSelected(false);
    ASSERT_TRUE(w);
    ASSERT_TRUE(clickUpload(w, [] { EXPECT_TRUE(LocoCommands::Stop()); }));
    ASSERT_TRUE(allIn());
    ASSERT_NO_FATAL_FAILURE(expectUploads(kLocos, false, "with a Stop between"));
    const QList<testsupport::RecordedFrame> frames = central.frames();
    qsizetype stop = -1, lastUpload = -1;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const testsupport::ParsedFrame f = frames.at(i).parsed();
        if (f.command == testsupport::cmd::ConfigStream)
            lastUpload = i;
        else if (stop < 0 && f.command == testsupport::cmd::System && f.dlc == 5 && f.data[4] == 0x00)
            stop = i;
    }
    ASSERT_GE(stop, 0) << "no Stop reached the central";
    EXPECT_LT(stop, lastUpload) << "the Stop waited for the whole upload";
}

// The window closed while the upload runs, with nothing unsaved: it only hides, and the upload
// goes on to its end.
TEST_F(UploadOfAllRows, ClosingTheWindowMeanwhileHidesItAndTheUploadGoesOn)
{
    WindowMetaInfos *w = openAllSelected(false);
    ASSERT_TRUE(w);
    ASSERT_TRUE(clickUpload(w, [] {
        ASSERT_TRUE(MenuBarModel::dispatch(MenuBarMetaInfos::get().item(QStringLiteral("FileClose"))));
    }));
    ASSERT_TRUE(allIn());
    EXPECT_TRUE(w->isHidden());
    ASSERT_NO_FATAL_FAILURE(expectUploads(kLocos, false, "closed"));
    EXPECT_EQ(w->uploadStatus().toStdString(), "Uploaded: " + names(0, kLocos, false).toStdString());
    w->ShowAgain();
    EXPECT_EQ(w->statusBar()->currentMessage(), w->uploadStatus());
}

// The window closed while the upload runs, and the user throws its edits away: the window goes,
// and so does the rest of the upload; nothing more reaches the central once he has answered.
TEST_F(UploadOfAllRows, ClosingTheWindowMeanwhileAndThrowingItsEditsAwayEndsTheUpload)
{
    QPointer<WindowMetaInfos> w = openAllSelected(true);
    ASSERT_TRUE(w);
    DialogsNotingTheAnswer noting;
    noting.saveChoice = platform::Dialogs::SaveChoice::Discard;
    int sentWhenAnswered = -1;
    noting.answering = [&] { sentWhenAnswered = sentSoFar(w); };
    ASSERT_TRUE(clickUpload(w, [&] {
        ASSERT_TRUE(MenuBarModel::dispatch(MenuBarMetaInfos::get().item(QStringLiteral("FileClose"))));
    }));
    ASSERT_TRUE(allIn());
    EXPECT_TRUE(w.isNull()) << "the window stayed";
    EXPECT_EQ(noting.questions.size(), 1);
    ASSERT_GE(sentWhenAnswered, 0) << "the question was not answered";
    EXPECT_LT(sentWhenAnswered, kLocos);
    // What went out before the answer, each whole and in order; nothing after it.
    ASSERT_NO_FATAL_FAILURE(expectUploads(sentWhenAnswered, true, "discarded"));
}

// The user asks to quit while the upload runs, then keeps his edits: nothing more goes to the
// central from the moment the quit asked, the window says which records were sent and which
// not, and those not sent keep the name the central knows them by.
TEST_F(UploadOfAllRows, AQuitAskedMeanwhileEndsTheUploadAlsoWhenTheUserThenCancelsIt)
{
    WindowMetaInfos *w = openAllSelected(true);
    ASSERT_TRUE(w);
    DialogsNotingTheAnswer noting;
    int sentWhenAsked = -1;
    noting.answering = [&] { sentWhenAsked = sentSoFar(w); };
    ASSERT_TRUE(clickUpload(w, [] { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); }));
    ASSERT_TRUE(allIn());
    ASSERT_EQ(noting.questions.size(), 1) << "the quit did not ask about the edits";
    EXPECT_EQ(App::get().gQuitStage, QuitStage::Running);
    ASSERT_GE(sentWhenAsked, 0);
    ASSERT_LT(sentWhenAsked, kLocos);
    const int sent = sentWhenAsked;
    ASSERT_NO_FATAL_FAILURE(expectUploads(sent, true, "after the quit"));
    std::string said = sent > 0 ? "Uploaded: " + names(0, sent, true).toStdString() + "; " : std::string();
    said += "Upload ended because you asked to quit, not sent: " + names(sent, kLocos, true).toStdString();
    EXPECT_EQ(w->uploadStatus().toStdString(), said);
    QStringList known = names(0, sent, true).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    for (int n = sent; n < kLocos; ++n)
        known << QString::fromUtf8(loco(n).name);
    EXPECT_EQ(joined(knownNamesOf(w)), joined(known));
    EXPECT_TRUE(w->thisChanged()) << "the edits the user kept";
    platform::setDialogs(&dialogs);
    testsupport::closeQuestionsAndDocuments();
}

// Upload again while an upload runs: refused, and said; every record reaches the central once.
// Once the first has ended, Upload sends them all again.
TEST_F(UploadOfAllRows, ASecondUploadMeanwhileIsRefusedAndSaid)
{
    WindowMetaInfos *w = openAllSelected(false);
    ASSERT_TRUE(w);
    QString refused;
    ASSERT_TRUE(clickUpload(w, [&] {
        w->BevelButtonTasks[9]->click();
        refused = w->statusBar()->currentMessage();
    }));
    EXPECT_EQ(refused.toStdString(), "Upload not started: an upload is still running");
    EXPECT_EQ(w->uploadStatus().toStdString(), "Uploaded: " + names(0, kLocos, false).toStdString());

    w->BevelButtonTasks[9]->click();
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() >= 2 * kLocos; }, 60000));
    ASSERT_TRUE(allIn());
    const QList<testsupport::ConfigUpload> up = central.uploads();
    ASSERT_EQ(up.size(), 2 * kLocos);
    for (int i = 0; i < 2 * kLocos; ++i)
        ASSERT_EQ(up.at(i).text.toStdString(), uploadedText(i % kLocos, false).toStdString()) << i;
}

// The central drops the connection while the upload runs: the records the link no longer takes
// are said not sent and keep the name the central knows them by; nothing after them is sent.
TEST_F(UploadOfAllRows, TheConnectionDroppedMeanwhileLeavesTheRestNotSentAndSaid)
{
    WindowMetaInfos *w = openAllSelected(true);
    ASSERT_TRUE(w);
    EthernetCU &tcp = *App::get().gEthernetDevice;
    ASSERT_TRUE(clickUpload(w, [&] {
        central.dropTcpConnection();
        // The link finds the connection gone when its socket tells it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tcp.CheckPort(); }, 5000));
    }));
    ASSERT_TRUE(dialogs.settle());
    const QString status = w->uploadStatus();
    const qsizetype notSentAt = status.indexOf(QStringLiteral("Not sent (no network connection): "));
    ASSERT_GE(notSentAt, 0) << status.left(80).toStdString();
    // The records sent, then those not sent, in the order of the list.
    const QStringList sentNames = status.left(notSentAt).startsWith(QStringLiteral("Uploaded: "))
                                      ? status.mid(10, notSentAt - 12).split(QStringLiteral(", "))
                                      : QStringList();
    const int sent = int(sentNames.size());
    ASSERT_LT(sent, kLocos);
    EXPECT_EQ(sentNames.join(QStringLiteral(", ")), names(0, sent, true));
    EXPECT_EQ(status.mid(notSentAt + 34), names(sent, kLocos, true));
    QStringList known = sentNames;
    for (int n = sent; n < kLocos; ++n)
        known << QString::fromUtf8(loco(n).name);
    EXPECT_EQ(joined(knownNamesOf(w)), joined(known));
    // What reached the central are whole streams of the records sent, in order.
    const qsizetype arrived = central.uploads().size();
    EXPECT_LE(arrived, sent);
    ASSERT_NO_FATAL_FAILURE(expectUploads(int(arrived), true, "dropped"));
}

// Rows deleted, the list sorted, a name changed while the upload runs: every record goes out as
// it was at the click, and the name the central knows a record by from then on lands on that
// record's row, wherever it stands now; a deleted record's on none.
struct RowsMeanwhile
{
    const char *what;
    std::function<void(WindowMetaInfos *)> meanwhile;
    // Each row's shown name and the name the central knows it by, after the upload.
    std::function<void(WindowMetaInfos *)> expectRows;
};

void PrintTo(const RowsMeanwhile &c, std::ostream *os) { *os << c.what; }

class UploadWhileRowsChange : public UploadOfAllRows, public ::testing::WithParamInterface<RowsMeanwhile>
{
};

TEST_P(UploadWhileRowsChange, NothingOfWhatGoesOutChangesAndEachRowKeepsItsOwnKnownName)
{
    const RowsMeanwhile &c = GetParam();
    WindowMetaInfos *w = openAllSelected(true);
    ASSERT_TRUE(w);
    ASSERT_TRUE(clickUpload(w, [&] { c.meanwhile(w); }));
    ASSERT_TRUE(allIn());
    ASSERT_NO_FATAL_FAILURE(expectUploads(kLocos, true, c.what));
    EXPECT_EQ(w->uploadStatus().toStdString(), "Uploaded: " + names(0, kLocos, true).toStdString());
    c.expectRows(w);
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, UploadWhileRowsChange,
    ::testing::Values(
        RowsMeanwhile{"rows 100 to 199 deleted",
                      [](WindowMetaInfos *w) {
                          QAbstractItemModel *model = w->ListBox1->model();
                          w->ListBox1->selectionModel()->select(
                              QItemSelection(model->index(100, 0), model->index(199, 0)),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                          ASSERT_TRUE(MenuBarModel::dispatch(MenuBarMetaInfos::get().item(QStringLiteral("EditClear"))));
                          ASSERT_EQ(w->ListBox1->model()->rowCount(), UploadOfAllRows::kLocos - 100);
                      },
                      [](WindowMetaInfos *w) {
                          const QStringList expected = names(0, 100, true).split(QStringLiteral(", "))
                                                       + names(200, UploadOfAllRows::kLocos, true).split(QStringLiteral(", "));
                          EXPECT_EQ(joined(shownNamesOf(w)), joined(expected));
                          EXPECT_EQ(joined(knownNamesOf(w)), joined(expected));
                      }},
        RowsMeanwhile{"sorted by name, last first",
                      [](WindowMetaInfos *w) { w->ListBox1->sortByColumn(kNameColumn, Qt::DescendingOrder); },
                      [](WindowMetaInfos *w) {
                          QStringList shown = shownNamesOf(w);
                          EXPECT_NE(shown.first(), QStringLiteral("Neu 0"));
                          EXPECT_EQ(joined(knownNamesOf(w)), joined(shown));
                          std::sort(shown.begin(), shown.end());
                          QStringList all = names(0, UploadOfAllRows::kLocos, true).split(QStringLiteral(", "));
                          std::sort(all.begin(), all.end());
                          EXPECT_EQ(joined(shown), joined(all));
                      }},
        RowsMeanwhile{"the last record renamed again",
                      [](WindowMetaInfos *w) {
                          QAbstractItemModel *model = w->ListBox1->model();
                          model->setData(model->index(UploadOfAllRows::kLocos - 1, kNameColumn), QStringLiteral("Anders"));
                      },
                      [](WindowMetaInfos *w) {
                          QStringList expected = names(0, UploadOfAllRows::kLocos, true).split(QStringLiteral(", "));
                          // Sent as "Neu 299", which the central knows it by; "Anders" goes with the next upload.
                          EXPECT_EQ(joined(knownNamesOf(w)), joined(expected));
                          expected.last() = QStringLiteral("Anders");
                          EXPECT_EQ(joined(shownNamesOf(w)), joined(expected));
                      }}),
    [](const ::testing::TestParamInfo<RowsMeanwhile> &info) {
        QByteArray name = info.param.what;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name.toStdString();
    });

// ---------------------------------------------------------------------------------------------
// The upload's steps as the event loop runs them: what one turn of the loop hands the link, how
// long a turn lasts, and when a wait for room at the link ends.

namespace {

// The upload keeps no more than this many frames waiting at the link: while they wait, it hands
// on no record and waits for room.
constexpr qsizetype kRoomFrames = 256;
// A step hands the link this many records at most.
constexpr int kStepRecords = 40;
// A loose bound on a turn of the loop while an upload runs: a step that lost its limit (the
// whole list in one turn) outlasts it, a loaded machine does not; nor does a sanitizer's build,
// which runs the same turn several times slower.
constexpr qint64 kLongestTurnMs = testsupport::slowedMs(200);

// Every turn of the event loop while an upload runs, as a step handed on anew in each turn sees
// it: how many records the window has handed to the link by then, when, and how many frames wait
// at the link. The window hands on its own steps (and its waits for room end) the same way, so
// between two of these turns at most one of its steps runs. Ends once `over`.
class UploadTurns : public QObject
{
public:
    struct Turn
    {
        int handed; // records handed to the link so far
        qint64 ms;
        qsizetype waiting; // frames waiting at the link
    };

    UploadTurns(std::function<int()> handed, std::function<qsizetype()> waiting, std::function<bool()> over)
        : pHanded(std::move(handed)), pWaiting(std::move(waiting)), pOver(std::move(over))
    {
        pClock.start();
        next();
    }

    // Runs in each turn, after it was noted.
    std::function<void(const Turn &)> seen;
    QList<Turn> turns;
    // The turn that found the upload over has been noted.
    bool done() const { return pDone; }

    // The most records one turn handed to the link, and the longest turn.
    int mostRecordsInATurn() const
    {
        int most = 0;
        for (qsizetype i = 1; i < turns.size(); ++i)
            most = std::max(most, turns.at(i).handed - turns.at(i - 1).handed);
        return turns.isEmpty() ? 0 : std::max(most, turns.first().handed);
    }
    // The click's own turn counts from when the watch began, just before it.
    qint64 longestTurnMs() const
    {
        qint64 longest = turns.isEmpty() ? 0 : turns.first().ms;
        for (qsizetype i = 1; i < turns.size(); ++i)
            longest = std::max(longest, turns.at(i).ms - turns.at(i - 1).ms);
        return longest;
    }

    // Each end of a wait for room: a turn that finds room at the link after one that left none
    // while records were still to go, and how many turns from it on hand the link no record. The
    // window's wait ends in the turn after the room, so it hands on records in that turn or the
    // next: at most one turn goes by without.
    struct Wait
    {
        qsizetype room;      // the turn that found room
        qsizetype turnsIdle; // turns from it on that handed on no record
    };
    QList<Wait> waits(int records) const
    {
        QList<Wait> found;
        for (qsizetype i = 1; i < turns.size(); ++i) {
            const Turn &before = turns.at(i - 1);
            if (before.waiting < kRoomFrames || before.handed >= records || turns.at(i).waiting >= kRoomFrames)
                continue;
            qsizetype idle = 0;
            while (i + idle < turns.size() && turns.at(i + idle).handed == before.handed)
                ++idle;
            found.append({i, idle});
        }
        return found;
    }

private:
    void next()
    {
        QMetaObject::invokeMethod(this, [this] { turn(); }, Qt::QueuedConnection);
    }
    void turn()
    {
        turns.append({pHanded(), pClock.elapsed(), pWaiting()});
        if (seen)
            seen(turns.last());
        if (pOver())
            pDone = true;
        else
            next();
    }

    std::function<int()> pHanded;
    std::function<qsizetype()> pWaiting;
    std::function<bool()> pOver;
    QElapsedTimer pClock;
    bool pDone = false;
};

class UploadSteps : public UploadOfAllRows
{
protected:
    // Upload clicked on the renamed records, all selected; the turns of the loop watched from
    // the click until the window says what the upload did. `seen` runs in each turn.
    std::unique_ptr<UploadTurns> upload(WindowMetaInfos *w, int records,
                                        std::function<void(const UploadTurns::Turn &)> seen = {})
    {
        const QPointer<WindowMetaInfos> window(w);
        EthernetCU &tcp = *App::get().gEthernetDevice;
        // The rows the window remembers by their new names are the records handed to the link.
        auto handed = [window, records, n = 0]() mutable {
            while (window && n < records && window->GetActualSelectedVorName(n) == QString::fromUtf8(newName(n)))
                ++n;
            return n;
        };
        auto turns = std::make_unique<UploadTurns>(handed, [&tcp] { return tcp.sendQueue().pending(); },
                                                   [window] { return !window || ended(window->uploadStatus()); });
        turns->seen = std::move(seen);
        w->BevelButtonTasks[9]->click();
        // The loop runs as the program's does, at its own pace.
        EXPECT_TRUE(central.waitUntil([&] { return turns->done(); }, 60000)) << "the window never said what the upload did";
        return turns;
    }

    static void expectSteps(const UploadTurns &turns, int records)
    {
        ASSERT_FALSE(turns.turns.isEmpty());
        EXPECT_EQ(turns.turns.last().handed, records);
        EXPECT_LE(turns.mostRecordsInATurn(), kStepRecords);
        EXPECT_LE(turns.longestTurnMs(), kLongestTurnMs);
        QList<UploadTurns::Wait> late = turns.waits(records);
        late.removeIf([](const UploadTurns::Wait &wait) { return wait.turnsIdle <= 1; });
        EXPECT_TRUE(late.isEmpty()) << late.size() << " of " << turns.waits(records).size()
                                    << " waits went on with room at the link, the first from turn "
                                    << late.first().room << " of " << turns.turns.size() << " for "
                                    << late.first().turnsIdle << " turns";
    }
};

} // namespace

// The central takes nothing at first, then reads at full speed once the upload waits for room:
// the upload goes on in the turn after the link's queue made room (not a look later), no turn
// hands the link more than a step of records or lasts long, and every record arrives in order.
TEST_F(UploadSteps, AWaitForRoomEndsInTheTurnAfterTheLinkMadeRoom)
{
    WindowMetaInfos *w = openAllSelected(true);
    ASSERT_TRUE(w);
    central.setTcpReading(false);
    const std::unique_ptr<UploadTurns> turns = upload(w, kLocos, [this](const UploadTurns::Turn &turn) {
        if (turn.waiting >= kRoomFrames)
            central.setTcpReading(true);
    });
    ASSERT_NO_FATAL_FAILURE(expectSteps(*turns, kLocos));
    EXPECT_FALSE(turns->waits(kLocos).isEmpty()) << "the upload never waited for room";
    ASSERT_TRUE(allIn());
    ASSERT_NO_FATAL_FAILURE(expectUploads(kLocos, true, "after a wait"));
}

// 5 000 records, about 2 MiB of frames (twice what the link lets wait for the central), to a
// central that reads at full speed on the program's own thread: every record arrives whole and in
// order, the link stays connected, and the window says what it sent; the upload still goes in
// steps.
TEST_F(UploadSteps, FiveThousandRecordsAtFullSpeedArriveWholeInOrderOverOneConnection)
{
    constexpr int kRecords = 5000;
    constexpr int kFunctions = 32;
    WindowMetaInfos *w = openAllSelected(true, kRecords, kFunctions);
    ASSERT_TRUE(w);
    const std::unique_ptr<UploadTurns> turns = upload(w, kRecords);
    // The link never connects again by itself: connected now, it never dropped the connection.
    EXPECT_TRUE(App::get().gEthernetDevice->CheckPort()) << "the link dropped its connection";
    const QString uploaded = QStringLiteral("Uploaded: ") + names(0, kRecords, true);
    EXPECT_TRUE(w->uploadStatus() == uploaded) << w->uploadStatus().left(80).toStdString() << " ... "
                                                << w->uploadStatus().right(80).toStdString();
    ASSERT_NO_FATAL_FAILURE(expectSteps(*turns, kRecords));
    ASSERT_TRUE(allIn());
    EXPECT_GE(central.frames().size() * 13, 2 << 20) << "less went out than the test is about";
    ASSERT_NO_FATAL_FAILURE(expectUploads(kRecords, true, "5 000 records", kFunctions));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').left(200).toStdString();
}
