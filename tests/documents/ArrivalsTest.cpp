// What arrives from the central while the user works: a question about a window that the user
// closes before answering, streams that come while a question waits, asks that get no answer,
// streams of the asked name from another host, and streams that end while the program quits.
// All through the real windows against the fake central.
#include "documents/DocumentWindowSupport.h"

#include "app/ui/MenuBar1.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "platform/Sonderzeichen.h"
#include "platform/Ticks.h"
#include "shell/AppQuit.h"
#include "support/ApplicationLoop.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"
#include "support/ProgramLinks.h"
#include "documents/ui/WindowJSONtree.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QUdpSocket>

#include <functional>

using namespace testsupport;

namespace {

// Recorded dialogs whose question runs `whileAsked` before it is answered, as the user works in
// the program while a real question waits.
class AskingDialogs : public RecordingDialogs
{
public:
    void yesCancel(const QString &text, const QString &yes, const QString &cancel, QObject *about,
                   std::function<void(bool)> then) override
    {
        RecordingDialogs::yesCancel(text, yes, cancel, about, nullptr);
        if (whileAsked) {
            const std::function<void()> work = std::exchange(whileAsked, nullptr);
            work();
        }
        if (then)
            platform::handOn([then = std::move(then), yes = answer] { then(yes); });
    }
    void saveDiscardCancel(const QString &text, const QString &save, const QString &discard,
                           const QString &cancel, QObject *about,
                           std::function<void(SaveChoice)> then) override
    {
        RecordingDialogs::saveDiscardCancel(text, save, discard, cancel, about, nullptr);
        if (whileAskedToSave) {
            const std::function<void()> work = std::exchange(whileAskedToSave, nullptr);
            work();
        }
        if (then)
            platform::handOn([then = std::move(then), choice = saveChoice] { then(choice); });
    }
    std::function<void()> whileAsked;
    std::function<void()> whileAskedToSave;
};

constexpr int kLoksMenu = 7; // "loks" in the Get Datastream menu
const QByteArray kArticles = "[magnetartikel]\nartikel\n .id=1\n .name=Weiche 1\n";
const QByteArray kForeignLocos = "[lokomotive]\nlokomotive\n .name=Fremde Lok\n .uid=0x4711\n";

class Arrivals : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ReplyRoutes::resetForTests();
        WindowJSONtree::installWindowFactory();
        App &app = App::get();
        app.gDevice = 13;
        app.gSyntax = 51;
        ReplyRoutes::get().protocolLog = [this](const QString &line) { log << line; };
    }
    void TearDown() override
    {
        platform::setTimeScale(1.0);
        for (WindowJSONtree *w : WindowJSONtree::windows())
            delete w;
        DocumentWindowTest::TearDown();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // A stream as another node of the bus sends it over the TCP link: no request before it.
    void sendStream(const QString &name, const QByteArray &text, const StreamOptions &options = {})
    {
        for (const QByteArray &frame : FakeCentral::configStreamFrames(name, text, central.hash(), options))
            ASSERT_TRUE(central.inject(Transport::Tcp, frame));
    }

    // The user's Get Datastream > loks, answered by the central with the loco list; its window.
    WindowMetaInfos *getLoks()
    {
        const int before = int(windows().size());
        central.setConfigStream(QStringLiteral("loks"), locos);
        EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(kLoksMenu));
        if (!central.waitUntil([&] { return windows().size() > before; }))
            return nullptr;
        return windows().last();
    }

    static void edit(WindowMetaInfos *w)
    {
        w->document.records[0].setValue(QStringLiteral("name"), QStringLiteral("Meine Lok"));
        w->MarkChanged(true);
    }

    QStringList notShown() const { return log.filter(QStringLiteral("Datastream not shown: ")); }

    AskingDialogs asking; // in place of the fixture's recorded dialogs from here on
    FakeCentral central;
    QStringList log;
    const QByteArray locos = fixtureBytes(QStringLiteral("lokomotive.cs2"));
};

} // namespace

