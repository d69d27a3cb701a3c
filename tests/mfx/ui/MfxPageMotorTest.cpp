// The motor page against the fake central's decoder images: the walk enables the rows of the
// elements the decoder has, the row buttons read and write the exact frames over UDP and TCP,
// the fields, sliders, pop-ups and check boxes keep in step, and bad values are refused.
#include "../MfxTestSupport.h"
#include "mfx/ui/MfxPageFixture.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "can/ReplySinks.h"
#include "controls/SmallControls.h"
#include "mfx/ui/MfxPageMotor.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "support/RecordingDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "mfx/MfxEngine.h"

#include <gtest/gtest.h>

namespace {

// Shared set-up for the motor page tests: each test gets its own window with the motor page in
// front, and the helpers below drive the page through its widgets, so the row handlers run as they
// would for a user. A test calls walk() first, because the rows stay disabled and unbound until
// the page knows which elements the decoder has.
class MfxMotorPage : public mfxtest::MfxWindowFixture
{
protected:
    void SetUp() override
    {
        // An ASSERT inside openOn() returns only from openOn(), so the fatal flag is tested here
        // before w is used.
        openOn("loco-sound-telemetry.txt");
        if (HasFatalFailure())
            return;
        // The page works through the window's own engine, bound to the address field's UID.
        engine = &w->engine();
        ASSERT_EQ(engine->GetLocalID(), kUid);
        // The page is found by its type, not by its place in the list. If no page matches, the
        // pointer stays null and the ASSERT below ends the set-up before a test can use it.
        for (const auto &p : w->pages())
            if (auto *motor = dynamic_cast<MfxPageMotor *>(p.get()))
                page = motor;
        ASSERT_TRUE(page);
        w->ShowPage(2);
    }

    // Moves the link to TCP so that a test can repeat its steps and expect the same requests as
    // over UDP. It returns void because the ASSERT macros need that.
    void useTcp()
    {
        ASSERT_TRUE(testsupport::connectProgramTcp(central));
        App::get().gSyntax = 51;
    }

    // With no image the walk runs on the decoder that openOn() set up. With an image the decoder
    // is registered again under the same UID and filled from that file, and the decoder pointer
    // follows it, so later setCv() calls and checks act on the new one. A file that can't be
    // loaded gives false, which the caller's ASSERT_TRUE reports.
    bool walk(const char *image = nullptr)
    {
        if (image) {
            decoder = &central.addMfxDecoder(kUid);
            if (!decoder->loadImageFile(QString::fromLatin1(image)))
                return false;
        }
        // The parts of the walk that the motor page tests don't look at are switched off.
        MfxWalkOptions o;
        o.readLegacy = o.readMisc = o.readSound = o.readFuncMap = o.readOutputConfig = false;
        o.readZuzizuviruSim = o.readSemaphoreKonfig = o.readTelemetrie = false;
        // The base class has to be named here: this walk() hides the inherited one, which takes
        // the options.
        return MfxWindowFixture::walk(o);
    }

    QString field(int row) { return ctl<QLineEdit>("EditFieldMotorCV", row)->text(); }
    // Replaces the text by real key events, so the page's edit handlers run as for a user and the
    // linked slider, boxes or byte fields follow. Selecting all and pressing Backspace first means
    // that an empty value leaves an empty field. The name parameter lets the same helper fill the
    // gear byte fields.
    void type(int row, const QString &value, const char *name = "EditFieldMotorCV")
    {
        auto *f = ctl<QLineEdit>(name, row);
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, value);
    }
    // Clicks the row's read button and waits until the engine has finished, so the field can be
    // checked straight after. Tests that need the state while a request is still running click the
    // button themselves.
    bool read(int row)
    {
        ctl<QPushButton>("PushButtonMotorReadCV", row)->click();
        return idle();
    }
    bool write(int row)
    {
        ctl<QPushButton>("PushButtonMotorWriteCV", row)->click();
        return idle();
    }

    // Both pointers are borrowed from the window and are valid only as long as it keeps its engine
    // and pages.
    MfxEngine *engine = nullptr;
    MfxPageMotor *page = nullptr;
};

