// The small calculator windows driven offscreen from their menu items: the sender-hash
// calculator (also against the fake central), the hex/decimal converter, the CV 29 calculator
// and the DCC long-address calculator; their texts per language and closing for good.
#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "app/ui/MenuBar1.h"
#include "can/CANMaster13.h"
#include "controls/SmallControls.h"
#include "links/BroadcastCU.h"
#include "support/FakeCentral.h"
#include "support/CaptionFit.h"
#include "support/ProgramLinks.h"
#include "tools/ui/WindowCV29.h"
#include "tools/ui/WindowCVlongCalc.h"
#include "tools/ui/WindowCalcCS2Hash.h"
#include "tools/ui/WindowHexer.h"

#include <QMenuBar>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::FakeCentral;

namespace {

class CalculatorWindows : public ::testing::Test
{
protected:
    void SetUp() override { App::resetForTests(); }
    void TearDown() override
    {
        delete WindowCalcCS2Hash::existing();
        delete WindowHexer::existing();
        delete WindowCV29::existing();
        delete WindowCVlongCalc::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App &app = App::get();
        if (app.gBroadcastOutDevice)
            app.gBroadcastOutDevice->Close();
        if (app.gBroadcastInDevice)
            app.gBroadcastInDevice->Close();
        App::resetForTests();
    }

    template <typename W> static W *openFromMenu(const QString &item)
    {
        MenuBar1::get().item(item)->trigger();
        return W::existing();
    }
    static void activate(QWidget *w)
    {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &activation);
    }
    static void type(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
};

} // namespace

TEST_F(CalculatorWindows, HashCalculatorComputesTheHashOfATypedUIDInEveryForm)
{
    App &app = App::get();
    app.gDevice = 13;
    app.gEthernetProtocol = 1;
    app.ReserveBroadcastSocketsInRAM();
    app.SetLanguage(0);

    WindowCalcCS2Hash *w = openFromMenu<WindowCalcCS2Hash>(u"CommunicateCS2Hash"_s);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The design size, and the application bar above it.
    ASSERT_TRUE(w->findChild<QMenuBar *>());
    EXPECT_EQ(w->size(), QSize(608, 224 + w->findChild<QMenuBar *>()->height()));
    activate(w);
    EXPECT_EQ(w->windowTitle(), u"CS2 Hash-Code"_s);
    // Opening: UID 0 in hex, the sending link's hash, nothing in use yet.
    EXPECT_EQ(w->EditFieldUID->text(), u"0x00000000"_s);
    EXPECT_EQ(w->EditFieldHash->text(), u"0x0300"_s);
    EXPECT_FALSE(w->PushButtonUseHash->isEnabled());
    EXPECT_TRUE(w->StaticTextActiveHash->text().isEmpty());

    type(w->EditFieldUID, u"12345678"_s);
    EXPECT_TRUE(w->PushButtonUseHash->isEnabled());
    EXPECT_EQ(w->EditFieldHash->text(), u"0x4F44"_s);
    struct Form
    {
        QRadioButton *button;
        QString text;
    };
    const Form forms[] = {
        {w->RadioButtonHashBin, u"0b0100111101000100"_s},
        {w->RadioButtonHashLongint, u"20292"_s},
        {w->RadioButtonHashAscii, u"OD"_s},
        {w->RadioButtonHashHex, u"0x4F44"_s},
    };
    for (const Form &f : forms) {
        f.button->click();
        EXPECT_EQ(w->EditFieldHash->text(), f.text);
    }

    // More UIDs, worked by hand: x = high half XOR low half, its two bytes exchanged, then bits
    // 8 and 9 set and bit 7 cleared.
    const struct
    {
        const char16_t *uid, *hash;
    } worked[] = {
        {u"0x00000080", u"0x8300"}, // x 0x0080, exchanged 0x8000
        {u"0x00000100", u"0x0301"}, // x 0x0100, exchanged 0x0001
        {u"0xFFFF0000", u"0xFF7F"}, // x 0xFFFF: bit 7 cleared
        {u"0x7FFF1234", u"0xCB6D"}, // x 0x6DCB, exchanged 0xCB6D
        {u"0x4006C3A5", u"0xA303"}, // x 0x83A3, exchanged 0xA383: bit 7 cleared
    };
    for (const auto &c : worked) {
        type(w->EditFieldUID, QString::fromUtf16(c.uid));
        EXPECT_EQ(w->EditFieldHash->text(), QString::fromUtf16(c.hash)) << QString::fromUtf16(c.uid).toStdString();
    }
    type(w->EditFieldUID, u"12345678"_s);

    // Changing the UID form rewrites the UID and computes the same hash again.
    w->RadioButtonUIDlongint->click();
    EXPECT_EQ(w->EditFieldUID->text(), u"305419896"_s);
    EXPECT_EQ(w->EditFieldHash->text(), u"0x4F44"_s);
    w->RadioButtonUIDascii->click();
    w->RadioButtonUIDhex->click();
    EXPECT_EQ(w->EditFieldUID->text(), u"0x12345678"_s);
    EXPECT_EQ(w->EditFieldHash->text(), u"0x4F44"_s);

    // The UID 0 typed in the integer form gives the marker hash; a UID without digits reads as 0.
    w->RadioButtonUIDlongint->click();
    type(w->EditFieldUID, u"0"_s);
    EXPECT_EQ(w->EditFieldHash->text(), u"0x0300"_s);
    type(w->EditFieldUID, u"no number"_s);
    EXPECT_EQ(w->EditFieldHash->text(), u"0x0300"_s);

    // With another device kind every UID gives 0.
    app.gDevice = 5;
    type(w->EditFieldUID, u"305419896"_s);
    EXPECT_EQ(w->EditFieldHash->text(), u"0x0000"_s);
}

