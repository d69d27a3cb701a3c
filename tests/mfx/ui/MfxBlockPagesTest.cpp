// The block pages of the mfx window as the user meets them: their designed form against the
// layout tables, and against the fake central's decoder images the groups the walk enables, the
// exact requests of their read and write buttons, what the answers show, and the refusals.
#include "mfx/ui/MfxPageFixture.h"

#include "app/ui/MenuBar1.h"
#include "controls/ListBoxBasic.h"
#include "controls/SmallControls.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/MfxBlockPages.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "support/CaptionFit.h"
#include "support/Fixtures.h"
#include "support/RecordingDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using mfxtest::kUid;

using mfxtest::golden;
using mfxtest::sortedLines;

TEST(MfxBlockPagesForm, TheDesignedPagesMatchTheLayoutTables)
{
    App::resetForTests();
    WindowMfxProgramming w;
    EXPECT_TRUE(w.form().errors().isEmpty()) << w.form().errors().join(u'\n').toStdString();
    const struct { int page; const char *file; } pages[] = {
        {5, "design-timer.txt"},      {9, "design-sound.txt"}, {11, "design-simulation.txt"},
        {12, "design-signal.txt"},    {13, "design-servo.txt"}, {14, "design-telemetry.txt"},
        {7, "design-legacyanalog.txt"}, {8, "design-legacymmdcc.txt"},
        {10, "design-misc.txt"},      {15, "design-energy.txt"}, {16, "design-susi.txt"},
        {17, "design-preferences.txt"},
    };
    for (const auto &p : pages)
        EXPECT_EQ(sortedLines(w.form().LayoutDump(p.page + 1)), sortedLines(golden(QString::fromLatin1(p.file))))
            << p.file;
    EXPECT_EQ(w.form().unboundHandlers(w.handlers()), QStringList());
}

class MfxBlockPagesTest : public mfxtest::MfxPageFixture
{
};

TEST_F(MfxBlockPagesTest, TelemetryReadsWholeCountersAndRefusesWhatDoesNotFit)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(enabled(w, "GroupBoxTelemetry", i)) << i;
    EXPECT_EQ(tag(w, "PushButtonTelemetryReadCV", 0), QStringLiteral("CV 129, Idx 1 - 4"));
    EXPECT_EQ(tag(w, "PushButtonTelemetryWriteCV", 3), QStringLiteral("CV 132, Idx 1 - 2"));

    click(w, "PushButtonTelemetryReadCV", 0);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 129/1x4"}));
    EXPECT_EQ(text(w, "EditFieldTelemetryCV", 0), QStringLiteral("16909060"));   // 01 02 03 04
    // The counters are four bytes: every field shows ten digits whole, at the smallest window too.
    for (const int width : {WindowMfxProgramming::kDesignWidth, w->minimumWidth()}) {
        w->resize(QSize(width, 530) + (w->size() - w->content()->size()));
        QApplication::processEvents();
        for (int i = 0; i < 4; ++i) {
            auto *field = w->ctl<QLineEdit>(QStringLiteral("EditFieldTelemetryCV"), i);
            ASSERT_TRUE(field);
            EXPECT_TRUE(testsupport::textFieldShowsWhole(field, QStringLiteral("4294967295"))) << i << " at " << width;
        }
    }
    auto *counter = w->ctl<QLineEdit>(QStringLiteral("EditFieldTelemetryCV"), 0);
    EXPECT_TRUE(testsupport::textFieldShowsWhole(counter, counter->text()));

    type(w, "EditFieldTelemetryCV", 3, QStringLiteral("300"));
    click(w, "PushButtonTelemetryWriteCV", 3);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 132/1=1", "write 132/2=44"}));

    // Wider than the counter: refused with a message, nothing sent.
    type(w, "EditFieldTelemetryCV", 3, QStringLiteral("70000"));
    const int beeps = dialogs.beeps;
    click(w, "PushButtonTelemetryWriteCV", 3);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    EXPECT_TRUE(w->StatusText().contains(QStringLiteral("70000"))) << w->StatusText().toStdString();

    // A second decoder without telemetry: the groups are disabled and the buttons unbound.
    ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(enabled(w, "GroupBoxTelemetry", i)) << i;
        EXPECT_EQ(tag(w, "PushButtonTelemetryReadCV", i), QString()) << i;
        EXPECT_EQ(text(w, "EditFieldTelemetryCV", i), QString()) << i;
    }
    EXPECT_LT(w->engine().model().cv(pTelemetryBetriebsdauerCV), 0);
}