TEST_F(MfxMotorPage, TheWalkEnablesTheRowsOfTheElementsFound)
{
    // Before a walk no row may be usable, since nothing is known yet about the decoder's elements.
    for (int row = 0; row <= 40; ++row)
        EXPECT_FALSE(ctl<QGroupBox>("GroupBoxMotor", row)->isEnabled()) << row;

    // Version 2: nine Control indexes (rows 6-14) and the two DC brake bits.
    ASSERT_TRUE(walk());
    for (int row = 0; row <= 40; ++row)
        EXPECT_TRUE(ctl<QGroupBox>("GroupBoxMotor", row)->isEnabled()) << row;
    // The tooltips show which CV and index each row was bound to. A row that covers two bytes
    // names both indexes, as row 16 does with "Idx 2 - 3".
    const struct { int row; const char *tag; } tags[] = {
        {0, "CV 24, Idx 1"}, {1, "CV 24, Idx 2"}, {14, "CV 22, Idx 9"}, {16, "CV 29, Idx 2 - 3"},
        {17, "CV 29, Idx 4"}, {20, "CV 19, Idx 1 - 2"}, {24, "CV 25, Idx 1 - 2"}, {28, "CV 30, Idx 4 - 5"},
        {31, "CV 32, Idx 3"}, {40, "CV 35, Idx 5"},
    };
    for (const auto &t : tags) {
        EXPECT_EQ(ctl<QPushButton>("PushButtonMotorReadCV", t.row)->toolTip(), QString::fromLatin1(t.tag)) << t.row;
        EXPECT_EQ(ctl<QPushButton>("PushButtonMotorWriteCV", t.row)->toolTip(), QString::fromLatin1(t.tag)) << t.row;
    }
    // An enabled group does not mean that all its boxes are enabled: box 0 only shows its bit,
    // while boxes 4 and 5 can be changed.
    EXPECT_FALSE(ctl<QCheckBox>("CheckBoxMotorCVMBremsstrecke", 0)->isEnabled());
    EXPECT_TRUE(ctl<QCheckBox>("CheckBoxMotorCVMBremsstrecke", 4)->isEnabled());
    EXPECT_TRUE(ctl<QCheckBox>("CheckBoxMotorCVMBremsstrecke", 5)->isEnabled());

    // Clearing disables and unbinds every row again.
    page->ClearAllMotorCVInputFields();
    // Disabling is not enough; the binding must go too, or a row could still address an element of
    // the previous decoder. An unbound row has an empty tooltip and CVnr -1.
    for (int row = 0; row <= 40; ++row) {
        EXPECT_FALSE(ctl<QGroupBox>("GroupBoxMotor", row)->isEnabled()) << row;
        EXPECT_EQ(ctl<QPushButton>("PushButtonMotorReadCV", row)->toolTip(), QString()) << row;
        EXPECT_EQ(ctl<CVReadWritePushButton>("PushButtonMotorWriteCV", row)->CVnr, -1) << row;
    }

    // Version 1 with a four-byte Control element: rows 6-9 only.
    ASSERT_TRUE(walk("minimal.txt"));
    for (int row = 0; row <= 40; ++row) {
        // These are the rows this image has elements for: 0, 1, 6 to 9 and 23. The others must
        // stay as the clearing above left them.
        const bool found = row <= 1 || (row >= 6 && row <= 9) || row == 23;
        EXPECT_EQ(ctl<QGroupBox>("GroupBoxMotor", row)->isEnabled(), found) << row;
    }
}

