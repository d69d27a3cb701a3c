// Documents that arrive from the central: HTTP downloads, config data streams and uploads of
// single records, end to end against the fake central.
#include "documents/DocumentWindowSupport.h"

#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/PacedSendQueue.h"
#include "platform/HttpGet.h"
#include "support/FakeCentral.h"
#include "support/FakeHttpServer.h"
#include "support/ProgramLinks.h"
#include "support/Fixtures.h"
#include "support/OpenQuestions.h"
#include "app/ui/MenuBar1.h"
#include "controls/WindowYesNoCancel.h"
#include "platform/ui/WidgetDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

using testsupport::FakeCentral;
using testsupport::fixtureBytes;

namespace {

class DocumentArrival : public testsupport::DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ReplyRoutes::resetForTests();
    }
    void TearDown() override
    {
        DocumentWindowTest::TearDown();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // Connects the program's UDP links to the fake central.
    void connectUdp()
    {
        ASSERT_TRUE(testsupport::connectProgramUdp(central, FakeCentral::freeUdpPort(), true));
        ASSERT_TRUE(App::get().gBroadcastOutDevice->CheckPort());
    }

    // A config file of accessories arrives and shows; rows 2, 3 and 5 are selected, row 3
    // without a name, and with `widgets` installed the upload starts: row 2 goes out, and "The
    // Name is missing. No upload possible." holds row 5 until it is read. `edited`: row 0 was
    // renamed before, as typed into the list, so that a quit asks about the window.
    void startUploadHeldByItsReport(platform::WidgetDialogs &widgets, QPointer<WindowMetaInfos> &w,
                                    QPointer<QMessageBox> &box, bool edited = false)
    {
        w = arrive(fixtureBytes(QStringLiteral("magnetartikel.cs2")),
                   QStringLiteral("/config/magnetartikel.cs2"));
        ASSERT_TRUE(w);
        w->show();
        connectUdp();
        if (edited) {
            const int column = int(w->GetColumnByIdentifierInHeading(QStringLiteral("name")));
            ASSERT_GE(column, 0);
            w->ListBox1->model()->setData(w->ListBox1->model()->index(0, column), QStringLiteral("Weiche Ost"));
        }
        w->document.records[3].setValue(QStringLiteral("name"), QString());
        w->document.records[5].setValue(QStringLiteral("name"), QStringLiteral("Signal Nord"));
        for (int row : {2, 3, 5})
            w->ListBox1->selectionModel()->select(w->ListBox1->model()->index(row, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_NE(w->GetActualSelectedVorName(5), QStringLiteral("Signal Nord"));
        ASSERT_EQ(w->thisChanged(), edited);

        central.clearRecords();
        platform::setDialogs(&widgets);
        w->BevelButtonTasks[9]->click();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMessageBox *>(top); m && m->isVisible())
                box = m;
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), QStringLiteral("The Name is missing. No upload possible.   (3)"));
        // Row 2 went out; row 5 waits for the report to be read.
        ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 1; }));
        EXPECT_TRUE(central.uploads().at(0).text.contains(" .name=" + w->GetActualSelectedName(2).toUtf8() + "\n"));
        EXPECT_NE(w->GetActualSelectedVorName(5), QStringLiteral("Signal Nord"));
    }

    WindowMetaInfos *arrive(const QByteArray &text, const QString &name, int status = 200)
    {
        App::get().ResponseToDataAvailable(status, text, 6, name);
        // A window with unsaved edits asks first; the content shows once that is answered.
        dialogs.settle();
        return windows().isEmpty() ? nullptr : windows().last();
    }

    FakeCentral central;
};

const char *const kFixtures[] = {"lokomotive.cs2", "magnetartikel.cs2", "fahrstrassen.cs2",
                                 "gleisbild.cs2",  "gbs-0.cs2",         "prefs.cs2",
                                 "gleisbilder/karben.cs2"};