TEST_F(MfxBlockPagesTest, TimerAndRandomLinesShowTheirByteAsTime)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "StaticTextExplainTimerCV", 0), QStringLiteral("0 sec."));
    EXPECT_EQ(text(w, "StaticTextExplainRandomCV", 0), QStringLiteral("10 ms"));
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    EXPECT_TRUE(enabled(w, "GroupBoxTimer", 3));
    EXPECT_TRUE(enabled(w, "GroupBoxRandom", 2));
    EXPECT_EQ(tag(w, "PushButtonTimerReadCV", 3), QStringLiteral("CV 87, Idx 4"));

    // The timer lies inside a version-1 mapping block; its answer still reaches its line.
    click(w, "PushButtonTimerReadCV", 3);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 87/4"}));
    EXPECT_EQ(text(w, "EditFieldTimerCV", 3), QStringLiteral("4"));
    EXPECT_EQ(w->ctl<QSlider>(QStringLiteral("SliderTimerCV"), 3)->value(), 4);
    EXPECT_EQ(text(w, "StaticTextExplainTimerCV", 3), QStringLiteral("1.00 sec."));

    // Typing moves the slider and the label; the write sends the typed byte.
    type(w, "EditFieldRandomCV", 2, QStringLiteral("255"));
    EXPECT_EQ(text(w, "StaticTextExplainRandomCV", 2), QStringLiteral("2.55 sec."));
    click(w, "PushButtonRandomWriteCV", 2);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 88/3=255"}));
    // 300 is no byte: refused, never written as 44.
    type(w, "EditFieldTimerCV", 0, QStringLiteral("300"));
    EXPECT_EQ(w->ctl<QSlider>(QStringLiteral("SliderTimerCV"), 0)->value(), 255);
    click(w, "PushButtonTimerWriteCV", 0);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(MfxPageTimer::TimeText(0), QStringLiteral(".00 sec."));
    EXPECT_EQ(MfxPageTimer::TimeText(0.25), QStringLiteral(".25 sec."));
    EXPECT_EQ(MfxPageTimer::TimeText(63.75), QStringLiteral("63.75 sec."));
}

TEST_F(MfxBlockPagesTest, SoundGroupsAnnouncementAndReadOnlyState)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    // Volume, the steam mode element (type 18) and the groups after it; no group for the
    // equalizer.
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_TRUE(enabled(w, "GroupBoxSound", k)) << k;
    EXPECT_EQ(text(w, "GroupBoxSound", 1), QStringLiteral("Interval of the steam chuffing at speed level 1"));
    EXPECT_FALSE(enabled(w, "PushButtonSoundWriteCV", 10)) << "the state of the announcement is read only";
    EXPECT_TRUE(enabled(w, "PushButtonSoundReadCV", 10));

    click(w, "PushButtonSoundReadCV", 0);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 65/1"}));
    EXPECT_EQ(text(w, "EditFieldSoundCV", 0), QStringLiteral("200"));
    EXPECT_EQ(w->ctl<QSlider>(QStringLiteral("SliderSoundCV"), 0)->value(), 200);

    // The announcement byte: amount in bits 0..3, options in bits 4..6, bit 7 kept.
    type(w, "EditFieldSoundCV", 9, QStringLiteral("53"));
    auto *amount = w->ctl<QComboBox>(QStringLiteral("PopupMenuSoundCVMultiAnzahl"));
    EXPECT_EQ(amount->currentIndex(), 5);
    EXPECT_TRUE(w->ctl<QCheckBox>(QStringLiteral("CheckBoxSoundCVMultiBahnhof"), 0)->isChecked());
    EXPECT_TRUE(w->ctl<QCheckBox>(QStringLiteral("CheckBoxSoundCVMultiBahnhof"), 1)->isChecked());
    EXPECT_FALSE(w->ctl<QCheckBox>(QStringLiteral("CheckBoxSoundCVMultiBahnhof"), 2)->isChecked());
    type(w, "EditFieldSoundCV", 9, QStringLiteral("143"));
    EXPECT_EQ(amount->currentIndex(), 15);
    w->ctl<QCheckBox>(QStringLiteral("CheckBoxSoundCVMultiBahnhof"), 2)->click();
    EXPECT_EQ(text(w, "EditFieldSoundCV", 9), QStringLiteral("207"));   // 128 + 64 + 15
    amount->setCurrentIndex(3);
    EXPECT_EQ(text(w, "EditFieldSoundCV", 9), QStringLiteral("195"));
    click(w, "PushButtonSoundWriteCV", 9);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 70/2=195"}));
}

