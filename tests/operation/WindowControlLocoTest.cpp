// The loco control window driven as a user drives it, against the fake central: what each
// control puts on the wire, and how the central's frames show in every window of the loco
// without being sent back.
#include "app/ui/MenuBar1.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowControlLoco.h"
#include "platform/Pictures.h"
#include "platform/ui/ProgressWindow.h"

#include "LocoLinkFixture.h"
#include "documents/DocumentWindows.h"
#include "support/FakeHttpServer.h"
#include "support/RefusingPort.h"
#include "app/TrafficLog.h"

#include <QBuffer>
#include <QPainter>

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>

using locotest::LocoLinkFixture;

namespace {

constexpr qint64 kUid = 0x4006;

// The window's height below the application bar it shows at its top.
int formHeight(const QWidget *w)
{
    const auto *bar = w->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    return w->height() - (bar ? bar->height() : 0);
}

QByteArray report(quint8 command, const char *data)
{
    return testsupport::makeFrame(command, true, 0x4711, testsupport::fromHex(QString::fromLatin1(data)));
}

class WindowControlLocoTest : public LocoLinkFixture
{
protected:
    void SetUp() override
    {
        LocoLinkFixture::SetUp();
        central.setEchoCommands(false);
    }

    void TearDown() override
    {
        for (const QPointer<WindowControlLoco> &w : std::as_const(windows))
            delete w.data();
        windows.clear();
        LocoLinkFixture::TearDown();
    }

    // A loco window as the loco list opens it.
    WindowControlLoco *open(qint64 uid = kUid, const QList<LocoControlRecord::Function> &functions = {},
                            const QString &icon = {})
    {
        LocoControlRecord record;
        record.uid = uid;
        record.sid = 5;
        record.name = QStringLiteral("BR %1").arg(uid);
        record.icon = icon;
        record.functions = functions;
        record.fuelHandling = true;
        WindowControlLoco *w = WindowControlLoco::ShowLoco(record);
        if (w) {
            windows << w;
            // A new window asks the central for go or stop; its answer is in before the test goes on.
            EXPECT_TRUE(central.waitUntil([w] { return w->ButtonStop->isChecked() || w->ButtonGo->isChecked(); }));
        }
        return w;
    }

    // A frame from the central; returns once `shown` holds (the program has handled it).
    bool fromCentral(const QByteArray &frame, const std::function<bool()> &shown)
    {
        return central.inject(testsupport::Transport::Udp, frame) && central.waitUntil(shown);
    }

