// The mfx window driving its request engine against the fake central's scripted decoder, as the
// user meets it: real widgets offscreen, the real event loop, the program's own links. The Read
// button walks the decoder and fills the structure lists; busy indicator, Cancel and closing
// stop the running sequence; the pages' read and write buttons reach the decoder.
#include "mfx/MfxTestSupport.h"

#include "app/ui/MenuBar1.h"
#include "controls/ListBoxExt.h"
#include "documents/DocumentEdit.h"
#include "documents/DocumentWindowSupport.h"
#include "documents/MetaInfosModels.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Ticks.h"
#include "support/Fixtures.h"
#include "support/RecordingDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kUid = 0x4006;

class MfxWindowEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mfxtest::connectCentral(central));
        decoder = &central.addMfxDecoder(kUid);
    }
    void TearDown() override
    {
        for (WindowMfxProgramming *w : WindowMfxProgramming::openWindows())
            delete w;
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // A window opened by the Communicate menu, the decoder's UID typed into its address field.
    WindowMfxProgramming *open(const QString &address = QString::number(kUid))
    {
        QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2MfxCVProg"));
        EXPECT_TRUE(command && MenuBarModel::dispatch(command));
        WindowMfxProgramming *w = WindowMfxProgramming::openWindows().value(0);
        if (!w)
            return nullptr;
        auto *field = w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
        field->setFocus();
        QTest::keyClicks(field, address);
        QTest::keyClick(field, Qt::Key_Return);
        return w;
    }
    static void click(WindowMfxProgramming *w, const char *name, int index = MfxForm::kNoIndex)
    {
        auto *button = w->ctl<QAbstractButton>(QString::fromLatin1(name), index);
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    static void tick(WindowMfxProgramming *w, const char *box, bool on)
    {
        if (auto *b = w->ctl<QCheckBox>(QString::fromLatin1(box)))
            b->setChecked(on);
    }
    // Waits until the window shows no running sequence.
    bool idle(WindowMfxProgramming *w, int timeoutMs = 20000)
    {
        // A warning read before a walk starts it from the event loop.
        dialogs.settle();
        return central.waitUntil([w] { return !w->IsBusy() && !w->engine().busy() && !w->ReadingLocoValues(); },
                                 timeoutMs);
    }
    QStringList requests() const { return mfxtest::requestTexts(*decoder); }
    static QStringList rows(WindowMfxProgramming *w, const char *name, int index = MfxForm::kNoIndex)
    {
        QStringList lines;
        auto *list = w->ctl<ListBoxBasic>(QString::fromLatin1(name), index);
        if (!list)
            return {QStringLiteral("<no list>")};
        for (int r = 0; r < list->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->ColumnCount(); ++c)
                cells << list->Cell(r, c);
            lines << cells.join(u'|');
        }
        return lines;
    }

    testsupport::FakeCentral central;
    testsupport::RecordingDialogs dialogs;
    testsupport::FakeMfxDecoder *decoder = nullptr;
};

// The minimal decoder: root with Blocks at CV 2, a motor block of three elements at CV 8.
const QStringList kMinimalWalk = {"read 0/0x6", "read 1/0", "read 2/0", "read 3/0", "read 2/1x16",
                                  "read 8/0x6", "read 9/0", "read 10/0", "read 11/0"};