TEST_F(CalculatorWindows, ATypedHashIsPutIntoUseAndTheCentralReceivesIt)
{
    FakeCentral central;
    App &app = App::get();
    app.gDevice = 13;
    ASSERT_TRUE(testsupport::connectProgramUdp(central, FakeCentral::freeUdpPort()));
    app.SetLanguage(0);
    CANMaster13 &out = *app.gBroadcastOutDevice->myCAN;
    CANMaster13 &in = *app.gBroadcastInDevice->myCAN;

    WindowCalcCS2Hash *w = openFromMenu<WindowCalcCS2Hash>(u"CommunicateCS2Hash"_s);
    ASSERT_NE(w, nullptr);
    // A key in the hash field empties the UID field and lands in the field; nothing is computed.
    w->RadioButtonHashAscii->click();
    type(w->EditFieldHash, u"AB"_s);
    EXPECT_EQ(w->EditFieldHash->text(), u"AB"_s);
    EXPECT_TRUE(w->EditFieldUID->text().isEmpty());
    EXPECT_TRUE(w->pLastUID.isEmpty());
    EXPECT_TRUE(w->PushButtonUseHash->isEnabled());

    w->PushButtonUseHash->click();
    EXPECT_EQ(out.GetMyHash(), 0x4142);
    EXPECT_EQ(in.GetMyHash(), 0x4142);
    EXPECT_EQ(w->StaticTextActiveHash->text(), u"CS2-Hash = 0x4142"_s);
    EXPECT_EQ(app.gBroadcastCS2Hash, 0x0300);

    // Frames built from then on carry the hash in bytes 2-3, and reach the central so.
    const QByteArray stop = out.Nothalt();
    ASSERT_GE(stop.size(), 4);
    EXPECT_EQ(quint8(stop.at(2)), 0x41);
    EXPECT_EQ(quint8(stop.at(3)), 0x42);
    app.gBroadcastOutDevice->SendBytesCS2(stop);
    EXPECT_TRUE(central.waitUntil([&] {
        for (const testsupport::RecordedFrame &f : central.frames())
            if (f.bytes == stop)
                return true;
        return false;
    }));

    // Another hash form shows the hash the window itself last wrote, not the typed one.
    w->RadioButtonHashHex->click();
    EXPECT_EQ(w->EditFieldHash->text(), u"0x0300"_s);

    // A typed hash above 0xFFFF: the builders keep its low 16 bits, the label shows it whole.
    type(w->EditFieldHash, u"12345"_s);
    w->PushButtonUseHash->click();
    EXPECT_EQ(out.GetMyHash(), 0x2345);
    EXPECT_EQ(w->StaticTextActiveHash->text(), u"CS2-Hash = 0x12345"_s);

    // Closing discards the window; a new one starts over but shows the hash in use.
    QPointer<WindowCalcCS2Hash> first = w;
    w->PushButtonCancel->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    WindowCalcCS2Hash *second = openFromMenu<WindowCalcCS2Hash>(u"CommunicateCS2Hash"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->EditFieldHash->text(), u"0x2345"_s);
    EXPECT_TRUE(second->StaticTextActiveHash->text().isEmpty());
    EXPECT_FALSE(second->PushButtonUseHash->isEnabled());
}