    QList<QPointer<WindowControlLoco>> windows;
};

void mouse(QWidget *w, QEvent::Type type)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
void mousePress(QWidget *w) { mouse(w, QEvent::MouseButtonPress); }
void mouseRelease(QWidget *w) { mouse(w, QEvent::MouseButtonRelease); }
void mouseClick(QWidget *w)
{
    mousePress(w);
    mouseRelease(w);
}

bool showsIcon(const QToolButton *b) { return !b->icon().isNull(); }

// A PNG of that size: white with a red block in the middle, with or without an alpha channel.
QByteArray png(QSize size, bool alpha)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(size.width() / 4, size.height() / 4, size.width() / 2, size.height() / 2, Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(WindowControlLocoTest, OpeningShowsTheLoco)
{
    LocoControlRecord record;
    record.uid = kUid;
    record.sid = 256;
    record.name = QStringLiteral("BR 86");
    central.setTrackPowerOn(true);
    WindowControlLoco *w = WindowControlLoco::ShowLoco(record);
    ASSERT_NE(w, nullptr);
    windows << w;
    // Neither go nor stop until the central answers the status query the window sends.
    EXPECT_FALSE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonStop->isChecked());
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 00 03 00 04 00 00 00 00 00 00 00 00"});
    ASSERT_TRUE(central.waitUntil([&] { return w->ButtonGo->isChecked() && showsIcon(w->ButtonGo); }));
    EXPECT_FALSE(w->ButtonStop->isChecked());
    EXPECT_EQ(sentSinceLastLook(), QStringList());
    EXPECT_EQ(w->windowTitle(), "BR 86");
    EXPECT_EQ(w->StaticTextUID->text(), "UID: 0x4006 (MFX 6)");
    EXPECT_EQ(w->StaticTextSID->text(), "SID: 0x100");
    EXPECT_EQ(w->PopupMenuSpeed->count(), 21);
    EXPECT_EQ(w->PopupMenuSpeed->itemText(20), "100 %");
    EXPECT_FALSE(w->ButtonPollFuel->isVisible()); // no supplies in this record
    EXPECT_EQ(formHeight(w), WindowControlLoco::kHeight);
    // The registry of the Communicate menu holds it under the loco's name.
    App &app = App::get();
    EXPECT_EQ(app.GetControlLocoWindow(kUid), w);
    EXPECT_EQ(app.locoWindowSlots.indexOf(w), 0);
    EXPECT_EQ(app.locoWindowSlots.entries().at(0).caption, "BR 86");
    EXPECT_EQ(w->pos(), QPoint(int(app.gControlFensterX0), int(app.gControlFensterY0)));
    // The same loco again: the same window, filled again, no new status query.
    record.name = QStringLiteral("BR 86 021");
    EXPECT_EQ(WindowControlLoco::ShowLoco(record), w);
    EXPECT_EQ(app.locoWindowSlots.entries().at(0).caption, "BR 86 021");
    EXPECT_EQ(app.locoWindowSlots.count(), 1);
    EXPECT_EQ(sentSinceLastLook(), QStringList());
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(WindowControlLocoTest, EveryControlPutsItsFramesOnTheWire)
{
    // F3 momentary (icon value 133), F5 a toggle, F7 calls memory route 12.
    WindowControlLoco *w = open(kUid, {{}, {}, {}, {133, 0, 0}, {}, {5, 0, 0}, {}, {5, 0, 12}});
    ASSERT_NE(w, nullptr);
    sentSinceLastLook();
    ButtonFunc *f3 = w->ButtonFuncs[3], *f5 = w->ButtonFuncs[5], *f7 = w->ButtonFuncs[7];
    EXPECT_EQ(f3->ButtonType, 0);
    EXPECT_EQ(f3->toolTip(), "F3 = 5");
    EXPECT_EQ(f7->toolTip(), "F7 = 5 / Memory-Route 12");

    struct Step
    {
        const char *what;
        std::function<void()> act;
        QStringList frames;
        std::function<bool()> shown;
    };
    const Step steps[] = {
        {"slider to 50 %", [&] { w->SliderSpeed->setValue(50); },
         {"00 08 03 00 06 00 00 40 06 01 F8 00 00"},
         [&] { return w->pSpeed == 63 && w->PopupMenuSpeed->currentIndex() == 10; }},
        {"pop-up entry 35 %", [&] { w->PopupMenuSpeed->setCurrentIndex(7); },
         {"00 08 03 00 06 00 00 40 06 01 60 00 00"},
         [&] { return w->pSpeed == 44 && w->SliderSpeed->value() == 35; }},
        {"backward arrow: stop, turn, the same step again",
         [&] { mouseClick(w->ButtonBackW); },
         {"00 08 03 00 06 00 00 40 06 00 00 00 00", "00 0A 03 00 05 00 00 40 06 02 00 00 00",
          "00 08 03 00 06 00 00 40 06 01 60 00 00"},
         [&] { return w->pDirection == 1 && w->pSpeed == 44 && w->SliderSpeed->value() == 35; }},
        {"F5 clicked on", [&] { mouseClick(f5); },
         {"00 0C 03 00 06 00 00 40 06 05 01 00 00"}, [&] { return f5->Value(); }},
        {"F5 clicked off", [&] { mouseClick(f5); },
         {"00 0C 03 00 06 00 00 40 06 05 00 00 00"}, [&] { return !f5->Value(); }},
        {"F3 pressed", [&] { mousePress(f3); },
         {"00 0C 03 00 06 00 00 40 06 03 01 00 00"}, [&] { return f3->Value(); }},
        {"F3 let go", [&] { mouseRelease(f3); },
         {"00 0C 03 00 06 00 00 40 06 03 00 00 00"}, [&] { return !f3->Value(); }},
        {"route button on: the route is called", [&] { mouseClick(f7); },
         {"00 60 03 00 06 00 00 00 0C 01 00 00 00"}, [&] { return f7->Value(); }},
        {"route button off: nothing to send", [&] { mouseClick(f7); }, {},
         [&] { return !f7->Value(); }},
        {"Go", [&] { mouseClick(w->ButtonGo); },
         {"00 00 03 00 05 00 00 00 00 01 00 00 00"},
         [&] { return w->ButtonGo->isChecked() && showsIcon(w->ButtonGo) && !w->ButtonStop->isChecked(); }},
        {"Go again: sent again", [&] { mouseClick(w->ButtonGo); },
         {"00 00 03 00 05 00 00 00 00 01 00 00 00"}, [&] { return w->ButtonGo->isChecked(); }},
        {"Stop", [&] { mouseClick(w->ButtonStop); },
         {"00 00 03 00 05 00 00 00 00 00 00 00 00"},
         [&] { return w->ButtonStop->isChecked() && !showsIcon(w->ButtonGo) && !w->ButtonGo->isChecked(); }},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(sentSinceLastLook(), s.frames);
        // Go shows once the link found it out.
        EXPECT_TRUE(central.waitUntil([&] { return s.shown(); }));
    }
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(WindowControlLocoTest, StopGoesOutWhileADownloadIsHeldAndCancelEndsTheDownload)
{
    WindowControlLoco *w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    App &app = App::get();
    testsupport::FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    app.pCentralHttpPort = http.port();
    // The central's web server takes its time: the answer would come after the time-out.
    const QString path = QStringLiteral("/config/lokomotive.cs2");
    http.setFixture(path, QStringLiteral("lokomotive.cs2"));
    http.setDelay(path, 60000);
    platform::setTimeScale(0.01); // the 30 s time-out lasts 0.3 s
    sentSinceLastLook();

    // The user chooses the download from the menu, then clicks Stop while it runs.
    EXPECT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("DownloadFileSubMenuItem"), 1)));
    ASSERT_TRUE(central.waitUntil([&] { return http.requestCount(path) == 1; }));
    mouseClick(w->ButtonStop);
    const QString stop = QStringLiteral("00 00 03 00 05 00 00 00 00 00 00 00 00");
    ASSERT_TRUE(central.waitUntil([&] {
        const QList<testsupport::RecordedFrame> frames = central.frames();
        return !frames.isEmpty() && testsupport::hex(frames.last().bytes) == stop;
    }));
    // The Stop frame went out while the download was still held by the server.
    EXPECT_EQ(app.DownloadsUnderWay(), 1);
    EXPECT_EQ(http.openConnections(), 1);
    EXPECT_TRUE(w->ButtonStop->isChecked());

    // The download shows its progress with a Cancel button, beside the windows.
    platform::ProgressWindow *note = nullptr;
    ASSERT_TRUE(central.waitUntil([&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *p = dynamic_cast<platform::ProgressWindow *>(top); p && p->isVisible())
                note = p;
        return note != nullptr;
    }));
    EXPECT_FALSE(note->isModal());
    EXPECT_EQ(note->StaticTextWhat->text(), QStringLiteral("Downloading ") + path);
    EXPECT_EQ(note->PushButtonCancel->text(), QStringLiteral("Cancel"));

    // Cancel ends it: the connection closes, the note goes, nothing is shown or reported.
    const QPointer<platform::ProgressWindow> watched(note);
    mouseClick(note->PushButtonCancel);
    EXPECT_TRUE(central.waitUntil([&] {
        return app.DownloadsUnderWay() == 0 && http.openConnections() == 0 && !watched;
    }));
    const QStringList log = app.trafficLog().lines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString &line) {
        return line.endsWith(QStringLiteral("http: cancelled - ") + path);
    }));
    // Past the time-out nothing more comes of it.
    EXPECT_FALSE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); }, 500));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(DocumentWindows::get().windows().isEmpty());
}