TEST_F(MfxWindowEngine, ReadWalksTheDecoderAndFillsTheStructureLists)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    tick(w, "CheckBoxReadBasicM4LocoValues", false);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), kMinimalWalk);
    EXPECT_EQ(w->StatusText(), QString());

    EXPECT_EQ(rows(w, "ListboxM4RootBlockbeschreibung"),
              QStringList({"0|1", "1|1", "2|1", "3|0", "4|0", "5|3"}));
    EXPECT_EQ(rows(w, "ListboxM4RootElements"),
              QStringList({"CV 1|16 (10h)|Product", "CV 2|23 (17h)|Blocks", "CV 3|24 (18h)|Name"}));
    const QStringList offsets = rows(w, "ListboxM4RootGroupOffsets");
    ASSERT_EQ(offsets.size(), 16);
    EXPECT_EQ(offsets.at(0), u"Block 2|2h => CV 8|010501000103|");
    EXPECT_EQ(rows(w, "ListboxM4Directory", 0),
              QStringList({"CV 9 (9h)|17 (11h)|Typ|1 Byte", "CV 10 (Ah)|21 (15h)|Control|4 Bytes",
                           "CV 11 (Bh)|23 (17h)|Speed table|28 Bytes"}));
    // Behind the texts: the element's CV, its type and its size.
    auto *motor = w->ctl<ListBoxBasic>(QStringLiteral("ListboxM4Directory"), 0);
    EXPECT_EQ(motor->CellTag(1, 0).toLongLong(), 10);
    EXPECT_EQ(motor->CellTag(1, 1).toLongLong(), 21);
    EXPECT_EQ(motor->CellTag(2, 3).toLongLong(), 28);
    for (int block = 1; block < 14; ++block)
        EXPECT_TRUE(rows(w, "ListboxM4Directory", block).isEmpty()) << block;
    // Through a central station the read first warns about the central's own dialog.
    EXPECT_EQ(dialogs.messages,
              QStringList({"Please ensure that the CV-programming dialog is not active in the CS2 itself! "
                           "Otherwise, the CS2 will crash."}));

    // A second read of another decoder starts afresh: no row of the first one is left.
    decoder->memory.clear();
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("signal-accessory.txt")));
    click(w, "RadioButtonM4RootReadLocoOrSignal", 1);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w));
    EXPECT_TRUE(rows(w, "ListboxM4Directory", 0).isEmpty());
    EXPECT_FALSE(rows(w, "ListboxM4Directory", 9).isEmpty());
    EXPECT_TRUE(dialogs.messages.value(1).endsWith(
        "\n\nWhen reading signals, please ensure that the user interface of the CS2 is set to 'Keyboard', "
        "otherwise the signal will be entered as a locomotive into the database of the CS2."));
}

TEST_F(MfxWindowEngine, WhatTheReadCovers)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    tick(w, "CheckBoxReadBasicM4LocoValues", false);
    decoder->rejectedWrites.insert(0); // the byte is not kept as the root description's first byte
    // "SUSI - send byte 03h": the function range byte goes out before the root request.
    w->ctl<QComboBox>(QStringLiteral("PopupMenuPrefixByte"))->setCurrentIndex(2);
    // Without the motor elements only the structure is read.
    tick(w, "CheckBoxReadMotorElements", false);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 0/0=3", "read 0/0x6", "read 1/0", "read 2/0", "read 3/0",
                                       "read 2/1x16", "read 8/0x6"}));
    EXPECT_TRUE(rows(w, "ListboxM4Directory", 0).isEmpty());

    // An invalid address sends nothing and says so; the field keeps what was typed.
    decoder->requests.clear();
    w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"))->setText(QStringLiteral("12"));
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w));
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_EQ(w->StatusText(), u"No valid M4-address.");
    EXPECT_EQ(w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"))->text(), u"12");
}

TEST_F(MfxWindowEngine, WhatToReadChangedDuringTheWalkCountsForTheBlocksAhead)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    decoder->replyDelayMs = 5;
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    tick(w, "CheckBoxReadBasicM4LocoValues", false);
    click(w, "PushButtonM4RootBlockbeschreibung");
    // While the motor block is read, the telemetry blocks are unticked.
    ASSERT_TRUE(central.waitUntil([&] { return requests().contains(u"read 17/0"); }, 20000));
    tick(w, "CheckBoxReadTelemetrieInfos", false);
    ASSERT_TRUE(idle(w, 60000));
    const QStringList all = requests();
    EXPECT_TRUE(all.contains(u"read 113/0"));   // the simulation block is still read
    EXPECT_FALSE(all.contains(u"read 129/0"));  // telemetry, energy and SUSI are not
    EXPECT_FALSE(all.contains(u"read 145/0"));
    EXPECT_TRUE(rows(w, "ListboxM4Directory", 11).isEmpty());
}