TEST_F(MfxBlockPagesTest, SimulationValuesModeBoxAndCabType)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    for (int g = 0; g < 12; ++g)
        EXPECT_TRUE(enabled(w, "GroupBoxZuzizuviruSim", g)) << g;
    EXPECT_EQ(tag(w, "PushButtonZuzizuviruSimReadCV", 5), QStringLiteral("CV 114, Idx 3 - 4"));
    EXPECT_EQ(tag(w, "PushButtonZuzizuviruSimReadCV", 12), QString()) << "the hidden row is never bound";

    click(w, "PushButtonZuzizuviruSimReadCV", 5);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 114/3x2"}));
    EXPECT_EQ(text(w, "EditFieldZuzizuviruSimCV", 5), QStringLiteral("772"));   // 03 04

    type(w, "EditFieldZuzizuviruSimCV", 4, QStringLiteral("1000"));
    click(w, "PushButtonZuzizuviruSimWriteCV", 4);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 114/1=3", "write 114/2=232"}));

    // The cab type pop-up follows its field; a choice writes the field.
    auto *cab = w->ctl<QComboBox>(QStringLiteral("PopupMenuZuzizuviruFahrpulttyp"));
    type(w, "EditFieldZuzizuviruSimCV", 23, QStringLiteral("41.9"));
    EXPECT_EQ(cab->currentText(), QStringLiteral("41: Krokodil"));
    type(w, "EditFieldZuzizuviruSimCV", 23, QStringLiteral("128"));
    EXPECT_EQ(cab->currentIndex(), -1);
    cab->setCurrentIndex(62);
    EXPECT_EQ(text(w, "EditFieldZuzizuviruSimCV", 23), QStringLiteral("62"));

    // The mode box: a click writes the field, the field sets the box without a click.
    auto *mode = w->ctl<QCheckBox>(QStringLiteral("CheckBoxZuzizuviruSimMode"));
    mode->click();
    EXPECT_EQ(text(w, "EditFieldZuzizuviruSimCV", 0), QStringLiteral("1"));
    type(w, "EditFieldZuzizuviruSimCV", 0, QStringLiteral("5"));
    EXPECT_TRUE(mode->isChecked());
    EXPECT_EQ(text(w, "EditFieldZuzizuviruSimCV", 0), QStringLiteral("5"));

    // Sliders show the level in per cent.
    w->ctl<QSlider>(QStringLiteral("SliderZuzizuviruSimCV"), 1)->setValue(128);
    EXPECT_EQ(text(w, "EditFieldZuzizuviruSimCV", 1), QStringLiteral("128"));
    EXPECT_EQ(text(w, "StaticTextExplainFuelActualACV"), QStringLiteral("Water / Diesel:  50 %"));
    EXPECT_EQ(MfxPageSimulation::PercentText(2, 255), QStringLiteral("Coal / Oil:  100 %"));

    // A new read with "clear values" ticked leaves every field empty, the box unticked.
    ASSERT_TRUE(walk(w, "minimal.txt"));
    EXPECT_EQ(text(w, "EditFieldZuzizuviruSimCV", 0), QString());
    EXPECT_FALSE(mode->isChecked());
    EXPECT_EQ(text(w, "EditFieldZuzizuviruSimCV", 1), QString());
    EXPECT_FALSE(enabled(w, "GroupBoxZuzizuviruSim", 0));
}