// The title each fixture's window shows in English, the kind with its label; a track-diagram
// page shows its name instead.
QString englishTitle(const QString &kind, const QString &name)
{
    if (kind == QLatin1String("gleisbildseite")) {
        const qsizetype slash = name.indexOf(u'/');
        return kind + QStringLiteral("   ") + (slash < 0 ? name : name.mid(slash + 1));
    }
    static const QHash<QString, QString> labels = {
        {QStringLiteral("lokomotive"), QStringLiteral("Vehicle")},
        {QStringLiteral("magnetartikel"), QStringLiteral("Accessory")},
        {QStringLiteral("fahrstrassen"), QStringLiteral("Routes")},
        {QStringLiteral("gleisbild"), QStringLiteral("Switchboard")},
        {QStringLiteral("Preferences"), QStringLiteral("Preferences")},
    };
    return kind + QStringLiteral(" (") + labels.value(kind) + u')';
}

// Records and headings show in the user's language: the title, and the name column where the
// records have one.
void expectTranslated(WindowMetaInfos *w, const char *what)
{
    EXPECT_EQ(w->titleText(), englishTitle(w->thisFileType, w->thisFileName())) << what;
    const qint64 name = w->GetColumnByIdentifierInHeading(QStringLiteral("name"));
    if (name >= 0) {
        EXPECT_EQ(w->ListBox1->model()->headerData(int(name), Qt::Horizontal).toString(),
                  QStringLiteral("name (Name)"))
            << what;
    }
}

} // namespace