TEST_F(MfxWindowEngine, TheCentralWarningComesOnlyThroughACentralStation)
{
    // The warning's own wording in English and German, its letters joined from the special
    // characters (which hold transliterations from the start).
    EXPECT_EQ(WindowMfxProgramming::TextDisableCS2GUI(2, false),
              u"Bitte stellen Sie sicher, dass an der CS2 selbst der CV-Programmierdialog nicht aktiv ist! "
              u"Andernfalls wird die CS2 abstuerzen.");
    EXPECT_EQ(WindowMfxProgramming::TextDisableCS2GUI(2, true).section(QStringLiteral("\n\n"), 1),
              u"Beim Auslesen von Signalen stellen Sie bitte sicher, dass die Benutzeroberflaeche der CS2 auf "
              u"'Keyboard' eingestellt ist, andernfalls wird das Signal als Lokomotive in die Datenbank der CS2 "
              u"eingetragen.");
    EXPECT_EQ(WindowMfxProgramming::TextDisableCS2GUI(10, false), WindowMfxProgramming::TextDisableCS2GUI(0, false));
    for (qint64 language : {1, 3, 4, 5, 6, 7, 8, 9, 11})
        EXPECT_NE(WindowMfxProgramming::TextDisableCS2GUI(language, true),
                  WindowMfxProgramming::TextDisableCS2GUI(0, true)) << language;

    // Over the serial interface the read starts without a box.
    ASSERT_TRUE(testsupport::openProgramSerial(central));
    App::get().gSyntax = 201;
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    tick(w, "CheckBoxReadBasicM4LocoValues", false);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), kMinimalWalk);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MfxWindowEngine, InterfaceKind14ReadsAndWritesTheDecoderAsThroughACS2)
{
    // Kind 14 is the second network kind: the same UDP link, the same frames as kind 13.
    App::get().gDevice = 14;
    App::get().gDelayTicksBetweenMfxCVRead = 1;
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"M4 CV-programming using a CS3");
    tick(w, "CheckBoxReadBasicM4LocoValues", false);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), kMinimalWalk);
    EXPECT_EQ(w->StatusText(), QString());
    // The warning about the central's own dialog, with its beep, and nothing else.
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.beeps, 1);
    // Command 0x07, then length 7, UID 00 00 40 06, index << 2 | CV high bits, CV low byte, count.
    QStringList reads;
    for (const testsupport::RecordedFrame &f : central.frames(testsupport::cmd::ConfigRead))
        reads << testsupport::hex(f.bytes.left(2) + f.bytes.mid(4));
    EXPECT_EQ(reads, QStringList({"00 0E 07 00 00 40 06 00 00 06 00", "00 0E 07 00 00 40 06 00 01 01 00",
                                  "00 0E 07 00 00 40 06 00 02 01 00", "00 0E 07 00 00 40 06 00 03 01 00",
                                  "00 0E 07 00 00 40 06 04 02 10 00", "00 0E 07 00 00 40 06 00 08 06 00",
                                  "00 0E 07 00 00 40 06 00 09 01 00", "00 0E 07 00 00 40 06 00 0A 01 00",
                                  "00 0E 07 00 00 40 06 00 0B 01 00"}));
    EXPECT_EQ(rows(w, "ListboxM4Directory", 0).size(), 3);

    // A write goes out too: the name (root element at CV 3), "B" into index 1 first.
    central.clearRecords();
    w->ShowPage(1);
    w->ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), 0)->setText(QStringLiteral("B"));
    click(w, "PushButtonRootInfoWriteCV", 0);
    ASSERT_TRUE(idle(w));
    const QList<testsupport::RecordedFrame> writes = central.frames(testsupport::cmd::ConfigWrite);
    ASSERT_EQ(writes.size(), 16);
    EXPECT_EQ(testsupport::hex(writes.first().bytes.left(2) + writes.first().bytes.mid(4)),
              u"00 10 08 00 00 40 06 04 03 42 00");
    EXPECT_EQ(decoder->cv(3, 1), 'B');
    EXPECT_EQ(w->StatusText(), MfxEngine::TextWriteOkay(kUid, 3, 16));
}