TEST_F(WindowControlLocoTest, TheSliderAndTheListShowTheSpeedThatWasSentAlsoAfterTheCentralsAnswer)
{
    WindowControlLoco *w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    sentSinceLastLook();
    const auto entry = [w] { return w->PopupMenuSpeed->currentText(); };
    // The central answers a speed command with the same speed value; a function report sent
    // behind it shows when the answer has been handled.
    bool f1 = false;
    const auto centralAnswers = [&](const QByteArray &speed) {
        f1 = !f1;
        return central.inject(testsupport::Transport::Udp, report(0x04, speed.constData()))
               && fromCentral(report(0x06, f1 ? "00 00 40 06 01 01" : "00 00 40 06 01 00"),
                              [&] { return w->ButtonFuncs[1]->Value() == f1; });
    };
    const struct
    {
        const char *what;
        std::function<void()> act;
        const char *sent, *answer;
        int slider;
        const char *shown;
    } steps[] = {
        {"a click on the slider's groove", [&] {
             const QPoint right(w->SliderSpeed->width() - 4, w->SliderSpeed->height() / 2);
             QTest::mouseClick(w->SliderSpeed, Qt::LeftButton, {}, right);
         }, "00 08 03 00 06 00 00 40 06 00 C8 00 00", "00 00 40 06 00 C8", 20, "20 %"},
        {"another click", [&] {
             const QPoint right(w->SliderSpeed->width() - 4, w->SliderSpeed->height() / 2);
             QTest::mouseClick(w->SliderSpeed, Qt::LeftButton, {}, right);
         }, "00 08 03 00 06 00 00 40 06 01 90 00 00", "00 00 40 06 01 90", 40, "40 %"},
        {"list entry 15 %", [&] { w->PopupMenuSpeed->setCurrentIndex(3); },
         "00 08 03 00 06 00 00 40 06 00 90 00 00", "00 00 40 06 00 90", 15, "15 %"},
        {"list entry 95 %", [&] { w->PopupMenuSpeed->setCurrentIndex(19); },
         "00 08 03 00 06 00 00 40 06 03 B8 00 00", "00 00 40 06 03 B8", 95, "95 %"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(sentSinceLastLook(), QStringList{QString::fromLatin1(s.sent)});
        EXPECT_EQ(w->SliderSpeed->value(), s.slider);
        EXPECT_EQ(entry(), QString::fromLatin1(s.shown));
        ASSERT_TRUE(centralAnswers(QByteArray(s.answer)));
        EXPECT_EQ(w->SliderSpeed->value(), s.slider) << "after the central's answer";
        EXPECT_EQ(entry(), QString::fromLatin1(s.shown)) << "after the central's answer";
        sentSinceLastLook();
    }
}

TEST_F(WindowControlLocoTest, ADragOfTheSliderSendsTheSpeedTheListAndTheSliderShow)
{
    WindowControlLoco *w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    sentSinceLastLook();
    QSlider *slider = w->SliderSpeed;
    int dragged = -1; // where the thumb was let go
    QObject::connect(slider, &QSlider::sliderMoved, slider, [&dragged](int at) { dragged = at; });
    // The thumb's centre for a value, as the style places it.
    const auto thumbAt = [slider](int value) {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = value;
        option.sliderValue = value;
        option.subControls = QStyle::SC_SliderHandle;
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    };
    // The list shows what the pop-up would name: its entry, or the sent percentage itself
    // when that lies between two entries.
    const auto shown = [w] {
        QComboBox *list = w->PopupMenuSpeed;
        return list->currentIndex() >= 0 ? list->currentText() : list->placeholderText();
    };
    // Every position sends its own step (percent * 126 \ 100, times 8 in the frame); the slider
    // stays where it was let go and the list shows that speed, also between its entries.
    const struct
    {
        int to;
        const char *sent;
        const char *shown;
        int entry;
    } drags[] = {
        {66, "00 08 03 00 06 00 00 40 06 02 98 00 00", "66 %", -1},  // step 83
        {68, "00 08 03 00 06 00 00 40 06 02 A8 00 00", "68 %", -1},  // step 85
        {3, "00 08 03 00 06 00 00 40 06 00 18 00 00", "3 %", -1},    // step 3
        {97, "00 08 03 00 06 00 00 40 06 03 D0 00 00", "97 %", -1},  // step 122
        {99, "00 08 03 00 06 00 00 40 06 03 E0 00 00", "99 %", -1},  // step 124
        {40, "00 08 03 00 06 00 00 40 06 01 90 00 00", "40 %", 8},   // step 50, an entry of the list
        {41, "00 08 03 00 06 00 00 40 06 01 98 00 00", "41 %", -1},  // step 51
    };
    for (const auto &d : drags) {
        SCOPED_TRACE(d.to);
        const QPoint from = thumbAt(slider->value());
        QTest::mousePress(slider, Qt::LeftButton, {}, from);
        QTest::mouseMove(slider, (from + thumbAt(d.to)) / 2);
        QTest::mouseMove(slider, thumbAt(d.to));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, thumbAt(d.to));
        ASSERT_EQ(dragged, d.to) << "the thumb was let go there";
        EXPECT_EQ(sentSinceLastLook(), QStringList{QString::fromLatin1(d.sent)});
        EXPECT_EQ(slider->value(), d.to);
        EXPECT_EQ(shown(), QString::fromLatin1(d.shown));
        EXPECT_EQ(w->PopupMenuSpeed->currentIndex(), d.entry);
    }
    // An arrow key moves one percent and sends it.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(sentSinceLastLook(), QStringList{QStringLiteral("00 08 03 00 06 00 00 40 06 01 A0 00 00")}); // 42 %, step 52
    EXPECT_EQ(slider->value(), 42);
    EXPECT_EQ(shown(), QStringLiteral("42 %"));
    // Choosing an entry of the list after that selects it again.
    w->PopupMenuSpeed->setCurrentIndex(10);
    EXPECT_EQ(sentSinceLastLook(), QStringList{QStringLiteral("00 08 03 00 06 00 00 40 06 01 F8 00 00")}); // 50 %, step 63
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(shown(), QStringLiteral("50 %"));
}