TEST_F(DocumentArrival, EveryFixtureDownloadedFromTheWebServer)
{
    testsupport::FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    for (const char *file : kFixtures) {
        const QString path = QStringLiteral("/config/") + QString::fromLatin1(file);
        http.setFixture(path, QString::fromLatin1(file));
        const platform::HttpResult reply = testsupport::httpGetAndWait(
            platform::httpUrl(QStringLiteral("127.0.0.1"), http.port(), path), 10);
        ASSERT_TRUE(reply.ok()) << file << " " << qPrintable(reply.errorText);
        WindowMetaInfos *w = arrive(reply.body, path, reply.status);
        ASSERT_TRUE(w) << file;
        EXPECT_EQ(w->thisFileName(), path);
        EXPECT_TRUE(w->thisAbsolutePath.isEmpty()) << "a download has no file on disk";
        EXPECT_FALSE(w->thisFileType.isEmpty()) << file;
        EXPECT_GT(rows(w->ListBox1), 0) << file;
        expectTranslated(w, file);
        // Written back unchanged, the document is the file the server sent.
        EXPECT_EQ(w->document.toBytes(), fixtureBytes(QString::fromLatin1(file))) << file;
    }
    EXPECT_EQ(windows().size(), int(std::size(kFixtures)));
    EXPECT_EQ(windows()[0]->StaticTextSub[0]->text(), QStringLiteral("funktionen (Functions)"));
    EXPECT_EQ(windows()[4]->titleText(), QStringLiteral("gleisbildseite   config/gbs-0.cs2"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join('\n'));
}

TEST_F(DocumentArrival, EveryFixtureReceivedAsAConfigStream)
{
    connectUdp();
    const struct { const char *stream; const char *file; } cases[] = {
        {"loks", "lokomotive.cs2"}, {"mags", "magnetartikel.cs2"}, {"fs", "fahrstrassen.cs2"},
        {"gbs", "gleisbild.cs2"},   {"gbs-0", "gbs-0.cs2"},        {"prefs", "prefs.cs2"},
        {"gbs-1", "gleisbilder/karben.cs2"},
    };
    // A plain stream of several hundred frames is paced, as a central sends it: loopback UDP
    // drops a burst that outgrows the socket's receive buffer.
    testsupport::StreamOptions paced;
    paced.frameDelayMs = 1;
    CANMaster13 can(App::get());
    can.Init();
    QStringList log;
    ReplyRoutes::get().protocolLog = [&](const QString &line) { log << line; };
    for (const auto &c : cases) {
        const QString stream = QString::fromLatin1(c.stream);
        central.setConfigStream(stream, fixtureBytes(QString::fromLatin1(c.file)),
                                stream == QLatin1String("prefs") ? paced : testsupport::StreamOptions());
        const qsizetype before = windows().size();
        App::get().gBroadcastOutDevice->SendBytesCS2(can.GetConfigDataList(stream.toUtf8()));
        ASSERT_TRUE(central.waitUntil([&] { return windows().size() > before; }))
            << c.stream << qPrintable(log.join('\n'));
        WindowMetaInfos *w = windows().last();
        EXPECT_EQ(w->thisFileName(), stream);
        EXPECT_GT(rows(w->ListBox1), 0) << c.stream;
        expectTranslated(w, c.stream);
        EXPECT_EQ(w->document.toBytes(), fixtureBytes(QString::fromLatin1(c.file))) << c.stream;
    }
    // The same stream again reloads the window that holds it.
    central.setConfigStream(QStringLiteral("mags"), "[magnetartikel]\nartikel\n .id=5\n");
    App::get().gBroadcastOutDevice->SendBytesCS2(can.GetConfigDataList("mags"));
    ASSERT_TRUE(central.waitUntil([&] { return rows(windows()[1]->ListBox1) == 1; }));
    EXPECT_EQ(windows().size(), int(std::size(cases)));
}

TEST_F(DocumentArrival, SameNameReusesItsWindowUnlessTheUserKeepsUnsavedEdits)
{
    const QString name = QStringLiteral("/config/magnetartikel.cs2");
    const QByteArray file = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    WindowMetaInfos *first = arrive(file, name);
    ASSERT_TRUE(first);
    first->close();
    dialogs.settle();
    EXPECT_FALSE(first->isVisible());

    // A closed window is found by its name (letter case and text after a blank ignored), filled
    // again and shown.
    EXPECT_EQ(arrive("[magnetartikel]\nartikel\n .id=7\n .name=X\n",
                     QStringLiteral("/CONFIG/MAGNETARTIKEL.cs2 (2)")),
              first);
    EXPECT_EQ(windows().size(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(rows(first->ListBox1), 1);
    EXPECT_EQ(first->thisFileName(), QStringLiteral("/CONFIG/MAGNETARTIKEL.cs2 (2)"));

    // Unsaved edits: the user may keep them; the content then gets a window of its own.
    first->MarkChanged(true);
    dialogs.answer = false;
    WindowMetaInfos *second = arrive(file, name);
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_NE(second, first);
    EXPECT_EQ(rows(first->ListBox1), 1);
    EXPECT_TRUE(first->thisChanged());
    EXPECT_EQ(rows(second->ListBox1), 13);

    // ... or replace them.
    dialogs.answer = true;
    arrive("[magnetartikel]\nartikel\n .id=8\n", name);
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(windows().size(), 2);
    EXPECT_FALSE(first->thisChanged());
    EXPECT_EQ(cell(first->ListBox1, 0, 0), QStringLiteral("8"));
}

// The user opens a file named as a stream (as Save As names a stream's window), then asks the
// central for that stream: the answer opens beside the file, whose window keeps its records and
// its path, so that Save still writes the user's file.
TEST_F(DocumentArrival, AStreamTheUserAsksForOpensBesideTheFileOfItsName)
{
    connectUdp();
    App &app = App::get();
    app.gDevice = 13;
    app.gSyntax = 61;
    QTemporaryDir dir;
    const QByteArray file = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    const QString path = dir.filePath(QStringLiteral("mags"));
    openFixtureAs(dir, QStringLiteral("magnetartikel.cs2"), QStringLiteral("mags"));
    ASSERT_EQ(windows().size(), 1);
    WindowMetaInfos *mine = windows().first();
    ASSERT_EQ(mine->thisFileName(), QStringLiteral("mags"));
    ASSERT_EQ(rows(mine->ListBox1), 13);

    // Communicate > Get Datastream > mags, answered by the central.
    const QByteArray stream = "[magnetartikel]\nartikel\n .id=5\n .name=Einfahrt\n";
    central.setConfigStream(QStringLiteral("mags"), stream);
    ASSERT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("GetDatastreamCS3SubMenuItem"), 8)));
    // The user waits for the stream to show.
    ASSERT_TRUE(central.waitUntil([&] {
        for (WindowMetaInfos *w : windows())
            if (w->document.toBytes() == stream)
                return true;
        return false;
    }));
    EXPECT_EQ(central.configQueries(), QList<QString>{"mags"});
    EXPECT_EQ(windows().first(), mine);
    EXPECT_EQ(mine->document.toBytes(), file) << "the user's records stay";
    EXPECT_EQ(rows(mine->ListBox1), 13);
    EXPECT_EQ(mine->thisAbsolutePath, path) << "and Save still writes to the user's file";
    EXPECT_FALSE(mine->thisChanged());
    ASSERT_EQ(windows().size(), 2);
    WindowMetaInfos *theirs = windows().last();
    EXPECT_EQ(theirs->document.toBytes(), stream);
    EXPECT_EQ(theirs->thisFileName(), QStringLiteral("mags"));
    EXPECT_TRUE(theirs->thisAbsolutePath.isEmpty());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

TEST_F(DocumentArrival, WhatIsNotShown)
{
    QStringList json;
    DocumentWindows::get().showJson = [&](const QString &text, const QString &name) -> QObject * {
        json << name << text;
        return nullptr;
    };
    arrive(fixtureBytes(QStringLiteral("magnetartikel.cs2")), QStringLiteral("a"), 500);
    arrive("not found", QStringLiteral("b"));
    arrive("\x89PNG\r\n\x1A\n", QStringLiteral("c"));
    EXPECT_TRUE(windows().isEmpty());
    // What was asked for and is neither config text nor JSON is said.
    EXPECT_EQ(dialogs.messages,
              (QStringList{"The download of b failed:\nits content was not recognised",
                           "The download of c failed:\nits content was not recognised"}));
    dialogs.messages.clear();

    // JSON opens a viewer of its own each time, whatever kind it was passed with.
    App::get().ResponseToDataAvailable(200, QByteArray("[{\"a\":1}]\n"), 15, QStringLiteral("/app/api/devs"));
    App::get().ResponseToDataAvailable(200, QByteArray("[{\"a\":1}]\n"), 6, QStringLiteral("/app/api/devs"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return json.size() >= 4; }));
    EXPECT_EQ(json.size(), 4);
    EXPECT_TRUE(windows().isEmpty());

    // A config word the analysis does not know: the message, and no window left for it.
    EXPECT_EQ(arrive("[lokstatus]\nlokomotive\n .name=A\n", QString()), nullptr);
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("downloaded file not identified as valid 60213 file.")});
    EXPECT_TRUE(windows().isEmpty());
    // With no name given, the document is named after its kind.
    EXPECT_EQ(arrive("[mfxcs2]\n", QString())->thisFileName(), QStringLiteral("mfxcs2.cs2"));
}

