// The special functions window driven offscreen against the fake central over UDP: the menu
// command, the form and its texts, three scripted bus devices listed, described and polled (the
// gauges compared with golden pictures), polling that stops with the window, Go, Stop and
// overload, the track protocols, and the list's contextual menu.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/TrafficLog.h"
#include "can/CS2AbfrageKanal.h"
#include "can/LoggedFrame.h"
#include "can/ReplySinks.h"
#include "controls/ListBoxExt.h"
#include "controls/SmallControls.h"
#include "operation/SpecialsDevices.h"
#include "operation/SpecialsRequests.h"
#include "operation/ui/WindowCS2Specials.h"
#include "support/CaptionFit.h"
#include "support/Fixtures.h"
#include "support/Settle.h"

#include "LocoLinkFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

constexpr quint32 kCentral = 0x63730001;
constexpr quint32 kTrackBox = 0x47430002;
constexpr quint32 kBooster = 0x42530003;

QByteArray range(quint8 channel, qint8 power, quint16 e0, quint16 e1, quint16 e2, quint16 e3,
                 const QList<QByteArray> &texts)
{
    return FakeCentral::channelDescription(channel, power, {0x30, 0xF0, 0xE0, 0xC0}, 0, {e0, e1, e2, e3}, texts);
}

// The central (no channels), a track box with four channels and a booster with two, whose
// description packets come with the track box's traffic in between.
void addThreeDevices(FakeCentral &central)
{
    BusDevice cs2(kCentral, 0xFFFF, 3, 0);
    cs2.descriptions.insert(0, FakeCentral::deviceDescription(0, 0x1234, "60215", "CS2-GUI"));
    central.addBusDevice(cs2);

    BusDevice box(kTrackBox, 0x0010, 1, 39);
    box.descriptions.insert(0, FakeCentral::deviceDescription(4, 12345, "60116", "Gleisbox"));
    box.descriptions.insert(1, range(1, -3, 1000, 1800, 2200, 2400, {"MAIN", "0.000", "2.400", "A"}));
    box.descriptions.insert(2, range(2, -3, 500, 700, 800, 1000, {"PROG", "0.000", "1.000", "A"}));
    box.descriptions.insert(3, range(3, -1, 150, 200, 250, 300, {"VOLT", "0.0", "30.0", "V"}));
    box.descriptions.insert(4, range(4, 0, 40, 60, 70, 80, {"TEMP", "0.0", "80.0", "C"}));
    box.measurements = {{1, 1200}, {2, 250}, {3, 190}, {4, 35}};
    central.addBusDevice(box);

    BusDevice booster(kBooster, 0x0000, 2, 1);
    booster.descriptions.insert(0, FakeCentral::deviceDescription(2, 777, "60174", "Booster"));
    booster.descriptions.insert(1, range(1, -3, 2000, 2800, 3200, 3600, {"TRACK", "0.000", "3.600", "A"}));
    booster.descriptions.insert(2, range(2, 0, 40, 60, 70, 80, {"TEMP", "0.0", "80.0", "C"}));
    booster.measurements = {{1, 900}, {2, 50}};
    booster.betweenPackets = {makeFrame(cmd::System, true, 0x1111,
                                        be32(kTrackBox) + QByteArray::fromHex("0B01") + be16(1100), 8)};
    central.addBusDevice(booster);
}

class SpecialsWindow : public locotest::LocoLinkFixture
{
protected:
    void SetUp() override
    {
        LocoLinkFixture::SetUp();
        WindowCS2Specials::InstallReplyHook();
    }
    void TearDown() override
    {
        delete WindowCS2Specials::existing();
        LocoLinkFixture::TearDown();
    }

    WindowCS2Specials *open()
    {
        QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"));
        EXPECT_TRUE(command && MenuBarModel::dispatch(command));
        return WindowCS2Specials::existing();
    }

    // The hex lines of the frames of one command the program sent since the start.
    QStringList sent(quint8 command) const
    {
        QStringList lines;
        for (const RecordedFrame &f : central.frames(command))
            lines << hex(f.bytes);
        return lines;
    }