TEST_F(WindowControlLocoTest, AnOpenWindowSendsOnTheLinkInUseWhenTheCommandGoesOut)
{
    WindowControlLoco *w = open(kUid, {{}, {5, 0, 0}});
    ASSERT_NE(w, nullptr);
    sentSinceLastLook();
    const auto lastTransport = [&] { return central.frames().at(central.frames().size() - 2).transport; };

    struct Step
    {
        const char *what;
        std::function<void()> useLink;
        std::function<void()> act;
        QStringList frames;
        testsupport::Transport transport;
    };
    const Step steps[] = {
        {"UDP, as when the window opened", [] {}, [&] { w->SliderSpeed->setValue(10); },
         {"00 08 03 00 06 00 00 40 06 00 60 00 00"}, testsupport::Transport::Udp},
        {"TCP chosen afterwards", [&] { useTcp(); }, [&] { w->SliderSpeed->setValue(20); },
         {"00 08 03 00 06 00 00 40 06 00 C8 00 00"}, testsupport::Transport::Tcp},
        {"the serial interface", [&] { useSerial(); }, [&] { mouseClick(w->ButtonFuncs[1]); },
         {"00 0C 03 00 06 00 00 40 06 01 01 00 00"}, testsupport::Transport::Serial},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.useLink();
        sentSinceLastLook();
        s.act();
        EXPECT_EQ(sentSinceLastLook(), s.frames);
        EXPECT_EQ(lastTransport(), s.transport);
    }
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(WindowControlLocoTest, WhatCouldNotBeSentIsNotShownAndTheWindowSaysSo)
{
    WindowControlLoco *w = open();
    ASSERT_NE(w, nullptr);
    sentSinceLastLook();
    // F40: the links carry functions up to 31 only; that is no lost connection, and no box.
    mouseClick(w->ButtonFuncs[40]);
    EXPECT_FALSE(w->ButtonFuncs[40]->Value());
    EXPECT_EQ(dialogs.messages, QStringList());

    App::get().gBroadcastOutDevice->Close();
    mouseClick(w->ButtonGo);
    mouseClick(w->ButtonFuncs[5]);
    EXPECT_FALSE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonFuncs[5]->Value());
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages.last().startsWith("Not sent"));
    // Speed and direction show what the user chose, sent or not.
    w->SliderSpeed->setValue(20);
    EXPECT_EQ(w->pSpeed, 25);
    EXPECT_EQ(dialogs.messages.size(), 2);
    connectUdp();
    EXPECT_EQ(sentSinceLastLook(), QStringList());
}

TEST_F(WindowControlLocoTest, FunctionsAbove31AreNotSentAndTheButtonSaysWhyWithoutABox)
{
    WindowControlLoco *w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    App &app = App::get();
    const struct
    {
        qint64 language;
        int function;
        const char *said; // at the button and in the traffic log; empty: sent
        QStringList frames;
    } cases[] = {
        {0, 31, "", {"00 0C 03 00 06 00 00 40 06 1F 01 00 00"}},
        {0, 40, "F40 is not sent: this interface sends functions 0 to 31 only.", {}},
        {2, 32, "F32 wird nicht gesendet: diese Schnittstelle sendet nur die Funktionen 0 bis 31.", {}},
        {1, 63, "F63 n'est pas envoye : cette interface n'envoie que les fonctions 0 a 31.", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.function);
        app.gLanguage = c.language;
        sentSinceLastLook();
        app.trafficLog().Clear();
        QToolTip::hideText();
        const int beeps = dialogs.beeps;
        ButtonFunc *button = w->ButtonFuncs[c.function];
        mouseClick(button);
        EXPECT_EQ(sentSinceLastLook(), c.frames);
        // The connection is there: nothing claims otherwise, and no box waits for an OK.
        EXPECT_EQ(dialogs.messages, QStringList());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        const QString said = QString::fromUtf8(c.said);
        if (said.isEmpty()) {
            EXPECT_TRUE(button->Value());
            EXPECT_EQ(dialogs.beeps, beeps);
            continue;
        }
        // Shown as it is on the central: off, as nothing was sent.
        EXPECT_FALSE(button->Value());
        EXPECT_EQ(dialogs.beeps, beeps + 1);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), said);
        QStringList told; // the log's lines after "hh:mm:ss - ", without the frames' lines
        for (const QString &line : app.trafficLog().lines())
            if (line.mid(11).startsWith(u'F'))
                told << line.mid(11);
        EXPECT_EQ(told, QStringList{said});
    }
    QToolTip::hideText();
}