TEST_F(MfxWindowEngine, LocoValuesFollowACompletedWalk)
{
    // Each of the name, symbol and analog command steps takes the read delay, 200 ms here.
    App::get().gDelayTicksBetweenMfxCVRead = 12;
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    for (int index = 6; index <= 16; ++index)
        decoder->setCv(9, index, 0);
    decoder->setCv(7, 2, 0);
    for (int index = 3; index <= 8; ++index)
        decoder->setCv(7, index, 0);
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(central.waitUntil([&] { return requests().contains(u"read 7/1x8"); }, 30000));
    ASSERT_TRUE(idle(w));
    // After the walk: the name (element at CV 9), the target symbols (CV 7), the decoder
    // having a "Command analog" element (CV 95), its three counts, and the icon entries of the
    // function lines: F0 .. F3, then standstill, drive and four sensors by their offsets.
    const QStringList all = requests();
    const qsizetype walkEnd = all.indexOf(u"read 9/1x16");
    ASSERT_GT(walkEnd, 0);
    EXPECT_EQ(all.mid(walkEnd), QStringList({"read 9/1x16", "read 7/1x8", "read 95/1x3", "read 81/1x3", "read 82/1x3",
                                             "read 83/1x3", "read 84/1x3", "read 81/1x3", "read 82/1x3",
                                             "read 83/1x3", "read 84/1x3", "read 85/1x3", "read 86/1x3"}));
    EXPECT_EQ(w->StatusText(), QString());
    EXPECT_EQ(rows(w, "ListboxM4Directory", 11).size(), 4);
    // The decoder answers at once, yet each step lasts the delay: the name, the symbol, the
    // analog counts and the first icon entry leave at least 11 ticks (183 ms) apart.
    const auto sentAt = [this](const char *read) {
        for (const testsupport::RecordedFrame &f : central.frames(testsupport::cmd::ConfigRead))
            if (testsupport::hex(f.bytes.left(2) + f.bytes.mid(4)) == QLatin1String(read))
                return f.ms;
        return qint64(-1);
    };
    const qint64 at[] = {sentAt("00 0E 07 00 00 40 06 04 09 10 00"), sentAt("00 0E 07 00 00 40 06 04 07 08 00"),
                         sentAt("00 0E 07 00 00 40 06 04 5F 03 00"), sentAt("00 0E 07 00 00 40 06 04 51 03 00")};
    for (int k = 1; k < 4; ++k) {
        ASSERT_GE(at[k - 1], 0) << k;
        EXPECT_GE(at[k] - at[k - 1], 183) << k;
    }

    // Cancel while the symbol's step runs: its step runs out, nothing more is sent, and the
    // busy indicator and the Cancel button are off from the cancel on.
    auto *cancel = w->ctl<QPushButton>(QStringLiteral("PushButtonM4Cancel"));
    QWidget *wheel = w->form().control(QStringLiteral("ChasingArrows1"));
    bool stillRunning = false;
    decoder->loseIf = [&](const testsupport::CvRequest &r) {
        if (r.cv == 7 && r.index == 1) {
            QTest::mouseClick(cancel, Qt::LeftButton);
            stillRunning = w->ReadingLocoValues() && !wheel->isVisible() && !cancel->isEnabled();
        }
        return false;
    };
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(central.waitUntil([&] { return requests().size() > all.size() + 1; }, 30000));
    ASSERT_TRUE(idle(w));
    EXPECT_TRUE(stillRunning);
    const QStringList again = requests().mid(all.size());
    EXPECT_EQ(again.mid(again.indexOf(u"read 9/1x16")), QStringList({"read 9/1x16", "read 7/1x8"}));
    EXPECT_FALSE(wheel->isVisible());
    EXPECT_FALSE(cancel->isEnabled());
}

// A name that never answers: its step ends after the read delay with a read time-out for the
// decoder, reported once, the read not asked again; the closing line names what was not read.
TEST_F(MfxWindowEngine, ALocoValueReadStillAwaitedAtTheEndOfItsStepTimesOut)
{
    App::get().gDelayTicksBetweenMfxCVRead = 12;
    App::get().gDelayTicksTimeoutMfxCVWrite = 60; // the engine alone would wait 1 s and ask again
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    decoder->loseIf = [](const testsupport::CvRequest &r) { return r.cv == 3 && r.index == 1; };
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(central.waitUntil([&] { return requests().contains(u"read 3/1x16"); }, 20000));
    const qint64 asked = platform::ticks();
    ASSERT_TRUE(central.waitUntil([&] { return w->StatusText() == u"Error: Read-Timeout 4006h: CV 0h, idx 0h"; }));
    EXPECT_GE(platform::ticks() - asked, 11);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests().mid(kMinimalWalk.size()), QStringList({"read 3/1x16"}));
    EXPECT_EQ(w->StatusText(), u"Error: not read: CV 3h, idx 1h");
    EXPECT_FALSE(w->IsBusy());
}