    static QStringList menuEntries(const QMenu &menu)
    {
        QStringList out;
        for (const QAction *a : menu.actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    // Whether the caption of a control is drawn whole inside it, line by line.
    static bool fits(const QWidget *control, const QString &text)
    {
        int room = control->width();
        if (qobject_cast<const QCheckBox *>(control))
            room -= control->style()->pixelMetric(QStyle::PM_IndicatorWidth)
                    + control->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else if (qobject_cast<const QPushButton *>(control))
            room -= 4;
        const QStringList lines = text.split(QLatin1Char('\n'));
        if (lines.size() * control->fontMetrics().height() > control->height())
            return false;
        for (const QString &line : lines)
            if (control->fontMetrics().horizontalAdvance(line) > room)
                return false;
        return true;
    }

    // Whether the heading of a column is drawn whole in the column's heading cell.
    static bool headingFits(ListBoxExt *list, int column)
    {
        QHeaderView *header = list->horizontalHeader();
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = column;
        option.text = list->Model()->Heading(column);
        option.rect = QRect(0, 0, list->columnWidth(column), header->height());
        const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        return header->fontMetrics().horizontalAdvance(option.text) <= room.width();
    }

    // The gauge cell of a row as the list shows it.
    static QImage gaugeCell(WindowCS2Specials *w, int row)
    {
        ListBoxExt *list = w->ListboxConnectedDevices;
        const QRect cell = list->visualRect(list->Model()->index(row, SpecialsDevices::kGaugeColumn));
        return list->viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// Compares the bars of a gauge picture (the part that does not depend on the fonts) with a
// golden picture; the name and value areas must hold text.
void expectGauges(const QImage &seen, int gauges, const QString &golden)
{
    const QString path = testsupport::fixturesDir() + QStringLiteral("/gauges/") + golden;
    if (qEnvironmentVariableIsSet("BRWD_WRITE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).path());
        seen.copy(0, 0, CS2AbfrageKanal::kPictureWidth, gauges * CS2AbfrageKanal::kPictureHeight).save(path);
    }
    const QImage expected(path);
    ASSERT_FALSE(expected.isNull()) << path.toStdString();
    ASSERT_GE(seen.height(), expected.height());
    ASSERT_GE(seen.width(), expected.width());
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = CS2AbfrageKanal::kBarLeft; x < CS2AbfrageKanal::kBarLeft + CS2AbfrageKanal::kBarWidth; ++x)
            if (seen.pixel(x, y) != expected.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0) << golden.toStdString();
    ASSERT_EQ(expected.height(), gauges * CS2AbfrageKanal::kPictureHeight);
    for (int g = 0; g < gauges; ++g) {
        auto ink = [&](int from, int to) {
            const QRgb background = seen.pixel(1, g * 20 + 1);
            for (int x = from; x < to; ++x)
                for (int y = g * 20; y < g * 20 + 20; ++y)
                    if (seen.pixel(x, y) != background)
                        return true;
            return false;
        };
        EXPECT_TRUE(ink(2, 58)) << "name of gauge " << g;
        EXPECT_TRUE(ink(222, 272)) << "value of gauge " << g;
    }
}

} // namespace

TEST_F(SpecialsWindow, TheMenuCommandShowsTheWindowWithItsForm)
{
    QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"));
    ASSERT_TRUE(command);
    MenuBar1::get().Event_EnableMenuItems();
    EXPECT_TRUE(command->isEnabled());

    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->centralWidget()->size(), QSize(556, 290));
    const struct
    {
        QWidget *control;
        QRect rect;
    } form[] = {
        {w->CheckBoxGFP[0], {229, 7, 70, 20}},   {w->CheckBoxGFP[1], {299, 7, 70, 20}},
        {w->CheckBoxGFP[2], {370, 7, 70, 20}},   {w->ListboxConnectedDevices, {6, 98, 544, 186}},
        {w->PushButtonPingAll, {229, 37, 90, 20}}, {w->PushButtonRequestAllMesswerte, {337, 37, 90, 20}},
        {w->StaticTextGFPactive, {9, 7, 204, 20}}, {w->PopupMenuPollRate, {337, 66, 90, 20}},
        {w->ButtonGo, {448, 7, 30, 22}},         {w->ButtonStop, {483, 7, 30, 22}},
        {w->CheckBoxSendAutoPing, {9, 62, 325, 32}}, {w->StaticTextBoosterMessage, {448, 33, 100, 18}},
        {w->StaticTextCANdevices, {9, 38, 204, 20}},
    };
    for (const auto &f : form)
        EXPECT_EQ(f.control->geometry(), f.rect) << f.control->objectName().toStdString();
    for (QCheckBox *box : w->CheckBoxGFP)
        EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonStop->isChecked());
    EXPECT_FALSE(w->CheckBoxSendAutoPing->isChecked());
    EXPECT_EQ(w->ListboxConnectedDevices->RowCount(), 0);
    // The designed widths, but no heading is cut: the serial number and version columns are as
    // wide as "Serien-Nr." and "Version" need, taken from the name column, so the gauges keep
    // their place.
    const QList<int> designed = {0, 0, 140, 60, 40, 280, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QList<int> widths;
    for (int c = 0; c < SpecialsDevices::kColumns; ++c)
        widths << w->ListboxConnectedDevices->columnWidth(c);
    for (int c : {0, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_EQ(widths.at(c), designed.at(c)) << c;
    EXPECT_EQ(widths.at(2) + widths.at(3) + widths.at(4), 140 + 60 + 40);
    EXPECT_GE(widths.at(3), 60);
    EXPECT_GT(widths.at(4), 40);
    EXPECT_GE(widths.at(2), 110);
    for (int c : {2, 3, 4, 5})
        EXPECT_TRUE(headingFits(w->ListboxConnectedDevices, c)) << c;
    // The default rate: 6 s, polling.
    EXPECT_EQ(w->PopupMenuPollRate->count(), 242);
    EXPECT_EQ(w->PopupMenuPollRate->currentText(), QStringLiteral("6 s"));
    EXPECT_EQ(w->PopupMenuPollRate->itemText(241), QStringLiteral("no polling"));
    EXPECT_TRUE(w->TimerRequestMesswerte->isActive());
    EXPECT_EQ(w->TimerRequestMesswerte->interval(), 6000);

    // Opening asked the central for Go or Stop and sent nothing else; the answer shows.
    ASSERT_TRUE(central.waitUntil([&] { return w->ButtonStop->isChecked(); }));
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 00 03 00 04 00 00 00 00 00 00 00 00"});
    EXPECT_FALSE(w->ButtonStop->icon().isNull());

    // A bigger window gives the list the room; nothing else moves.
    w->centralWidget()->resize(700, 400);
    EXPECT_EQ(w->ListboxConnectedDevices->geometry(), QRect(6, 98, 688, 296));
    EXPECT_EQ(w->ButtonStop->geometry(), QRect(483, 7, 30, 22));
    w->centralWidget()->resize(80, 80);
    EXPECT_EQ(w->ListboxConnectedDevices->geometry(), QRect(6, 98, 68, 0));
}

TEST_F(SpecialsWindow, TextsFollowTheLanguageAndFitTheirControls)
{
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    const struct
    {
        qint64 language;
        const char *title, *devices, *ping, *status, *copy, *name, *count;
    } cases[] = {
        {0, "CS2-Specials", "Connected devices:", "Ping all", "Status", "Copy graphic", "Device name", "Count"},
        {25, "CS2-Specials", "Connected devices:", "Ping all", "Status", "Copy graphic", "Device name", "Count"},
        {2, "CS2-Spezial: Status", "Angeschlossene Geraete:", "Ping alle", "Messwerte", "Kopieren der Grafik",
         "Geraetename", "Anzahl"},
        {1, "Specialement pour CS2", "Appareils attaches:", "Ping a tous", "Valeurs", "Copier cette image",
         "Nom d'appareil", "Nombre"},
        {9, "CS2-Spesial", "Koplet anordninger:", "Ping alle", "Status", "Kopier bilde", "Apparat navnet", "Antall"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        App::get().SetLanguage(c.language);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(w->StaticTextCANdevices->text(), QString::fromUtf8(c.devices));
        EXPECT_EQ(w->PushButtonPingAll->text(), QString::fromUtf8(c.ping));
        EXPECT_EQ(w->PushButtonRequestAllMesswerte->text(), QString::fromUtf8(c.status));
        EXPECT_EQ(w->thisTextMenuCopyGraphic, QString::fromUtf8(c.copy));
        const ListBoxModel *model = w->ListboxConnectedDevices->Model();
        EXPECT_EQ(model->Heading(2), QString::fromUtf8(c.name));
        EXPECT_EQ(model->Heading(6), QString::fromUtf8(c.count));
        EXPECT_EQ(model->Heading(0), QStringLiteral("Device UID"));
        EXPECT_EQ(model->Heading(7), QStringLiteral("Status 1"));
        EXPECT_EQ(model->Heading(14), QStringLiteral("Status 8"));
        // No shown heading is cut ("Version", "Serien-Nr.").
        for (int column = 0; column < SpecialsDevices::kColumns; ++column)
            if (w->ListboxConnectedDevices->columnWidth(column) > 0) {
                EXPECT_TRUE(headingFits(w->ListboxConnectedDevices, column))
                    << column << " " << model->Heading(column).toStdString();
            }
        for (QWidget *control : std::initializer_list<QWidget *>{
                 w->StaticTextGFPactive, w->StaticTextCANdevices, w->PushButtonPingAll,
                 w->PushButtonRequestAllMesswerte, w->CheckBoxSendAutoPing, w->ButtonGo, w->ButtonStop,
                 w->CheckBoxGFP[0], w->CheckBoxGFP[1], w->CheckBoxGFP[2]}) {
            const QString text = control->property("text").toString();
            EXPECT_TRUE(fits(control, text)) << control->objectName().toStdString() << ": " << text.toStdString();
        }
    }
    // In every language no shown heading is cut.
    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        App::get().SetLanguage(language);
        for (int column = 0; column < SpecialsDevices::kColumns; ++column)
            if (w->ListboxConnectedDevices->columnWidth(column) > 0) {
                EXPECT_TRUE(headingFits(w->ListboxConnectedDevices, column))
                    << language << ": " << column << " "
                    << w->ListboxConnectedDevices->Model()->Heading(column).toStdString();
            }
    }
    App::get().SetLanguage(2);
    EXPECT_EQ(w->CheckBoxSendAutoPing->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
              QStringLiteral("sende 'Ping'-Befehl automatisch beim Oeffnen dieses Fensters"));
    EXPECT_EQ(w->ButtonGo->toolTip(), QStringLiteral("sende 'Go'-Befehl zur CS2"));
    EXPECT_EQ(w->thisTextRueckmelderPollGeraetebeschreibung, QStringLiteral("Geraetebeschreibung abfragen"));
    EXPECT_EQ(w->thisTextRueckmelderPollStatusChannels, QStringLiteral("Messwerte abfragen"));
}

TEST_F(SpecialsWindow, ThreeDevicesAreListedDescribedPolledAndDrawn)
{
    addThreeDevices(central);
    App &app = App::get();
    app.gSyntaxSendAutomaticCS2Ping = true;
    app.gSyntaxTimerLookingForCS2Abfragekanaele = 1;
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->PopupMenuPollRate->currentText(), QStringLiteral("1 s"));
    const ListBoxModel *list = w->ListboxConnectedDevices->Model();
    auto cells = [list](int row, int from, int count) {
        QStringList out;
        for (int c = from; c < from + count; ++c)
            out << list->Cell(row, c);
        return out;
    };
    // Described and polled: the measured values replace the channel numbers.
    ASSERT_TRUE(central.waitUntil(
        [&] {
            return list->RowCount() == 3 && list->Cell(1, 10) == QStringLiteral("35")
                   && list->Cell(2, 8) == QStringLiteral("50");
        },
        15000));
    EXPECT_EQ(cells(0, 0, 7), (QStringList{"63730001", "CS2-GUI (Master)", "CS2-GUI [60215]", "4660", "v3.0", "", "0"}));
    EXPECT_EQ(cells(1, 0, 7), (QStringList{"47430002", "Gleisbox 60112 && 60113", "Gleisbox [60116]", "12345", "v1.39", "", "4"}));
    EXPECT_EQ(cells(2, 0, 7), (QStringList{"42530003", "GFP-2 60213 / Booster 60173", "Booster [60174]", "777", "v2.1", "", "2"}));
    EXPECT_EQ(cells(1, 7, 4), (QStringList{"1200", "250", "190", "35"}));
    EXPECT_EQ(cells(2, 7, 3), (QStringList{"900", "50", ""}));
    // Four gauges and the grid line.
    EXPECT_EQ(w->ListboxConnectedDevices->verticalHeader()->defaultSectionSize(), 81);

    // Every description was asked for once, in list order, over the wire byte for byte.
    const QStringList descriptions = sent(cmd::StatusData);
    EXPECT_EQ(descriptions.size(), 9);
    EXPECT_EQ(descriptions.value(0), QStringLiteral("00 3A 03 00 05 63 73 00 01 00 00 00 00"));
    EXPECT_EQ(descriptions.value(1), QStringLiteral("00 3A 03 00 05 47 43 00 02 00 00 00 00"));
    EXPECT_EQ(descriptions.value(5), QStringLiteral("00 3A 03 00 05 47 43 00 02 04 00 00 00"));
    EXPECT_EQ(descriptions.value(8), QStringLiteral("00 3A 03 00 05 42 53 00 03 02 00 00 00"));
    EXPECT_TRUE(sent(cmd::System).contains(QStringLiteral("00 00 03 00 06 47 43 00 02 0B 04 00 00")));
    EXPECT_EQ(sent(cmd::Ping), QStringList{"00 30 03 00 00 00 00 00 00 00 00 00 00"});

    // The gauges as the list draws them.
    expectGauges(gaugeCell(w, 1), 4, QStringLiteral("trackbox.png"));
    expectGauges(gaugeCell(w, 2), 2, QStringLiteral("booster.png"));
    EXPECT_EQ(w->devices().Channel(1, 1)->ValueText(), QStringLiteral("1.200 A"));
    EXPECT_EQ(w->devices().Channel(1, 3)->ValueText(), QStringLiteral("19.0 V"));
    EXPECT_EQ(w->devices().Channel(1, 4)->ValueText(), QStringLiteral("35.0 *C"));

    // New values arrive with the next polls.
    central.busDevice(kTrackBox)->measurements[1] = 2300;
    ASSERT_TRUE(central.waitUntil([&] { return list->Cell(1, 7) == QStringLiteral("2300"); }, 5000));

    // "no polling" stops the requests; choosing 1 s starts them again.
    w->PopupMenuPollRate->setCurrentIndex(241);
    EXPECT_FALSE(w->TimerRequestMesswerte->isActive());
    EXPECT_EQ(app.gSyntaxTimerLookingForCS2Abfragekanaele, 0);
    w->PopupMenuPollRate->setCurrentIndex(11);
    EXPECT_EQ(app.gSyntaxTimerLookingForCS2Abfragekanaele, 12);
    EXPECT_EQ(w->TimerRequestMesswerte->interval(), 12000);
    w->PopupMenuPollRate->setCurrentIndex(0);

    // Closing stops the polling: after the last answers nothing more is asked.
    QPointer<WindowCS2Specials> window(w);
    w->close();
    QTest::qWait(200);
    const qsizetype before = central.frames().size();
    EXPECT_FALSE(central.waitUntil([&] { return central.frames().size() > before; }, 2500));
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(app.gSyntaxTimerLookingForCS2Abfragekanaele, 1);
}

TEST_F(SpecialsWindow, DevicesThatStopAnsweringOrSendTooMuchLeaveTheOthersListed)
{
    useTcp(); // a long burst of packets, which UDP would be free to drop
    addThreeDevices(central);
    // The track box falls silent after its description; the booster's channel 1 description is
    // far longer than anything the program keeps.
    central.busDevice(kTrackBox)->answersLeft = 1;
    QByteArray huge = range(1, -3, 2000, 2800, 3200, 3600, {"TRACK", "0.000", "3.600", "A"});
    huge.append(QByteArray(5000, 'x'));
    central.busDevice(kBooster)->descriptions[1] = huge;
    App::get().gSyntaxTimerLookingForCS2Abfragekanaele = 0;
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    w->PushButtonPingAll->click();
    const ListBoxModel *list = w->ListboxConnectedDevices->Model();
    ASSERT_TRUE(central.waitUntil(
        [&] { return list->RowCount() == 3 && list->Cell(2, 8) == QStringLiteral("2") && !w->requests().WalkRunning(); },
        15000));
    EXPECT_EQ(list->Cell(1, 6), QStringLiteral("4"));
    EXPECT_EQ(list->Cell(1, 7), QString()); // its channel 1 never came
    EXPECT_EQ(list->Cell(2, 7), QStringLiteral("1"));
    EXPECT_LE(list->CellTag(2, 7).toByteArray().size(), 2048);
    EXPECT_EQ(w->devices().Channel(2, 1)->dBezeichnung, QStringLiteral("TRACK"));

    // One press polls; the silent device's channels stay as they were, the booster's update.
    w->PushButtonRequestAllMesswerte->click();
    ASSERT_TRUE(central.waitUntil([&] { return list->Cell(2, 7) == QStringLiteral("900"); }));
    ASSERT_TRUE(central.waitUntil([&] { return !w->requests().PollRunning(); }, 10000));
    EXPECT_EQ(list->Cell(1, 6), QStringLiteral("4"));
}

TEST_F(SpecialsWindow, OverASerialPortStoredByNameOnlyDevicesAreFoundAndNamed)
{
    // The port was opened by its stored name (a device outside the system's list), so it has
    // no position in the list.
    useSerial();
    App &app = App::get();
    app.gComPort = -1;
    app.gUseEthernet = false;
    app.gSyntax = 201;
    BusDevice box(kTrackBox, 0x0010, 1, 39);
    central.addBusDevice(box);
    app.gSyntaxTimerLookingForCS2Abfragekanaele = 0;
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    w->PushButtonPingAll->click();
    ASSERT_TRUE(central.waitForCommand(cmd::Ping));
    EXPECT_EQ(central.frames(cmd::Ping).first().transport, Transport::Serial);
    const ListBoxModel *list = w->ListboxConnectedDevices->Model();
    ASSERT_TRUE(central.waitUntil([&] { return list->RowCount() == 1; }));
    EXPECT_EQ(list->Cell(0, 0), QStringLiteral("47430002"));
    EXPECT_EQ(list->Cell(0, 1), QStringLiteral("Gleisbox 60112 && 60113"));
}

TEST_F(SpecialsWindow, ADeviceThatFallsSilentSlowsNoPollAndItsGaugesLookStale)
{
    addThreeDevices(central);
    App::get().gSyntaxTimerLookingForCS2Abfragekanaele = 0;
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    w->PushButtonPingAll->click();
    const ListBoxModel *list = w->ListboxConnectedDevices->Model();
    ASSERT_TRUE(central.waitUntil(
        [&] { return list->RowCount() == 3 && list->Cell(2, 8) == QStringLiteral("2") && !w->requests().WalkRunning(); },
        15000));
    w->PushButtonRequestAllMesswerte->click();
    ASSERT_TRUE(central.waitUntil([&] { return list->Cell(1, 10) == QStringLiteral("35") && !w->requests().PollRunning(); },
                                  10000));
    QApplication::processEvents();
    const QImage box = gaugeCell(w, 1), booster = gaugeCell(w, 2);

    // The track box falls silent; two presses in a row are two passes: the booster is asked
    // twice for each channel.
    central.busDevice(kTrackBox)->answersLeft = 0;
    const auto boosterRequests = [&] {
        return sent(cmd::System).count(QStringLiteral("00 00 03 00 06 42 53 00 03 0B 01 00 00"));
    };
    const qsizetype asked = boosterRequests();
    w->PushButtonRequestAllMesswerte->click();
    w->PushButtonRequestAllMesswerte->click();
    ASSERT_TRUE(central.waitUntil([&] { return boosterRequests() == asked + 2; }, 5000));
    ASSERT_TRUE(central.waitUntil([&] { return !w->requests().PollRunning(); }, 10000));
    QApplication::processEvents();

    // The track box keeps its last values but its gauges look stale; the booster's do not.
    EXPECT_EQ(list->Cell(1, 10), QStringLiteral("35"));
    EXPECT_EQ(gaugeCell(w, 2), booster);
    const QImage silent = gaugeCell(w, 1);
    ASSERT_EQ(silent.size(), box.size());
    EXPECT_NE(silent, box);
    expectGauges(gaugeCell(w, 2), 2, QStringLiteral("booster.png"));
}

TEST_F(SpecialsWindow, AFloodOfPingAnswersListsAtMostTwoHundredAndFiftySixDevices)
{
    // Answers from 300 UIDs (a faulty node, or a bus that replays traffic): the list stops at
    // 256 rows, and only listed devices are described.
    App::get().gSyntaxTimerLookingForCS2Abfragekanaele = 0;
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    const ListBoxModel *list = w->ListboxConnectedDevices->Model();
    QByteArray burst;
    for (quint32 i = 0; i < 300; ++i)
        burst += makeFrame(cmd::Ping, true, 0x4711, be32(0x10000000 + i) + be16(0x0100) + be16(0x0010));
    for (qsizetype at = 0; at < burst.size(); at += 13 * 20)
        ASSERT_TRUE(central.sendRaw(Transport::Udp, burst.mid(at, 13 * 20)));
    // The last answer is in once a device known from before answers after the burst.
    ASSERT_TRUE(central.inject(Transport::Udp, makeFrame(cmd::Ping, true, 0x4711,
                                                         be32(0x10000000) + be16(0x0100) + be16(0x0010))));
    central.waitUntil([] { return false; }, 200);
    EXPECT_EQ(list->RowCount(), 256);
    EXPECT_EQ(list->CellTag(255, 0).toLongLong(), 0x100000FF);
    for (const RecordedFrame &f : central.frames(cmd::StatusData))
        EXPECT_LT(f.parsed().uid() - 0x10000000u, 256u) << hex(f.bytes).toStdString();
}

// Select all of a full list of devices is one selection change (the rows painted in their new
// colours once), and every row is selected.
TEST_F(SpecialsWindow, SelectAllOfAFullDeviceListIsOneSelectionChange)
{
    App::get().gSyntaxTimerLookingForCS2Abfragekanaele = 0;
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    ListBoxExt *list = w->ListboxConnectedDevices;
    QByteArray burst;
    for (quint32 i = 0; i < 256; ++i)
        burst += makeFrame(cmd::Ping, true, 0x4711, be32(0x10000000 + i) + be16(0x0100) + be16(0x0010));
    for (qsizetype at = 0; at < burst.size(); at += 13 * 20)
        ASSERT_TRUE(central.sendRaw(Transport::Udp, burst.mid(at, 13 * 20)));
    ASSERT_TRUE(central.waitUntil([&] { return list->RowCount() == 256; }));
    list->SetListIndex(0);

    QSignalSpy changes(list->Model()->selection(), &QItemSelectionModel::selectionChanged);
    ASSERT_TRUE(MenuBarModel::dispatch(MenuBarCommunicateWindows::get().item(QStringLiteral("EditSelectAll"))));
    EXPECT_EQ(changes.size(), 1);
    int unselected = 0;
    for (int r = 0; r < 256; ++r)
        unselected += list->Model()->selection()->isRowSelected(r, {}) ? 0 : 1;
    EXPECT_EQ(unselected, 0);
}

TEST_F(SpecialsWindow, TheWindowItselfHoldsTheMaximumSize)
{
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    const int menu = w->height() - w->centralWidget()->height();
    EXPECT_EQ(w->maximumSize(), QSize(1024, 32000 + menu));
    // A larger window is cut to the maximum and the content fills it: no band beside it.
    w->resize(1300, 400 + menu);
    QApplication::processEvents();
    EXPECT_EQ(w->width(), 1024);
    EXPECT_EQ(w->centralWidget()->size(), QSize(1024, 400));
    EXPECT_EQ(w->ListboxConnectedDevices->geometry(), QRect(6, 98, 1012, 296));
}

TEST_F(SpecialsWindow, GoStopAndOverloadShowWhatWasSentOrReported)
{
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(central.waitUntil([&] { return w->ButtonStop->isChecked(); }));
    sentSinceLastLook();

    w->ButtonGo->click();
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 00 03 00 05 00 00 00 00 01 00 00 00"});
    EXPECT_TRUE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonStop->isChecked());
    EXPECT_FALSE(w->ButtonGo->icon().isNull());
    EXPECT_TRUE(w->ButtonStop->icon().isNull());
    // The picture carries the caption and fits the button, so "Go" is not pushed out of it.
    EXPECT_EQ(w->ButtonGo->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_LE(w->ButtonGo->iconSize().width(), w->ButtonGo->width());
    EXPECT_LE(w->ButtonGo->iconSize().height(), w->ButtonGo->height());
    EXPECT_EQ(w->ButtonStop->toolButtonStyle(), Qt::ToolButtonTextOnly);
    ASSERT_TRUE(central.waitUntil([&] { return central.trackPowerOn(); }));

    // A booster's overload: Stop with the booster named; a report sends nothing back.
    ASSERT_TRUE(central.inject(makeFrame(cmd::System, true, 0x1111, be32(kBooster) + QByteArray::fromHex("0A01"), 6)));
    ASSERT_TRUE(central.waitUntil([&] { return w->ButtonStop->isChecked(); }));
    EXPECT_EQ(w->StaticTextBoosterMessage->text(), QStringLiteral("Booster: [BS 0003h]"));
    EXPECT_FALSE(w->ButtonGo->isChecked());
    ASSERT_TRUE(central.inject(makeFrame(cmd::System, true, 0x1111, be32(0) + QByteArray::fromHex("0A01"), 6)));
    ASSERT_TRUE(central.waitUntil([&] { return w->StaticTextBoosterMessage->text() == QStringLiteral("System"); }));
    EXPECT_EQ(sentSinceLastLook(), QStringList());

    // Stop clears the message; pressing Stop again keeps it down and sends again.
    w->ButtonStop->click();
    w->ButtonStop->click();
    EXPECT_EQ(sentSinceLastLook(), (QStringList{"00 00 03 00 05 00 00 00 00 00 00 00 00",
                                                "00 00 03 00 05 00 00 00 00 00 00 00 00"}));
    EXPECT_TRUE(w->ButtonStop->isChecked());
    EXPECT_EQ(w->StaticTextBoosterMessage->text(), QString());

    // Without a link a click changes nothing: the display keeps what was last sent.
    App::get().gEthernetProtocol = -1;
    w->ButtonGo->click();
    EXPECT_FALSE(w->ButtonGo->isChecked());
    EXPECT_TRUE(w->ButtonStop->isChecked());
    App::get().gEthernetProtocol = 1;
    EXPECT_EQ(sentSinceLastLook(), QStringList());
}

TEST_F(SpecialsWindow, TrackProtocolsGoToTheCentralWithTheMaskOfAllBoxes)
{
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(central.waitUntil([&] { return w->ButtonStop->isChecked(); }));
    sentSinceLastLook();

    // No central listed yet: to every device. MM2 = 1, mfx = 2, DCC = 4.
    w->CheckBoxGFP[1]->click();
    w->CheckBoxGFP[1]->click();
    w->CheckBoxGFP[0]->click();
    w->CheckBoxGFP[2]->click();
    EXPECT_EQ(sentSinceLastLook(), (QStringList{"00 00 03 00 06 00 00 00 00 08 05 00 00",
                                                "00 00 03 00 06 00 00 00 00 08 07 00 00",
                                                "00 00 03 00 06 00 00 00 00 08 06 00 00",
                                                "00 00 03 00 06 00 00 00 00 08 02 00 00"}));

    // With the central listed (after a booster answered first): to the central's own UID.
    central.addBusDevice(BusDevice(kBooster, 0x0000, 2, 1));
    central.addBusDevice(BusDevice(kCentral, 0xFFFF, 3, 0));
    w->PushButtonPingAll->click();
    ASSERT_TRUE(central.waitUntil([&] { return w->devices().RowCount() == 2; }));
    sentSinceLastLook();
    w->CheckBoxGFP[2]->click();
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 00 03 00 06 63 73 00 01 08 06 00 00"});
    EXPECT_TRUE(w->CheckBoxGFP[2]->isChecked());

    // Without a link the box keeps the state that was last sent.
    App::get().gEthernetProtocol = -1;
    w->CheckBoxGFP[0]->click();
    EXPECT_FALSE(w->CheckBoxGFP[0]->isChecked());
    App::get().gEthernetProtocol = 1;
    EXPECT_EQ(sentSinceLastLook(), QStringList());
}

TEST_F(SpecialsWindow, TheContextualMenuZoomsCopiesAndRequests)
{
    addThreeDevices(central);
    App::get().gSyntaxTimerLookingForCS2Abfragekanaele = 0;
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    App::get().SetLanguage(0);

    QMenu empty;
    ASSERT_TRUE(w->ListboxConnectedDevices_ConstructContextualMenu(&empty));
    EXPECT_EQ(menuEntries(empty), (QStringList{"Zoom in", "Zoom out", "Default zoom value", "-", "Copy graphic"}));
    QApplication::clipboard()->clear();
    EXPECT_TRUE(w->UnifiedCMMAction(QStringLiteral("Copy graphic")));
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());

    w->PushButtonPingAll->click();
    const ListBoxModel *list = w->ListboxConnectedDevices->Model();
    ASSERT_TRUE(central.waitUntil([&] { return list->RowCount() == 3 && list->Cell(2, 8) == QStringLiteral("2"); }, 15000));
    QMenu full;
    w->ListboxConnectedDevices_ConstructContextualMenu(&full);
    EXPECT_EQ(menuEntries(full), (QStringList{"Zoom in", "Zoom out", "Default zoom value", "-", "Copy graphic",
                                              "Requesting device description", "Requesting all status channels"}));

    // Zoom in twice, then back to the design size.
    QList<int> sizes;
    for (const char *item : {"Zoom in", "Zoom in", "Default zoom value"}) {
        EXPECT_TRUE(w->UnifiedCMMAction(QString::fromLatin1(item)));
        sizes << w->ListboxConnectedDevices->font().pixelSize();
    }
    EXPECT_EQ(sizes, (QList<int>{12, 13, 11}));
    // Zoomed out, the list's text stops at the smallest readable size, 8 pixels.
    sizes.clear();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(w->UnifiedCMMAction(QStringLiteral("Zoom out")));
        sizes << w->ListboxConnectedDevices->font().pixelSize();
    }
    EXPECT_EQ(sizes, (QList<int>{10, 9, 8, 8, 8}));
    EXPECT_TRUE(w->UnifiedCMMAction(QStringLiteral("Default zoom value")));
    EXPECT_FALSE(w->UnifiedCMMAction(QStringLiteral("Paste")));

    // Row 0 (the central) has no channels: its neighbour's gauges are copied.
    w->ListboxConnectedDevices->SetListIndex(0);
    EXPECT_TRUE(w->UnifiedCMMAction(QStringLiteral("Copy graphic")));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(274, 80));