// The user edits the loco list, asks for it again, and closes its window (discarding the edits)
// while the question about the new data waits; then answers "Replace". The window is gone: the
// data opens a window of its own, and nothing of the gone window is touched.
TEST_F(Arrivals, AWindowClosedWhileItsQuestionWaitsIsLeftAlone)
{
    ASSERT_TRUE(connectProgramTcp(central));
    QPointer<WindowMetaInfos> first = getLoks();
    ASSERT_TRUE(first);
    edit(first);

    asking.answer = true; // "Replace"
    asking.saveChoice = platform::Dialogs::SaveChoice::Discard;
    asking.whileAsked = [&] {
        // Ctrl+W on the window asked about: its own question, Discard, and it goes.
        first->close();
        EXPECT_TRUE(central.waitUntil([&] { return first.isNull(); }));
    };
    central.setConfigStream(QStringLiteral("loks"), kForeignLocos);
    EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(kLoksMenu));
    ASSERT_TRUE(central.waitUntil([&] { return !windows().isEmpty() && first.isNull(); }))
        << qPrintable(log.join(u'\n'));

    ASSERT_EQ(asking.questions.size(), 2) << qPrintable(asking.questions.join(u'\n'));
    EXPECT_TRUE(asking.questions[0].contains(QStringLiteral("\"loks\""))) << qPrintable(asking.questions[0]);
    ASSERT_EQ(windows().size(), 1);
    WindowMetaInfos *shown = windows().first();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->document.toBytes(), kForeignLocos);
    EXPECT_FALSE(shown->thisChanged());
    EXPECT_EQ(shown->titleText(), QStringLiteral("lokomotive (Vehicle)")) << "asked for: no note";
}

// While a question about a download waits, a stream arrives: it is shown once the question is
// answered, after the content asked about, never while the question waits.
TEST_F(Arrivals, WhatArrivesWhileAQuestionWaitsIsShownAfterItInArrivalOrder)
{
    ASSERT_TRUE(connectProgramTcp(central));
    const QString path = QStringLiteral("/config/lokomotive.cs2");
    App::get().ResponseToDataAvailable(200, locos, 6, path);
    ASSERT_EQ(windows().size(), 1);
    WindowMetaInfos *mine = windows().first();
    edit(mine);

    bool openedWhileAsked = true;
    asking.answer = false; // "New window"
    asking.whileAsked = [&] {
        sendStream(QStringLiteral("art"), kArticles);
        openedWhileAsked = central.waitUntil([&] { return windows().size() > 1; }, 1000);
    };
    App::get().ResponseToDataAvailable(200, kForeignLocos, 6, path);
    ASSERT_EQ(asking.questions.size(), 1);
    EXPECT_FALSE(openedWhileAsked) << "a window opened while the question waited";
    ASSERT_TRUE(central.waitUntil([&] { return windows().size() == 3; })) << qPrintable(log.join(u'\n'));

    EXPECT_EQ(windows()[0], mine);
    EXPECT_TRUE(mine->thisChanged());
    EXPECT_EQ(windows()[1]->document.toBytes(), kForeignLocos) << "the content asked about first";
    EXPECT_EQ(windows()[2]->document.toBytes(), kArticles);
    EXPECT_EQ(windows()[2]->titleText(),
              QStringLiteral("magnetartikel (Accessory) \u2013 not asked for, from 127.0.0.1"));
}

// Get Datastream with no answer at all is said after five seconds (here run a hundred times
// faster), in the user's language and without a question; the ask has then ended, and a stream
// of that name that comes later is nobody's: it opens a window of its own, marked so, and the
// user's window keeps its records.
TEST_F(Arrivals, AnAskThatGetsNoAnswerIsSaidAndEnds)
{
    ASSERT_TRUE(connectProgramTcp(central));
    WindowMetaInfos *mine = getLoks();
    ASSERT_TRUE(mine);
    central.removeConfigStream(QStringLiteral("loks"));

    const struct
    {
        qint64 language;
        QString message;
    } cases[] = {
        {0, QStringLiteral("The download of loks failed:\nno answer from the central")},
        {2, QStringLiteral("Das Herunterladen von loks ist fehlgeschlagen:\nkeine Antwort von der Zentrale")},
        {11, QStringLiteral("loks") + QStringLiteral(" のダウンロードに失敗しました:\nセンターからの応答がありません")},
    };
    Sonderzeichen::InitSonderzeichen();
    platform::setTimeScale(0.01);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        App::get().gLanguage = c.language;
        asking.messages.clear();
        EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(kLoksMenu));
        ASSERT_TRUE(central.waitUntil([&] { return !asking.messages.isEmpty(); }))
            << qPrintable(log.join(u'\n'));
        EXPECT_EQ(asking.messages, QStringList{c.message});
    }
    platform::setTimeScale(1.0);
    App::get().gLanguage = 0;
    EXPECT_TRUE(asking.questions.isEmpty());
    EXPECT_GE(asking.beeps, 1);

    // Later, loks come after all, unchanged window or edited.
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        if (edited)
            edit(mine);
        const QByteArray before = mine->document.toBytes();
        const int windowsBefore = int(windows().size());
        sendStream(QStringLiteral("loks"), kForeignLocos);
        ASSERT_TRUE(central.waitUntil([&] { return windows().size() > windowsBefore; }))
            << qPrintable(log.join(u'\n'));
        EXPECT_EQ(mine->document.toBytes(), before) << "the user's records stay";
        EXPECT_EQ(windows().last()->document.toBytes(), kForeignLocos);
        EXPECT_EQ(windows().last()->titleText(),
                  QStringLiteral("lokomotive (Vehicle) \u2013 not asked for, from 127.0.0.1"));
        EXPECT_TRUE(asking.questions.isEmpty());
    }
}