TEST_F(MfxMotorPage, RowsReadTheirBytesOverUdpAndTcp)
{
    // The first pass runs over UDP, the second over TCP, and both must give the same requests and
    // the same values.
    for (int link = 0; link < 2; ++link) {
        SCOPED_TRACE(link);
        if (link == 1)
            useTcp();
        // Empties the rows so that values left from the first pass can't satisfy the checks of the
        // second.
        page->ClearAllMotorCVInputFields();
        ASSERT_TRUE(walk(link ? "loco-sound-telemetry.txt" : nullptr));
        // Counted after the walk, because the walk reads the configuration too; the frame of row n
        // is then at before + n, as each row sends one read request.
        const qsizetype before = central.frames(testsupport::cmd::ConfigRead).size();
        for (int row = 0; row <= 40; ++row)
            ASSERT_TRUE(read(row)) << row;
        // One entry for each row, in row order, as CV/index. "x2" marks a two-byte row, which asks
        // for both bytes in a single request.
        QStringList expected = {"read 24/1", "read 24/2", "read 20/1", "read 20/2", "read 21/1", "read 21/2"};
        for (int i = 1; i <= 9; ++i)
            expected << QStringLiteral("read 22/%1").arg(i);
        expected << "read 29/1" << "read 29/2x2" << "read 29/4" << "read 27/1" << "read 28/1" << "read 19/1x2"
                 << "read 26/1" << "read 23/1" << "read 18/1" << "read 25/1x2" << "read 30/1" << "read 30/2"
                 << "read 30/3" << "read 30/4x2" << "read 32/1" << "read 32/2" << "read 32/3" << "read 31/1"
                 << "read 31/2" << "read 33/1" << "read 34/1";
        for (int i = 1; i <= 5; ++i)
            expected << QStringLiteral("read 35/%1").arg(i);
        EXPECT_EQ(requests(), expected);
        // The request of row 16 on the wire: UID, word (index 2 << 10 | CV 29), two bytes.
        const QList<testsupport::RecordedFrame> reads = central.frames(testsupport::cmd::ConfigRead);
        // The ASSERT guards the index below. In the bytes, 07 is the data length: four for the
        // UID, two for the word 081D (2 << 10 | 29) and one for the count 02. The last 00 is
        // padding.
        ASSERT_GT(reads.size(), before + 16);
        EXPECT_TRUE(testsupport::hex(reads[before + 16].bytes).endsWith(QStringLiteral("07 00 00 40 06 08 1D 02 00")))
            << testsupport::hex(reads[before + 16].bytes).toStdString();

        // Two-byte rows show one number with the high byte first: row 16 has the bytes 2 and 3, so
        // 2 * 256 + 3 = 515, and row 28 has 4 and 5, so 1029.
        const struct { int row; const char *value; } values[] = {
            {0, "4"}, {1, "250"}, {2, "12"}, {3, "14"}, {4, "128"}, {6, "1"}, {14, "9"}, {15, "1"},
            {16, "515"}, {17, "4"}, {18, "1"}, {19, "1"}, {21, "1"}, {22, "1"}, {23, "3"}, {24, "258"},
            {25, "1"}, {28, "1029"}, {29, "1"}, {31, "3"}, {34, "1"}, {35, "1"}, {40, "5"},
        };
        for (const auto &v : values)
            EXPECT_EQ(field(v.row), QString::fromLatin1(v.value)) << v.row;
        EXPECT_EQ(ctl<QSlider>("SliderMotorCV", 16)->value(), 515);
        EXPECT_EQ(ctl<QSlider>("SliderMotorCV", 28)->value(), 1029);
        EXPECT_EQ(ctl<QSlider>("SliderMotorCV", 2)->toolTip(), QStringLiteral("12"));
        // One step is a quarter of a second: the 12 in row 2 gives 3.00 and the 14 in row 3 gives
        // 3.50.
        EXPECT_EQ(ctl<QLabel>("StaticTextExplainMotorCVAcc")->text(), QStringLiteral("3.00 sec."));
        EXPECT_EQ(ctl<QLabel>("StaticTextExplainMotorCVDec")->text(), QStringLiteral("3.50 sec."));
        EXPECT_EQ(ctl<QComboBox>("PopupMenuMotorCVReglerAnalog")->currentIndex(), 1);
        EXPECT_EQ(ctl<QComboBox>("PopupMenuMotorCVReglerTyp")->currentIndex(), 1);
        EXPECT_EQ(ctl<QComboBox>("PopupMenuMotorCVType")->currentIndex(), 3);
        EXPECT_TRUE(ctl<QCheckBox>("CheckBoxMotorCVDirection")->isChecked());
        EXPECT_TRUE(ctl<QCheckBox>("CheckBoxMotorCVMBremsstrecke", 0)->isChecked());
        EXPECT_FALSE(ctl<QCheckBox>("CheckBoxMotorCVMBremsstrecke", 4)->isChecked());
        EXPECT_TRUE(ctl<QCheckBox>("CheckBoxMotorCVBremswegKonfig", 0)->isChecked());
        EXPECT_FALSE(ctl<QCheckBox>("CheckBoxMotorCVBremswegKonfig", 1)->isChecked());
        // PWM 0x10 0x20 is none of the four known values.
        EXPECT_EQ(ctl<QLabel>("StaticTextMotorCVPWM")->text(), QStringLiteral("1020h"));
        EXPECT_FALSE(ctl<QRadioButton>("RadioButtonMotorCVPWM", 0)->isChecked());
        EXPECT_FALSE(ctl<QRadioButton>("RadioButtonMotorCVPWM", 1)->isChecked());
        // Gear bytes 1 and 2: big-endian (the second byte is not 0), 258.
        EXPECT_EQ(ctl<QLineEdit>("EditFieldMotorGearByte", 0)->text(), QStringLiteral("1"));
        EXPECT_EQ(ctl<QLineEdit>("EditFieldMotorGearByte", 1)->text(), QStringLiteral("2"));
        EXPECT_FALSE(ctl<QCheckBox>("CheckBoxMotorGearByteLittleEndian")->isChecked());
    }
}

