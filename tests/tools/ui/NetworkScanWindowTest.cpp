// The network scan window driven offscreen: opened from the setup window, a scan of the loopback
// card's subnet against the fake central's web server, taking an address over, no usable card,
// closing during a scan, texts per language and the layout rule.
#include "app/App.h"
#include "shell/TopFloor.h"
#include "controls/SmallControls.h"
#include "platform/NetworkCards.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/CaptionFit.h"
#include "support/FakeHttpServer.h"
#include "tools/NetworkScan.h"
#include "tools/ui/WindowCS2SuchFenster.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class NetworkScanWindow : public ::testing::Test
{
protected:
    testsupport::FakeHttpServer http;

    void SetUp() override
    {
        App::resetForTests().SetLanguage(0);
        InstallScanWindow();
        ASSERT_TRUE(http.start());
        http.setBody(u"/config/geraet.vrs"_s,
                     "[geraet]\n .hardvers=3.1\n .sernum=1234\n .articleno=60226\n");
        WindowCS2SuchFenster::pHttpPort = http.port();
    }
    void TearDown() override
    {
        delete WindowCS2SuchFenster::existing();
        WindowUDPSetup::instance()->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowCS2SuchFenster::pHttpPort = 0;
        App::resetForTests();
    }

    // The index of the loopback card; -1 when the computer lists none.
    static qint64 loopbackCard()
    {
        for (qint64 i = 0; i < platform::networkCardCount(); ++i)
            if (platform::networkCardAddress(i) == u"127.0.0.1"_s)
                return i;
        return -1;
    }
    static WindowCS2SuchFenster *openFromSetup()
    {
        WindowUDPSetup::instance()->BevelButtonScanNetwork->click();
        return WindowCS2SuchFenster::existing();
    }
    static QStringList row(const QTableWidget *list, int r)
    {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << (list->item(r, c) ? list->item(r, c)->text() : QString());
        return cells;
    }
};

} // namespace

TEST_F(NetworkScanWindow, ScanListsTheCentralAndAClickTakesItsAddressOver)
{
    const qint64 card = loopbackCard();
    if (card < 0)
        GTEST_SKIP() << "no loopback card listed";
    App::get().gEthernetCard = card;
    // The loopback network is 127.0.0.0/8: larger than the subnet, so all of 1 to 254 are asked.
    EXPECT_EQ(platform::networkCardPrefixLength(card), 8);

    WindowCS2SuchFenster *w = openFromSetup();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Listbox1->rowCount(), 0);
    EXPECT_TRUE(http.requests().isEmpty()); // opening starts no scan
    EXPECT_EQ(openFromSetup(), w);          // one window

    w->PushButtonScan->click();
    EXPECT_TRUE(w->ProgressWheelScanningNet->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w->ProgressWheelScanningNet->isVisible(), 60000);
    ASSERT_EQ(w->Listbox1->rowCount(), 1);
    EXPECT_EQ(row(w->Listbox1, 0), (QStringList{u"127.0.0.1"_s, u"CS3 #1234"_s, u"3.1"_s}));
    EXPECT_TRUE(w->StaticTextInfoText->isVisible());
    EXPECT_EQ(http.requests(), QStringList{u"/config/geraet.vrs"_s});

    // Scanning again empties the list first and lists only its own answers.
    http.setStatus(u"/config/geraet.vrs"_s, 404, "<h1>404 - Not Found</h1>");
    w->PushButtonScan->click();
    EXPECT_EQ(w->Listbox1->rowCount(), 0);
    EXPECT_FALSE(w->StaticTextInfoText->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w->ProgressWheelScanningNet->isVisible(), 60000);
    EXPECT_EQ(w->Listbox1->rowCount(), 0);

    // A click while the setup window is hidden changes nothing; while it is shown the address
    // goes into its field and the scan window closes.
    w->RespondToGeraeteVRS(u"10.0.0.7"_s, u" .sernum=5\n"_s);
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    setup->hide();
    setup->EditFieldServerIP->setText(u"1.2.3.4"_s);
    w->Listbox1_CellClick(0, 2);
    EXPECT_EQ(setup->EditFieldServerIP->text(), u"1.2.3.4"_s);
    EXPECT_EQ(WindowCS2SuchFenster::existing(), w);
    w->Listbox1_CellClick(1, 0);
    w->Listbox1_CellClick(-1, 0);
    setup->show();
    QPointer<WindowCS2SuchFenster> gone(w);
    w->Listbox1_CellClick(0, 1);
    EXPECT_EQ(setup->EditFieldServerIP->text(), u"10.0.0.7"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    // The next opening builds a new, empty window.
    WindowCS2SuchFenster *fresh = openFromSetup();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Listbox1->rowCount(), 0);
}

