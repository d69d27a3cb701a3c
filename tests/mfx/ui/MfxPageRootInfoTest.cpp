// The root info page against the fake central's decoder: the version list read as one chain of
// element reads, the name and target bytes shown on their controls, the name written cut to 16
// bytes at a character boundary, and the hidden legacy address calculators.
#include "../MfxTestSupport.h"
#include "mfx/ui/MfxPageFixture.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/ListBoxBasic.h"
#include "mfx/ui/MfxPage.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/RecordingDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MfxRootInfoPage : public mfxtest::MfxWindowFixture
{
protected:
    void SetUp() override
    {
        openOn("loco-sound-telemetry.txt");
        if (HasFatalFailure())
            return;
        // Root elements: Product 1, Production 2, Bootcode 3, Applicationcode 4, Protocol 5,
        // Group 6, Target 7, Blocks 8, Name 9, User 10.
        set(1, {0, 0, 0, 131, 0, 0, 1, 2});
        set(2, {1, 52, 20, 107, 1, 2, 171, 15});
        set(3, {1, 2, 1, 44, 255, 255, 255, 255});
        set(4, {1, 2, 1, 44, 1, 52, 20, 107});
        set(5, {2, 1, 0, 0, 0});
        set(6, {1, 2, 3, 4});
        set(7, {1, 10, 7, 33, 162, 1, 2, 3});
        QList<int> name;
        for (char c : QByteArray("L\xC3\xB6k"))
            name << quint8(c);
        while (name.size() < 16)
            name << 0;
        set(9, name);

        w->ShowPage(1);
        // The root only.
        MfxWalkOptions o;
        o.readMotor = o.readLegacy = o.readMisc = o.readSound = o.readFuncMap = o.readOutputConfig = false;
        o.readZuzizuviruSim = o.readSemaphoreKonfig = o.readTelemetrie = false;
        ASSERT_TRUE(walk(o));
        versions = w->ctl<ListBoxBasic>(QStringLiteral("ListboxM4VersionStrings"));
        ASSERT_TRUE(versions);
    }

    void set(int cv, const QList<int> &bytes)
    {
        for (int k = 0; k < bytes.size(); ++k)
            decoder->setCv(cv, k + 1, quint8(bytes.at(k)));
    }
    void press(const char *name, int index = MfxForm::kNoIndex)
    {
        auto *b = ctl<QAbstractButton>(name, index);
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    QString cell(int row, int column) const { return versions->Cell(row, column); }

    ListBoxBasic *versions = nullptr;
};

TEST_F(MfxRootInfoPage, ReadReadsTheVersionElementsOneAfterTheOther)
{
    press("PushButtonM4ScanVersion");
    ASSERT_TRUE(central.waitUntil([this] { return cell(7, 1) == u"1.2.3.4"; }, 20000));
    ASSERT_TRUE(idle());
    // No Auth and no Hardcode element: the chain ends with the group.
    EXPECT_EQ(requests(), QStringList({"read 1/1x8", "read 2/1x8", "read 3/1x8", "read 4/1x8", "read 5/1x5",
                                       "read 6/1x4"}));
    EXPECT_EQ(cell(0, 1), u"manID = 131");
    EXPECT_EQ(cell(1, 1), u"proID = 258");
    EXPECT_EQ(cell(2, 1), u"pInfo = 12ABF");
    EXPECT_EQ(cell(2, 2), u"2019.03.15");
    EXPECT_EQ(cell(3, 1), u"bCode = 1.2.1.44");
    EXPECT_EQ(cell(3, 2), QString());
    EXPECT_EQ(cell(4, 1), u"aCode = 1.2.1.44");
    EXPECT_EQ(cell(4, 2), u"2019.03.15");
    EXPECT_EQ(cell(6, 1), u"2.1");
    EXPECT_EQ(cell(0, 6), u"131");   // the raw bytes stay in the hidden columns
    EXPECT_EQ(w->GetActualDecoderManufacturer(), 131);

    // For the manufacturer 151 the codes and dates read differently.
    set(1, {0, 0, 0, 151, 0, 1, 2, 3});
    set(3, {1, 2, 1, 44, 0, 0, 0, 0});
    press("PushButtonM4ScanVersion");
    EXPECT_EQ(cell(0, 1), QString());   // emptied when the read starts
    ASSERT_TRUE(central.waitUntil([this] { return cell(7, 1) == u"1.2.3.4"; }, 20000));
    EXPECT_EQ(cell(1, 1), u"proID = 0.1.2.3");
    EXPECT_EQ(cell(3, 1), u"bCode = 1.2.300");
    EXPECT_EQ(cell(3, 2), u"2000.01.01");
    EXPECT_EQ(w->GetActualDecoderManufacturer(), 151);
    ASSERT_TRUE(idle());
}

TEST_F(MfxRootInfoPage, ACancelEndsOnlyTheRunItCancelled)
{
    // A read cancelled while its answer is on the way.
    decoder->replyDelayMs = 300;
    press("PushButtonRootInfoReadCV", 0);
    press("PushButtonM4Cancel");
    ASSERT_TRUE(idle());
    decoder->replyDelayMs = 0;
    requests();
    // The version read afterwards reads all six elements.
    press("PushButtonM4ScanVersion");
    ASSERT_TRUE(central.waitUntil([this] { return cell(7, 1) == u"1.2.3.4"; }, 20000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 1/1x8", "read 2/1x8", "read 3/1x8", "read 4/1x8", "read 5/1x5",
                                       "read 6/1x4"}));
}

