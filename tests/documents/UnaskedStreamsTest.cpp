// Config data streams that nobody here asked for: any host on the layout's network can send
// them. They open a bounded number of windows holding a bounded amount of content, never a
// dialog, and never replace unsaved edits; what they do not show is said in the traffic log.
// Streams the user asked for open their windows as always.
#include "documents/DocumentWindowSupport.h"

#include "can/ReplySinks.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"
#include "support/ProgramLinks.h"
#include "app/ui/MenuBar1.h"
#include "can/CANMaster13.h"
#include "links/EthernetCU.h"
#include "operation/ui/WindowCS2Specials.h"
#include "platform/Sonderzeichen.h"
#include "platform/Ticks.h"
#include "support/CanFrames.h"
#include "tools/JsonTree.h"
#include "documents/ui/WindowJSONtree.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace testsupport;

namespace {

class UnaskedStreams : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ReplyRoutes::resetForTests();
        WindowJSONtree::installWindowFactory();
        ASSERT_TRUE(connectProgramTcp(central));
        App &app = App::get();
        app.gDevice = 13;
        app.gSyntax = 51;
        ReplyRoutes::get().protocolLog = [this](const QString &line) { log << line; };
    }
    void TearDown() override
    {
        for (WindowJSONtree *w : WindowJSONtree::windows())
            delete w;
        DocumentWindowTest::TearDown();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // A stream as another node on the bus would send it: the query answer, the announce and
    // the data frames, with no request of the program before it.
    void sendStream(const QString &name, const QByteArray &text, const StreamOptions &options = {})
    {
        for (const QByteArray &frame : FakeCentral::configStreamFrames(name, text, central.hash(), options))
            ASSERT_TRUE(central.inject(Transport::Tcp, frame));
    }

    QStringList notShown() const { return log.filter(QStringLiteral("Datastream not shown: ")); }

    int windowsOpen() const
    {
        int n = int(WindowJSONtree::windows().size());
        for (WindowMetaInfos *w : windows())
            n += w->isVisible() ? 1 : 0;
        return n;
    }

    // Waits until each of the last `count` streams sent has opened a window or been logged.
    bool settled(int count, int windowsBefore, qsizetype notShownBefore)
    {
        return central.waitUntil(
            [&] { return windowsOpen() - windowsBefore + notShown().size() - notShownBefore >= count; },
            20000);
    }

    // "CS2 Status..." opened from its menu, as the user opens it to have its Stop button.
    static QPointer<WindowCS2Specials> openSpecials()
    {
        WindowCS2Specials::InstallReplyHook();
        QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"));
        if (!command || !MenuBarModel::dispatch(command))
            return nullptr;
        return WindowCS2Specials::existing();
    }

    // Sends the stream from another host, compressed; as soon as the program has it whole (or has
    // refused it), a Stop click on `specials` is queued behind its routing. Returns the milliseconds from then until
    // the Stop frame reached the central.
    qint64 stopClickedWhileRouted(WindowCS2Specials *specials, const QByteArray &text)
    {
        StreamOptions compressed;
        compressed.form = StreamOptions::Form::Compressed;
        const QByteArray stop = App::get().gEthernetDevice->myCAN->Nothalt();
        qint64 clicked = -1;
        const qsizetype stopsBefore = central.frames(cmd::System).size();
        ReplyRoutes::get().protocolLog = [&](const QString &line) {
            log << line;
            // Taken whole, or refused as soon as its start tells there is no room for it.
            if (!line.startsWith(QStringLiteral("Found datastream"))
                && !line.startsWith(QStringLiteral("Datastream not shown")))
                return;
            QTimer::singleShot(0, specials, [&] {
                clicked = central.clockMs();
                QTimer::singleShot(0, specials, [&] { QTest::mouseClick(specials->ButtonStop, Qt::LeftButton); });
            });
        };
        sendStream(QString(), text, compressed);
        qint64 arrived = -1;
        const bool sent = central.waitUntil([&] {
            const QList<RecordedFrame> frames = central.frames(cmd::System);
            for (qsizetype i = stopsBefore; i < frames.size(); ++i)
                if (frames[i].bytes == stop) {
                    arrived = frames[i].ms;
                    return true;
                }
            return false;
        }, 20000);
        ReplyRoutes::get().protocolLog = [this](const QString &line) { log << line; };
        EXPECT_TRUE(sent) << qPrintable(log.join(u'\n'));
        EXPECT_GE(clicked, 0);
        return sent && clicked >= 0 ? arrived - clicked : 1000000;
    }

    FakeCentral central;
    QStringList log;
};