TEST_F(NetworkScanWindow, AHostThatFloodsItsAnswerIsListedWithShortCells)
{
    const qint64 card = loopbackCard();
    if (card < 0)
        GTEST_SKIP() << "no loopback card listed";
    App::get().gEthernetCard = card;
    // A web server that answers the device file with megabytes in its serial-number and
    // hardware-version lines: the host is listed, and its cells stay short enough to paint.
    const QByteArray serial(4 * 1024 * 1024, '7');
    const QByteArray version(4 * 1024 * 1024, 'x');
    http.setBody(u"/config/geraet.vrs"_s, "[geraet]\n .sernum=" + serial + "\n .hardvers=" + version + "\n");

    WindowCS2SuchFenster *w = openFromSetup();
    ASSERT_NE(w, nullptr);
    w->PushButtonScan->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w->ProgressWheelScanningNet->isVisible(), 60000);
    ASSERT_EQ(w->Listbox1->rowCount(), 1);
    const QStringList cells = row(w->Listbox1, 0);
    EXPECT_EQ(cells.at(0), u"127.0.0.1"_s);
    EXPECT_EQ(cells.at(1), u"CS2 #"_s + QString(64, u'7'));
    EXPECT_EQ(cells.at(2), QString(64, u'x'));
}

TEST_F(NetworkScanWindow, ReturnStartsAScanWhereverTheFocusIs)
{
    const qint64 card = loopbackCard();
    if (card < 0)
        GTEST_SKIP() << "no loopback card listed";
    App::get().gEthernetCard = card;
    WindowCS2SuchFenster *w = openFromSetup();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    // The list is first in the focus order; Return there presses the default button, Scan.
    for (QWidget *focus : {static_cast<QWidget *>(w->Listbox1), static_cast<QWidget *>(w->PushButtonScan)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        http.clearRequests();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_TRUE(w->ProgressWheelScanningNet->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!w->ProgressWheelScanningNet->isVisible(), 60000);
        EXPECT_EQ(http.requests(), QStringList{u"/config/geraet.vrs"_s});
    }
}

TEST_F(NetworkScanWindow, TheHintAndEveryCaptionShowWholeInEveryLanguage)
{
    App &app = App::get();
    WindowCS2SuchFenster *w = openFromSetup();
    ASSERT_NE(w, nullptr);
    // The hint shows once a host is listed.
    w->RespondToGeraeteVRS(u"192.168.1.23"_s, u" .sernum=1234\n .hardvers=3.1\n"_s);
    for (const qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        app.SetLanguage(code);
        QApplication::processEvents();
        EXPECT_EQ(testsupport::captionProblems(w), QStringList()) << "language " << code;
    }
}

TEST_F(NetworkScanWindow, NoUsableCardAsksNothingAndClosingEndsARunningScan)
{
    App &app = App::get();
    WindowCS2SuchFenster *w = openFromSetup();
    ASSERT_NE(w, nullptr);
    w->RespondToGeraeteVRS(u"10.0.0.7"_s, QString());
    for (const qint64 card : {platform::networkCardCount(), qint64(-1), qint64(99)}) {
        app.gEthernetCard = card;
        w->ScanNetworkForCS2();
        EXPECT_EQ(w->Listbox1->rowCount(), 0);
        EXPECT_FALSE(w->ProgressWheelScanningNet->isVisible());
        EXPECT_FALSE(w->StaticTextInfoText->isVisible());
    }
    EXPECT_TRUE(http.requests().isEmpty());

    const qint64 card = loopbackCard();
    if (card < 0)
        GTEST_SKIP() << "no loopback card listed";
    app.gEthernetCard = card;
    http.setDelay(u"/config/geraet.vrs"_s, 300);
    QSignalSpy request(&http, &testsupport::FakeHttpServer::requestReceived);
    w->PushButtonScan->click();
    ASSERT_TRUE(request.wait(5000));
    QPointer<WindowCS2SuchFenster> gone(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    // Nothing to wait on: a scan still running would ask its next host meanwhile.
    QTest::qWait(500);
    EXPECT_EQ(http.requests().size(), 1);
}

TEST_F(NetworkScanWindow, TextsFollowTheLanguageAndTheLayoutFollowsTheSize)
{
    App &app = App::get();
    WindowCS2SuchFenster *w = openFromSetup();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"Search for Network Devices"_s);
    EXPECT_EQ(w->PushButtonScan->text(), u"Scan"_s);
    EXPECT_TRUE(w->PushButtonScan->isDefault());
    EXPECT_EQ(w->Listbox1->horizontalHeaderItem(0)->text(), u"IP-Address"_s);
    EXPECT_EQ(w->StaticTextInfoText->text(), u"Click on the IP address found to take it over."_s);
    // The form lies below the application bar at the window's top.
    const int bar = w->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly)->height();
    EXPECT_EQ(w->Listbox1->geometry(), QRect(20, 12 + bar, 294, 116));

    // The texts of each language as the window shows them (the special letters hold their
    // plain transliterations); every code without texts of its own gets English.
    struct Case
    {
        qint64 code;
        QString title, scan, address, device, version, info;
    };
    const Case cases[] = {
        {1, u"Recherche de peripheriques reseau"_s, u"Rechercher"_s, u"IP-Adresse"_s, u"Appareil"_s,
         u"Version"_s, u"Cliquez sur l'adresse IP trouvee a prendre la releve."_s},
        {2, u"Suche nach Netzwerk-Geraeten"_s, u"Suche"_s, u"IP-Adresse"_s, u"Geraet"_s, u"Version"_s,
         u"Klicken Sie auf die gefundene IP-Adresse, um diese zu uebernehmen."_s},
        {3, u"Ricerca di dispositivi di rete"_s, u"Ricerca"_s, u"IP-Indirizzo"_s, u"Dispositivo"_s,
         u"Versione"_s, u"Fare clic sull'indirizzo IP trovato per prenderne il controllo."_s},
        {4, u"Zoeken naar netwerkapparaten"_s, u"Zoeken"_s, u"IP-Adres"_s, u"Apparaat"_s, u"Versie"_s,
         u"Klik op het IP-adres gevonden om het over te nemen."_s},
        {5, u"Soek efter naetverksenheter"_s, u"Soek"_s, u"IP-Adress"_s, u"Anordning"_s, u"Version"_s,
         u"Klicka pa IP-adressen fann att ta oever."_s},
        {6, u"Busqueda de dispositivos de red"_s, u"Buscar"_s, u"IP-Direccion"_s, u"Dispositivo"_s,
         u"Version"_s, u"Haga clic en la direccion IP se encuentra a apoderarse de ella."_s},
        {7, u"Sog for netvaerksenheder"_s, u"Sog"_s, u"IP-Addresse"_s, u"Enhed"_s, u"Version"_s,
         u"Klik pa den IP-adresse til at overtage den."_s},
        {8, u"Pesquisa para dispositivos de rede"_s, u"Procurar"_s, u"IP-Endereco"_s, u"Dispositivo"_s,
         u"Versao"_s, u"Clique no endereco IP encontrado para assumi-la."_s},
        {9, u"Sok etter nettverksenheter"_s, u"Sok"_s, u"IP-Adresse"_s, u"Enhet"_s, u"Versjon"_s,
         u"Klikk pa IP-adressen funnet a ta det over."_s},
        {11, u"ネットワークデバイスの検索"_s, u"検索"_s, u"IP-アドレス"_s, u"デバイス"_s, u"バージョン"_s,
         u"それを引き継ぐことが判明したIPアドレスをクリックします。"_s},
        {10, u"Search for Network Devices"_s, u"Scan"_s, u"IP-Address"_s, u"Device"_s, u"Version"_s,
         u"Click on the IP address found to take it over."_s},
        {0, u"Search for Network Devices"_s, u"Scan"_s, u"IP-Address"_s, u"Device"_s, u"Version"_s,
         u"Click on the IP address found to take it over."_s},
    };
    w->RespondToGeraeteVRS(u"10.0.0.7"_s, QString());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // The language switch re-captions the open window at once; visibility stays.
        app.SetLanguage(c.code);
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(w->PushButtonScan->text(), c.scan);
        EXPECT_EQ(w->Listbox1->horizontalHeaderItem(0)->text(), c.address);
        EXPECT_EQ(w->Listbox1->horizontalHeaderItem(1)->text(), c.device);
        EXPECT_EQ(w->Listbox1->horizontalHeaderItem(2)->text(), c.version);
        EXPECT_EQ(w->StaticTextInfoText->text(), c.info);
        EXPECT_TRUE(w->StaticTextInfoText->isVisible());
    }

    w->resize(400, 300 + bar);
    EXPECT_EQ(w->PushButtonScan->geometry(), QRect(282, 260 + bar, 98, 20));
    EXPECT_EQ(w->ProgressWheelScanningNet->pos(), QPoint(252, 262 + bar));
    EXPECT_EQ(w->Listbox1->geometry(), QRect(20, 12 + bar, 360, 236));
    EXPECT_EQ(w->StaticTextInfoText->y(), 256 + bar);
    w->resize(100, 100);
    EXPECT_EQ(w->size(), QSize(250, 180 + bar));
    w->resize(2000, 2000);
    EXPECT_EQ(w->size(), QSize(1024, 800));
}