// The index-0 series of the window over the root elements after a walk, listed anew in
// italics: one read a CV, the rows upright as they are asked for; Cancel in the middle stops
// it; an invalid address sends nothing.
TEST_F(MfxWindowEngine, IndexZeroSeriesOverTheRootElements)
{
    App::get().gDelayTicksBetweenMfxCVRead = 6;
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    tick(w, "CheckBoxReadBasicM4LocoValues", false);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w));
    decoder->requests.clear();
    w->engine().model().InitListBoxM4RootElements(3, 1);
    auto *list = w->ctl<ListBoxBasic>(QStringLiteral("ListboxM4RootElements"));
    ASSERT_TRUE(list);
    auto *cancel = w->ctl<QPushButton>(QStringLiteral("PushButtonM4Cancel"));
    QWidget *wheel = w->form().control(QStringLiteral("ChasingArrows1"));

    QStringList seen; // at each request: the rows' italics, and the Cancel button
    decoder->loseIf = [&](const testsupport::CvRequest &r) {
        QString t = QString::number(r.cv) + u':';
        for (int row = 0; row < list->RowCount(); ++row)
            t += list->CellItalic(row, 0) ? u'i' : u'-';
        seen << t + QLatin1String(cancel->isEnabled() && wheel->isVisible() ? "+" : "");
        return false;
    };
    ASSERT_TRUE(w->MakeCVZeroMfxRequest(1, 3));
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 1/0", "read 2/0", "read 3/0"}));
    EXPECT_EQ(seen, QStringList({"1:-ii+", "2:--i+", "3:---+"}));
    EXPECT_EQ(rows(w, "ListboxM4RootElements"), QStringList({"CV 1|16 (10h)|", "CV 2|23 (17h)|", "CV 3|24 (18h)|"}));
    EXPECT_EQ(w->StatusText(), QString());

    // Cancel clicked as the second CV is asked for: nothing more goes out.
    decoder->requests.clear();
    decoder->loseIf = [&](const testsupport::CvRequest &r) {
        if (r.cv == 2)
            QTest::mouseClick(cancel, Qt::LeftButton);
        return false;
    };
    ASSERT_TRUE(w->MakeCVZeroMfxRequest(1, 3));
    ASSERT_TRUE(central.waitUntil([&] { return decoder->requests.size() == 2; }));
    EXPECT_FALSE(wheel->isVisible());
    EXPECT_FALSE(cancel->isEnabled());
    testsupport::waitUntil([] { return false; }, 350); // more than three read delays
    EXPECT_EQ(requests(), QStringList({"read 1/0", "read 2/0"}));

    // An invalid address: said once, nothing sent, no row.
    decoder->requests.clear();
    w->engine().model().rootElements.clear();
    w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"))->setText(QStringLiteral("12"));
    EXPECT_FALSE(w->MakeCVZeroMfxRequest(1, 3));
    EXPECT_EQ(w->StatusText(), u"Error: invalid address");
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_TRUE(w->engine().model().rootElements.isEmpty());
}

TEST_F(MfxWindowEngine, BusyIndicatorAndCancel)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    decoder->replyDelayMs = 150;
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    auto *cancel = w->ctl<QPushButton>(QStringLiteral("PushButtonM4Cancel"));
    QWidget *wheel = w->form().control(QStringLiteral("ChasingArrows1"));
    EXPECT_FALSE(cancel->isEnabled());
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(central.waitUntil([&] { return decoder->requests.size() >= 3; }, 10000));
    EXPECT_TRUE(wheel->isVisible());
    EXPECT_TRUE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(wheel->isVisible());
    EXPECT_FALSE(w->engine().busy());
    EXPECT_EQ(w->StatusText(), QString());
    // The answer on its way arrives and asks for nothing more.
    const qsizetype asked = decoder->requests.size();
    testsupport::waitUntil([] { return false; }, 600);
    EXPECT_EQ(decoder->requests.size(), asked);
    EXPECT_FALSE(w->IsBusy());

    // The next read is not held by the cancel.
    decoder->replyDelayMs = 0;
    tick(w, "CheckBoxReadBasicM4LocoValues", false);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w, 60000));
    EXPECT_EQ(rows(w, "ListboxM4Directory", 13).size(), 6);
}