    // The status command polls once, as the button does.
    sentSinceLastLook();
    EXPECT_TRUE(w->UnifiedCMMAction(QStringLiteral("Requesting all status channels")));
    ASSERT_TRUE(central.waitUntil([&] { return list->Cell(1, 7) == QStringLiteral("1200"); }));
    EXPECT_EQ(sentSinceLastLook().size(), 6);
}

// The channels as a track box and a booster describe them, in every language: where a gauge draws
// its name or its value smaller than its 9 pixels or cut (the name has the 54 pixels before the
// bar, the value the 48 after it), the user pointing at that text reads it whole as the tool tip;
// a text drawn whole in 9 pixels shows none.
TEST_F(SpecialsWindow, GaugeTextsDrawnSmallerOrCutShowWholeWhereTheUserPoints)
{
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->PopupMenuPollRate->setCurrentIndex(SpecialsDevices::kNoPollingRow);
    const struct
    {
        quint32 uid;
        QList<QByteArray> channels;
        QList<qint64> values;
    } devices[] = {
        {kTrackBox,
         {range(1, -3, 1000, 1800, 2200, 2400, {"MAIN", "0.000", "2.400", "A"}),
          range(2, -3, 500, 700, 800, 1000, {"PROG", "0.000", "1.000", "A"}),
          range(3, -1, 150, 200, 250, 300, {"VOLT", "0.0", "30.0", "V"}),
          range(4, 0, 40, 60, 70, 80, {"TEMP", "0.0", "80.0", "C"})},
         {1200, 250, 190, 35}},
        {kBooster,
         {range(1, -3, 2000, 2800, 3200, 3600, {"TRACK", "0.000", "3.600", "A"}),
          range(2, 0, 40, 60, 70, 80, {"TEMP", "0.0", "80.0", "C"})},
         {900, 50}},
    };
    QFont nine = QApplication::font();
    nine.setPixelSize(9);
    const QFontMetrics metrics(nine);
    ListBoxExt *list = w->ListboxConnectedDevices;
    int cut = 0;
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        SCOPED_TRACE(language);
        App::get().SetLanguage(language);
        w->devices().Clear();
        for (const auto &d : devices) {
            w->devices().AddPingReply(d.uid, QStringLiteral("1.39"), 0x0010, QStringLiteral("Gleisbox"));
            w->devices().AddConfigReplyNameSerialNr(d.uid, d.channels.size(), QStringLiteral("Gleisbox"), 12345);
            for (int n = 1; n <= d.channels.size(); ++n) {
                w->AddConfigReplyChannelConfig(d.uid, n, d.channels.at(n - 1));
                w->AddSystemStatusReply(d.uid, n, d.values.at(n - 1));
            }
        }
        QStringList problems;
        for (int row = 0; row < w->devices().RowCount(); ++row) {
            const QModelIndex gauges = list->Model()->index(row, SpecialsDevices::kGaugeColumn);
            list->scrollTo(gauges, QAbstractItemView::PositionAtTop);
            // Drawn as the user sees the row.
            list->viewport()->repaint();
            const QPoint cell = list->visualRect(gauges).topLeft();
            for (int n = 1; n <= w->devices().ShownChannels(row); ++n) {
                const CS2AbfrageKanal *channel = w->devices().Channel(row, n);
                const int middle = (n - 1) * CS2AbfrageKanal::kPictureHeight + 10;
                const struct
                {
                    QString text;
                    int room;
                    QPoint at;
                } texts[] = {{channel->dBezTranslated, 54, cell + QPoint(20, middle)},
                             {channel->ValueText(), 48, cell + QPoint(CS2AbfrageKanal::kPictureWidth - 20, middle)}};
                for (const auto &t : texts) {
                    const bool whole = metrics.horizontalAdvance(t.text) <= t.room;
                    const QString tip = shownToolTip(list->viewport(), t.at);
                    cut += whole ? 0 : 1;
                    if (tip != (whole ? QString() : t.text))
                        problems << QStringLiteral("row %1 gauge %2 '%3' (%4 px in %5): tool tip '%6'")
                                        .arg(row)
                                        .arg(n)
                                        .arg(t.text)
                                        .arg(metrics.horizontalAdvance(t.text))
                                        .arg(t.room)
                                        .arg(tip);
                }
            }
        }
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }
    // Names too long for the room at 9 pixels: "Booster track", "Temperature", "Boostergleis" ...
    EXPECT_GT(cut, 0);
}

