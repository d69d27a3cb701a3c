// The sensor-address shift reached from a track-diagram page's document window: the Edit command
// opens the recalculation sheet on the page's list, marks the page changed, and a run rewrites
// the page's address cells.
#include "documents/DocumentWindowSupport.h"

#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "documents/MetaInfosModels.h"
#include "support/Fixtures.h"
#include "tools/ui/WindowSheetValueRecalc.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class ValueRecalcFromDocument : public testsupport::DocumentWindowTest
{
protected:
    void TearDown() override
    {
        delete WindowSheetValueRecalc::existing();
        testsupport::DocumentWindowTest::TearDown();
    }
};

// The cells of the first column whose key begins with `key`.
QStringList column(QAbstractItemModel *model, const QString &key)
{
    auto *list = dynamic_cast<MetaListModel *>(model);
    QStringList cells;
    if (!list)
        return cells;
    for (int c = 0; c < list->ColumnCount(); ++c) {
        if (!list->headings().value(c).startsWith(key))
            continue;
        for (int r = 0; r < list->RowCount(); ++r)
            cells << list->Cell(r, c);
        break;
    }
    return cells;
}

} // namespace

TEST_F(ValueRecalcFromDocument, TheEditCommandShiftsTheSensorAddressesOfThePage)
{
    const QByteArray text("[gleisbildseite]\nelement\n .id=0x1\n .typ=s88kontakt\n .artikel=5\n"
                         "element\n .id=0x2\n .typ=signal\n .artikel=20\n"
                         "element\n .id=0x3\n .typ=s88kontakt\n .artikel=7\n");
    App::get().ResponseToDataAvailable(200, text, 6, QStringLiteral("gbs-1.cs2"));
    ASSERT_FALSE(windows().isEmpty());
    WindowMetaInfos *page = windows().last();
    ASSERT_FALSE(page->thisChanged());
    ProgramWindow::bringToFront(page);
    MenuBarMetaInfos::get().Event_EnableMenuItems();
    page->menuItem(QStringLiteral("EditRecalcSensorAddr"))->trigger();

    WindowSheetValueRecalc *sheet = WindowSheetValueRecalc::existing();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // Prepared for the page: the document counts as changed at once.
    EXPECT_TRUE(page->thisChanged());
    EXPECT_EQ(sheet->windowTitle(), u"Recalculating the sensor addresses for all elements of the switchboard");

    sheet->EditFieldValueToBeAdded->setText(QStringLiteral("10"));
    sheet->PushButtonDoRecalc->click();
    EXPECT_EQ(WindowSheetValueRecalc::existing(), nullptr);
    EXPECT_EQ(column(page->ListBox1->model(), QStringLiteral("artikel")),
              (QStringList{QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("17")}));
}

// The central marks an element without an address (a straight or curved track) with the
// address -1. Shifting the accessory addresses of a real page moves every accessory's address
// and leaves those tracks without one, both up and down.
TEST_F(ValueRecalcFromDocument, TracksWithoutAnAddressKeepIt)
{
    const QByteArray text = testsupport::fixtureBytes(QStringLiteral("gleisbilder/karben.cs2"));
    // What the page holds: each element's kind and address, in order.
    QStringList kinds, addresses;
    for (const QByteArray &line : text.split('\n')) {
        if (line == "element") {
            kinds << QString();
            addresses << QString();
        } else if (!kinds.isEmpty() && line.startsWith(" .typ=")) {
            kinds.last() = QString::fromUtf8(line.mid(6));
        } else if (!kinds.isEmpty() && line.startsWith(" .artikel=")) {
            addresses.last() = QString::fromUtf8(line.mid(10));
        }
    }
    ASSERT_TRUE(addresses.contains(QStringLiteral("-1")));
    auto shifted = [&](int offset) {
        QStringList out;
        for (qsizetype i = 0; i < addresses.size(); ++i) {
            const bool accessory = !kinds.at(i).isEmpty() && kinds.at(i) != u"s88kontakt";
            const int address = addresses.at(i).toInt();
            out << (accessory && address >= 0 ? QString::number(address + offset) : addresses.at(i));
        }
        return out;
    };

    App::get().ResponseToDataAvailable(200, text, 6, QStringLiteral("/config/gleisbilder/karben.cs2"));
    ASSERT_FALSE(windows().isEmpty());
    WindowMetaInfos *page = windows().last();
    ASSERT_EQ(column(page->ListBox1->model(), QStringLiteral("artikel")), addresses);
    for (const auto &[sign, offset] : {std::pair{0, 10}, std::pair{1, -11}}) {
        ProgramWindow::bringToFront(page);
        MenuBarMetaInfos::get().Event_EnableMenuItems();
        page->menuItem(QStringLiteral("EditRecalcSensorAddr"))->trigger();
        WindowSheetValueRecalc *sheet = WindowSheetValueRecalc::existing();
        ASSERT_NE(sheet, nullptr);
        sheet->PopupMenuAddressTyp->setCurrentIndex(1); // accessory addresses
        sheet->PopupMenuMathOperator->setCurrentIndex(sign);
        sheet->EditFieldValueToBeAdded->setText(QString::number(std::abs(offset)));
        sheet->PushButtonDoRecalc->click();
        EXPECT_EQ(WindowSheetValueRecalc::existing(), nullptr) << offset;
        EXPECT_EQ(column(page->ListBox1->model(), QStringLiteral("artikel")),
                  shifted(sign == 0 ? 10 : -1))
            << offset;
    }
    EXPECT_EQ(dialogs.beeps, 0);
}