TEST_F(MfxWindowEngine, PageButtonsReadAndWriteThroughTheEngine)
{
    App::get().gDelayTicksBetweenMfxCVRead = 1;   // sixteen writes in a row, each with its gap
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    for (int index = 1; index <= 16; ++index)
        decoder->setCv(3, index, index == 1 ? 'M' : 0);
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    tick(w, "CheckBoxReadBasicM4LocoValues", false);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w));
    decoder->requests.clear();

    // The name (root element at CV 3): sixteen bytes from index 1.
    w->ShowPage(1);
    ASSERT_TRUE(w->form().control(QStringLiteral("PushButtonRootInfoReadCV"), 0)->isEnabled());
    EXPECT_FALSE(w->form().control(QStringLiteral("GroupBoxRootInfo"), 4)->isEnabled());
    click(w, "PushButtonRootInfoReadCV", 0);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 3/1x16"}));
    auto *name = w->ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), 0);
    name->setText(QStringLiteral("BR 86"));
    click(w, "PushButtonRootInfoWriteCV", 0);
    ASSERT_TRUE(idle(w));
    const QByteArray written = "BR 86";
    for (int index = 1; index <= 16; ++index)
        EXPECT_EQ(decoder->cv(3, index), index <= written.size() ? written.at(index - 1) : 0) << index;
    EXPECT_EQ(requests().size(), 17);
    EXPECT_EQ(requests().at(1), u"write 3/1=66");
    EXPECT_EQ(w->StatusText(), MfxEngine::TextWriteOkay(kUid, 3, 16));

    // The repeat button sends the last read again.
    decoder->requests.clear();
    click(w, "BevelButtonRepeatGetCV");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 3/1x16"}));

    // A refused write is reported in the status line, in bold red; the others still go out.
    decoder->rejectedWrites.insert(quint16(16 << 10 | 3));
    decoder->requests.clear();
    click(w, "PushButtonRootInfoWriteCV", 0);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests().size(), 16);
    EXPECT_EQ(w->StatusText(), MfxEngine::TextWriteError(kUid, 3, 16));
    auto *status = w->ctl<QLabel>(QStringLiteral("HinweisTextSchreibErfolg"));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(0xFF, 0x01, 0x01));
    EXPECT_TRUE(status->font().bold());
}

TEST_F(MfxWindowEngine, ClosingCancelsAndALateAnswerReachesNothing)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("loco-sound-telemetry.txt")));
    decoder->replyDelayMs = 300;
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    QPointer<WindowMfxProgramming> alive(w);
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(central.waitUntil([&] { return decoder->requests.size() >= 2; }, 10000));
    w->close();
    const qsizetype asked = decoder->requests.size();
    const QStringList rootElements = rows(w, "ListboxM4RootElements");
    EXPECT_FALSE(w->engine().busy());
    // The answer of the step on the wire arrives after the window was closed: it changes
    // nothing there and asks for nothing.
    testsupport::waitUntil([] { return false; }, 900);
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(w->StatusText(), QString());
    EXPECT_FALSE(w->IsBusy());
    EXPECT_EQ(rows(w, "ListboxM4RootElements"), rootElements);
    // A closed window sends nothing, whatever still reaches it.
    w->ReadBasicM4LocoValues();
    EXPECT_FALSE(w->RequestCVs(9, 1, 1));
    EXPECT_EQ(decoder->requests.size(), asked);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(decoder->requests.size(), asked);
    EXPECT_TRUE(WindowMfxProgramming::openWindows().isEmpty());
}

TEST_F(MfxWindowEngine, AWindowPerDecoderAnswersOnlyItsOwnUID)
{
    central.addMfxDecoder(0x4007).setCv(5, 1, 0x21);
    decoder->setCv(5, 1, 0x11);
    WindowMfxProgramming::InstallWindowCreation();
    WindowMfxProgramming *a = WindowMfxProgramming::ShowForUID(kUid);
    WindowMfxProgramming *b = WindowMfxProgramming::ShowForUID(0x4007);
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(WindowMfxProgramming::ShowForUID(kUid), a);
    EXPECT_EQ(WindowMfxProgramming::openWindows().size(), 2);
    // Each window's engine works for the UID its address field holds.
    EXPECT_EQ(a->engine().GetLocalID(), kUid);
    EXPECT_EQ(b->engine().GetLocalID(), 0x4007);
    bool done = false;
    ASSERT_TRUE(b->engine().ReadCV(5, 1, [&](const MfxResult &r) {
        done = true;
        EXPECT_EQ(r.values, QList<qint64>{0x21});
    }));
    ASSERT_TRUE(central.waitUntil([&] { return done; }));
    EXPECT_EQ(central.mfxDecoder(0x4007)->requests.size(), 1);
    EXPECT_TRUE(decoder->requests.isEmpty());
}

} // namespace

