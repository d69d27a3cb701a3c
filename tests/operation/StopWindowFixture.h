#pragma once
// A loco window or the special functions window, open against the fake central over UDP and
// showing Go as the central answered: where the Stop tests click Stop.
#include "app/ui/MenuBar1.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowControlLoco.h"
#include "links/EthernetCU.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/OfferedWindow.h"
#include "support/PacedTcpCentral.h"
#include "support/ProgramLinks.h"
#include "support/Settle.h"
#include "support/UploadText.h"

#include "LocoLinkFixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace stoptest {

enum class Window { Loco, Specials };

// What the user sees at one moment of a Stop (or Go) clicked against a TCP central.
struct Seen
{
    qint64 ms = 0;          // after the click
    bool stopShown = false; // the red Stop
    bool goShown = false;
    QString says;        // the window's report box ("" before any)
    QString setupSays;   // the setup window's Stop line
    QString setupStatus; // and its status line
    bool centralHasStop = false;
    // The same to the user (whenever it was).
    bool looksLike(const Seen &other) const
    {
        return stopShown == other.stopShown && goShown == other.goShown && says == other.says
               && setupSays == other.setupSays && setupStatus == other.setupStatus
               && centralHasStop == other.centralHasStop;
    }
};

class StopWindowFixture : public locotest::LocoLinkFixture
{
protected:
    void SetUp() override
    {
        LocoLinkFixture::SetUp();
        WindowCS2Specials::InstallReplyHook();
        central.setTrackPowerOn(true);
    }

    void TearDown() override
    {
        delete loco.data();
        delete WindowCS2Specials::existing();
        delete WindowUDPSetup::existing();
        LocoLinkFixture::TearDown();
    }

    // The window, showing what the central answered when it opened (Go lit, or with `goLit`
    // false the red Stop); its Stop and Go buttons.
    bool open(Window window, bool goLit = true)
    {
        if (window == Window::Loco) {
            LocoControlRecord record;
            record.uid = 0x4006;
            record.name = QStringLiteral("BR 86");
            loco = WindowControlLoco::ShowLoco(record);
            if (!loco)
                return false;
            stop = loco->ButtonStop;
            go = loco->ButtonGo;
        } else {
            QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"));
            if (!command || !MenuBarModel::dispatch(command) || !WindowCS2Specials::existing())
                return false;
            stop = WindowCS2Specials::existing()->ButtonStop;
            go = WindowCS2Specials::existing()->ButtonGo;
        }
        QToolButton *lit = goLit ? go : stop;
        return central.waitUntil([&] { return lit->isChecked() && !lit->icon().isNull(); });
    }

    // The program's TCP link to `slow`, which has taken nothing of an upload (of `upload`) that
    // fills the connection; none when it did not connect or fill.
    EthernetCU *connectFilled(testsupport::PacedTcpCentral &slow, const QString &upload = testsupport::uploadText())
    {
        if (!testsupport::connectProgramTcpTo(central, slow.port(), [&] { return slow.accepted(); }))
            return nullptr;
        EthernetCU &tcp = *App::get().gEthernetDevice;
        tcp.EntryUpload(QStringLiteral("lokomotive"), upload, 51);
        if (!central.waitUntil([&] { return testsupport::offeredWindow(tcp.socket()) == 0; }))
            return nullptr;
        return &tcp;
    }

    // The window where the command was clicked, closed as the user closes it.
    bool closeWindow(Window window)
    {
        QPointer<QWidget> shown = window == Window::Loco ? static_cast<QWidget *>(loco.data())
                                                         : static_cast<QWidget *>(WindowCS2Specials::existing());
        if (!shown || !shown->close())
            return false;
        stop = go = nullptr;
        return central.waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return shown.isNull();
        });
    }

    // In the setup window, Disconnect, then Connect to the fake central's TCP server elsewhere,
    // and Stop clicked again there: the first Stop is news of an earlier one now.
    bool stopAgainOnAnotherCentral(WindowUDPSetup *setup, EthernetCU &tcp)
    {
        QTest::mouseClick(setup->PushButtonEthernetDisconnect, Qt::LeftButton);
        if (!central.startTcp())
            return false;
        setup->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
        setup->EditFieldBroadcastPortOut->setText(QString::number(central.tcpPort()));
        QTest::mouseClick(setup->PushButtonEthernetConnect, Qt::LeftButton);
        if (!central.waitUntil([&] { return tcp.CheckPort() && central.tcpConnected(); }) || !testsupport::settle())
            return false;
        QTest::mouseClick(stop, Qt::LeftButton);
        return true;
    }

    // What the user sees now, `since` a click (nowMs); the central has the Stop once it has read
    // `slow`'s watched frame.
    Seen look(const testsupport::PacedTcpCentral &slow, qint64 since) const
    {
        Seen seen;
        seen.centralHasStop = slow.watchedAt() >= 0;
        seen.stopShown = stop->isChecked() && !stop->icon().isNull();
        seen.goShown = go->isChecked() && !go->icon().isNull();
        seen.says = dialogs.reports.value(0);
        seen.setupSays = WindowUDPSetup::instance()->StaticTextStopNews->text();
        seen.setupStatus = WindowUDPSetup::instance()->StaticTextEthernetStatus->text();
        seen.ms = testsupport::PacedTcpCentral::nowMs() - since;
        return seen;
    }

    // Turns the event loop for up to `ms` until `until` holds of what the user sees, noting in
    // `seen` each change and checking each moment with `check`; false when time ran out.
    bool watch(QList<Seen> &seen, const testsupport::PacedTcpCentral &slow, qint64 since,
               const std::function<void(const Seen &)> &check, const std::function<bool(const Seen &)> &until,
               qint64 ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // Once the central has the Stop, the program's own notice of its going out came
            // before: what that led to is handled first.
            if (slow.watchedAt() >= 0)
                testsupport::settle();
            const Seen now = look(slow, since);
            if (seen.isEmpty() || !now.looksLike(seen.last()))
                seen << now;
            check(now);
            if (until(now))
                return true;
        }
        return false;
    }

    QPointer<WindowControlLoco> loco;
    QToolButton *stop = nullptr;
    QToolButton *go = nullptr;
};

} // namespace stoptest