TEST_F(WindowControlLocoTest, FramesFromTheCentralShowInEveryWindowOfTheLocoAndAreNotSentBack)
{
    WindowControlLoco *a = open(kUid, {{}, {}, {}, {}, {}, {5, 0, 0}, {}, {5, 0, 12}});
    WindowControlLoco *other = open(0x4007);
    // A second window of the same loco (the parser serves every window of that UID).
    WindowControlLoco *b = open(0x4008);
    ASSERT_TRUE(a && other && b);
    b->SetUID(kUid);
    b->SetFuncIcon(7, 5, 0, 12);
    sentSinceLastLook();
    const QList<WindowControlLoco *> both{a, b};
    const auto all = [&](const std::function<bool(WindowControlLoco *)> &test) {
        return std::all_of(both.begin(), both.end(), test);
    };

    // Speed value 500 is step 62: the percentage shown is 49, the step kept is 62.
    ASSERT_TRUE(fromCentral(report(0x04, "00 00 40 06 01 F4"), [&] {
        return all([](WindowControlLoco *w) {
            return w->pSpeed == 62 && w->SliderSpeed->value() == 49 && w->PopupMenuSpeed->currentIndex() == 10;
        });
    }));
    EXPECT_EQ(other->pSpeed, 0);
    ASSERT_TRUE(fromCentral(report(0x05, "00 00 40 06 02"),
                            [&] { return all([](WindowControlLoco *w) { return w->pDirection == 1; }); }));
    EXPECT_EQ(a->pSpeed, 62); // a turn leaves the step alone
    ASSERT_TRUE(fromCentral(report(0x06, "00 00 40 06 05 01"),
                            [&] { return all([](WindowControlLoco *w) { return w->ButtonFuncs[5]->Value(); }); }));
    ASSERT_TRUE(fromCentral(report(0x06, "00 00 40 06 07 01"),
                            [&] { return all([](WindowControlLoco *w) { return w->ButtonFuncs[7]->Value(); }); }));
    EXPECT_FALSE(a->TimedSwitchOffPending(5));
    // The memory route report switches the route buttons off in every window.
    ASSERT_TRUE(fromCentral(report(0x30, "00 00 00 0C 01 00"),
                            [&] { return all([](WindowControlLoco *w) { return !w->ButtonFuncs[7]->Value(); }); }));
    EXPECT_TRUE(a->ButtonFuncs[5]->Value());

    const QList<WindowControlLoco *> every{a, b, other};
    const auto everyWindow = [&](const std::function<bool(WindowControlLoco *)> &test) {
        return std::all_of(every.begin(), every.end(), test);
    };
    ASSERT_TRUE(fromCentral(report(0x00, "00 00 00 00 01"), [&] {
        return everyWindow([](WindowControlLoco *w) { return w->ButtonGo->isChecked() && showsIcon(w->ButtonGo); });
    }));
    ASSERT_TRUE(fromCentral(report(0x00, "00 00 00 00 0A 05"), [&] {
        return everyWindow([](WindowControlLoco *w) {
            return w->ButtonStop->isChecked() && showsIcon(w->ButtonStop) && !w->ButtonGo->isChecked()
                   && !showsIcon(w->ButtonGo);
        });
    }));
    ASSERT_TRUE(fromCentral(report(0x00, "00 00 00 00 00"), [&] {
        return everyWindow([](WindowControlLoco *w) { return w->ButtonStop->isChecked(); });
    }));
    // Supplies: capacity bytes from write answers (status success), then a level from a read
    // answer.
    ASSERT_TRUE(fromCentral(report(0x08, "00 00 40 06 04 92 13 C0"), [&] {
        return all([](WindowControlLoco *w) { return w->pFuel.pFuelCapacity[0] == 0x1300; });
    }));
    ASSERT_TRUE(fromCentral(report(0x08, "00 00 40 06 08 92 88 C0"), [&] {
        return all([](WindowControlLoco *w) {
            return w->StaticTextFuelCapacity[0]->text() == "0 l / 5000 l" && formHeight(w) == WindowControlLoco::kHeightWithFuel;
        });
    }));
    ASSERT_TRUE(fromCentral(report(0x07, "00 00 40 06 04 91 80"), [&] {
        return all([](WindowControlLoco *w) {
            return w->StaticTextFuelActual[0]->text() == "50%" && w->StaticTextFuelCapacity[0]->text() == "2509 l / 5000 l";
        });
    }));
    // A refused write, another CV and indexes beyond the slots change nothing; the capacity
    // byte behind them shows they have been handled.
    for (const char *refused : {"00 00 40 06 04 91 FF 80", "00 00 40 06 04 93 40 C0", "00 00 40 06 10 91 40 C0",
                                "00 00 40 06 1C 92 40 C0"})
        central.inject(testsupport::Transport::Udp, report(0x08, refused));
    central.inject(testsupport::Transport::Udp, report(0x07, "00 00 40 06 10 91 40")); // index 4
    ASSERT_TRUE(fromCentral(report(0x08, "00 00 40 06 0C 92 01 C0"), [&] {
        return all([](WindowControlLoco *w) { return w->pFuel.pFuelCapacity[1] == 256; });
    }));
    for (WindowControlLoco *w : both) {
        EXPECT_EQ(w->pFuel.pFuelActual[0], 128);
        EXPECT_EQ(w->pFuel.pFuelActual[1], 0);
        EXPECT_EQ(w->pFuel.pFuelCapacity[0], 5000);
        EXPECT_EQ(w->pFuel.pFuelCapacity[2], -1);
    }
    EXPECT_FALSE(other->pShowFuel);
    EXPECT_EQ(formHeight(other), WindowControlLoco::kHeight);

    // The halt of one loco stops its windows only.
    ASSERT_TRUE(fromCentral(report(0x00, "00 00 40 06 03"), [&] {
        return all([](WindowControlLoco *w) { return w->pSpeed == 0 && w->SliderSpeed->value() == 0; });
    }));

    EXPECT_EQ(sentSinceLastLook(), QStringList());
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(WindowControlLocoTest, SuppliesAreReadPolledAndRefilled)
{
    testsupport::FakeMfxDecoder &decoder = central.addMfxDecoder(kUid);
    decoder.setCv(0x91, 1, 128);
    decoder.setCv(0x91, 2, 200);
    decoder.setCv(0x91, 3, 0);
    const quint8 capacities[] = {0x13, 0x88, 0x01, 0x2C, 0x00, 0x00}; // 5000 l, 300 kg, none
    for (int i = 0; i < 6; ++i)
        decoder.setCv(0x92, i + 1, capacities[i]);
    App::get().gDelayTicksBetweenMfxCVRead = 120;

    // The poll period (2 s at full time) keeps the timer quiet: the test fires it itself.
    WindowControlLoco *w = open();
    ASSERT_NE(w, nullptr);
    sentSinceLastLook();
    EXPECT_FALSE(w->TimerFuelPoll->isActive());
    w->show();
    mouseClick(w->ButtonPollFuel);
    EXPECT_TRUE(w->TimerFuelPoll->isActive());
    EXPECT_EQ(w->ButtonPollFuel->toolTip(), "Current fuel - polling");

    // A poll reads the levels; each level of a slot without a known capacity asks for it.
    w->TimerFuelPoll_Action();
    ASSERT_TRUE(central.waitUntil([&] {
        return w->StaticTextFuelCapacity[0]->text() == "2509 l / 5000 l"
               && w->StaticTextFuelCapacity[1]->text() == "235 kg / 300 kg";
    }));
    EXPECT_EQ(w->StaticTextFuelActual[0]->text(), "50%");
    EXPECT_EQ(w->StaticTextFuelActual[2]->text(), "0%");
    EXPECT_EQ(w->StaticTextFuelCapacity[2]->text(), ""); // a capacity of 0 shows nothing
    EXPECT_EQ(formHeight(w), WindowControlLoco::kHeightWithFuel);
    EXPECT_TRUE(w->StaticTextFuelDesc[0]->isVisible());
    mouseClick(w->ButtonPollFuel);
    EXPECT_FALSE(w->TimerFuelPoll->isActive());
    central.waitUntil([] { return false; }, 50);
    QStringList reads;
    for (const testsupport::CvRequest &r : std::as_const(decoder.requests))
        reads << QStringLiteral("%1/%2x%3").arg(r.cv, 0, 16).arg(r.index).arg(r.count);
    // Slot 2's capacity stays 0 (unknown would be -1): asked once like the others.
    EXPECT_EQ(reads, (QStringList{"91/1x4", "92/1x2", "92/3x2", "92/5x2"}));
    decoder.requests.clear();
    sentSinceLastLook();
    platform::setTimeScale(0.01);

    // The refill writes the full level of each slot with a capacity; the answers show it.
    mouseClick(w->ButtonFuncTanken);
    EXPECT_TRUE(w->RefillRunning());
    ASSERT_TRUE(central.waitUntil([&] { return !w->RefillRunning(); }));
    EXPECT_EQ(sentSinceLastLook(), (QStringList{"00 10 03 00 08 00 00 40 06 04 91 FF 00",
                                                "00 10 03 00 08 00 00 40 06 08 91 FF 00"}));
    ASSERT_TRUE(central.waitUntil([&] {
        return w->StaticTextFuelActual[0]->text() == "100%" && w->StaticTextFuelActual[1]->text() == "100%";
    }));
    EXPECT_EQ(w->StaticTextFuelCapacity[0]->text(), "5000 l / 5000 l");

    // A refused write changes nothing in the window.
    decoder.writeStatus = 0x80;
    decoder.requests.clear();
    App::get().gDelayTicksBetweenMfxCVRead = 0;
    w->RequestFuelRefillAll();
    central.waitUntil([&] { return decoder.requests.size() >= 2; });
    central.waitUntil([] { return false; }, 50);
    EXPECT_EQ(w->StaticTextFuelActual[0]->text(), "100%");
}

TEST_F(WindowControlLocoTest, ARefillGoesOnWhenItsWindowClosesAndEndsWhenTheProgramQuits)
{
    platform::setTimeScale(0.01);
    App::get().gDelayTicksBetweenMfxCVRead = 120;
    const auto refillAndClose = [&](bool quitting) {
        QPointer<WindowControlLoco> w = open();
        EXPECT_TRUE(w);
        if (!w)
            return;
        // The decoder reports a capacity for each of the three supplies.
        for (const char *capacity : {"00 00 40 06 04 92 13", "00 00 40 06 0C 92 01", "00 00 40 06 14 92 01"})
            central.inject(testsupport::Transport::Udp, report(0x07, capacity));
        EXPECT_TRUE(central.waitUntil([&] { return w->StaticTextFuelCapacity[2]->text() == "0 kg / 256 kg"; }));
        sentSinceLastLook();
        w->show();
        mouseClick(w->ButtonFuncTanken);
        EXPECT_TRUE(w->RefillRunning());
        App::get().gQuitStage = (quitting ? QuitStage::Ending : QuitStage::Running);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        central.waitUntil([] { return false; }, 150);
        App::get().gQuitStage = QuitStage::Running;
    };
    // The user asked for every supply: closing the window leaves the remaining writes to go.
    refillAndClose(false);
    EXPECT_EQ(sentSinceLastLook(), (QStringList{"00 10 03 00 08 00 00 40 06 04 91 FF 00",
                                                "00 10 03 00 08 00 00 40 06 08 91 FF 00",
                                                "00 10 03 00 08 00 00 40 06 0C 91 FF 00"}));
    // Quitting ends it.
    refillAndClose(true);
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 10 03 00 08 00 00 40 06 04 91 FF 00"});
}

TEST_F(WindowControlLocoTest, ATimedFunctionGoesOffByItselfUnlessTheWindowCloses)
{
    platform::setTimeScale(0.01);
    WindowControlLoco *w = open(kUid, {{}, {}, {5, 2, 0}});
    ASSERT_NE(w, nullptr);
    sentSinceLastLook();
    mouseClick(w->ButtonFuncs[2]);
    EXPECT_TRUE(w->TimedSwitchOffPending(2));
    ASSERT_TRUE(central.waitUntil([&] { return !w->ButtonFuncs[2]->Value(); }));
    EXPECT_EQ(sentSinceLastLook(), (QStringList{"00 0C 03 00 06 00 00 40 06 02 01 00 00",
                                                "00 0C 03 00 06 00 00 40 06 02 00 00 00"}));

    mouseClick(w->ButtonFuncs[2]);
    QPointer<WindowControlLoco> alive(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    central.waitUntil([] { return false; }, 60);
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 0C 03 00 06 00 00 40 06 02 01 00 00"});
}

TEST_F(WindowControlLocoTest, TwoHundredWindowsAtMostAndAClosedWindowsPlaceIsTakenAgain)
{
    App &app = App::get();
    for (qint64 i = 0; i < 200; ++i)
        ASSERT_NE(open(0x4000 + i), nullptr) << i;
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(open(0x5000), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first(), "200 loco windows are open already; please close one first.");

    QPointer<WindowControlLoco> fifth = windows.at(5);
    fifth->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fifth.isNull());
    EXPECT_EQ(app.locoWindowSlots.entries().at(5).caption, "empty window");
    EXPECT_FALSE(app.locoWindowSlots.entries().at(5).visible);
    WindowControlLoco *again = open(0x5000);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(app.locoWindowSlots.window(5), again);
    EXPECT_EQ(app.locoWindowSlots.entries().at(5).caption, "BR 20480");
    EXPECT_EQ(app.locoWindowSlots.count(), 200);
    // The parser finds the windows in slot order, the closed one no more.
    EXPECT_EQ(ReplyRoutes::get().locoWindows.count(), 200);
}

TEST_F(WindowControlLocoTest, TextsFollowTheLanguage)
{
    WindowControlLoco *w = open();
    ASSERT_NE(w, nullptr);
    App &app = App::get();
    for (const qint64 language : {0, 2}) {
        // The language switch re-captions the open window at once.
        app.SetLanguage(language);
        const bool german = language == 2;
        EXPECT_EQ(w->StaticTextFuelDesc[0]->text(), german ? "Wasser / Diesel:" : "Water / Diesel:");
        EXPECT_EQ(w->StaticTextFuelDesc[1]->text(), german ? "Kohle:" : "Coal:");
        EXPECT_EQ(w->ButtonBackW->toolTip(), german ? app.LanguageStringBackward() : "backwards");
        EXPECT_EQ(w->ButtonForW->toolTip(), german ? app.LanguageStringForward() : "forwards");
    }
}

// The relative luminance of a colour and the contrast ratio of two luminances, as used to
// judge whether text reads on its background.
static double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
static double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST_F(WindowControlLocoTest, GoAndStopCaptionsStayReadableOverTheirPictures)
{
    WindowControlLoco *w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    struct Case
    {
        const char *state;
        std::function<void()> show;
        QToolButton *button;
        const char *picture;
    };
    // Without a picture the caption itself fits its button.
    const auto captionFits = [](const QToolButton *button) {
        return button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 4;
    };
    EXPECT_TRUE(captionFits(w->ButtonGo));
    EXPECT_TRUE(captionFits(w->ButtonStop));
    const Case cases[] = {
        {"Go", [&] { w->SetGo(false); }, w->ButtonGo, "funcbuttonactivegreen.png"},
        {"Stop", [&] { w->SetStop(false); }, w->ButtonStop, "funcbuttonactivered.png"},
        {"overload", [&] { w->SetUeberlast(QStringLiteral("Booster")); }, w->ButtonStop, "funcbuttonactiveboosterred.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        c.show();
        QApplication::processEvents();
        ASSERT_TRUE(c.button->isChecked());
        QToolButton *other = c.button == w->ButtonGo ? w->ButtonStop : w->ButtonGo;
        EXPECT_TRUE(other->icon().isNull());
        EXPECT_TRUE(captionFits(other)) << other->text().toStdString();
        // The face is shown whole inside the button.
        const QSize size = c.button->iconSize();
        EXPECT_LE(size.width(), c.button->width());
        EXPECT_LE(size.height(), c.button->height());
        const QImage shown = c.button->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage plain = platform::picture(QString::fromLatin1(c.picture)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), plain.size());
        // The caption's ink: the pixels where the shown face differs from the plain picture,
        // each against the picture under it (seen on the button's own face colour).
        const QColor buttonFace = c.button->palette().color(QPalette::Button);
        const auto seen = [&buttonFace](QRgb pixel) {
            const double a = qAlpha(pixel) / 255.0;
            return QColor::fromRgbF(float(qRed(pixel) / 255.0 * a + buttonFace.redF() * (1 - a)),
                                    float(qGreen(pixel) / 255.0 * a + buttonFace.greenF() * (1 - a)),
                                    float(qBlue(pixel) / 255.0 * a + buttonFace.blueF() * (1 - a)));
        };
        QList<QPoint> ink;
        QRect inked;
        double inkLuminance = 0.5;
        double strongest = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const double under = luminance(seen(plain.pixel(x, y)));
                const double over = luminance(seen(shown.pixel(x, y)));
                if (std::abs(over - under) < 0.02)
                    continue;
                ink << QPoint(x, y);
                inked |= QRect(x, y, 1, 1);
                if (std::abs(over - under) > strongest) {
                    strongest = std::abs(over - under);
                    inkLuminance = over;
                }
            }
        ASSERT_FALSE(ink.isEmpty()) << "the caption is drawn on the face";
        // The whole caption lies on the face: its ink does not run to the face's edges.
        const QFontMetrics metrics(c.button->font(), &shown);
        const QString caption = c.button->text();
        EXPECT_LE(metrics.horizontalAdvance(caption), shown.width() - 2) << caption.toStdString();
        EXPECT_GT(inked.left(), 0);
        EXPECT_LT(inked.right(), shown.width() - 1);
        // Nearly every ink pixel stands on a background it contrasts with.
        qsizetype readable = 0;
        for (const QPoint &at : std::as_const(ink))
            if (contrast(inkLuminance, luminance(seen(plain.pixel(at)))) >= 4.5)
                ++readable;
        EXPECT_GE(double(readable) / double(ink.size()), 0.9) << readable << " of " << ink.size();
    }
}