TEST_F(MfxRootInfoPage, NameAndTargetBytesAreShownOnTheirControls)
{
    press("PushButtonRootInfoReadCV", 0);
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 9/1x16"}));
    EXPECT_EQ(ctl<QLineEdit>("EditFieldRootInfo", 0)->text(), QString::fromUtf8("L\xC3\xB6k"));

    press("PushButtonRootInfoReadCV", 2);
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 7/1x8"}));
    EXPECT_TRUE(ctl<QCheckBox>("CheckBoxRootTargetMS1")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>("EditFieldRootTargetMS1")->text(), u"10");
    EXPECT_TRUE(ctl<QRadioButton>("RadioButtonTargetESU", 2)->isChecked());
    EXPECT_FALSE(ctl<QRadioButton>("RadioButtonTargetESU", 0)->isChecked());
    EXPECT_EQ(ctl<QLineEdit>("EditFieldRootTargetESU", 0)->text(), u"7");
    EXPECT_EQ(ctl<QLineEdit>("EditFieldRootTargetESU", 1)->text(), u"33");
    EXPECT_EQ(ctl<QComboBox>("PopupMenuTargetManufacturer")->currentIndex(), 4);
    QStringList cs2;
    for (int k = 0; k < 4; ++k)
        cs2 << ctl<QLineEdit>("EditFieldRootTargetCS2", k)->text();
    EXPECT_EQ(cs2, QStringList({"162", "1", "2", "3"}));
    EXPECT_EQ(w->GetActualDecoderManufacturer(), 162);
    // Written back unchanged, the eight bytes are the ones read.
    press("PushButtonRootInfoWriteCV", 2);
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"write 7/1=1", "write 7/2=10", "write 7/3=7", "write 7/4=33",
                                       "write 7/5=162", "write 7/6=1", "write 7/7=2", "write 7/8=3"}));

    // A field that holds no byte is refused with a message, never wrapped; nothing is written.
    for (const char *bad : {"300", "-1", "abc", ""}) {
        ctl<QLineEdit>("EditFieldRootTargetCS2", 2)->setText(QString::fromLatin1(bad));
        dialogs.beeps = 0;
        press("PushButtonRootInfoWriteCV", 2);
        ASSERT_TRUE(idle());
        EXPECT_EQ(requests(), QStringList()) << bad;
        EXPECT_EQ(w->StatusText(), QStringLiteral("Error: '%1' is no value from 0 to 255").arg(bad)) << bad;
        EXPECT_EQ(dialogs.beeps, 1) << bad;
    }

    // Index 3 with 32: the user-defined symbol, no index field; 99 is no known manufacturer.
    set(7, {0, 10, 32, 33, 99, 1, 2, 3});
    press("PushButtonRootInfoReadCV", 2);
    ASSERT_TRUE(idle());
    EXPECT_FALSE(ctl<QCheckBox>("CheckBoxRootTargetMS1")->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>("RadioButtonTargetESU", 1)->isChecked());
    EXPECT_EQ(ctl<QLineEdit>("EditFieldRootTargetESU", 0)->text(), QString());
    EXPECT_EQ(ctl<QComboBox>("PopupMenuTargetManufacturer")->currentIndex(), -1);
    EXPECT_EQ(ctl<QLineEdit>("EditFieldRootTargetCS2", 0)->text(), u"99");
    EXPECT_EQ(w->GetActualDecoderManufacturer(), 99);
}

TEST_F(MfxRootInfoPage, ANameIsWrittenAsSixteenBytesCutAtACharacterBoundary)
{
    requests();
    auto *name = ctl<QLineEdit>("EditFieldRootInfo", 0);
    // Nine two-byte letters: the ninth does not fit and is left out whole.
    name->setText(QString(9, QChar(0xC4)));
    press("PushButtonRootInfoWriteCV", 0);
    ASSERT_TRUE(idle());
    QStringList expected;
    for (int i = 1; i <= 16; ++i)
        expected << QStringLiteral("write 9/%1=%2").arg(i).arg(i % 2 ? 0xC3 : 0x84);
    EXPECT_EQ(requests(), expected);

    name->setText(QStringLiteral("Lok"));
    press("PushButtonRootInfoWriteCV", 0);
    ASSERT_TRUE(idle());
    const QStringList written = requests();
    ASSERT_EQ(written.size(), 16);
    EXPECT_EQ(written.mid(0, 4), QStringList({"write 9/1=76", "write 9/2=111", "write 9/3=107", "write 9/4=0"}));
    EXPECT_EQ(written.last(), u"write 9/16=0");
    // Read back, the name shows as written.
    press("PushButtonRootInfoReadCV", 0);
    ASSERT_TRUE(idle());
    EXPECT_EQ(name->text(), u"Lok");
}