TEST_F(MfxBlockPagesTest, SignalValuesFlagsAndSidings)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
    for (int k = 0; k < 23; ++k)
        EXPECT_TRUE(enabled(w, "GroupBoxSemaphoreKonfig", k)) << k;
    EXPECT_EQ(tag(w, "PushButtonSemaphoreKonfigReadCV", 22), QStringLiteral("CV 30, Idx 1 - 30"));
    EXPECT_EQ(tag(w, "PushButtonSemaphoreKonfigReadCV", 14), QStringLiteral("CV 27, Idx 8"));

    click(w, "PushButtonSemaphoreKonfigReadCV", 1);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 28/1x2"}));
    EXPECT_EQ(text(w, "EditFieldSemaphoreKonfigCV", 1), QStringLiteral("6"));

    // Flags: a click changes its own bit only.
    type(w, "EditFieldSemaphoreKonfigCV", 3, QStringLiteral("8"));
    w->ctl<QCheckBox>(QStringLiteral("CheckBoxSemaphoreFlagsBit"), 0)->click();
    EXPECT_EQ(text(w, "EditFieldSemaphoreKonfigCV", 3), QStringLiteral("9"));
    type(w, "EditFieldSemaphoreKonfigCV", 3, QStringLiteral("133"));
    EXPECT_TRUE(w->ctl<QCheckBox>(QStringLiteral("CheckBoxSemaphoreFlagsBit"), 7)->isChecked());
    w->ctl<QCheckBox>(QStringLiteral("CheckBoxSemaphoreFlagsBit"), 0)->click();
    EXPECT_EQ(text(w, "EditFieldSemaphoreKonfigCV", 3), QStringLiteral("132"));

    // The configuration pop-ups and their fields.
    w->ctl<QComboBox>(QStringLiteral("PopupMenuSemaphoreKonfigurationsListe"), 4)->setCurrentIndex(7);
    EXPECT_EQ(text(w, "EditFieldSemaphoreKonfigCV", 11), QStringLiteral("7"));
    type(w, "EditFieldSemaphoreKonfigCV", 6, QStringLiteral("2"));
    // The mast rows are in the window's language (English here).
    EXPECT_EQ(w->ctl<QComboBox>(QStringLiteral("PopupMenuSemaphoreMastTypVorsignal"))->currentText(),
              QStringLiteral("Block signal"));

    // The turntable position: two fields, two bytes.
    click(w, "PushButtonSemaphoreKonfigReadCV", 21);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 31/1x2"}));
    EXPECT_EQ(text(w, "EditFieldSemaphoreKonfigCV", 21), QStringLiteral("1"));
    EXPECT_EQ(text(w, "EditFieldSemaphoreKonfigCV", 22), QStringLiteral("2"));

    // Sidings: thirty bytes into thirty rows; ticks and edits rebuild the value.
    click(w, "PushButtonSemaphoreKonfigReadCV", 22);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 30/1x30"}));
    auto *sidings = w->ctl<ListBoxBasic>(QStringLiteral("ListBoxSemaphoreKonfigSidings"));
    ASSERT_EQ(sidings->RowCount(), 30);
    EXPECT_EQ(sidings->Cell(29, 3), QStringLiteral("30"));
    EXPECT_EQ(sidings->Cell(6, 3), QStringLiteral("7"));
    EXPECT_TRUE(sidings->CellCheck(6, 1));
    EXPECT_TRUE(sidings->CellCheck(6, 2));
    sidings->Model()->setData(sidings->Model()->index(6, 1), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(sidings->Cell(6, 3), QStringLiteral("2"));
    sidings->Model()->setData(sidings->Model()->index(0, 3), QStringLiteral("3"), Qt::EditRole);
    EXPECT_TRUE(sidings->CellCheck(0, 1));
    click(w, "PushButtonSemaphoreKonfigWriteCV", 22);
    ASSERT_TRUE(idle(w));
    const QStringList written = requests();
    ASSERT_EQ(written.size(), 30);
    EXPECT_EQ(written.at(0), QStringLiteral("write 30/1=3"));
    EXPECT_EQ(written.at(6), QStringLiteral("write 30/7=2"));
    EXPECT_EQ(written.at(29), QStringLiteral("write 30/30=30"));

    // The sub-address count is read only: its write button is never shown.
    EXPECT_TRUE(w->ctl<QAbstractButton>(QStringLiteral("PushButtonSemaphoreKonfigWriteCV"), 2)->isHidden());
}

TEST_F(MfxBlockPagesTest, ServoCurvesReadAllAndWriteSelectedRows)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
    EXPECT_TRUE(enabled(w, "GroupBoxSemaphoreServo", 0));
    EXPECT_TRUE(enabled(w, "PushButtonServoReadAllServoCV", 1));
    EXPECT_EQ(tag(w, "PushButtonServoReadAllServoCV", 1), QStringLiteral("CV 35, Idx 1 - 32"));

    for (int k = 1; k <= 32; ++k)
        decoder->setCv(35, k, quint8(k * 10));
    decoder->setCv(35, 5, 77);
    click(w, "PushButtonServoReadAllServoCV", 1);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 35/1x16"}));
    auto *list = w->ctl<ListBoxBasic>(QStringLiteral("ListboxCVServo"), 1);
    ASSERT_EQ(list->RowCount(), 16);
    EXPECT_EQ(list->Cell(0, 1), QStringLiteral("10"));
    EXPECT_EQ(list->Cell(15, 1), QStringLiteral("160"));
    EXPECT_EQ(list->Cell(4, 1), QStringLiteral("77"));

    // Rows 2, 5 and 9 selected: the empty row 5 is skipped, the others written from the top.
    list->SetCell(1, 1, QStringLiteral("10"));
    list->SetCell(4, 1, QString());
    list->SetCell(8, 1, QStringLiteral("30"));
    for (int r : {8, 1, 4})
        list->SetSelected(r, true);
    auto *write = w->ctl<QAbstractButton>(QStringLiteral("PushButtonServoWriteSelectedServoCV"), 1);
    write->click();
    EXPECT_FALSE(write->isEnabled()) << "locked while the run writes";
    EXPECT_FALSE(w->ctl<QAbstractButton>(QStringLiteral("PushButtonServoReadAllServoCV"), 0)->isEnabled());
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 35/2=10", "write 35/9=30"}));
    EXPECT_TRUE(write->isEnabled());

    // A failed row is counted on the status line.
    decoder->rejectedWrites.insert(quint16(9 << 10 | 35));
    write->click();
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 35/2=10", "write 35/9=30"}));
    EXPECT_EQ(w->StatusText(), QStringLiteral("Error: 1 of 2 rows not written"));

    // A row that holds no byte stops the run before it starts.
    list->SetCell(1, 1, QStringLiteral("300"));
    write->click();
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
    // Nothing selected: the status line says so.
    for (int r = 0; r < 16; ++r)
        list->SetSelected(r, false);
    write->click();
    EXPECT_EQ(w->StatusText(), QStringLiteral("No line(s) selected."));
}