TEST_F(WindowControlLocoTest, TheLocoPictureComesFromTheCentralsWebServerFittedIntoItsPlace)
{
    testsupport::FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    App::get().pCentralHttpPort = http.port();

    // Never enlarged; shrunk to fit 130 x 40 keeping its proportions. White is see-through
    // unless the picture brings its own alpha channel.
    struct Case
    {
        const char *name;
        const char *requested;
        QSize source;
        bool alpha;
        QSize shown;
    };
    const Case cases[] = {
        {"BR 218 #2", "/icons/BR%20218%20%232.png", {260, 40}, false, {130, 20}},
        {"V 100", "/icons/V%20100.png", {300, 100}, false, {120, 40}},
        {"E94", "/icons/E94.png", {100, 100}, true, {40, 40}},
        {"Koef", "/icons/Koef.png", {120, 30}, false, {120, 30}},
        {"BR 50", "/icons/BR%2050.png", {130, 40}, true, {130, 40}},
        {"BR 52", "/icons/BR%2052.png", {131, 40}, false, {130, 39}},
        {"BR 55", "/icons/BR%2055.png", {130, 41}, false, {126, 40}},
    };
    qint64 uid = kUid;
    QList<WindowControlLoco *> shown;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        http.setBody(QStringLiteral("/icons/") + QString::fromUtf8(c.name) + QStringLiteral(".png"),
                     png(c.source, c.alpha), 200, "image/png");
        http.clearRequests();
        WindowControlLoco *w = open(uid++, {}, QString::fromUtf8(c.name));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(central.waitUntil([&] { return !w->PictureRequestPending(); }));
        EXPECT_EQ(http.requests(), QStringList{QString::fromLatin1(c.requested)});
        EXPECT_TRUE(w->CanvasLokIcon->isVisible());
        const QImage picture = w->CanvasLokIcon->backdrop();
        EXPECT_EQ(picture.size(), c.shown);
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), c.alpha ? 255 : 0);
        EXPECT_EQ(picture.pixelColor(c.shown.width() / 2, c.shown.height() / 2), QColor(Qt::red));
        shown << w;
    }

    // A picture the central does not have, and an empty name, leave the picture as it was.
    http.clearRequests();
    const QImage before = shown.first()->CanvasLokIcon->backdrop();
    shown.first()->SetLokIcon(QStringLiteral("missing"));
    ASSERT_TRUE(central.waitUntil([&] { return !shown.first()->PictureRequestPending(); }));
    shown.first()->SetLokIcon(QString());
    EXPECT_EQ(http.requests(), QStringList{"/icons/missing.png"});
    EXPECT_EQ(shown.first()->CanvasLokIcon->backdrop(), before);
    EXPECT_EQ(shown.at(1)->CanvasLokIcon->backdrop().size(), QSize(120, 40)); // each window its own
    WindowControlLoco *none = open(uid++, {}, QStringLiteral("missing"));
    ASSERT_TRUE(central.waitUntil([&] { return !none->PictureRequestPending(); }));
    EXPECT_FALSE(none->CanvasLokIcon->isVisible());
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(WindowControlLocoTest, APictureTheCentralDoesNotGiveIsALogLineAndNoBox)
{
    testsupport::FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    testsupport::RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    App &app = App::get();
    const QStringList names = {"BR 05", "V 200", "E 10"};
    for (const QString &name : names) {
        http.setBody("/icons/" + name + ".png", png({60, 20}, false), 200, "image/png");
        http.setDelay("/icons/" + name + ".png", 3000);
    }
    const struct
    {
        const char *name;
        bool refused;
        const char *why; // the traffic log's words
    } cases[] = {
        {"the web server refuses", true, "connection refused by 127.0.0.1"},
        {"the web server does not answer in time", false, "no complete answer within 30 seconds"},
    };
    qint64 uid = kUid;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        app.pCentralHttpPort = c.refused ? refusing.port() : http.port();
        platform::setTimeScale(c.refused ? 1.0 : 0.01); // the 30 s time-out lasts 0.3 s
        app.trafficLog().Clear();
        // Several loco windows filled one after the other, as with several rows chosen.
        QList<WindowControlLoco *> filled;
        for (const QString &name : names) {
            WindowControlLoco *w = open(uid++, {}, name);
            ASSERT_NE(w, nullptr);
            w->show();
            filled << w;
        }
        ASSERT_TRUE(central.waitUntil([&] {
            return std::none_of(filled.begin(), filled.end(),
                                [](WindowControlLoco *w) { return w->PictureRequestPending(); });
        }));
        // Nothing changes in the windows, and nothing waits for an OK.
        EXPECT_EQ(dialogs.messages, QStringList());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (WindowControlLoco *w : filled)
            EXPECT_FALSE(w->CanvasLokIcon->isVisible());
        QStringList http;
        for (const QString &line : app.trafficLog().lines())
            if (line.mid(11).startsWith(QStringLiteral("http: ")))
                http << line.mid(11);
        http.sort();
        QStringList expected;
        for (const QString &name : names)
            expected << QStringLiteral("http: %1 - /icons/%2.png").arg(QString::fromUtf8(c.why), name);
        expected.sort();
        EXPECT_EQ(http, expected);
    }
}