TEST_F(DocumentArrival, UploadSendsTheSelectedRecordsAndRemembersWhatWasSent)
{
    WindowMetaInfos *w = arrive(fixtureBytes(QStringLiteral("magnetartikel.cs2")),
                                QStringLiteral("/config/magnetartikel.cs2"));
    ASSERT_TRUE(w);
    w->ListBox1->selectRow(1);
    const QString oldName = w->GetActualSelectedName(1);
    ASSERT_FALSE(oldName.isEmpty());
    w->document.records[1].setValue(QStringLiteral("name"), QStringLiteral("Weiche M\u00fchle"));

    // Nothing connected: nothing is sent, the previous name stays, and the window says so.
    w->BevelButtonTasks[9]->click();
    EXPECT_EQ(w->GetActualSelectedVorName(1), oldName);
    EXPECT_TRUE(w->uploadStatus().startsWith(QStringLiteral("Not sent"))) << qPrintable(w->uploadStatus());
    EXPECT_EQ(w->statusBar()->currentMessage(), w->uploadStatus());

    connectUdp();
    const QString record = w->document.Save60213Entry(1, QStringLiteral("magnetartikel"), false, false);
    w->BevelButtonTasks[9]->click();
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 1; }));
    const testsupport::ConfigUpload up = central.uploads().first();
    EXPECT_TRUE(up.crcOk());
    ASSERT_TRUE(up.inflated);
    EXPECT_EQ(up.text, QByteArray("[magnetartikel]\n") + record.toUtf8());
    EXPECT_TRUE(up.text.contains("\n .name=Weiche M\xC3\xBChle\n .vorname=" + oldName.toUtf8() + "\n"));
    EXPECT_EQ(w->GetActualSelectedVorName(1), QStringLiteral("Weiche M\u00fchle"));
    EXPECT_TRUE(w->uploadStatus().startsWith(QStringLiteral("Uploaded")));

    // Sent again: the central knows the new name, so no previous-name line.
    w->BevelButtonTasks[9]->click();
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 2; }));
    EXPECT_FALSE(central.uploads().at(1).text.contains(".vorname="));

    // Several rows go out in order; a row without a name is reported by its index.
    w->document.records[3].setValue(QStringLiteral("name"), QString());
    w->ListBox1->clearSelection();
    for (int row : {5, 3, 2})
        w->ListBox1->selectionModel()->select(w->ListBox1->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->ThisBevelButtonTask(9);
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 4; }));
    EXPECT_TRUE(central.uploads().at(2).text.contains(" .name=" + w->GetActualSelectedName(2).toUtf8() + "\n"));
    EXPECT_TRUE(central.uploads().at(3).text.contains(" .name=" + w->GetActualSelectedName(5).toUtf8() + "\n"));
    EXPECT_EQ(dialogs.messages,
              QStringList{App::get().LanguageStringCannotUploadEmptyNames() + QStringLiteral("   (3)")});
}

