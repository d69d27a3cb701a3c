// The raw sending window driven offscreen: its opening state, texts per mode, the reply list
// (splitting, bound, edit commands, contextual menu), refusals shown in the list, layout, the
// help button and closing.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "can/ReplySinks.h"
#include "controls/SmallControls.h"
#include "tools/DirectSendingTexts.h"
#include "tools/ui/WindowDirectSending.h"
#include "tools/ui/WindowHelp.h"
#include "platform/Ticks.h"
#include "support/CanFrames.h"
#include "support/CaptionFit.h"
#include "support/ProgramLinks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class DirectSendingWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
    void TearDown() override
    {
        platform::setTimeScale(1.0);
        delete WindowDirectSending::existing();
        delete WindowHelp::existing();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
    static QStringList rows(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

} // namespace

TEST_F(DirectSendingWindow, OpensInHexModeWithTheTextsOfTheLanguage)
{
    App &app = App::get();
    for (const qint64 protocol : {qint64(0), qint64(1), qint64(-1)}) {
        app.gEthernetProtocol = protocol;
        WindowDirectSending *w = WindowDirectSending::instance();
        EXPECT_EQ(w->pProtocolType, protocol == 0 ? 0 : 1);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(w->RadioButtonHexASCII[1]->isChecked());
        EXPECT_FALSE(w->RadioButtonHexASCII[0]->isChecked());
        EXPECT_FALSE(w->CheckBoxAppendCR->isChecked() || w->CheckBoxAppendLF->isChecked() || w->CheckBoxAppendXOR->isChecked());
        EXPECT_TRUE(w->EditFieldSending->text().isEmpty());
        EXPECT_EQ(w->ListBoxAntwort->count(), 0);
        EXPECT_FALSE(w->GetWaitingForReply());
        delete w;
    }

    WindowDirectSending *w = WindowDirectSending::instance();
    const DirectSendingTexts hex = DirectSendingTexts::For(false, false);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Befehle senden"));
    EXPECT_EQ(w->StaticHinweis->text(), hex.hint);
    EXPECT_TRUE(w->StaticHinweis->text().contains(QStringLiteral("Ethernet-Schnittstelle")));
    EXPECT_EQ(w->StaticHinweis->toolTip(), hex.helpParagraph);
    EXPECT_EQ(w->PushButtonSende->text(), QStringLiteral("Sende:"));
    // Choosing ASCII re-words the hint; the typed text stays.
    w->EditFieldSending->setText(QStringLiteral("00 30"));
    w->RadioButtonHexASCII[0]->click();
    EXPECT_EQ(w->StaticHinweis->text(), DirectSendingTexts::For(true, false).hint);
    EXPECT_EQ(w->EditFieldSending->text(), QStringLiteral("00 30"));
    EXPECT_TRUE(w->GetLongHelpTextCS2().startsWith(DirectSendingTexts::For(true, false).helpParagraph));
    // A language switch re-captions the open window; the radio buttons keep their captions.
    App::get().SetLanguage(0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Sending Command Directly"));
    EXPECT_EQ(w->RadioButtonHexASCII[1]->text(), QStringLiteral("Hex"));

    // The help button shows the help window on its sending page, with the long help text.
    WindowHelp::instance()->TabPanelHelp->setCurrentIndex(0);
    w->PushButtonHelp->click();
    WindowHelp *help = WindowHelp::existing();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->TabPanelHelp->currentIndex(), 4);
    EXPECT_EQ(help->StaticTextSending[0]->text(), w->GetLongHelpTextCS2());
}

TEST_F(DirectSendingWindow, TheReplyListSplitsBoundsAndEdits)
{
    WindowDirectSending *w = WindowDirectSending::instance();
    QListWidget *list = w->ListBoxAntwort;
    struct Case
    {
        bool cr, lf;
        QString text;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        {false, false, QStringLiteral("AB\rCD"), {QStringLiteral("AB\rCD")}},
        {true, false, QStringLiteral("AB\rCD"), {QStringLiteral("AB"), QStringLiteral("CD")}},
        {true, false, QStringLiteral("AB\r"), {QStringLiteral("AB\r")}},
        {false, true, QStringLiteral("AB\rCD"), {QStringLiteral("AB\rCD")}},
        {true, true, QStringLiteral("A\nB\rC"), {QStringLiteral("A\nB"), QStringLiteral("C")}},
        {false, false, QString(), {}},
    };
    for (const Case &c : cases) {
        list->clear();
        w->CheckBoxAppendCR->setChecked(c.cr);
        w->CheckBoxAppendLF->setChecked(c.lf);
        w->ResponseToDataAvailable(c.text);
        EXPECT_EQ(rows(list), c.rows) << c.text.toStdString();
    }
    w->CheckBoxAppendCR->setChecked(false);
    w->CheckBoxAppendLF->setChecked(false);

    // The bound: the oldest row goes, the newest is last and selected.
    list->clear();
    for (int i = 0; i < 505; ++i)
        w->ResponseToDataAvailable(QString::number(i));
    EXPECT_EQ(list->count(), WindowDirectSending::kMaxReplyRows);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("5"));
    EXPECT_EQ(list->currentRow(), 499);
    EXPECT_TRUE(list->item(499)->isSelected());

    // Contextual menu: nothing on an empty list, Select all alone without a selection, all four
    // with one, in the captions of the Edit menu.
    auto entries = [w] {
        QMenu menu;
        w->BuildContextMenu(&menu);
        QStringList out;
        for (QAction *a : menu.actions())
            out << a->text();
        return out;
    };
    const auto caption = [](const char *item) { return MenuBarCommunicateWindows::get().item(QString::fromLatin1(item))->text(); };
    list->clear();
    EXPECT_TRUE(entries().isEmpty());
    for (const char *t : {"r0", "r1", "r2", "r3", "r4"})
        w->ResponseToDataAvailable(QString::fromLatin1(t));
    list->clearSelection();
    EXPECT_EQ(entries(), QStringList{caption("EditSelectAll")});
    list->item(1)->setSelected(true);
    list->item(3)->setSelected(true);
    EXPECT_EQ(entries(), (QStringList{caption("EditCopy"), caption("EditCut"), caption("EditClear"), caption("EditSelectAll")}));

    // Cut of two of five rows: both on the clipboard, three rows left; the list's commands act
    // while the text field does not have the focus.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(w->runMenuHandler(QStringLiteral("EditCut"), -1));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("r1\r\nr3\r\n"));
    EXPECT_EQ(rows(list), (QStringList{QStringLiteral("r0"), QStringLiteral("r2"), QStringLiteral("r4")}));
    w->EnableMenuItems();
    EXPECT_TRUE(MenuBarCommunicateWindows::get().item(QStringLiteral("EditSelectAll"))->isEnabled());
    EXPECT_FALSE(MenuBarCommunicateWindows::get().item(QStringLiteral("EditCopy"))->isEnabled());
    w->ListAction(WindowDirectSending::EditCommand::SelectAll);
    w->ListAction(WindowDirectSending::EditCommand::Clear);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(DirectSendingWindow, RefusalsAreShownAndNothingWaits)
{
    App &app = App::get();
    app.gLanguage = 0;
    WindowDirectSending *w = WindowDirectSending::instance();
    // No link is connected: the message cannot go, and the list says so.
    app.gEthernetProtocol = 1;
    app.ReserveBroadcastSocketsInRAM();
    w->EditFieldSending->setText(QStringLiteral("00 30 03 00"));
    w->PushButtonSende->click();
    EXPECT_EQ(rows(w->ListBoxAntwort), QStringList{DirectSendingTexts::NotSent()});
    EXPECT_FALSE(w->GetWaitingForReply());
    // A character that is no hex digit: named, nothing sent.
    w->ListBoxAntwort->clear();
    w->EditFieldSending->setText(QStringLiteral("00 3g"));
    w->PushButtonSende->click();
    ASSERT_EQ(w->ListBoxAntwort->count(), 1);
    EXPECT_TRUE(w->ListBoxAntwort->item(0)->text().contains(QStringLiteral("\"g\"")));
    // An empty field, or one of blanks only, sends nothing and says so.
    for (const QString &typed : {QString(), QStringLiteral("   ")}) {
        w->ListBoxAntwort->clear();
        w->EditFieldSending->setText(typed);
        w->PushButtonSende->click();
        EXPECT_EQ(rows(w->ListBoxAntwort), QStringList{QStringLiteral("not sent: nothing to send")});
        EXPECT_FALSE(w->GetWaitingForReply());
    }
}

TEST_F(DirectSendingWindow, EveryLineTheListWritesItselfIsInTheChosenLanguage)
{
    // What the window writes into its reply list when a message does not go out, or no answer
    // comes: in each language, the accented letters as the program's special characters give them.
    const struct
    {
        qint64 language;
        const char *notConnected, *invalid, *nothing, *zeroBytes, *noReply;
    } cases[] = {
        {0, "not sent: not connected", "line 1: invalid character \"g\" (5) - nothing sent",
         "not sent: nothing to send", "not sent: a frame of zero bytes only is never sent", "no reply within 3 s"},
        {1, "non envoye : pas de connexion", "ligne 1 : caractere non valide \"g\" (5) - rien n'a ete envoye",
         "non envoye : rien a envoyer", "non envoye : une trame de zeros seulement n'est jamais envoyee",
         "pas de reponse dans les 3 s"},
        {2, "nicht gesendet: keine Verbindung", "Zeile 1: ungueltiges Zeichen \"g\" (5) - nichts gesendet",
         "nicht gesendet: nichts zu senden", "nicht gesendet: ein Rahmen aus lauter Null-Bytes wird nie gesendet",
         "keine Antwort innerhalb von 3 s"},
        {3, "non inviato: nessuna connessione", "riga 1: carattere non valido \"g\" (5) - niente inviato",
         "non inviato: niente da inviare", "non inviato: un frame di soli byte zero non viene mai inviato",
         "nessuna risposta entro 3 s"},
        {4, "niet verzonden: geen verbinding", "regel 1: ongeldig teken \"g\" (5) - niets verzonden",
         "niet verzonden: niets te verzenden", "niet verzonden: een frame van alleen nulbytes wordt nooit verzonden",
         "geen antwoord binnen 3 s"},
        {5, "inte skickat: ingen anslutning", "rad 1: ogiltigt tecken \"g\" (5) - inget skickat",
         "inte skickat: inget att skicka", "inte skickat: en ram med bara nollbyte skickas aldrig",
         "inget svar inom 3 s"},
        {6, "no enviado: sin conexion", "linea 1: caracter no valido \"g\" (5) - no se envio nada",
         "no enviado: nada que enviar", "no enviado: una trama solo de bytes cero nunca se envia",
         "sin respuesta en 3 s"},
        {7, "ikke sendt: ingen forbindelse", "linje 1: ugyldigt tegn \"g\" (5) - intet sendt",
         "ikke sendt: intet at sende", "ikke sendt: en ramme kun af nul-bytes sendes aldrig",
         "intet svar inden for 3 s"},
        {8, "nao enviado: sem ligacao", "linha 1: caracter invalido \"g\" (5) - nada enviado",
         "nao enviado: nada para enviar", "nao enviado: uma trama so de bytes zero nunca e enviada",
         "sem resposta em 3 s"},
        {9, "ikke sendt: ingen tilkobling", "linje 1: ugyldig tegn \"g\" (5) - ingenting sendt",
         "ikke sendt: ingenting a sende", "ikke sendt: en ramme med bare null-byte sendes aldri",
         "intet svar innen 3 s"},
        {11, "未送信: 接続されていません", "1 行目: 無効な文字 \"g\" (5) - 送信しませんでした",
         "未送信: 送信するデータがありません", "未送信: ゼロのバイトだけのフレームは送信されません",
         "3 秒以内に応答がありません"},
    };
    App &app = App::get();
    WindowDirectSending *w = WindowDirectSending::instance();
    w->show();
    const auto send = [w](const char *typed) {
        w->ListBoxAntwort->clear();
        w->EditFieldSending->setText(QString::fromLatin1(typed));
        w->PushButtonSende->click();
        return rows(w->ListBoxAntwort);
    };
    // Not connected first; then connected to a central that does not answer.
    app.gEthernetProtocol = 1;
    app.ReserveBroadcastSocketsInRAM();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        app.SetLanguage(c.language);
        EXPECT_EQ(send("00 30 03 00"), QStringList{QString::fromUtf8(c.notConnected)});
        EXPECT_EQ(send("00 3g"), QStringList{QString::fromUtf8(c.invalid)});
        EXPECT_EQ(send("   "), QStringList{QString::fromUtf8(c.nothing)});
        EXPECT_EQ(send("0 0"), QStringList{QString::fromUtf8(c.zeroBytes)});
    }
    testsupport::FakeCentral central;
    central.setEchoCommands(false);
    ASSERT_TRUE(testsupport::connectProgramUdp(central, testsupport::FakeCentral::freeUdpPort(), true));
    platform::setTimeScale(0.01);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        app.SetLanguage(c.language);
        // A command the central leaves unanswered.
        EXPECT_EQ(send("00 FC 03 00 00"), QStringList());
        QElapsedTimer clock;
        clock.start();
        while (w->ListBoxAntwort->count() == 0 && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        EXPECT_EQ(rows(w->ListBoxAntwort), QStringList{QString::fromUtf8(c.noReply)});
    }
    platform::setTimeScale(1.0);
    app.gBroadcastOutDevice->Close();
    app.gBroadcastInDevice->Close();
}