// The legacy groups of a decoder whose protocols are not in the usual order (AC analog, DCC, DC
// analog, MM, SX): each group follows its protocol code, not its position.
TEST_F(MfxBlockPagesTest, LegacyGroupsFollowTheirProtocol)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-legacy.txt"));
    auto visible = [w](const char *name, int index) {
        auto *c = w->form().control(QString::fromLatin1(name), index);
        return c && MfxForm::ownVisible(c);
    };
    auto box = [w](const char *name, int index = MfxForm::kNoIndex) {
        return w->ctl<QAbstractButton>(QString::fromLatin1(name), index);
    };
    for (int g = 0; g < 5; ++g)
        EXPECT_TRUE(enabled(w, "GroupBoxLegacy", g)) << g;
    // Every element is bound with its own byte count; the fields show what it holds.
    EXPECT_EQ(tag(w, "PushButtonLegacyReadCV", 2), QStringLiteral("CV 43, Idx 1 - 8"));
    EXPECT_EQ(tag(w, "PushButtonLegacyReadCV", 3), QStringLiteral("CV 44, Idx 1 - 2"));
    EXPECT_EQ(tag(w, "PushButtonLegacyWriteCV", 7), QStringLiteral("CV 48, Idx 1 - 4"));
    EXPECT_EQ(tag(w, "PushButtonLegacyReadCV", 18), QStringLiteral("CV 59, Idx 1 - 2"));
    EXPECT_FALSE(enabled(w, "PushButtonLegacyWriteCV", 0)) << "the protocol code is read only";
    for (int f : {0, 1, 2, 9, 10, 11, 56, 57, 58, 59, 60, 63})
        EXPECT_TRUE(visible("EditFieldLegacyCV", f)) << f;
    for (int f : {12, 13})
        EXPECT_FALSE(visible("EditFieldLegacyCV", f)) << f;
    EXPECT_EQ(text(w, "StaticTextLegacyAdr", 0), QStringLiteral("Vmin:"));
    EXPECT_EQ(text(w, "StaticTextLegacyAdr", 1), QStringLiteral("Vmax:"));
    EXPECT_FALSE(visible("StaticTextLegacyAdr", 2));
    EXPECT_EQ(text(w, "StaticTextLegacyAdr", 16), QStringLiteral("Addr:"));

    // Group #2 says DCC: caption, address labels and the DCC boxes move in with it.
    click(w, "PushButtonLegacyReadCV", 4);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 45/1"}));
    EXPECT_EQ(text(w, "GroupBoxLegacy", 1), QStringLiteral("DCC"));
    EXPECT_EQ(text(w, "StaticTextLegacyAdr", 4), QStringLiteral("CV 1:"));
    EXPECT_EQ(text(w, "StaticTextLegacyAdr", 7), QStringLiteral("CV19:"));
    ASSERT_TRUE(box("CheckBoxLegacyDCCLongAddr"));
    EXPECT_EQ(box("CheckBoxLegacyDCCLongAddr")->parentWidget(), w->form().control(QStringLiteral("GroupBoxLegacy"), 1));
    EXPECT_TRUE(visible("CheckBoxLegacyDCCLongAddr", MfxForm::kNoIndex));
    click(w, "PushButtonLegacyReadCV", 5);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 46/1"}));
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 15), QStringLiteral("33"));
    EXPECT_TRUE(box("CheckBoxLegacyGroupActive", 1)->isChecked());
    EXPECT_TRUE(box("CheckBoxLegacyDCCLongAddr")->isChecked());
    EXPECT_FALSE(box("CheckBoxLegacyDCCPower")->isChecked());
    box("CheckBoxLegacyDCCPower")->click();
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 15), QStringLiteral("37"));
    box("CheckBoxLegacyGroupActive", 1)->click();
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 15), QStringLiteral("36"));
    click(w, "PushButtonLegacyWriteCV", 5);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 46/1=36"}));

    // Functions: eight bytes, F63..F56 first; a box changes its own row only.
    click(w, "PushButtonLegacyReadCV", 6);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 47/1x8"}));
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 23), QStringLiteral("5"));
    EXPECT_TRUE(box("CheckBoxLegacyFunc", 64 + 56)->isChecked());    // F0
    EXPECT_TRUE(box("CheckBoxLegacyFunc", 64 + 58)->isChecked());    // F2
    box("CheckBoxLegacyFunc", 64 + 57)->click();                       // F1
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 23), QStringLiteral("7"));
    box("CheckBoxLegacyFunc", 64 + 7)->click();                        // F63
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 16), QStringLiteral("128"));
    type(w, "EditFieldLegacyCV", 17, QStringLiteral("-1"));
    EXPECT_TRUE(box("CheckBoxLegacyFunc", 64 + 15)->isChecked());
    type(w, "EditFieldLegacyCV", 17, QStringLiteral("0"));
    click(w, "PushButtonLegacyWriteCV", 6);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 47/1=128", "write 47/2=0", "write 47/3=0", "write 47/4=0",
                                       "write 47/5=0", "write 47/6=0", "write 47/7=0", "write 47/8=7"}));

    // Group #4 is the MM group: its address bytes read before its protocol show as bytes and
    // turn into MM2 addresses once the protocol is known.
    click(w, "PushButtonLegacyReadCV", 15);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 56/1x4"}));
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 52), QStringLiteral("3"));
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 55), QStringLiteral("85"));
    EXPECT_EQ(text(w, "StaticTextLegacyAdr", 12), QStringLiteral("CV 1:")) << "by position while unknown";
    click(w, "PushButtonLegacyReadCV", 12);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 53/1"}));
    EXPECT_EQ(text(w, "GroupBoxLegacy", 3), QStringLiteral("MM"));
    EXPECT_EQ(text(w, "StaticTextLegacyAdr", 12), QStringLiteral("Addr 1:"));
    const QStringList addresses = {text(w, "EditFieldLegacyCV", 52), text(w, "EditFieldLegacyCV", 53),
                                   text(w, "EditFieldLegacyCV", 54), text(w, "EditFieldLegacyCV", 55)};
    EXPECT_EQ(addresses, QStringList({"1", "2", "3", "0"}));
    EXPECT_EQ(box("CheckBoxLegacyMM2V27")->parentWidget(), w->form().control(QStringLiteral("GroupBoxLegacy"), 3));
    click(w, "PushButtonLegacyReadCV", 13);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 54/1"}));
    auto *count = w->ctl<QComboBox>(QStringLiteral("PopupMenuLegacyMM2Addressen"));
    EXPECT_EQ(count->currentIndex(), 1);                                  // 21: "2 Adr."
    EXPECT_TRUE(box("CheckBoxLegacyMM2FolgeAdrEin")->isChecked());
    EXPECT_FALSE(box("CheckBoxLegacyMM2V27")->isChecked());
    count->setCurrentIndex(3);
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 43), QStringLiteral("29"));
    type(w, "EditFieldLegacyCV", 55, QStringLiteral("80"));
    click(w, "PushButtonLegacyWriteCV", 15);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 56/1=3", "write 56/2=1", "write 56/3=12", "write 56/4=0"}));
    // No MM2 address: refused, nothing sent.
    type(w, "EditFieldLegacyCV", 55, QStringLiteral("256"));
    const int beeps = dialogs.beeps;
    click(w, "PushButtonLegacyWriteCV", 15);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(dialogs.beeps, beeps + 1);

    // With the MM2 form switched off the same group shows and writes plain bytes.
    App::get().gCVprogM4FensterTranslateBinaryToMM2 = false;
    click(w, "PushButtonLegacyReadCV", 15);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 56/1x4"}));
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 52), QStringLiteral("3"));
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 55), QStringLiteral("0")) << "the byte of address 80, written above";
    type(w, "EditFieldLegacyCV", 52, QStringLiteral("80"));
    click(w, "PushButtonLegacyWriteCV", 15);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 56/1=80", "write 56/2=1", "write 56/3=12", "write 56/4=0"}));
    App::get().gCVprogM4FensterTranslateBinaryToMM2 = true;

    // An empty Flags field: "active" makes it 1. A function row shows the low byte of its number.
    type(w, "EditFieldLegacyCV", 57, QString());
    box("CheckBoxLegacyGroupActive", 4)->click();
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 57), QStringLiteral("1"));
    type(w, "EditFieldLegacyCV", 30, QStringLiteral("300"));
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(box("CheckBoxLegacyFunc", 128 + bit)->isChecked(), bit == 2 || bit == 3 || bit == 5) << bit;

    // Group #3 sits where MM usually is, but says DC analog: its bytes stay numbers.
    click(w, "PushButtonLegacyReadCV", 8);
    ASSERT_TRUE(idle(w));
    click(w, "PushButtonLegacyReadCV", 11);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 49/1", "read 52/1x2"}));
    EXPECT_EQ(text(w, "GroupBoxLegacy", 2), QStringLiteral("DC analog"));
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 38), QStringLiteral("20"));
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 39), QStringLiteral("180"));

    // Group #5: a 2-byte function element in its two rows.
    click(w, "PushButtonLegacyReadCV", 18);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 59/1x2"}));
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 58), QStringLiteral("18"));
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 59), QStringLiteral("52"));
    EXPECT_TRUE(box("CheckBoxLegacyFunc", 256 + 1)->isChecked());      // F9 of 0x12

    // A new read clears the page: captions back, fields empty and hidden, boxes clear.
    ASSERT_TRUE(walk(w, "minimal.txt"));
    for (int g = 0; g < 5; ++g) {
        EXPECT_FALSE(enabled(w, "GroupBoxLegacy", g)) << g;
        EXPECT_EQ(text(w, "GroupBoxLegacy", g), QStringLiteral("#") + QString::number(g + 1));
    }
    EXPECT_EQ(text(w, "EditFieldLegacyCV", 23), QString());
    EXPECT_FALSE(visible("EditFieldLegacyCV", 23));
    EXPECT_FALSE(box("CheckBoxLegacyFunc", 64 + 56)->isChecked());
    EXPECT_EQ(tag(w, "PushButtonLegacyReadCV", 6), QString());
}

} // namespace

