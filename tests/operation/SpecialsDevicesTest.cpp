// The bus device list of the special functions window without a window: rows keyed by the full
// UID, descriptions and measured values written into their cells, counts beyond the columns,
// the poll-rate rows and the raw value read from a cell.
#include "app/App.h"
#include "app/ListBoxModel.h"
#include "can/CS2AbfrageKanal.h"
#include "operation/SpecialsDevices.h"
#include "support/CanFrames.h"
#include "support/FakeCentral.h"

#include <gtest/gtest.h>

using testsupport::FakeCentral;

namespace {

class DeviceList : public ::testing::Test
{
protected:
    void SetUp() override { App::resetForTests(); }
    void TearDown() override { App::resetForTests(); }

    ListBoxModel model{1};
    SpecialsDevices devices{model};

    QStringList cells(int row) const
    {
        QStringList out;
        for (int c = 0; c < SpecialsDevices::kColumns; ++c)
            out << model.Cell(row, c);
        return out;
    }
};

QByteArray track(quint8 channel)
{
    return FakeCentral::channelDescription(channel, -3, {0x30, 0xF0, 0xE0, 0xC0}, 0, {1000, 1800, 2200, 2400},
                                           {"MAIN", "0.000", "2.400", "A"});
}

} // namespace

TEST_F(DeviceList, PingAnswersMakeOneRowPerFullUid)
{
    EXPECT_TRUE(devices.AddPingReply(0x47430002, QStringLiteral("1.39"), 0x0010, QStringLiteral("Gleisbox")));
    // The same low 16 bits, another device.
    EXPECT_TRUE(devices.AddPingReply(0x11110002, QStringLiteral("2.0"), 0x0000, QStringLiteral("Booster")));
    // The first device again: refreshed, no new row; an empty version keeps the old one.
    EXPECT_FALSE(devices.AddPingReply(0x47430002, QString(), 0x0033, QStringLiteral("MS 2 60657")));
    ASSERT_EQ(devices.RowCount(), 2);
    EXPECT_EQ(cells(0), (QStringList{"47430002", "MS 2 60657", "Gleisbox", "", "v1.39", "", "", "", "", "", "",
                                     "", "", "", ""}));
    EXPECT_EQ(cells(1).mid(0, 5), (QStringList{"11110002", "Booster", "Booster", "", "v2.0"}));
    EXPECT_EQ(devices.RowOfUID(0x11110002), 1);
    EXPECT_EQ(devices.RowOfUID(0x99990002), -1);
    EXPECT_EQ(devices.ChannelCount(0), -1);
    EXPECT_EQ(devices.DeviceType(0), 0x0033);

    // A name typed by the operator (or sent by the device) stays when the device answers again.
    model.SetCell(1, 2, QStringLiteral("Booster links"));
    devices.AddPingReply(0x11110002, QStringLiteral("2.1"), 0x0000, QStringLiteral("Booster"));
    EXPECT_EQ(model.Cell(1, 2), QStringLiteral("Booster links"));
    EXPECT_EQ(model.Cell(1, 4), QStringLiteral("v2.1"));
}

TEST_F(DeviceList, DescriptionsFillTheirRowAndOnlyTheColumnsThatExist)
{
    devices.AddPingReply(0x47430002, QStringLiteral("1.39"), 0x0010, QStringLiteral("Gleisbox"));
    devices.AddPingReply(0x11110002, QStringLiteral("2.0"), 0x0000, QStringLiteral("Booster"));

    EXPECT_EQ(devices.AddConfigReplyNameSerialNr(0x47430002, 10, QStringLiteral("Gleisbox [60116]"), 4711), 0);
    EXPECT_EQ(devices.AddConfigReplyNameSerialNr(0x99990002, 2, QStringLiteral("nobody"), 1), -1);
    EXPECT_EQ(cells(0).mid(2, 5), (QStringList{"Gleisbox [60116]", "4711", "v1.39", "", "10"}));
    EXPECT_EQ(cells(1).at(2), QStringLiteral("Booster")); // the other row is untouched
    EXPECT_EQ(devices.ChannelCount(0), 10);
    EXPECT_EQ(devices.ShownChannels(0), SpecialsDevices::kMaxChannels);
    EXPECT_EQ(devices.ShownChannels(1), 0);

    const struct
    {
        qint64 uid, channel;
        int row;
    } answers[] = {
        {0x47430002, 1, 0}, {0x47430002, 8, 0}, {0x47430002, 9, -1}, {0x47430002, 0, -1},
        {0x99990002, 1, -1},
    };
    for (const auto &a : answers) {
        SCOPED_TRACE(a.channel);
        EXPECT_EQ(devices.AddConfigReplyChannelConfig(a.uid, a.channel, track(quint8(a.channel))), a.row);
    }
    EXPECT_EQ(cells(0).mid(7), (QStringList{"1", "", "", "", "", "", "", "8"}));
    EXPECT_EQ(devices.ChannelNumber(0, 1), 1);
    EXPECT_EQ(devices.ChannelNumber(0, 2), 0);
    EXPECT_EQ(model.CellTag(0, 14).toByteArray(), track(8));
    // Two stored descriptions: rows 40 pixels high until a third one needs 60.
    EXPECT_EQ(devices.RowHeightNeeded(), 40);
    devices.AddConfigReplyChannelConfig(0x47430002, 2, track(2));
    EXPECT_EQ(devices.RowHeightNeeded(), 60);
}