TEST_F(MfxMotorPage, KnownPwmValuesChooseTheirButtonAndPair)
{
    ASSERT_TRUE(walk());
    // A button of -1 means that neither radio button may be checked, since k == -1 is never true
    // in the loop below. The order matters: the unknown value 0005h comes after 0F42h, so it also
    // shows that the captions go back from the 20/40 pair to 15/30.
    const struct { int high, low; const char *label; int button; const char *c0, *c1; } cases[] = {
        {0x06, 0x1A, "061Ah", 0, "15 kHz", "30 kHz"},
        {0x0F, 0x42, "0F42h", 1, "20 kHz", "40 kHz"},
        {0x00, 0x05, "0005h", -1, "15 kHz", "30 kHz"},
    };
    for (const auto &c : cases) {
        // The value is changed in the decoder after the walk, so the page can only learn it from
        // the read that follows.
        decoder->setCv(19, 1, quint8(c.high));
        decoder->setCv(19, 2, quint8(c.low));
        ASSERT_TRUE(read(20));
        EXPECT_EQ(ctl<QLabel>("StaticTextMotorCVPWM")->text(), QString::fromLatin1(c.label));
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(ctl<QRadioButton>("RadioButtonMotorCVPWM", k)->isChecked(), k == c.button) << c.label;
        EXPECT_EQ(ctl<QRadioButton>("RadioButtonMotorCVPWM", 0)->text(), QString::fromLatin1(c.c0));
        EXPECT_EQ(ctl<QRadioButton>("RadioButtonMotorCVPWM", 1)->text(), QString::fromLatin1(c.c1));
    }
}