TEST_F(DirectSendingWindow, OpensWithTheReplyListOfTheFormInEveryLanguage)
{
    // The form's 373 x 360 is the content below the menu bar: the reply list opens 173 high,
    // its bottom 12 pixels above the window's edge, in every language and on either interface.
    App &app = App::get();
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        for (const bool serial : {false, true}) {
            SCOPED_TRACE(language * 10 + serial);
            app.SetLanguage(language);
            app.gUseEthernet = !serial;
            WindowDirectSending *w = WindowDirectSending::instance();
            w->show();
            QApplication::processEvents();
            const QWidget *content = w->centralWidget();
            EXPECT_EQ(content->height(), 360);
            EXPECT_EQ(w->ListBoxAntwort->geometry(), QRect(14, 175, content->width() - 31, 173));
            EXPECT_EQ(w->ListBoxAntwort->geometry().bottom() + 1, content->height() - 12);
            delete w;
        }
    }
}

TEST_F(DirectSendingWindow, TheWholeFieldBecomesOneFrame)
{
    struct Case
    {
        const char *typed;
        bool hex, cr, lf, check;
        const char *bytes;
    };
    const Case cases[] = {
        {"000e 6f6a 0700 00 4001 0c4f 1a", true, false, false, false, "00 0E 6F 6A 07 00 00 40 01 0C 4F 1A 00"},
        {"00 30 47 11", true, false, false, false, "00 30 47 11 00 00 00 00 00 00 00 00 00"},
        {"000102030405060708090a0b0c0d0e0f", true, false, false, false, "00 01 02 03 04 05 06 07 08 09 0A 0B 0C"},
        // A group of odd length is completed at its front.
        {"123", true, false, false, false, "01 23 00 00 00 00 00 00 00 00 00 00 00"},
        {"1 2 3 abc", true, false, false, false, "01 02 03 0A BC 00 00 00 00 00 00 00 00"},
        // Line ends do not cut the field: a line end is a character of its group, and this group
        // of nine is completed at its front.
        {"0030\n4711", true, false, false, false, "00 03 04 71 10 00 00 00 00 00 00 00 00"},
        // Every other character is dropped after the grouping.
        {"0x1F", true, false, false, false, "01 F0 00 00 00 00 00 00 00 00 00 00 00"},
        {"xyz", true, false, false, false, "00 00 00 00 00 00 00 00 00 00 00 00 00"},
        // The suffix follows the frame, as for a line.
        {"B0 01 20", true, false, false, true, "B0 01 20 00 00 00 00 00 00 00 00 00 00 6E"},
        {"abc", false, true, true, false, "61 62 63 0D 0A"},
        {"abc", false, true, true, true, "61 62 63 0D 0A 98"},
        {"a b\nc", false, false, false, false, "61 20 62 0A 63"},
    };
    WindowDirectSending *w = WindowDirectSending::instance();
    EXPECT_EQ(w->pDeviceType, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        w->EditFieldSending->setText(QString::fromLatin1(c.typed));
        w->RadioButtonHexASCII[c.hex ? 1 : 0]->click();
        w->CheckBoxAppendCR->setChecked(c.cr);
        w->CheckBoxAppendLF->setChecked(c.lf);
        w->CheckBoxAppendXOR->setChecked(c.check);
        EXPECT_EQ(testsupport::hex(w->DatasEnteredPreparedToSend()).toStdString(), c.bytes);
        // Nothing is sent, and the field keeps what was typed.
        EXPECT_FALSE(w->GetWaitingForReply());
        EXPECT_EQ(w->EditFieldSending->text(), QString::fromLatin1(c.typed));
    }
}