TEST_F(DeviceList, MeasuredValuesReachTheColumnCarryingTheirChannel)
{
    devices.AddPingReply(0x47430002, QStringLiteral("1.39"), 0x0010, QStringLiteral("Gleisbox"));
    devices.AddPingReply(0x11110002, QStringLiteral("2.0"), 0x0000, QStringLiteral("Booster"));
    devices.AddConfigReplyNameSerialNr(0x47430002, 3, QStringLiteral("Gleisbox"), 1);
    // Column 7 carries channel 1, column 8 channel 3 (as the device numbered them), column 9 none.
    devices.AddConfigReplyChannelConfig(0x47430002, 1, track(1));
    devices.AddConfigReplyChannelConfig(0x47430002, 2, track(3));

    const struct
    {
        qint64 uid, channel, value;
        int row;
    } answers[] = {
        {0x47430002, 3, 812, 0},  // the column whose description says 3
        {0x47430002, 1, 1200, 0},
        {0x11110002, 1, 99, -1},  // the same low 16 bits: not this device, and it has no channels
        {0x47430002, 2, 5, -1},   // no column carries channel 2
        {0x12340000, 1, 7, -1},   // nobody
    };
    for (const auto &a : answers)
        EXPECT_EQ(devices.AddSystemStatusReply(a.uid, a.channel, a.value), a.row) << a.channel;
    EXPECT_EQ(cells(0).mid(7, 3), (QStringList{"1200", "812", ""}));
}

TEST_F(DeviceList, ChannelRecordsAreParsedOnceAndTakeTheCellValue)
{
    devices.AddPingReply(0x47430002, QStringLiteral("1.39"), 0x0010, QStringLiteral("Gleisbox"));
    devices.AddConfigReplyNameSerialNr(0x47430002, 1, QStringLiteral("Gleisbox"), 1);
    devices.AddConfigReplyChannelConfig(0x47430002, 1, track(1));
    CS2AbfrageKanal *first = devices.Channel(0, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Messwert, 1); // the channel number until a value arrives
    EXPECT_EQ(first->dBezeichnung, QStringLiteral("MAIN"));
    model.SetCell(0, 7, QStringLiteral("1234.9"));
    EXPECT_EQ(devices.Channel(0, 1), first);
    EXPECT_EQ(first->Messwert, 1234);
    EXPECT_EQ(devices.Channel(0, 2), nullptr);
    EXPECT_EQ(devices.Channel(1, 1), nullptr);
    // A new description makes a new record.
    devices.AddConfigReplyChannelConfig(0x47430002, 1,
                                        FakeCentral::channelDescription(1, 0, {}, 0, {1, 2, 3, 4}, {"VOLT", "0", "30", "V"}));
    EXPECT_EQ(devices.Channel(0, 1)->dBezeichnung, QStringLiteral("VOLT"));
}

TEST(SpecialsDeviceValues, CellTextsReadAsRawValues)
{
    const struct
    {
        const char *text;
        qint64 value;
    } cases[] = {
        {"", 0}, {"abc", 0}, {"812", 812}, {"1234.9", 1234}, {"-5.7", -5}, {" 42 mA", 42},
        {"99999999999999999999", 4294967295LL}, {"-99999999999999999999", -2147483648LL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SpecialsDevices::RawValueOfText(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(SpecialsDeviceValues, PollRatesAndTheirRows)
{
    const struct
    {
        qint64 rate;
        int row;
        qint64 back; // the rate the row stores
    } cases[] = {
        {6, 5, 6}, {1, 0, 1}, {240, 239, 240}, {0, 241, 0}, {-3, 241, 0}, {241, -1, 0}, {100000, -1, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SpecialsDevices::PollRateRow(c.rate), c.row) << c.rate;
        EXPECT_EQ(SpecialsDevices::RateOfRow(c.row), c.back) << c.rate;
    }
    EXPECT_EQ(SpecialsDevices::RateOfRow(240), 0); // the separator
}

TEST_F(DeviceList, TrackProtocolsGoToTheCentralOrToAll)
{
    devices.AddPingReply(0x47430002, QStringLiteral("1.39"), 0x0010, QStringLiteral("Gleisbox"));
    EXPECT_EQ(devices.CentralUID(), 0);
    devices.AddPingReply(0x63730001, QStringLiteral("3.0"), 0xFFFF, QStringLiteral("CS2-GUI (Master)"));
    EXPECT_EQ(devices.CentralUID(), 0x63730001);
    devices.Clear();
    EXPECT_EQ(devices.RowCount(), 0);
    EXPECT_EQ(devices.CentralUID(), 0);
}