// The document window's hand-over, as the user chooses it: task button 8 on the selected loco
// records opens a window per mfx decoder, and a record already shown reuses its window.
class MfxWindowFromDocument : public testsupport::DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        WindowMfxProgramming::InstallWindowCreation();
    }
    void TearDown() override
    {
        for (WindowMfxProgramming *w : WindowMfxProgramming::openWindows())
            delete w;
        docedit::MfxWindowOpener() = nullptr;
        DocumentWindowTest::TearDown();
    }
    // The records selected, then task button 8.
    void showInMfxWindow(WindowMetaInfos *w, const QList<int> &rows)
    {
        auto *model = qobject_cast<MetaListModel *>(w->ListBox1->model());
        ASSERT_TRUE(model);
        w->thisListBoxHasFocus = w->ListBox1;
        model->SetListIndex(rows.value(0, -1));
        for (int r = 0; r < model->RowCount(); ++r)
            model->SetSelected(r, rows.contains(r));
        ProgramWindow::bringToFront(w);
        ASSERT_TRUE(w->BevelButtonTasks[8]->isVisibleTo(w));
        QTest::mouseClick(w->BevelButtonTasks[8], Qt::LeftButton);
    }
    // A copy of the loco list fixture opened in its document window.
    WindowMetaInfos *openLocoList()
    {
        const QString path = dir.filePath(QStringLiteral("lokomotive.cs2"));
        if (!QFile::copy(testsupport::fixturePath(QStringLiteral("lokomotive.cs2")), path))
            return nullptr;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        App::get().OpenFile(path);
        return windows().isEmpty() ? nullptr : windows().last();
    }
    static QStringList addresses()
    {
        QStringList list;
        for (WindowMfxProgramming *w : WindowMfxProgramming::openWindows())
            list << w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"))->text();
        return list;
    }
    QTemporaryDir dir;
};

TEST_F(MfxWindowFromDocument, TaskButtonOpensOrReusesAWindowPerUID)
{
    WindowMetaInfos *doc = openLocoList();
    ASSERT_TRUE(doc);

    showInMfxWindow(doc, {2, 1});
    EXPECT_EQ(addresses(), QStringList({"16389", "16390"}));
    for (WindowMfxProgramming *w : WindowMfxProgramming::openWindows()) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->CurrentPage(), 0);
        EXPECT_EQ(w->engine().GetLocalID(), w->PeekLocalID());
    }
    // The same record again: its window comes to the front, no second one is made.
    showInMfxWindow(doc, {1});
    EXPECT_EQ(addresses(), QStringList({"16389", "16390"}));
    // A record that is no mfx decoder beeps and opens nothing.
    const int beeps = dialogs.beeps;
    showInMfxWindow(doc, {0});
    EXPECT_EQ(addresses().size(), 2);
    EXPECT_EQ(dialogs.beeps, beeps + 1);
}

TEST_F(MfxWindowFromDocument, EditShowInMfxWindowReachesTheDocumentInFront)
{
    WindowMetaInfos *doc = openLocoList();
    ASSERT_TRUE(doc);
    auto *model = qobject_cast<MetaListModel *>(doc->ListBox1->model());
    ASSERT_TRUE(model);
    doc->thisListBoxHasFocus = doc->ListBox1;
    model->SetListIndex(2);
    model->SetSelected(2, true);
    ProgramWindow::bringToFront(doc);
    ASSERT_TRUE(QTest::qWaitFor([doc] { return ProgramWindow::front() == ProgramWindow::of(doc); }, 5000));

    // The item is on the application bar only; the document window's own bar has none.
    QAction *item = MenuBar1::get().item(QStringLiteral("EditShowInM4CVWin"));
    ASSERT_TRUE(item);
    ASSERT_FALSE(doc->menuBarModel()->item(QStringLiteral("EditShowInM4CVWin")));
    EXPECT_TRUE(MenuBarModel::dispatch(item));
    EXPECT_EQ(addresses(), QStringList({"16390"}));
    // Chosen again for the same record, it reuses the window.
    ProgramWindow::bringToFront(doc);
    ASSERT_TRUE(QTest::qWaitFor([doc] { return ProgramWindow::front() == ProgramWindow::of(doc); }, 5000));
    EXPECT_TRUE(MenuBarModel::dispatch(item));
    EXPECT_EQ(addresses(), QStringList({"16390"}));
}