TEST_F(MfxMotorPage, EditedRowsWriteTheirExactFrames)
{
    for (int link = 0; link < 2; ++link) {
        SCOPED_TRACE(link);
        if (link == 1)
            useTcp();
        // The first pass changes the decoder, for example CV 19 to 0C35h, so the second loads the
        // image again to start from the same values.
        ASSERT_TRUE(walk(link ? "loco-sound-telemetry.txt" : nullptr));
        const qsizetype before = central.frames(testsupport::cmd::ConfigWrite).size();

        type(5, QStringLiteral("44"));                        // Trim backward
        EXPECT_EQ(ctl<QSlider>("SliderMotorCV", 5)->value(), 44);
        ASSERT_TRUE(write(5));
        // The slider must carry its value into the field and the explaining text, as 200 / 4 = 50
        // seconds.
        ctl<QSlider>("SliderMotorCV", 3)->setValue(200);      // Dec, dragged
        EXPECT_EQ(field(3), QStringLiteral("200"));
        EXPECT_EQ(ctl<QLabel>("StaticTextExplainMotorCVDec")->text(), QStringLiteral("50.00 sec."));
        ASSERT_TRUE(write(3));
        // 1000 is 3 * 256 + 232, so index 2 gets 3 and index 3 gets 232. Unlike a read, a two-byte
        // write goes out as two requests.
        type(16, QStringLiteral("1000"));                     // EMK-Max, high byte first
        ASSERT_TRUE(write(16));
        ASSERT_TRUE(read(20));                                // 1020h: no pair; button 1 gives 0C35h
        // 0C35h is split in the same way, into 12 and 53.
        ctl<QRadioButton>("RadioButtonMotorCVPWM", 1)->click();
        EXPECT_EQ(ctl<QLabel>("StaticTextMotorCVPWM")->text(), QStringLiteral("0C35h"));
        ASSERT_TRUE(write(20));
        // The byte order has to be chosen before the value is typed, because it decides how the
        // value is split: 266 is 10 + 1 * 256, so the low byte 10 comes first.
        ctl<QCheckBox>("CheckBoxMotorGearByteLittleEndian")->click();
        type(24, QStringLiteral("266"));                      // little-endian: bytes 10 and 1
        EXPECT_EQ(ctl<QLineEdit>("EditFieldMotorGearByte", 0)->text(), QStringLiteral("10"));
        EXPECT_EQ(ctl<QLineEdit>("EditFieldMotorGearByte", 1)->text(), QStringLiteral("1"));
        ASSERT_TRUE(write(24));
        // Changing the order keeps the bytes and works out the value anew: 10 * 256 + 1 = 2561.
        // This second click also leaves the box unchecked for the next pass.
        ctl<QCheckBox>("CheckBoxMotorGearByteLittleEndian")->click();
        EXPECT_EQ(field(24), QStringLiteral("2561"));         // the same bytes, the other order
        // The position in the list is not the CV value: entry 10 stands for 19.
        ctl<QComboBox>("PopupMenuMotorCVType")->setCurrentIndex(10);
        EXPECT_EQ(field(23), QStringLiteral("19"));
        ASSERT_TRUE(write(23));
        ctl<QComboBox>("PopupMenuMotorCVReglerTyp")->setCurrentIndex(4);
        ASSERT_TRUE(write(19));
        // The box is checked for 5 as well as for 1, and unchecking it sets the whole value to 0
        // instead of clearing one bit, which would leave 4.
        type(21, QStringLiteral("5"));
        EXPECT_TRUE(ctl<QCheckBox>("CheckBoxMotorCVDirection")->isChecked());
        ctl<QCheckBox>("CheckBoxMotorCVDirection")->click();
        EXPECT_EQ(field(21), QStringLiteral("0"));
        ASSERT_TRUE(write(21));

        EXPECT_EQ(requests(), (QStringList{"write 21/2=44", "write 20/2=200", "write 29/2=3", "write 29/3=232",
                                           "read 19/1x2", "write 19/1=12", "write 19/2=53", "write 25/1=10",
                                           "write 25/2=1", "write 18/1=19", "write 28/1=4", "write 26/1=0"}));
        // On the wire: config write, UID, word (index 2 << 10 | CV 21), value, control byte.
        const QList<testsupport::RecordedFrame> writes = central.frames(testsupport::cmd::ConfigWrite);
        ASSERT_GT(writes.size(), before);
        EXPECT_TRUE(testsupport::hex(writes[before].bytes).endsWith(QStringLiteral("08 00 00 40 06 08 15 2C 00")))
            << testsupport::hex(writes[before].bytes).toStdString();
        EXPECT_EQ(decoder->cv(29, 2), 3);
        EXPECT_EQ(decoder->cv(29, 3), 232);
    }
}