TEST_F(MfxBlockPagesTest, SimulationShortWayWalksTheFixedGroupsWithoutRoot)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    ASSERT_GE(w->engine().model().cv(pTelemetryBetriebsdauerCV), 0);
    tick(w, "CheckBoxClearValuesOnNewSearch", false);
    // Nine groups at the fixed offsets; only the one at CV 116 is the simulation block.
    decoder->memory.clear();
    ASSERT_TRUE(decoder->loadImage("12 0 0 0 0 0 0 0\n16 0 0 0 0 0 0 0\n20 0 0 0 0 0 0 0\n"
                                   "76 0 0 0 0 0 0 0\n88 0 0 0 0 0 0 0\n"
                                   "116 0 0x01 0x0A 0x01 0 1 2\n117 0 16 1 2 3\n118 0 17 1 2 3 4 5 6\n"
                                   "124 0 0 0 0 0 0 0\n140 0 0 0 0 0 0 0\n144 0 0 0 0 0 0 0\n"));
    ASSERT_TRUE(w->Raise(QStringLiteral("PushButtonM4ShortWayzuzizuviruSim"), MfxForm::kNoIndex, QStringLiteral("Action")));
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 12/0x6", "read 16/0x6", "read 20/0x6", "read 76/0x6", "read 88/0x6",
                                       "read 116/0x6", "read 124/0x6", "read 140/0x6", "read 144/0x6",
                                       "read 117/0", "read 118/0"}));
    const MfxDecoderModel &m = w->engine().model();
    EXPECT_TRUE(m.rootElements.isEmpty());
    ASSERT_EQ(m.groupOffsets.size(), 9);
    EXPECT_EQ(m.groupOffsets[0].label, QStringLiteral("Block 2"));
    EXPECT_EQ(m.groupOffsets[0].offsetText, QStringLiteral("3h => CV 12"));
    EXPECT_EQ(m.groupOffsets[5].offsetText, QStringLiteral("1Dh => CV 116"));
    EXPECT_EQ(m.groupOffsets[8].label, QStringLiteral("Block 10"));
    EXPECT_EQ(m.groupOffsets[8].descriptionCV, 144);
    // The model was reset although the values were not cleared: no element of the first
    // decoder is bound any more.
    EXPECT_LT(m.cv(pTelemetryBetriebsdauerCV), 0);
    EXPECT_TRUE(enabled(w, "GroupBoxZuzizuviruSim", 0));
    EXPECT_EQ(tag(w, "PushButtonZuzizuviruSimReadCV", 5), QStringLiteral("CV 118, Idx 3 - 4"));

    // An invalid address: nothing is reset or sent.
    auto *field = w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
    field->setText(QStringLiteral("100"));
    w->Raise(QStringLiteral("PushButtonM4ShortWayzuzizuviruSim"), MfxForm::kNoIndex, QStringLiteral("Action"));
    EXPECT_FALSE(w->engine().busy());
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(w->engine().model().groupOffsets.size(), 9);
}