// The report of a selected record without a name stands before the rest of the upload: the
// records after it go out once the user has closed it, and it holds the document's window alone.
TEST_F(DocumentArrival, AnUploadGoesOnOnceTheReportOfARecordWithoutANameIsClosed)
{
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    QPointer<WindowMetaInfos> w;
    QPointer<QMessageBox> box;
    ASSERT_NO_FATAL_FAILURE(startUploadHeldByItsReport(widgets, w, box));
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(box->parentWidget() && box->parentWidget()->window() == w);

    box->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 2; }));
    EXPECT_TRUE(central.uploads().at(1).text.contains(" .name=Signal Nord\n"));
    EXPECT_EQ(w->GetActualSelectedVorName(5), QStringLiteral("Signal Nord"));
    platform::setDialogs(&dialogs);
}

// A report closed by the program's end, or by its window's going, was not read: the upload it
// holds sends nothing more, also when the event loop turns after the end (as for a last report).
TEST_F(DocumentArrival, AnUploadHeldByItsReportSendsNothingMoreOnceTheProgramEndsOrItsWindowGoes)
{
    const struct
    {
        const char *what;
        std::function<void(QPointer<WindowMetaInfos> &, QMessageBox *)> meanwhile;
    } ways[] = {
        {"the user quits (File > Quit)",
         [](QPointer<WindowMetaInfos> &, QMessageBox *) {
             MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger();
             ASSERT_TRUE(QTest::qWaitFor([] { return App::get().gAppIsQuitting(); }, 5000));
         }},
        // The program closes it: the user cannot while the report holds it.
        {"the window is closed, then the report read",
         [](QPointer<WindowMetaInfos> &w, QMessageBox *box) {
             w->close();
             ASSERT_TRUE(w && w->isHidden());
             ASSERT_TRUE(box->isVisible());
             box->button(QMessageBox::Ok)->click();
         }},
        {"the window is deleted", [](QPointer<WindowMetaInfos> &w, QMessageBox *) { delete w.data(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        testsupport::closeQuestionsAndDocuments();
        SetUp();
        platform::setDialogs(&dialogs);
        [&] {
            platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
            QPointer<WindowMetaInfos> w;
            QPointer<QMessageBox> box;
            ASSERT_NO_FATAL_FAILURE(startUploadHeldByItsReport(widgets, w, box));
            const QString before5 = w->GetActualSelectedVorName(5);
            ASSERT_NO_FATAL_FAILURE(way.meanwhile(w, box));

            // Every step handed on meanwhile has had its turn, and the loop turns on.
            ASSERT_TRUE(QTest::qWaitFor([] { return platform::handedOnWaiting() == 0; }, 5000));
            QCoreApplication::processEvents();
            if (w) {
                EXPECT_EQ(w->GetActualSelectedVorName(5), before5) << "row 5 was uploaded";
            }
            EXPECT_FALSE(central.waitUntil([&] { return central.uploads().size() > 1; }, 300))
                << "a record reached the central after the report went unread";
            EXPECT_EQ(central.uploads().size(), 1);
        }();
        platform::setDialogs(&dialogs);
    }
    testsupport::closeQuestionsAndDocuments();
}

// The user asks to quit while a report holds an upload in a window with edits: the quit waits
// for the report, and once it is read the rest of the upload was not asked for any more. Nothing
// more reaches the central, also when the user then cancels the quit; the window says the upload
// was ended, and Upload sends again.
TEST_F(DocumentArrival, AnUploadHeldByItsReportEndsOnceTheUserAsksToQuit)
{
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    QPointer<WindowMetaInfos> w;
    QPointer<QMessageBox> box;
    ASSERT_NO_FATAL_FAILURE(startUploadHeldByItsReport(widgets, w, box, true));
    const QString name2 = w->GetActualSelectedName(2);
    PacedSendQueue &queue = App::get().gBroadcastOutDevice->sendQueue();
    // Row 2 is on the wire whole before the quit is asked for.
    ASSERT_TRUE(central.waitUntil([&] { return queue.pending() == 0; }));
    const qsizetype framesAtQuit = central.frames().size();
    const QString before5 = w->GetActualSelectedVorName(5);
    // Nothing more has gone out: all work handed on has run, nothing waits in the link's queue,
    // the central got no frame since the quit was asked for, and row 5 has not been uploaded.
    const auto expectNothingSentSinceTheQuit = [&](const char *when) {
        ASSERT_TRUE(QTest::qWaitFor([] { return platform::handedOnWaiting() == 0; }, 5000)) << when;
        QCoreApplication::processEvents();
        EXPECT_EQ(queue.pending(), 0) << when;
        EXPECT_EQ(central.frames().size(), framesAtQuit) << when << ": a frame reached the central after the quit request";
        EXPECT_EQ(central.uploads().size(), 1) << when;
        ASSERT_TRUE(w);
        EXPECT_EQ(w->GetActualSelectedVorName(5).toStdString(), before5.toStdString()) << when << ": row 5 was uploaded";
    };

    MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger();
    // The menu hands the quit on; it asks, and what it handed on has run.
    ASSERT_TRUE(QTest::qWaitFor([] { return App::get().gQuitStage == QuitStage::Asking; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([] { return platform::handedOnWaiting() == 0; }, 5000));
    ASSERT_TRUE(box && box->isVisible()) << "the quit passed the report";
    ASSERT_TRUE(testsupport::answer(box, [&] { box->button(QMessageBox::Ok)->click(); }));
    ASSERT_NO_FATAL_FAILURE(expectNothingSentSinceTheQuit("the report read"));

    // The quit asks about the edits next; the user keeps them.
    QMessageBox *question = testsupport::waitForQuestion<QMessageBox>(w);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text().toStdString(), "\"/config/magnetartikel.cs2\" has unsaved changes.\nSave them before quitting?");
    QAbstractButton *cancel = nullptr;
    for (QAbstractButton *b : question->buttons())
        if (question->buttonRole(b) == QMessageBox::RejectRole)
            cancel = b;
    ASSERT_TRUE(cancel);
    ASSERT_TRUE(testsupport::answer(question, [cancel] { cancel->click(); }));
    ASSERT_EQ(App::get().gQuitStage, QuitStage::Running);
    ASSERT_NO_FATAL_FAILURE(expectNothingSentSinceTheQuit("the quit cancelled"));
    const std::string ended = "Uploaded: " + name2.toStdString()
                              + "; Upload ended because you asked to quit, not sent: Signal Nord";
    EXPECT_EQ(w->uploadStatus().toStdString(), ended);
    EXPECT_EQ(w->statusBar()->currentMessage().toStdString(), ended);
    EXPECT_TRUE(w->thisChanged()) << "the edits the user kept";

    // Upload again: row 2, the report, and once it is read row 5.
    w->BevelButtonTasks[9]->click();
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 2; }));
    QMessageBox *again = testsupport::waitForQuestion<QMessageBox>(w);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text().toStdString(), "The Name is missing. No upload possible.   (3)");
    ASSERT_TRUE(testsupport::answer(again, [again] { again->button(QMessageBox::Ok)->click(); }));
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 3; }));
    EXPECT_TRUE(central.uploads().at(2).text.contains(" .name=Signal Nord\n"));
    EXPECT_EQ(w->GetActualSelectedVorName(5).toStdString(), "Signal Nord");
    EXPECT_EQ(w->uploadStatus().toStdString(), "Uploaded: " + name2.toStdString() + ", Signal Nord");
    platform::setDialogs(&dialogs);
    testsupport::closeQuestionsAndDocuments();
}