TEST_F(CalculatorWindows, TheHashPutIntoUseIsShownWholeInEveryLanguage)
{
    App &app = App::get();
    for (const qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        SCOPED_TRACE(code);
        app.SetLanguage(code);
        WindowCalcCS2Hash *w = openFromMenu<WindowCalcCS2Hash>(u"CommunicateCS2Hash"_s);
        ASSERT_NE(w, nullptr);
        w->show();
        for (const auto &[typed, shown] : {std::pair{"0x4142", "CS2-Hash = 0x4142"},
                                           std::pair{"0xFFFF", "CS2-Hash = 0xFFFF"},
                                           std::pair{"0x12345", "CS2-Hash = 0x12345"}}) {
            w->RadioButtonHashHex->click();
            type(w->EditFieldHash, QString::fromLatin1(typed));
            w->PushButtonUseHash->click();
            QApplication::processEvents();
            ASSERT_EQ(w->StaticTextActiveHash->text(), QString::fromLatin1(shown));
            EXPECT_EQ(testsupport::captionProblem(w->StaticTextActiveHash), QString()) << typed;
            EXPECT_TRUE(w->rect().contains(w->StaticTextActiveHash->geometry())) << typed;
        }
        EXPECT_EQ(testsupport::captionProblems(w), QStringList());
        delete w;
    }
}

TEST_F(CalculatorWindows, HashCalculatorTextsFollowTheLanguage)
{
    App &app = App::get();
    app.SetLanguage(2);
    WindowCalcCS2Hash *w = openFromMenu<WindowCalcCS2Hash>(u"CommunicateCS2Hash"_s);
    ASSERT_NE(w, nullptr);
    activate(w);
    EXPECT_EQ(w->PushButtonUseHash->text(), u"Verwende diesen Hash beim Senden von Kommandos"_s);
    EXPECT_EQ(w->RadioButtonHashBin->text(), u"Bin"_s + Sonderzeichen::ckae + u"r"_s);
    EXPECT_EQ(w->PushButtonCancel->text(), app.LanguageStringCancel());
    struct Case
    {
        qint64 code;
        QString groupHash, binary;
    };
    const Case cases[] = {
        {1, u"Resultant CS2-Hash (2 octets)"_s, u"Binaire"_s},
        {3, u"Risultante CS2-Hash (2 byte)"_s, u"Binary"_s},
        {11, u"得られたCS2 - ハッシュ (2バイト)"_s, u"Binary"_s},
        {0, u"Resulting CS2-Hash (2 bytes)"_s, u"Binary"_s},
        {12, u"Resulting CS2-Hash (2 bytes)"_s, u"Binary"_s},
    };
    for (const Case &c : cases) {
        // The language switch re-captions the open window at once.
        app.SetLanguage(c.code);
        EXPECT_EQ(w->GroupBoxHash->title(), c.groupHash) << c.code;
        EXPECT_EQ(w->RadioButtonHashBin->text(), c.binary) << c.code;
        EXPECT_EQ(w->windowTitle(), u"CS2 Hash-Code"_s) << c.code;
    }
}

