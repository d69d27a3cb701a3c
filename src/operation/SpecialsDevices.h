#pragma once
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QSet>
#include <QString>

#include <memory>

class CS2AbfrageKanal;
class ListBoxModel;

// The bus devices of the special functions window, kept in the window's list model: one row per
// device that answered a ping, keyed by its full 32-bit UID.
//
// Columns: 0 UID (hex text; tag: the UID), 1 device type (text; tag: the type code), 2 name,
// 3 serial number, 4 version, 5 the gauges (no text), 6 channel count (tag: the count as the
// device reported it, -1 until its description arrived), 7 to 14 channels 1 to 8 (text: the
// channel number until a measured value replaces it; tag: the channel description bytes).
// Cells the operator edits keep their text until an answer writes that cell.
class SpecialsDevices
{
public:
    static constexpr int kColumns = 15;
    static constexpr int kGaugeColumn = 5;
    static constexpr int kCountColumn = 6;
    static constexpr int kFirstChannelColumn = 7;
    static constexpr int kMaxChannels = kColumns - kFirstChannelColumn;
    static constexpr qint64 kCountUnknown = -1;
    static constexpr int kMinRowHeight = 40;
    static constexpr qint64 kCentralType = 0xFFFF;
    // Ping answers add the rows, so their number is capped, far above what one bus carries.
    static constexpr int kMaxDevices = 256;

    explicit SpecialsDevices(ListBoxModel &list);
    ~SpecialsDevices();
    SpecialsDevices(const SpecialsDevices &) = delete;
    SpecialsDevices &operator=(const SpecialsDevices &) = delete;

    ListBoxModel &list() const { return pList; }

    int RowCount() const;
    // The row of a device, compared in all 32 bits; -1 when none.
    int RowOfUID(qint64 uid) const;
    qint64 UID(int row) const;
    qint64 DeviceType(int row) const;
    // The count as reported; -1 while unknown.
    qint64 ChannelCount(int row) const;
    // The channels that have a column: the count within 0 to kMaxChannels.
    int ShownChannels(int row) const;
    // Channel n (1-based) of a row: the number its description carries (first byte), 0 when it
    // has none.
    qint64 ChannelNumber(int row, int n) const;

    void Clear();
    // Lists or refreshes a device; true when it is a new row. A new device finds no row once
    // kMaxDevices are listed.
    bool AddPingReply(qint64 uid, const QString &version, qint64 type, const QString &typeText);
    // Stores a device description; the row, or -1 when no row has that UID.
    int AddConfigReplyNameSerialNr(qint64 uid, qint64 count, const QString &name, qint64 serial);
    // Stores a channel description; the row, or -1 when nothing was stored (no such device, or
    // a channel without a column).
    int AddConfigReplyChannelConfig(qint64 uid, qint64 channel, const QByteArray &data);
    // Writes a measured value into the column that carries the channel; the row, or -1. The
    // channel's gauge is current again.
    int AddSystemStatusReply(qint64 uid, qint64 channel, qint64 value);
    // The device did not answer its last request for the channel: its gauge keeps the last
    // value but looks stale until the next answer. The row, or -1.
    int SetChannelStale(qint64 uid, qint64 channel);
    // Whether channel n (1..ShownChannels) of a row looks stale.
    bool ChannelStale(int row, int n) const;

    // The row height all rows need: 20 pixels per stored channel description of the tallest
    // row, at least kMinRowHeight.
    int RowHeightNeeded() const;

    // Channel n (1..ShownChannels) as a record: parsed once per stored description, its
    // measured value taken from the cell text (a number, fraction dropped, clamped). nullptr
    // for a channel without a column.
    CS2AbfrageKanal *Channel(int row, int n);
    // The gauges of a row stacked top to bottom, 274 pixels wide and 20 per shown channel; a
    // null picture for a row without channels. A stale gauge is washed over with the
    // background colour, so it shows faded.
    QImage RowPicture(int row, bool selected, const QColor &background);
    // The text a row's gauges, as last drawn, show at `at` (from the top left of the row's
    // picture) otherwise than given: a channel's name or value set smaller or cut; empty
    // elsewhere.
    QString GaugeTextNotShownAsGiven(int row, QPoint at) const;

    // Where track protocols go: the central's own UID when it is listed, else 0 (all devices).
    qint64 CentralUID() const;

    // Poll-rate pop-up rows: "1 s" to "240 s", a separator, "no polling".
    static constexpr int kPollRateRows = 242;
    static constexpr int kNoPollingRow = 241;
    // The row of a stored rate: rate - 1 for 1 to 240, the last row for 0 or less, -1 (none)
    // for a rate the rows do not hold.
    static int PollRateRow(qint64 rate);
    // The rate of a row: 1 to 240 for rows 0 to 239, 0 (no polling) for every other row.
    static qint64 RateOfRow(int row);
    // The number at the start of a cell text as a raw value: fraction dropped, within 32 bits.
    static qint64 RawValueOfText(const QString &text);

private:
    static quint64 key(qint64 uid, int n);

    ListBoxModel &pList;
    QHash<quint64, std::shared_ptr<CS2AbfrageKanal>> pRecords;
    QSet<quint64> pStale;   // key(uid, n) of the stale gauges
};