TEST_F(SpecialsWindow, InDebugModeChannelsBeyondTheListAreNamedAndNeverAskedFor)
{
    // Ten channels, two more than the list has columns for.
    BusDevice big(kTrackBox, 0x0010, 1, 39);
    big.descriptions.insert(0, FakeCentral::deviceDescription(10, 1, "60116", "Gleisbox"));
    for (quint8 n = 1; n <= 10; ++n) {
        big.descriptions.insert(n, range(n, 0, 40, 60, 70, 80, {"TEMP", "0.0", "80.0", "C"}));
        big.measurements.insert(n, quint16(n * 10));
    }
    central.addBusDevice(big);
    App &app = App::get();
    app.gSyntaxTimerLookingForCS2Abfragekanaele = 0;
    app.gDebugging = true;
    WindowCS2Specials *w = open();
    ASSERT_TRUE(w);
    w->PushButtonPingAll->click();
    const ListBoxModel *list = w->ListboxConnectedDevices->Model();
    ASSERT_TRUE(central.waitUntil(
        [&] { return list->RowCount() == 1 && list->Cell(0, 14) == QStringLiteral("8") && !w->requests().WalkRunning(); },
        15000));
    EXPECT_EQ(list->Cell(0, 6), QStringLiteral("10"));
    QStringList asked;
    for (const QString &line : sent(cmd::StatusData))
        asked << line.mid(27, 2);
    EXPECT_EQ(asked, (QStringList{"00", "01", "02", "03", "04", "05", "06", "07", "08"}));
    EXPECT_EQ(dialogs.messages, QStringList());

    // One press asks for the eight channels that have a column and names the two others.
    sentSinceLastLook();
    w->PushButtonRequestAllMesswerte->click();
    ASSERT_TRUE(central.waitUntil([&] { return list->Cell(0, 14) == QStringLiteral("80"); }));
    EXPECT_EQ(sentSinceLastLook().size(), 8);
    EXPECT_EQ(dialogs.messages, (QStringList{"ActionRequestAllMesswerte: wrong column request: 15 (out of 15).",
                                             "ActionRequestAllMesswerte: wrong column request: 16 (out of 15)."}));

    // A description of channel 9 is not stored, and said so.
    dialogs.messages.clear();
    QByteArray nine = range(9, 0, 40, 60, 70, 80, {"TEMP", "0.0", "80.0", "C"});
    nine.append(QByteArray((8 - nine.size() % 8) % 8, 0));
    for (int i = 0; i < nine.size() / 8; ++i)
        ASSERT_TRUE(central.inject(makeFrame(cmd::StatusData, true, quint16(i + 1), nine.mid(i * 8, 8), 8)));
    ASSERT_TRUE(central.inject(makeFrame(cmd::StatusData, true, 0x2222,
                                         be32(kTrackBox) + QByteArray(1, 9) + QByteArray(1, char(nine.size() / 8)), 6)));
    ASSERT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_EQ(dialogs.messages, QStringList{"CS2SpezialFenster.AddConfigReplyChannelConfig: channel number (9) "
                                            "exceeds list's column count (15). Data will not be stored."});
    EXPECT_EQ(list->Cell(0, 14), QStringLiteral("80"));

    // Without debug mode the same pass says nothing.
    dialogs.messages.clear();
    app.gDebugging = false;
    ASSERT_TRUE(central.waitUntil([&] { return !w->requests().PollRunning(); }, 10000));
    w->PushButtonRequestAllMesswerte->click();
    ASSERT_TRUE(central.waitUntil([&] { return !w->requests().PollRunning(); }, 10000));
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(SpecialsWindow, ReportsReachAHiddenWindowAndAnswersNeverAClosedOne)
{
    central.addBusDevice(BusDevice(kTrackBox, 0x0010, 1, 39));
    // A Stop report before the window was ever shown: made hidden, showing Stop, nothing sent.
    ASSERT_TRUE(central.inject(makeFrame(cmd::System, true, 0x1111, be32(0) + QByteArray(1, 0x00), 5)));
    ASSERT_TRUE(central.waitUntil([] { return WindowCS2Specials::existing() != nullptr; }));
    QPointer<WindowCS2Specials> hidden = WindowCS2Specials::existing();
    ASSERT_TRUE(central.waitUntil([&] { return hidden->ButtonStop->isChecked(); }));
    EXPECT_FALSE(hidden->isVisible());
    // A ping answer meanwhile is not listed and the window asks nothing; the program's ping
    // list (not the window) asks the newly seen device for its identifier, once.
    ASSERT_TRUE(central.inject(makeFrame(cmd::Ping, true, 0x1111, be32(kTrackBox) + QByteArray::fromHex("01270010"), 8)));
    ASSERT_TRUE(central.waitUntil([] { return ReplyRoutes::get().pingResults.RowOf(kTrackBox) >= 0; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(hidden->devices().RowCount(), 0);
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 00 03 00 05 47 43 00 02 0C 00 00 00"});

    // The menu shows the same window and runs its opening: the state query.
    EXPECT_EQ(open(), hidden.data());
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 00 03 00 04 00 00 00 00 00 00 00 00"});

    // Closed, the window is gone; a late answer lists nothing and asks nothing.
    hidden->PushButtonPingAll->click();
    ASSERT_TRUE(central.waitUntil([&] { return hidden->devices().RowCount() == 1; }));
    hidden->close();
    // Closed from outside any event loop: its deletion runs where deferred deletions do.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hidden.isNull(); }, 5000));
    sentSinceLastLook();
    // The late answer is waited for until the program has taken it (its traffic log shows it),
    // then until everything it led to has run.
    const QByteArray late = makeFrame(cmd::Ping, true, 0x1111, be32(kTrackBox) + QByteArray::fromHex("01270010"), 8);
    const QString taken = LoggedFrameText(LoggedFrame::In, late.constData(), late.size());
    const auto timesTaken = [&taken] {
        return App::get().trafficLog().lines().filter(taken).size();
    };
    const qsizetype takenBefore = timesTaken();
    ASSERT_TRUE(central.inject(late));
    ASSERT_TRUE(central.waitUntil([&] { return timesTaken() > takenBefore; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentSinceLastLook(), QStringList());
    // The next use starts afresh.
    WindowCS2Specials *again = open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->devices().RowCount(), 0);
}