TEST_F(DocumentArrival, UploadOverTcp)
{
    WindowMetaInfos *w = arrive(fixtureBytes(QStringLiteral("lokomotive.cs2")),
                                QStringLiteral("/config/lokomotive.cs2"));
    ASSERT_TRUE(w);
    App &app = App::get();
    ASSERT_TRUE(central.startTcp());
    app.gEthernetProtocol = 0;
    app.gEthernetAddr = QStringLiteral("127.0.0.1");
    app.ReserveEthernetTCPSocketsInRAM();
    EthernetCU &tcp = *app.gEthernetDevice;
    tcp.InitEthernet();
    tcp.pAddress = app.gEthernetAddr;
    tcp.pPort = central.tcpPort();
    tcp.Connect();
    ASSERT_TRUE(central.waitUntil([&] { return tcp.CheckPort() && central.tcpConnected(); }));

    w->ListBox1->selectRow(2);
    const QString record = w->document.Save60213Entry(2, QStringLiteral("lokomotive"), false, false);
    w->ThisBevelButtonTask(9);
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 1; }));
    EXPECT_EQ(central.uploads().first().transport, testsupport::Transport::Tcp);
    EXPECT_EQ(central.uploads().first().text, QByteArray("[lokomotive]\n") + record.toUtf8());
    // The fixture's lines are in the written form already: the stream is the kind line and the
    // third record's lines exactly as the file holds them.
    const QList<QByteArray> records = fixtureBytes(QStringLiteral("lokomotive.cs2")).split('\n');
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < records.size(); ++i)
        if (records.at(i) == "lokomotive")
            starts << i;
    ASSERT_GE(starts.size(), 4);
    QByteArray expected = "[lokomotive]\n";
    for (qsizetype i = starts.at(2); i < starts.at(3); ++i)
        expected += records.at(i) + '\n';
    EXPECT_EQ(central.uploads().first().text, expected);
    EXPECT_TRUE(central.uploads().first().crcOk());
    EXPECT_EQ(central.uploads().first().streamData.size(), central.uploads().first().length);
}