TEST_F(MfxMotorPage, BitsWithoutABoxAreKept)
{
    ASSERT_TRUE(walk());
    // 3Fh sets bits 0 to 5, but only bits 0, 4 and 5 have a box. Unchecking box 4 takes 16 from 63
    // and gives 47, so bits 1 to 3 have to survive the edit and the write.
    decoder->setCv(23, 1, 0x3F);
    ASSERT_TRUE(read(22));
    EXPECT_EQ(field(22), QStringLiteral("63"));
    for (int bit : {0, 4, 5})
        EXPECT_TRUE(ctl<QCheckBox>("CheckBoxMotorCVMBremsstrecke", bit)->isChecked()) << bit;
    ctl<QCheckBox>("CheckBoxMotorCVMBremsstrecke", 4)->click();
    EXPECT_EQ(field(22), QStringLiteral("47"));
    ASSERT_TRUE(write(22));

    // F2h is 242, with bit 0 clear and bit 1 set. Checking box 0 adds 1, so 243 is written and the
    // upper bits stay.
    decoder->setCv(32, 1, 0xF2);                            // braking way: bit 1 only shown
    ASSERT_TRUE(read(29));
    EXPECT_FALSE(ctl<QCheckBox>("CheckBoxMotorCVBremswegKonfig", 0)->isChecked());
    EXPECT_TRUE(ctl<QCheckBox>("CheckBoxMotorCVBremswegKonfig", 1)->isChecked());
    ctl<QCheckBox>("CheckBoxMotorCVBremswegKonfig", 0)->click();
    ASSERT_TRUE(write(29));
    EXPECT_EQ(requests(), (QStringList{"read 23/1", "write 23/1=47", "read 32/1", "write 32/1=243"}));
}

TEST_F(MfxMotorPage, BadValuesAreRefusedAndNothingIsWritten)
{
    ASSERT_TRUE(walk());
    // One-byte rows end at 255 and two-byte rows at 65535. Negative, empty, fractional and
    // non-numeric text gets the same message as a number that is too large.
    const struct { int row; const char *text; const char *error; } cases[] = {
        {5, "300", "Error: enter a whole number from 0 to 255"},
        {5, "-1", "Error: enter a whole number from 0 to 255"},
        {5, "abc", "Error: enter a whole number from 0 to 255"},
        {5, "", "Error: enter a whole number from 0 to 255"},
        {5, "12.9", "Error: enter a whole number from 0 to 255"},
        {16, "65536", "Error: enter a whole number from 0 to 65535"},
        {23, "256", "Error: enter a whole number from 0 to 255"},
        {24, "70000", "Error: enter a whole number from 0 to 65535"},
    };
    for (const auto &c : cases) {
        type(c.row, QString::fromLatin1(c.text));
        const int beeps = dialogs.beeps;
        // Clicked directly rather than through write(), so that busy() is tested at once: the
        // refusal must come before a request is started.
        ctl<QPushButton>("PushButtonMotorWriteCV", c.row)->click();
        EXPECT_FALSE(engine->busy()) << c.text;
        EXPECT_EQ(w->StatusText(), QString::fromLatin1(c.error)) << c.text;
        EXPECT_EQ(dialogs.beeps, beeps + 1) << c.text;
    }
    // A gear byte typed too large makes a gear value out of range.
    type(24, QStringLiteral("300"));
    type(0, QStringLiteral("300"), "EditFieldMotorGearByte");
    EXPECT_EQ(field(24), QStringLiteral("76844"));
    ctl<QPushButton>("PushButtonMotorWriteCV", 24)->click();
    EXPECT_EQ(w->StatusText(), QStringLiteral("Error: enter a whole number from 0 to 65535"));
    // The PWM row before a frequency was read or chosen.
    ctl<QPushButton>("PushButtonMotorWriteCV", 20)->click();
    EXPECT_EQ(w->StatusText(), QStringLiteral("Error: choose a PWM frequency first"));
    // Lets events that are still waiting run first, so that the empty list really means that
    // nothing was sent.
    QApplication::processEvents();
    EXPECT_EQ(requests(), QStringList());
}