TEST_F(MfxBlockPagesTest, ShortWayWithClearValuesKeepsTheTelemetryPage)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    type(w, "EditFieldTelemetryCV", 0, QStringLiteral("5"));
    type(w, "EditFieldZuzizuviruSimCV", 5, QStringLiteral("7"));
    tick(w, "CheckBoxClearValuesOnNewSearch", true);
    // Both short ways clear the simulation page but leave the telemetry page as it was.
    for (const char *button : {"PushButtonM4ShortWayMotor", "PushButtonM4ShortWayzuzizuviruSim"}) {
        ASSERT_TRUE(w->Raise(QString::fromLatin1(button), MfxForm::kNoIndex, QStringLiteral("Action")));
        EXPECT_EQ(text(w, "EditFieldZuzizuviruSimCV", 5), QString()) << button;
        EXPECT_EQ(text(w, "EditFieldTelemetryCV", 0), QStringLiteral("5")) << button;
        EXPECT_TRUE(enabled(w, "GroupBoxTelemetry", 0)) << button;
        ASSERT_TRUE(idle(w));
        type(w, "EditFieldZuzizuviruSimCV", 5, QStringLiteral("7"));
    }
    // A full read clears it.
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    EXPECT_EQ(text(w, "EditFieldTelemetryCV", 0), QString());
}