const QByteArray kArticles = "[magnetartikel]\nartikel\n .id=1\n .name=Weiche 1\n";

} // namespace

TEST_F(UnaskedStreams, ATextTheWorkerCannotReadIsNotReadBesideTheWindows)
{
    // A heading a reader still takes, but followed by blanks past what names a kind: such a
    // text would be read on the window's thread, so nobody's stream of it is not read at all.
    const QByteArray padded = "[magnetartikel]" + QByteArray(300, ' ') + "\nartikel\n .id=1\n .name=Weiche 1\n";
    sendStream(QStringLiteral("padded"), padded);
    sendStream(QStringLiteral("plain"), kArticles);
    ASSERT_TRUE(settled(2, 0, 0)) << qPrintable(log.join(u'\n'));
    EXPECT_EQ(windowsOpen(), 1);
    EXPECT_EQ(notShown(), QStringList{QStringLiteral(
        "Datastream not shown: padded (downloaded file not identified as valid 60213 file.)")})
        << qPrintable(log.join(u'\n'));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

TEST_F(UnaskedStreams, OpenABoundedNumberOfWindowsAndNoDialog)
{
    // One of a kind no document knows, then a flood of JSON and config streams.
    constexpr int kEach = 10;
    sendStream(QStringLiteral("unbek"), "[unbekannt]\nx\n .a=1\n");
    for (int i = 0; i < kEach; ++i) {
        sendStream(QStringLiteral("json%1").arg(i), QByteArrayLiteral("{\"n\":") + QByteArray::number(i) + '}');
        sendStream(QStringLiteral("art%1").arg(i), kArticles);
    }
    ASSERT_TRUE(settled(2 * kEach + 1, 0, 0)) << qPrintable(log.join(u'\n'));

    EXPECT_EQ(windowsOpen(), AppFiles::kMaxUnaskedWindows);
    EXPECT_EQ(App::get().UnaskedWindowsOpen(), AppFiles::kMaxUnaskedWindows);
    EXPECT_EQ(notShown().size(), 2 * kEach + 1 - AppFiles::kMaxUnaskedWindows);
    EXPECT_TRUE(log.contains(QStringLiteral(
        "Datastream not shown: unbek (downloaded file not identified as valid 60213 file.)")))
        << qPrintable(log.join(u'\n'));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "Datastream not shown: art9 (4 windows of streams not asked for are open)")))
        << qPrintable(log.join(u'\n'));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
    EXPECT_TRUE(dialogs.questions.isEmpty());

    // A small compressed stream that inflates to almost 16 MiB opens nothing: with no room left
    // it is refused as it is announced, with room it is refused for what it inflates to.
    QByteArray huge = "[lokomotive]\n";
    while (huge.size() < 16 * 1024 * 1024 - 4096)
        huge += "lokomotive\n .name=" + QByteArray(100, 'x') + '\n';
    StreamOptions compressed;
    compressed.form = StreamOptions::Form::Compressed;
    const QList<QByteArray> frames = FakeCentral::configStreamFrames(QStringLiteral("big"), huge,
                                                                     central.hash(), compressed);
    EXPECT_LT(frames.size() * 8, 100 * 1024) << "the stream itself is small";
    sendStream(QStringLiteral("big"), huge, compressed);
    ASSERT_TRUE(central.waitUntil(
        [&] { return !log.filter(QStringLiteral("Datastream not shown: big")).isEmpty(); }, 20000));
    EXPECT_EQ(log.filter(QStringLiteral("Datastream not shown: big")),
              QStringList{"Datastream not shown: big (4 windows of streams not asked for are open)"});
    EXPECT_EQ(windowsOpen(), AppFiles::kMaxUnaskedWindows);

    // The user closes one of those windows: it goes, and makes room for the next stream.
    WindowMetaInfos *first = windows().first();
    const QPointer<WindowMetaInfos> closed(first);
    first->close();
    dialogs.settle();
    ASSERT_TRUE(central.waitUntil([&] { return !closed; }));
    sendStream(QStringLiteral("big"), huge, compressed);
    ASSERT_TRUE(central.waitUntil(
        [&] { return log.filter(QStringLiteral("Datastream not shown: big")).size() == 2; }, 20000));
    EXPECT_TRUE(log.filter(QStringLiteral("Datastream not shown: big")).last().contains(
        QStringLiteral("more than 4194304 for a stream not asked for")));
    EXPECT_EQ(windowsOpen(), AppFiles::kMaxUnaskedWindows - 1);
    const int before = windowsOpen();
    sendStream(QStringLiteral("art-next"), kArticles);
    ASSERT_TRUE(settled(1, before, notShown().size()));
    EXPECT_EQ(windowsOpen(), AppFiles::kMaxUnaskedWindows);
    EXPECT_EQ(windows().last()->thisFileName(), QStringLiteral("art-next"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(UnaskedStreams, WhatTheUserAskedForStillOpensAndEditsAreNeverReplaced)
{
    // The bound is reached by streams nobody asked for.
    for (int i = 0; i < AppFiles::kMaxUnaskedWindows + 1; ++i)
        sendStream(QStringLiteral("art%1").arg(i), kArticles);
    ASSERT_TRUE(settled(AppFiles::kMaxUnaskedWindows + 1, 0, 0));
    ASSERT_EQ(windowsOpen(), AppFiles::kMaxUnaskedWindows);

    // The user asks for "mags": its window opens all the same.
    central.setConfigStream(QStringLiteral("mags"), fixtureBytes(QStringLiteral("magnetartikel.cs2")));
    EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(8));
    ASSERT_TRUE(central.waitUntil([&] {
        return !windows().isEmpty() && windows().last()->thisFileName() == QLatin1String("mags");
    }));
    WindowMetaInfos *mags = windows().last();
    EXPECT_EQ(mags->document.toBytes(), fixtureBytes(QStringLiteral("magnetartikel.cs2")));
    EXPECT_EQ(windowsOpen(), AppFiles::kMaxUnaskedWindows + 1);

    // The user edits it. A "mags" stream nobody asked for neither asks nor replaces the edits.
    mags->document.records[0].setValue(QStringLiteral("name"), QStringLiteral("Einfahrt"));
    mags->MarkChanged(true);
    const qsizetype logged = notShown().size();
    sendStream(QStringLiteral("mags"), kArticles);
    ASSERT_TRUE(central.waitUntil([&] { return notShown().size() > logged; }));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(mags->thisChanged());
    EXPECT_EQ(mags->document.records[0].value(QStringLiteral("name")), QStringLiteral("Einfahrt"));

    // Asked again, the answer asks before it replaces them, as always.
    dialogs.answer = false;
    EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(8));
    ASSERT_TRUE(central.waitUntil([&] { return dialogs.questions.size() == 1; }));
    EXPECT_TRUE(mags->thisChanged());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(UnaskedStreams, NeverReplaceWhatAWindowShows)
{
    // The user opens the locos file; it is unchanged.
    QTemporaryDir dir;
    const QByteArray file = fixtureBytes(QStringLiteral("lokomotive.cs2"));
    const QString path = dir.filePath(QStringLiteral("lokomotive.cs2"));
    openFixtureAs(dir, QStringLiteral("lokomotive.cs2"), QStringLiteral("lokomotive.cs2"));
    ASSERT_EQ(windows().size(), 1);
    WindowMetaInfos *mine = windows().first();
    ASSERT_FALSE(mine->thisChanged());

    // Another host sends a locos stream with no name: it goes by the name of its kind, the
    // name of the user's window.
    const QByteArray foreign = "[lokomotive]\nlokomotive\n .name=Fremde Lok\n .uid=0x4711\n";
    sendStream(QString(), foreign);
    ASSERT_TRUE(settled(1, 1, 0)) << qPrintable(log.join(u'\n'));
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(windows().first(), mine);
    EXPECT_EQ(mine->document.toBytes(), file) << "the user's records stay";
    EXPECT_EQ(mine->thisAbsolutePath, path) << "and Save still writes to the user's file";
    EXPECT_EQ(mine->thisFileName(), QStringLiteral("lokomotive.cs2"));
    EXPECT_FALSE(mine->thisChanged());
    WindowMetaInfos *theirs = windows().last();
    EXPECT_EQ(theirs->document.toBytes(), foreign);
    EXPECT_TRUE(theirs->thisAbsolutePath.isEmpty());

    // A second stream of the same name is not poured into the window the first one opened.
    const QByteArray again = "[lokomotive]\nlokomotive\n .name=Noch eine\n";
    sendStream(QString(), again);
    ASSERT_TRUE(settled(1, 2, 0)) << qPrintable(log.join(u'\n'));
    ASSERT_EQ(windows().size(), 3);
    EXPECT_EQ(theirs->document.toBytes(), foreign);
    EXPECT_EQ(windows().last()->document.toBytes(), again);
    EXPECT_EQ(mine->document.toBytes(), file);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

// A stream the user asked for that comes to nothing is said, in the user's language, with what
// went wrong; one nobody asked for that fails the same way stays a traffic-log line.
TEST_F(UnaskedStreams, AStreamAskedForThatComesToNothingIsSaid)
{
    const QByteArray mags = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    StreamOptions badCrc;
    badCrc.badCrc = true;
    StreamOptions cut;
    cut.truncateDataFrames = 3;
    StreamOptions plain; // "fs" sent uncompressed: bytes of no config text
    plain.form = StreamOptions::Form::Plain;
    const struct
    {
        const char *what;
        qint64 language;
        qint64 menuIndex; // of the Get Datastream menu
        QString stream;
        QByteArray text;
        StreamOptions options;
        QString message;
    } cases[] = {
        {"wrong checksum", 0, 8, QStringLiteral("mags"), mags, badCrc,
         QStringLiteral("The download of mags failed:\nthe checksum of the data stream is wrong")},
        {"wrong checksum in German", 2, 8, QStringLiteral("mags"), mags, badCrc,
         QStringLiteral("Das Herunterladen von mags ist fehlgeschlagen:\n"
                        "die Pruefsumme des Datenstroms stimmt nicht")},
        {"binary content", 0, 11, QStringLiteral("fs"), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8),
         plain, QStringLiteral("The download of fs failed:\nits content was not recognised")},
    };
    Sonderzeichen::InitSonderzeichen();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        App::get().gLanguage = c.language;
        dialogs.messages.clear();
        central.setConfigStream(c.stream, c.text, c.options);
        EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(c.menuIndex));
        ASSERT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); }))
            << qPrintable(log.join(u'\n'));
        central.waitUntil([] { return false; }, 50); // nothing more follows
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
        EXPECT_GE(dialogs.beeps, 1);
        EXPECT_TRUE(windows().isEmpty());
    }
    App::get().gLanguage = 0;

    // A stream asked for that stops half-way is said once the next stream begins.
    dialogs.messages.clear();
    central.setConfigStream(QStringLiteral("mags"), mags, cut);
    EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(8));
    central.waitUntil([] { return false; }, 300); // the three data frames come, no more
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "the end may still come";
    central.setConfigStream(QStringLiteral("fs"), fixtureBytes(QStringLiteral("fahrstrassen.cs2")));
    EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(11));
    ASSERT_TRUE(central.waitUntil([&] { return !windows().isEmpty(); })) << qPrintable(log.join(u'\n'));
    EXPECT_EQ(dialogs.messages,
              QStringList{"The download of mags failed:\nthe data stream was cut off before it was complete"});
    EXPECT_EQ(windows().first()->thisFileName(), QStringLiteral("fs"));

    // One that stops half-way with nothing after it is said once its frames have paused for
    // five seconds (here run a hundred times faster).
    dialogs.messages.clear();
    platform::setTimeScale(0.01);
    const auto realTime = qScopeGuard([] { platform::setTimeScale(1.0); });
    central.setConfigStream(QStringLiteral("mags"), mags, cut);
    EXPECT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(8));
    ASSERT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); }))
        << qPrintable(log.join(u'\n'));
    EXPECT_EQ(dialogs.messages,
              QStringList{"The download of mags failed:\nthe data stream was cut off before it was complete"});
    EXPECT_EQ(log.filter(QStringLiteral("Datastream cut off: mags (24 of ")).size(), 2)
        << qPrintable(log.join(u'\n'));
    platform::setTimeScale(1.0);

    // The same faults in streams nobody asked for: log lines, no message.
    dialogs.messages.clear();
    const qsizetype before = log.size();
    sendStream(QStringLiteral("mags"), mags, badCrc);
    sendStream(QStringLiteral("gbs"), mags, cut);
    sendStream(QStringLiteral("bin1"), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8), plain);
    ASSERT_TRUE(central.waitUntil([&] {
        return log.mid(before).filter(QStringLiteral("no config text")).size() == 1;
    })) << qPrintable(log.join(u'\n'));
    central.waitUntil([] { return false; }, 50);
    EXPECT_EQ(log.mid(before).filter(QStringLiteral("Datastream refused: mags (CRC")).size(), 1);
    EXPECT_EQ(log.mid(before).filter(QStringLiteral("Datastream cut off: gbs")).size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

// A large JSON stream nobody asked for, one refused after it, and the same text as an answer the
// user asked for never hold the window: a Stop clicked while each is routed reaches the central
// within 100 ms. The click is queued behind the routing, as a click made while the window is
// busy would be.
TEST_F(UnaskedStreams, StopLeavesWhileLargeStreamsArrive)
{
    const QPointer<WindowCS2Specials> specials = openSpecials();
    ASSERT_TRUE(specials);
    const auto closeSpecials = qScopeGuard([&] { delete specials.data(); });

    QByteArray json = "[";
    int entries = 0;
    while (json.size() < 3900 * 1000) {
        json += "{\"name\":\"Lok " + QByteArray::number(entries) + "\",\"uid\":" + QByteArray::number(16384 + entries)
                + ",\"werte\":[1.5,2.25,3,null,true],\"text\":\"" + QByteArray(40, 'x') + "\"},";
        ++entries;
    }
    json += "{}]";
    ++entries;
    const QByteArray stop = App::get().gEthernetDevice->myCAN->Nothalt();
    const QByteArray go = App::get().gEthernetDevice->myCAN->Freigabe();

    const auto stopWhileRouted = [&] { return stopClickedWhileRouted(specials, json); };

    // The first is shown, in a JSON window of its own, once it is parsed.
    const qint64 first = stopWhileRouted();
    EXPECT_LT(first, 100) << "ms from the click to the Stop at the central";
    ASSERT_TRUE(central.waitUntil([] { return WindowJSONtree::windows().size() == 1; }, 20000))
        << qPrintable(log.join(u'\n'));
    WindowJSONtree *shown = WindowJSONtree::windows().first();
    EXPECT_EQ(shown->ListboxJSONTree->model()->index(0, 0).data().toString(),
              u'[' + jsontree::GroupedCount(entries) + u']');

    // Go, then the same stream again: no room is left for it, and it is refused unparsed.
    QTest::mouseClick(specials->ButtonGo, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([&] {
        const QList<RecordedFrame> frames = central.frames(cmd::System);
        return !frames.isEmpty() && frames.last().bytes == go;
    }));
    const qsizetype logged = notShown().size();
    const qint64 second = stopWhileRouted();
    EXPECT_LT(second, 100) << "ms from the click to the Stop at the central";
    ASSERT_TRUE(central.waitUntil([&] { return notShown().size() > logged; }));
    EXPECT_TRUE(notShown().last().contains(QStringLiteral("the windows of streams not asked for hold")))
        << qPrintable(notShown().last());
    EXPECT_EQ(WindowJSONtree::windows().size(), 1);

    // The same text as an answer the user asked for from the central's web server: it opens
    // its window, and a Stop clicked while it is routed leaves as quickly.
    QTest::mouseClick(specials->ButtonGo, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([&] {
        const QList<RecordedFrame> frames = central.frames(cmd::System);
        return !frames.isEmpty() && frames.last().bytes == go;
    }));
    const qsizetype stopsBefore = central.frames(cmd::System).size();
    qint64 clicked = -1;
    QTimer::singleShot(0, specials, [&] {
        clicked = central.clockMs();
        QTimer::singleShot(0, specials, [&] { QTest::mouseClick(specials->ButtonStop, Qt::LeftButton); });
    });
    QTimer::singleShot(0, specials, [&] {
        App::get().ResponseToDataAvailable(200, json, 15, QStringLiteral("/app/api/loks"));
    });
    qint64 arrived = -1;
    ASSERT_TRUE(central.waitUntil([&] {
        const QList<RecordedFrame> frames = central.frames(cmd::System);
        for (qsizetype i = stopsBefore; i < frames.size(); ++i)
            if (frames[i].bytes == stop) {
                arrived = frames[i].ms;
                return true;
            }
        return false;
    }, 20000));
    EXPECT_LT(arrived - clicked, 100) << "ms from the click to the Stop at the central";
    ASSERT_TRUE(central.waitUntil([] { return WindowJSONtree::windows().size() == 2; }, 20000));
    EXPECT_EQ(WindowJSONtree::windows().last()->thisFileName, QStringLiteral("/app/api/loks"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

// A large config text nobody asked for (a loco list of another host) is read into its document
// on a worker: a Stop clicked while it arrives leaves at once, and the window it opens shows and
// saves the text as it came.
TEST_F(UnaskedStreams, StopLeavesWhileALargeConfigStreamIsRead)
{
    const QPointer<WindowCS2Specials> specials = openSpecials();
    ASSERT_TRUE(specials);
    const auto closeSpecials = qScopeGuard([&] { delete specials.data(); });

    QByteArray text = "[lokomotive]\nversion\n .minor=3\n";
    int locos = 0;
    while (text.size() < 3900 * 1000) {
        const QByteArray n = QByteArray::number(locos);
        text += "lokomotive\n .name=Lok " + n + "\n .uid=0x" + QByteArray::number(0x4000 + locos, 16)
                + "\n .adresse=" + QByteArray::number(locos % 255 + 1)
                + "\n .typ=mfx\n .funktionen\n ..nr=0\n ..typ=1\n .funktionen\n ..nr=1\n ..typ=51\n";
        ++locos;
    }
    ASSERT_LT(text.size(), 4 * 1024 * 1024);

    const qint64 ms = stopClickedWhileRouted(specials, text);
    EXPECT_LT(ms, 100) << "ms from the click to the Stop at the central";
    ASSERT_TRUE(central.waitUntil([&] { return windows().size() == 1; }, 20000))
        << qPrintable(log.join(u'\n'));
    const WindowMetaInfos *shown = windows().first();
    EXPECT_EQ(shown->document.records.size(), locos);
    EXPECT_EQ(shown->document.toBytes(), text) << "shown and saved as it came";
    EXPECT_TRUE(shown->thisAbsolutePath.isEmpty());
    QThread *readOn = App::get().LastArrivalReadOn();
    EXPECT_NE(readOn, nullptr);
    EXPECT_NE(readOn, QThread::currentThread()) << "the text is read off the UI thread";
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

// Streams of one name that nobody asked for, one after the other, with and without a window of
// the user's own of that name: each window opens away from every other one of the name, so none
// is ever taken for another lying under it.
TEST_F(UnaskedStreams, WindowsOfOneNameNeverLieOnTopOfEachOther)
{
    for (const bool userWindow : {false, true}) {
        SCOPED_TRACE(userWindow ? "beside the user's window" : "no window of the user's");
        QTemporaryDir dir;
        if (userWindow)
            openFixtureAs(dir, QStringLiteral("lokomotive.cs2"), QStringLiteral("lokomotive.cs2"));
        const int before = windowsOpen();
        const int streams = AppFiles::kMaxUnaskedWindows;
        for (int i = 0; i < streams; ++i) {
            sendStream(QString(), "[lokomotive]\nlokomotive\n .name=Lok " + QByteArray::number(i) + "\n");
            ASSERT_TRUE(settled(1, before + i, 0)) << qPrintable(log.join(u'\n'));
        }
        QList<QPoint> places;
        for (WindowMetaInfos *w : windows())
            if (w->isVisible())
                places << w->pos();
        ASSERT_EQ(places.size(), before + streams);
        for (qsizetype i = 0; i < places.size(); ++i)
            for (qsizetype j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(std::abs(places[i].x() - places[j].x()) < 40 && std::abs(places[i].y() - places[j].y()) < 40)
                    << "windows " << i << " and " << j << " at " << places[i].x() << "," << places[i].y() << " and "
                    << places[j].x() << "," << places[j].y();
        closeAll();
        WindowMetaInfos::installWindowFactory();
    }
}