// Over UDP the link knows the central's address: a loks stream that another host on the network
// (127.0.0.2) sends while the user's ask waits is not the answer. It opens a window of its own
// that names the sender, offset from the user's; the user's records stay.
TEST_F(Arrivals, AStreamFromAnotherHostNeverAnswersAnAsk)
{
    const quint16 in = FakeCentral::freeUdpPort();
    ASSERT_TRUE(connectProgramUdp(central, in));
    App::get().gSyntax = 61; // the syntax of a central over UDP
    App::get().gBroadCastAcceptInFromAll = true;
    WindowMetaInfos *mine = getLoks();
    ASSERT_TRUE(mine) << qPrintable(log.join(u'\n'));
    EXPECT_EQ(mine->document.toBytes(), locos);

    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        if (edited)
            edit(mine);
        const QByteArray before = mine->document.toBytes();
        central.removeConfigStream(QStringLiteral("loks"));
        EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(kLoksMenu));
        ASSERT_TRUE(central.waitUntil([&] {
            return central.configQueries().size() == (edited ? 3 : 2);
        }));
        const int windowsBefore = int(windows().size());
        for (const QByteArray &frame : FakeCentral::configStreamFrames(QStringLiteral("loks"), kForeignLocos, 0x1234))
            ASSERT_EQ(stranger.writeDatagram(frame, QHostAddress::LocalHost, in), frame.size());
        ASSERT_TRUE(central.waitUntil([&] { return windows().size() > windowsBefore; }))
            << qPrintable(log.join(u'\n'));
        EXPECT_EQ(mine->document.toBytes(), before) << "the user's records stay";
        EXPECT_EQ(mine->thisChanged(), edited);
        EXPECT_TRUE(asking.questions.isEmpty());
        WindowMetaInfos *theirs = windows().last();
        EXPECT_EQ(theirs->document.toBytes(), kForeignLocos);
        EXPECT_EQ(theirs->titleText(),
                  QStringLiteral("lokomotive (Vehicle) \u2013 not asked for, from 127.0.0.2"));
        EXPECT_EQ(mine->titleText(), QStringLiteral("lokomotive (Vehicle)"));
        EXPECT_GE(qAbs(theirs->pos().x() - mine->pos().x()), 20) << "not on top of the user's window";
        EXPECT_GE(qAbs(theirs->pos().y() - mine->pos().y()), 20);
    }

    // JSON of that host says the same in its window's title.
    for (const QByteArray &frame : FakeCentral::configStreamFrames(QStringLiteral("info"), "{\"n\":1}", 0x1234))
        ASSERT_EQ(stranger.writeDatagram(frame, QHostAddress::LocalHost, in), frame.size());
    ASSERT_TRUE(central.waitUntil([] { return !WindowJSONtree::windows().isEmpty(); }))
        << qPrintable(log.join(u'\n'));
    EXPECT_EQ(WindowJSONtree::windows().first()->titleText(),
              QStringLiteral("info.json \u2013 not asked for, from 127.0.0.2"));
}

// The quit closes every window while a stream nobody asked for is read on the worker: the read
// ends after that, and opens nothing; a log line says what was dropped.
TEST_F(Arrivals, NothingOpensOnceTheQuitHasClosedTheWindows)
{
    ASSERT_TRUE(connectProgramTcp(central));
    QFile::remove(App::get().gmPreferencesFileNativePath());
    const auto noPreferences = qScopeGuard([] { QFile::remove(App::get().gmPreferencesFileNativePath()); });

    QByteArray text = "[lokomotive]\n";
    for (int i = 0; text.size() < 200 * 1000; ++i)
        text += "lokomotive\n .name=Lok " + QByteArray::number(i) + "\n .adresse=" + QByteArray::number(i % 255 + 1) + '\n';
    StreamOptions compressed;
    compressed.form = StreamOptions::Form::Compressed;
    // Once the program has the stream whole, the quit comes behind the start of its read.
    ReplyRoutes::get().protocolLog = [this](const QString &line) {
        log << line;
        if (line.startsWith(QStringLiteral("Found datastream")))
            QTimer::singleShot(0, &App::get(), [] { QTimer::singleShot(0, &App::get(), [] { QuitProgram(); }); });
    };
    sendStream(QStringLiteral("other"), text, compressed);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    ASSERT_EQ(runApplicationLoop(), 0) << qPrintable(log.join(u'\n'));

    ASSERT_TRUE(central.waitUntil([&] { return !notShown().isEmpty() || !windows().isEmpty(); }))
        << qPrintable(log.join(u'\n'));
    EXPECT_TRUE(windows().isEmpty()) << "a window opened after the quit closed them all";
    EXPECT_EQ(notShown(), QStringList{QStringLiteral("Datastream not shown: other (the program is quitting)")});
}