TEST_F(MfxBlockPagesTest, ServoSplitterMovesTheBorderBetweenGraphAndList)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    QWidget *handle = w->form().control(QStringLiteral("CanvasHorizontalSliderCVServo"), 1);
    QWidget *graph = w->form().control(QStringLiteral("CanvasCVServo"), 1);
    QWidget *list = w->form().control(QStringLiteral("ListboxCVServo"), 1);
    ASSERT_TRUE(handle && graph && list);
    const QRect g0 = w->form().windowRect(graph), l0 = w->form().windowRect(list), h0 = w->form().windowRect(handle);
    const auto drag = [&](int x, Qt::MouseButtons buttons = Qt::LeftButton) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), handle->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 5), handle->mapToGlobal(QPointF(x, 5)), Qt::NoButton,
                         buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
    };
    EXPECT_EQ(handle->cursor().shape(), Qt::SplitHCursor);
    drag(-40);
    EXPECT_EQ(w->form().windowRect(handle).left(), h0.left() - 40);
    EXPECT_EQ(w->form().windowRect(graph), QRect(g0.left(), g0.top(), g0.width() - 40, g0.height()));
    EXPECT_EQ(w->form().windowRect(list), QRect(l0.left() - 40, l0.top(), l0.width() + 40, l0.height()));
    // A move without the button held moves nothing.
    drag(30, Qt::NoButton);
    EXPECT_EQ(w->form().windowRect(graph).width(), g0.width() - 40);
    // The graph may not become 80 pixels wide or narrower.
    const int toLimit = g0.width() - 40 - 80;
    drag(-toLimit);
    EXPECT_EQ(w->form().windowRect(graph).width(), g0.width() - 40);
    drag(-(toLimit - 1));
    EXPECT_EQ(w->form().windowRect(graph).width(), 81);
    const int moved = g0.width() - 81;
    EXPECT_EQ(w->form().windowRect(list).left(), l0.left() - moved);
    // Nor the list.
    drag(l0.width() + moved - 80);
    EXPECT_EQ(w->form().windowRect(graph).width(), 81);
    // A layout without a new size keeps the dragged border.
    QWidget *group = w->form().control(QStringLiteral("GroupBoxSemaphoreServo"), 2);
    ASSERT_TRUE(group);
    const auto even = [&] {
        const QRect b = w->form().windowRect(group);
        return b.left() + b.width() / 2 - 8 - g0.left();
    };
    w->AdjustControlsToWindowSize();
    EXPECT_EQ(w->form().windowRect(graph).width(), 81);
    EXPECT_EQ(w->form().windowRect(list).left(), l0.left() - moved);
    // A resize gives graph and list equal widths again, the handle between them.
    const QSize before = w->size();
    w->resize(before + QSize(300, 0));
    QApplication::processEvents();
    ASSERT_GT(even(), g0.width() + 100);
    EXPECT_EQ(w->form().windowRect(graph).width(), even());
    EXPECT_EQ(w->form().windowRect(list).width(), even());
    EXPECT_EQ(w->form().windowRect(handle).left(), g0.left() + even() + 3);
    EXPECT_EQ(w->form().windowRect(list).left(), w->form().windowRect(handle).left() + handle->width() + 3);
    // A drag lasts until the next resize, back at the first size: the even split of then.
    drag(-40);
    EXPECT_EQ(w->form().windowRect(graph).width(), even() - 40);
    w->resize(before);
    QApplication::processEvents();
    EXPECT_EQ(w->form().windowRect(graph), g0);
    EXPECT_EQ(w->form().windowRect(list), l0);
    EXPECT_EQ(w->form().windowRect(handle), h0);
    EXPECT_EQ(w->form().windowRect(w->form().control(QStringLiteral("CanvasCVServo"), 0)).width(), g0.width());
}