TEST_F(CalculatorWindows, HexConverterConvertsBothWaysAndKeepsWhatWasTyped)
{
    App &app = App::get();
    app.SetLanguage(0);
    WindowHexer *w = openFromMenu<WindowHexer>(u"HelpMenuHexToDec"_s);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), u"Hex <--> Dec"_s);
    EXPECT_EQ(w->PushButton1->text(), u"Calculate Dec"_s);

    type(w->EditField1, u"FFh"_s);
    w->PushButton1->click();
    EXPECT_EQ(w->EditField2->text(), u"255"_s);
    EXPECT_EQ(w->EditField1->text(), u"FFh"_s);

    type(w->EditField2, u"4660"_s);
    w->PushButton2->click();
    EXPECT_EQ(w->EditField1->text(), u"0x1234"_s);
    EXPECT_EQ(w->EditField2->text(), u"4660"_s);
    // Back again from what it wrote.
    w->EditField2->clear();
    w->PushButton1->click();
    EXPECT_EQ(w->EditField2->text(), u"4660"_s);
    // Return converts nothing.
    type(w->EditField1, u"10"_s);
    QTest::keyClick(w->EditField1, Qt::Key_Return);
    EXPECT_EQ(w->EditField2->text(), u"4660"_s);

    app.SetLanguage(2);
    EXPECT_EQ(w->PushButton1->text(), u"Berechne Dec"_s);
    EXPECT_EQ(w->PushButton2->text(), u"Berechne Hex"_s);
    EXPECT_EQ(w->windowTitle(), u"Hex <--> Dec"_s);

    // A second menu command shows the same window with its texts; closing discards them.
    EXPECT_EQ(openFromMenu<WindowHexer>(u"HelpMenuHexToDec"_s), w);
    EXPECT_EQ(w->EditField1->text(), u"10"_s);
    ASSERT_TRUE(w->runMenuHandler(u"FileClose"_s, -1));
    EXPECT_EQ(WindowHexer::existing(), nullptr);
    WindowHexer *second = openFromMenu<WindowHexer>(u"HelpMenuHexToDec"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->EditField1->text().isEmpty());
}