TEST_F(WindowControlLocoTest, FetchingThePictureNeitherHoldsTheWindowUpNorOutlivesIt)
{
    testsupport::FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    App::get().pCentralHttpPort = http.port();
    http.setBody(QStringLiteral("/icons/slow.png"), png({60, 20}, false), 200, "image/png");
    http.setDelay(QStringLiteral("/icons/slow.png"), 700);

    // While the picture is on its way the window drives the loco.
    WindowControlLoco *w = open(kUid, {}, QStringLiteral("slow"));
    ASSERT_NE(w, nullptr);
    sentSinceLastLook();
    EXPECT_TRUE(w->PictureRequestPending());
    w->SliderSpeed->setValue(50);
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 08 03 00 06 00 00 40 06 01 F8 00 00"});
    EXPECT_TRUE(w->PictureRequestPending());
    ASSERT_TRUE(central.waitUntil([&] { return w->CanvasLokIcon->isVisible(); }));

    // A window closed before its picture came: the answer finds nobody. A second window asked
    // after it gets its own answer later than the first one's would have come.
    WindowControlLoco *closing = open(0x4007, {}, QStringLiteral("slow"));
    ASSERT_NE(closing, nullptr);
    QPointer<WindowControlLoco> gone(closing);
    closing->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    WindowControlLoco *next = open(0x4008, {}, QStringLiteral("slow"));
    ASSERT_TRUE(central.waitUntil([&] { return next->CanvasLokIcon->isVisible(); }));
    EXPECT_EQ(App::get().locoWindowSlots.window(1), next);
    EXPECT_EQ(dialogs.messages, QStringList());
}