// The quit asks about every window with unsaved edits. While it asks about the first, the user
// closes the second (Ctrl+W, Discard): that one is gone and not asked about; the quit goes on.
TEST_F(Arrivals, AWindowThatGoesWhileTheQuitAsksIsNotAskedAbout)
{
    QFile::remove(App::get().gmPreferencesFileNativePath());
    const auto noPreferences = qScopeGuard([] { QFile::remove(App::get().gmPreferencesFileNativePath()); });
    App::get().ResponseToDataAvailable(200, locos, 6, QStringLiteral("/config/lokomotive.cs2"));
    App::get().ResponseToDataAvailable(200, kArticles, 6, QStringLiteral("/config/magnetartikel.cs2"));
    ASSERT_EQ(windows().size(), 2);
    const QPointer<WindowMetaInfos> first = windows()[0];
    const QPointer<WindowMetaInfos> second = windows()[1];
    edit(first);
    second->document.records[0].setValue(QStringLiteral("name"), QStringLiteral("Einfahrt"));
    second->MarkChanged(true);

    asking.saveChoice = platform::Dialogs::SaveChoice::Discard;
    asking.whileAskedToSave = [&] {
        second->close(); // asks in its turn: Discard, and it goes
        EXPECT_TRUE(central.waitUntil([&] { return second.isNull(); }));
    };
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    QTimer::singleShot(0, [] { QuitProgram(); });
    EXPECT_EQ(runApplicationLoop(), 0) << "the quit went on";
    EXPECT_TRUE(second.isNull());
    ASSERT_EQ(asking.questions.size(), 2) << qPrintable(asking.questions.join(u'\n'));
    EXPECT_TRUE(asking.questions[0].contains(QStringLiteral("lokomotive.cs2"))) << qPrintable(asking.questions[0]);
    EXPECT_TRUE(asking.questions[1].contains(QStringLiteral("magnetartikel.cs2"))) << qPrintable(asking.questions[1]);
}

// While a question waits, other hosts flood the program with streams past what may wait, and
// the user asks for the loco list meanwhile: the flood is cut at its bound, the user's list waits
// its turn and opens once the question is answered.
TEST_F(Arrivals, AStreamTheUserAskedForWaitsItsTurnBehindAFlood)
{
    ASSERT_TRUE(connectProgramTcp(central));
    const QString path = QStringLiteral("/config/lokomotive.cs2");
    App::get().ResponseToDataAvailable(200, locos, 6, path);
    ASSERT_EQ(windows().size(), 1);
    edit(windows().first());

    asking.answer = false; // "New window"
    asking.whileAsked = [&] {
        for (qsizetype i = 0; i <= AppFiles::kMaxWaitingArrivals; ++i)
            sendStream(QStringLiteral("art"), kArticles);
        ASSERT_TRUE(central.waitUntil([&] { return !log.filter(QStringLiteral("too many streams waiting")).isEmpty(); }))
            << qPrintable(log.join(u'\n'));
        central.setConfigStream(QStringLiteral("loks"), kForeignLocos);
        EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(kLoksMenu));
        EXPECT_TRUE(central.waitUntil([&] { return !log.filter(QStringLiteral("Found datastream: loks")).isEmpty(); }))
            << qPrintable(log.join(u'\n'));
    };
    App::get().ResponseToDataAvailable(200, locos, 6, path);
    ASSERT_EQ(asking.questions.size(), 1);
    const auto loksShown = [] {
        for (WindowMetaInfos *w : windows())
            if (w->thisFileName() == QStringLiteral("loks") || w->document.toBytes() == kForeignLocos)
                return true;
        return false;
    };
    EXPECT_TRUE(central.waitUntil(loksShown, 10000)) << qPrintable(log.filter(QStringLiteral("loks")).join(u'\n'));
    EXPECT_TRUE(log.filter(QStringLiteral("Datastream not shown: loks")).isEmpty())
        << qPrintable(log.filter(QStringLiteral("loks")).join(u'\n'));
    EXPECT_TRUE(asking.messages.isEmpty()) << qPrintable(asking.messages.join(u'\n'));
}
