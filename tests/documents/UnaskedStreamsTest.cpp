// Config data streams that nobody here asked for: any host on the layout's network can send
// them. They open a bounded number of windows holding a bounded amount of content, never a
// dialog, and never replace unsaved edits; what they do not show is said in the traffic log.
// Streams the user asked for open their windows as always.
#include "documents/DocumentWindowSupport.h"

#include "can/ReplySinks.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"
#include "support/ProgramLinks.h"
#include "documents/ui/WindowJSONtree.h"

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

    FakeCentral central;
    QStringList log;
};

const QByteArray kArticles = "[magnetartikel]\nartikel\n .id=1\n .name=Weiche 1\n";

} // namespace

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

    // A small compressed stream that inflates to almost 16 MiB opens nothing.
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
    EXPECT_TRUE(log.filter(QStringLiteral("Datastream not shown: big")).first().contains(
        QStringLiteral("more than 4194304 for a stream not asked for")));
    EXPECT_EQ(windowsOpen(), AppFiles::kMaxUnaskedWindows);

    // The user closes one of those windows: it goes, and makes room for the next stream.
    WindowMetaInfos *first = windows().first();
    const QPointer<WindowMetaInfos> closed(first);
    first->close();
    ASSERT_TRUE(central.waitUntil([&] { return !closed; }));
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