// A download the user chose from the menu whose answer is "200 OK" but no content the program
// knows (a picture, a compressed body, other binary bytes) ends in a message, in the user's
// language, and no window.
TEST_F(DocumentArrival, ADownloadOfUnknownContentIsSaid)
{
    connectUdp();
    testsupport::FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    App &app = App::get();
    app.pCentralHttpPort = http.port();
    const QString path = QStringLiteral("/config/lokomotive.cs2");
    const QByteArray gzip = QByteArray::fromHex(
        "1f8b08000000000002038bcec9cfcecfcd2fc92c4b8de50200d4d397780d000000");
    const struct
    {
        const char *what;
        QByteArray body;
        QByteArray contentType;
        qint64 language;
        QString message;
    } cases[] = {
        {"picture", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "image/png", 0,
         QStringLiteral("The download of /config/lokomotive.cs2 failed:\nits content was not recognised")},
        {"gzip body", gzip, "application/gzip", 0,
         QStringLiteral("The download of /config/lokomotive.cs2 failed:\nits content was not recognised")},
        {"empty answer", QByteArray(), "text/plain", 0,
         QStringLiteral("The download of /config/lokomotive.cs2 failed:\nits content was not recognised")},
        {"binary in Dutch", QByteArray("\x00\x01\x02\xff\xfe", 5), "application/octet-stream", 4,
         QStringLiteral("Het downloaden van /config/lokomotive.cs2 is mislukt:\nde inhoud werd niet herkend")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        app.gLanguage = c.language;
        dialogs.messages.clear();
        http.setBody(path, c.body, 200, c.contentType);
        const int requests = http.requestCount(path);
        ASSERT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("DownloadFileSubMenuItem"), 1)));
        ASSERT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); }));
        EXPECT_EQ(http.requestCount(path), requests + 1);
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
        EXPECT_TRUE(windows().isEmpty());
    }
}