TEST_F(MfxMotorPage, ALostAnswerIsNeverWrittenBack)
{
    ASSERT_TRUE(walk());
    // Row 5 shows "unknown" until its answer comes; the answer is lost at every try.
    decoder->loseNext = MfxEngine::kReadTries;
    ctl<QPushButton>("PushButtonMotorReadCV", 5)->click();
    EXPECT_EQ(field(5), QStringLiteral("unknown"));
    ASSERT_TRUE(idle());
    EXPECT_EQ(field(5), QStringLiteral("unknown"));
    // The text "unknown" is not a number, so this click must not lead to a write; the loop at the
    // end checks that for all three rows.
    ctl<QPushButton>("PushButtonMotorWriteCV", 5)->click();

    // EMK-Max: the low byte has no value, so the value stays unknown (not the high byte alone).
    decoder->memory.remove(quint16(3 << 10 | 29));
    ASSERT_TRUE(read(16));
    EXPECT_EQ(field(16), QStringLiteral("unknown"));
    ctl<QPushButton>("PushButtonMotorWriteCV", 16)->click();

    // Gear: the second byte has no value; the first is not shown alone either.
    decoder->memory.remove(quint16(2 << 10 | 25));
    ASSERT_TRUE(read(24));
    EXPECT_EQ(ctl<QLineEdit>("EditFieldMotorGearByte", 0)->text(), QStringLiteral("unknown"));
    EXPECT_EQ(ctl<QLineEdit>("EditFieldMotorGearByte", 1)->text(), QStringLiteral("unknown"));
    EXPECT_EQ(field(24), QStringLiteral("unknown"));
    ctl<QPushButton>("PushButtonMotorWriteCV", 24)->click();
    QApplication::processEvents();

    for (const QString &r : requests())
        EXPECT_FALSE(r.startsWith(QStringLiteral("write"))) << r.toStdString();
}

TEST_F(MfxMotorPage, AnElementNotFoundOnlyBeeps)
{
    ASSERT_TRUE(walk("minimal.txt"));
    // The minimal decoder has no Trim element: row 4 stays disabled and unbound; its handler
    // beeps and sends nothing.
    const int beeps = dialogs.beeps;
    // The handlers are called directly because click() does nothing on a disabled button.
    page->ReadRow(4);
    page->WriteRow(4);
    EXPECT_EQ(dialogs.beeps, beeps + 2);
    EXPECT_EQ(requests(), QStringList());
}

// The groups stand in the layout's order from top to bottom, each directly below the one above.
TEST_F(MfxMotorPage, GroupsStackWithoutGapsInTheirOrder)
{
    // The group numbers don't follow the layout: 29 to 31, 34 and 35 come straight after 22,
    // before 32 and 33.
    const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                         22, 29, 30, 31, 34, 35, 32, 33, 23, 24, 25, 26, 27, 28, 36, 37, 38, 39, 40};
    // Starts at the top margin and grows by each group's height, so a gap, an overlap or a wrong
    // order shows at the first group affected. The sum is 10 + 2 * 100 + 70 + 38 * 50 = 2180.
    int top = 10;
    for (int g : order) {
        const QRect r = w->form().windowRect(ctl<QWidget>("GroupBoxMotor", g));
        EXPECT_EQ(r.top(), top) << g;
        EXPECT_EQ(r.height(), g == 22 || g == 29 ? 100 : g == 24 ? 70 : 50) << g;
        top += r.height();
    }
    EXPECT_EQ(top, 2180);
    // These rows have no slider, and bits 1 to 3 have no box, so the lookup by name and index must
    // find nothing.
    for (int missing : {18, 19, 20, 21, 22, 23, 24})
        EXPECT_EQ(ctl<QSlider>("SliderMotorCV", missing), nullptr) << missing;
    for (int missing : {1, 2, 3})
        EXPECT_EQ(ctl<QCheckBox>("CheckBoxMotorCVMBremsstrecke", missing), nullptr) << missing;
    EXPECT_EQ(ctl<QSlider>("SliderMotorCV", 16)->maximum(), 65535);
    EXPECT_EQ(ctl<QSlider>("SliderMotorCV", 28)->maximum(), 65535);
    EXPECT_EQ(ctl<QSlider>("SliderMotorCV", 17)->maximum(), 255);
    auto *type = ctl<QComboBox>("PopupMenuMotorCVType");
    ASSERT_EQ(type->count(), 27);
    EXPECT_EQ(type->itemText(8), QStringLiteral("mLD/mSD: small DC (e.g. Robel, FW 3.2.0.0 (2017))"));
    // Without a walk or a read, no motor type may look chosen.
    EXPECT_EQ(type->currentIndex(), -1);
}

} // namespace