TEST_F(CalculatorWindows, CV29RadioButtonsAndTheFieldFollowEachOther)
{
    App &app = App::get();
    app.SetLanguage(0);
    WindowCV29 *w = openFromMenu<WindowCV29>(u"HelpMenuCV29"_s);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The design size, and the application bar above it.
    ASSERT_TRUE(w->findChild<QMenuBar *>());
    EXPECT_EQ(w->size(), QSize(586, 225 + w->findChild<QMenuBar *>()->height()));
    // Nothing selected at first: the radio buttons stand for 0.
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(w->RadioButtonCV29(i)->isChecked()) << i;
    EXPECT_EQ(w->GetCV29RadioButtons(), 0);
    EXPECT_TRUE(w->CheckBoxLive->isChecked());
    EXPECT_TRUE(w->EditFieldCV29->text().isEmpty());

    const auto selected = [w] {
        QList<int> list;
        for (int i = 0; i < 12; ++i)
            if (w->RadioButtonCV29(i)->isChecked())
                list << i;
        return list;
    };

    // The user's choices write the value; groups without a chosen 1-element count as 0.
    w->RadioButtonCV29(1)->click();
    EXPECT_EQ(w->EditFieldCV29->text(), u"1"_s);
    w->RadioButtonCV29(3)->click();
    w->RadioButtonCV29(11)->click();
    EXPECT_EQ(w->EditFieldCV29->text(), u"35"_s);
    w->RadioButtonCV29(2)->click();
    EXPECT_EQ(w->EditFieldCV29->text(), u"33"_s);

    // Typed with "live" on: the radio buttons follow each edit.
    QTest::keyClick(w->EditFieldCV29, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->EditFieldCV29, u"37"_s);
    EXPECT_EQ(selected(), (QList<int>{1, 2, 5, 6, 8, 11}));
    QTest::keyClicks(w->EditFieldCV29, u"0"_s); // 370: bits 1, 4, 5 (and 6, 8 without buttons)
    EXPECT_EQ(selected(), (QList<int>{0, 3, 4, 6, 9, 11}));
    w->EditFieldCV29->setText(u"-5"_s);
    EXPECT_EQ(selected(), (QList<int>{1, 2, 5, 6, 8, 10}));

    // "live" off: typing changes nothing until Calculate; ticking it alone applies nothing.
    w->CheckBoxLive->click();
    w->EditFieldCV29->selectAll();
    QTest::keyClicks(w->EditFieldCV29, u"255"_s);
    EXPECT_EQ(selected(), (QList<int>{1, 2, 5, 6, 8, 10}));
    w->CheckBoxLive->click();
    EXPECT_EQ(selected(), (QList<int>{1, 2, 5, 6, 8, 10}));
    w->CheckBoxLive->click();
    w->PushButtonCalc->click();
    EXPECT_EQ(selected(), (QList<int>{1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(w->GetCV29RadioButtons(), 63);
    EXPECT_EQ(w->EditFieldCV29->text(), u"255"_s);
    // A radio-button choice rewrites the field while "live" is off too, without bits 6 and 7.
    w->RadioButtonCV29(0)->click();
    EXPECT_EQ(w->EditFieldCV29->text(), u"62"_s);
}

TEST_F(CalculatorWindows, CV29TextsChangeWithTheLanguageAndNothingElse)
{
    App &app = App::get();
    app.SetLanguage(2);
    WindowCV29 *w = openFromMenu<WindowCV29>(u"HelpMenuCV29"_s);
    ASSERT_NE(w, nullptr);
    activate(w);
    EXPECT_EQ(w->RadioButtonCV29(0)->text(), u"normal"_s);
    EXPECT_EQ(w->RadioButtonCV29(7)->text(), u"Railcom einschalten"_s);
    EXPECT_EQ(w->PushButtonCalc->text(), u"Berechne"_s);
    EXPECT_EQ(w->HinweisText1->text(),
              u"(Bit 6 reserviert; Bit 7 muss auf 0 gesetzt sein f"_s + Sonderzeichen::ckue + u"r Lok-Decoder)"_s);

    w->RadioButtonCV29(5)->click();
    w->CheckBoxLive->click();
    for (const qint64 code : {0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 10}) {
        app.SetLanguage(code);
        EXPECT_EQ(w->RadioButtonCV29(10)->text(), u"8-bit: CV  #1"_s) << code;
        EXPECT_EQ(w->RadioButtonCV29(11)->text(), u"14-bit: CV #17 + #18"_s) << code;
        EXPECT_EQ(w->LabelCV29->text(), u"CV #29:"_s) << code;
        EXPECT_EQ(w->windowTitle(), u"DCC CV #29"_s) << code;
        EXPECT_TRUE(w->RadioButtonCV29(5)->isChecked());
        EXPECT_FALSE(w->CheckBoxLive->isChecked());
        EXPECT_EQ(w->EditFieldCV29->text(), u"4"_s);
    }
    EXPECT_EQ(w->GroupBox[0]->title(), u"Bit 0: direction of loco movement"_s);
    EXPECT_EQ(w->CheckBoxLive->text(), u"Live"_s);
    app.SetLanguage(1);
    EXPECT_EQ(w->GroupBox[1]->title(), u"Bit 1: etapes de vitesse"_s);

    // Closed, it comes back empty with "live" on.
    w->close();
    WindowCV29 *second = openFromMenu<WindowCV29>(u"HelpMenuCV29"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, w);
    EXPECT_TRUE(second->CheckBoxLive->isChecked());
    EXPECT_TRUE(second->EditFieldCV29->text().isEmpty());
    EXPECT_EQ(second->GetCV29RadioButtons(), 0);
}

TEST_F(CalculatorWindows, LongAddressCalculatorComputesCVsAndAddressesAndRefusesOutOfRange)
{
    App &app = App::get();
    app.SetLanguage(0);
    WindowCVlongCalc *w = openFromMenu<WindowCVlongCalc>(u"HelpMenuLongAdr"_s);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    activate(w);
    EXPECT_EQ(w->windowTitle(), u"DCC long address to CV calculation"_s);

    type(w->EditField1, u"1234"_s);
    w->PushButton1->click();
    EXPECT_EQ(w->EditField2->text(), u"196"_s);
    EXPECT_EQ(w->EditField3->text(), u"210"_s);

    // Out of range: the message replaces the address, the CVs stay; pressing again reads 0.
    type(w->EditField1, u"16384"_s);
    w->PushButton1->click();
    EXPECT_EQ(w->EditField1->text(), u"max: 16383"_s);
    EXPECT_EQ(w->EditField2->text(), u"196"_s);
    w->PushButton1->click();
    EXPECT_EQ(w->EditField1->text(), u"min: 1"_s);
    EXPECT_EQ(w->EditField3->text(), u"210"_s);

    type(w->EditField2, u"4"_s);
    type(w->EditField3, u"210"_s);
    w->PushButton2->click();
    EXPECT_EQ(w->EditField1->text(), u"1234"_s);
    EXPECT_EQ(w->EditField2->text(), u"196"_s);
    EXPECT_EQ(w->EditField3->text(), u"210"_s);

    app.SetLanguage(5);
    EXPECT_EQ(w->windowTitle(), u"DCC l"_s + Sonderzeichen::ckao + u"ng adress till CV ber"_s + Sonderzeichen::ckae
                                    + u"kningen"_s);
    EXPECT_EQ(w->PushButton2->text(), u"Ber"_s + Sonderzeichen::ckae + u"kna adr."_s);
    EXPECT_EQ(w->StaticText2->text(), u"CV #17:"_s);
    EXPECT_EQ(w->StaticText3->text(), u"CV #18:"_s);
    app.SetLanguage(11);
    EXPECT_EQ(w->StaticText1->text(), u"長い住所:"_s);

    ASSERT_TRUE(w->runMenuHandler(u"FileClose"_s, -1));
    EXPECT_EQ(WindowCVlongCalc::existing(), nullptr);
}

TEST_F(CalculatorWindows, EveryCaptionFitsItsControlInEveryLanguage)
{
    // Opened from their menus as the user opens them; every caption, label and button text is
    // shown whole at the window's design size, in every language, before and after a switch.
    App &app = App::get();
    const struct
    {
        const char *item;
        QWidget *(*window)();
    } windows[] = {
        {"CommunicateCS2Hash", [] { return static_cast<QWidget *>(WindowCalcCS2Hash::existing()); }},
        {"HelpMenuHexToDec", [] { return static_cast<QWidget *>(WindowHexer::existing()); }},
        {"HelpMenuCV29", [] { return static_cast<QWidget *>(WindowCV29::existing()); }},
        {"HelpMenuLongAdr", [] { return static_cast<QWidget *>(WindowCVlongCalc::existing()); }},
    };
    for (const qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        app.SetLanguage(code);
        for (const auto &w : windows) {
            MenuBar1::get().item(QString::fromLatin1(w.item))->trigger();
            QWidget *window = w.window();
            ASSERT_NE(window, nullptr) << w.item;
            activate(window);
            QApplication::processEvents();
            EXPECT_EQ(testsupport::captionProblems(window), QStringList()) << w.item << " in language " << code;
        }
    }
}