TEST_F(MfxRootInfoPage, ANameNotReadInFullIsNeverWritten)
{
    auto *name = ctl<QLineEdit>("EditFieldRootInfo", 0);
    const auto writes = [this] {
        QStringList w;
        for (const QString &r : requests())
            if (r.startsWith(u"write"))
                w << r;
        return w;
    };
    // The last byte, a middle one, or every answer lost: the field shows no name, and Write
    // sends nothing over the decoder's name.
    const std::function<bool(int, int)> losses[] = {
        [](int cv, int index) { return cv == 9 && index == 16; },
        [](int cv, int index) { return cv == 9 && index == 5; },
        [](int cv, int) { return cv == 9; },
    };
    for (const auto &lose : losses) {
        decoder->loseAnswerIf = lose;
        press("PushButtonRootInfoReadCV", 0);
        ASSERT_TRUE(idle());
        decoder->loseAnswerIf = nullptr;
        EXPECT_EQ(name->text(), QString());
        requests();
        const int beeps = dialogs.beeps;
        press("PushButtonRootInfoWriteCV", 0);
        ASSERT_TRUE(idle());
        EXPECT_EQ(writes(), QStringList());
        EXPECT_EQ(dialogs.beeps, beeps + 1);
        EXPECT_TRUE(w->StatusText().startsWith(u"Error: ")) << w->StatusText().toStdString();
        EXPECT_EQ(decoder->cv(9, 1), 'L');
    }
    // A whole name read back is written as it was read.
    press("PushButtonRootInfoReadCV", 0);
    ASSERT_TRUE(idle());
    EXPECT_EQ(name->text(), QStringLiteral("L\u00F6k"));
    requests();
    press("PushButtonRootInfoWriteCV", 0);
    ASSERT_TRUE(idle());
    QStringList expected = {"write 9/1=76", "write 9/2=195", "write 9/3=182", "write 9/4=107"};
    for (int i = 5; i <= 16; ++i)
        expected << QStringLiteral("write 9/%1=0").arg(i);
    EXPECT_EQ(writes(), expected);
    // A name emptied by the user is an empty name: zero into all 16 indexes.
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    press("PushButtonRootInfoWriteCV", 0);
    ASSERT_TRUE(idle());
    expected.clear();
    for (int i = 1; i <= 16; ++i)
        expected << QStringLiteral("write 9/%1=0").arg(i);
    EXPECT_EQ(writes(), expected);
    // The user text was never read: nothing is written over it.
    requests();
    press("PushButtonRootInfoWriteCV", 1);
    ASSERT_TRUE(idle());
    EXPECT_EQ(writes(), QStringList());
}

TEST_F(MfxRootInfoPage, AnalogCommandCountsShowEachAnswer)
{
    const auto answer = [this](qint64 index, qint64 value) {
        MfxPageValue v;
        v.receiver = MfxPageValue::SetMFXCommandAnalogInfo;
        v.index = index;
        v.value = value;
        for (const auto &p : w->pages())
            p->PageValue(v);
    };
    const auto shown = [this] {
        QStringList texts;
        for (int k = 0; k < 3; ++k)
            texts << ctl<QLineEdit>("EditFieldRootCmdAnalogInfo", k)->text();
        return texts;
    };
    answer(1, 4);
    answer(2, 0);
    answer(3, 16);
    EXPECT_EQ(shown(), QStringList({"4", "0", "16"}));
    answer(4, 7);   // no field of its own
    EXPECT_EQ(shown(), QStringList({"4", "0", "16"}));
}

TEST_F(MfxRootInfoPage, TheLegacyAddressCalculators)
{
    auto *mm2 = ctl<QLineEdit>("EditFieldHiddenLegacyCalcMM2");
    auto *binary = ctl<QLineEdit>("EditFieldHiddenLegacyCalcBinary");
    const struct { const char *input; bool fromMM2; const char *result; } cases[] = {
        {"1", true, "3"},     {"80", true, "0"},   {"0", true, "85"}, {"", true, "85"},
        {"1.9", true, "3"}, {"256", true, "-1"}, {"3", false, "1"}, {"55h", false, "0"},
        {"0x55", false, "0"}, {"55hex", false, "0"}, {"", false, "80"},
    };
    for (const auto &c : cases) {
        (c.fromMM2 ? mm2 : binary)->setText(QString::fromLatin1(c.input));
        ASSERT_TRUE(w->Raise(QString::fromLatin1(c.fromMM2 ? "PushButtonHiddenLegacyCalcMM2"
                                                            : "PushButtonHiddenLegacyCalcBinary"),
                             MfxForm::kNoIndex, QStringLiteral("Action")));
        EXPECT_EQ((c.fromMM2 ? binary : mm2)->text(), QString::fromLatin1(c.result)) << c.input;
    }
}

} // namespace