TEST_F(DirectSendingWindow, ControlsFollowTheSizeAndClosingDestroysTheWindow)
{
    QPointer<WindowDirectSending> w = WindowDirectSending::instance();
    w->show();
    QApplication::processEvents();
    const int menuHeight = w->height() - w->centralWidget()->height();
    struct Case
    {
        int width, height, listWidth, listHeight, fieldWidth, helpLeft;
    };
    for (const Case &c : {Case{373, 360, 342, 173, 258, 323}, Case{640, 728, 609, 541, 525, 590},
                          Case{500, 175, 469, 0, 385, 450}}) {
        w->resize(c.width, c.height + menuHeight);
        QApplication::processEvents();
        ASSERT_EQ(w->centralWidget()->size(), QSize(c.width, c.height));
        EXPECT_EQ(w->ListBoxAntwort->geometry(), QRect(14, 175, c.listWidth, c.listHeight)) << c.width;
        EXPECT_EQ(w->EditFieldSending->geometry(), QRect(95, 39, c.fieldWidth, 32)) << c.width;
        EXPECT_EQ(w->PushButtonHelp->geometry(), QRect(c.helpLeft, 111, 26, 20)) << c.width;
    }

    // Closing destroys the window with its rows and settings; the next one opens afresh.
    w->RadioButtonHexASCII[0]->click();
    w->ResponseToDataAvailable(QStringLiteral("row"));
    w->runMenuHandler(QStringLiteral("FileClose"), -1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    WindowDirectSending *again = WindowDirectSending::instance();
    EXPECT_TRUE(again->RadioButtonHexASCII[1]->isChecked());
    EXPECT_EQ(again->ListBoxAntwort->count(), 0);
}

TEST_F(DirectSendingWindow, EveryCaptionFitsAtTheDefaultSizeInEveryLanguageAndMode)
{
    App &app = App::get();
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        for (const bool serial : {false, true}) {
            for (const int mode : {0, 1}) {
                SCOPED_TRACE(QStringLiteral("language %1, %2, %3")
                                 .arg(language)
                                 .arg(serial ? "serial" : "network", mode ? "Hex" : "ASCII")
                                 .toStdString());
                app.SetLanguage(language);
                app.gUseEthernet = !serial;
                WindowDirectSending *w = WindowDirectSending::instance();
                w->show();
                w->RadioButtonHexASCII[mode]->click();
                QApplication::processEvents();
                const QStringList problems = testsupport::captionProblems(w->centralWidget());
                EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
                const QStringList overlapping = testsupport::overlaps(w->centralWidget());
                EXPECT_TRUE(overlapping.isEmpty()) << overlapping.join(u'\n').toStdString();
                EXPECT_GE(QFontInfo(w->StaticHinweis->font()).pixelSize(), 8) << "the hint stays readable";
                delete w;
            }
        }
    }
}
