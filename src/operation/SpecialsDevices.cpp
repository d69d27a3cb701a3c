/*
 * Keeps the bus devices in the cells and tags of a list model and draws their channel gauges. A
 * ping reply creates the row, the device description sets its channel count, and channel
 * descriptions fill the channel tags; only then can a measured value find its column. Answers for
 * an unlisted UID store nothing. Parsed gauge records and stale marks live beside the model, keyed
 * by UID and column position instead of row, so they do not depend on row order.
 */
#include "operation/SpecialsDevices.h"

#include "app/App.h"
#include "app/ListBoxModel.h"
#include "can/CS2AbfrageKanal.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

SpecialsDevices::SpecialsDevices(ListBoxModel &list) : pList(list)
{
    if (pList.ColumnCount() != kColumns)
        pList.SetColumnCount(kColumns);
}

SpecialsDevices::~SpecialsDevices() = default;

int SpecialsDevices::RowCount() const { return pList.RowCount(); }

int SpecialsDevices::RowOfUID(qint64 uid) const
{
    // Both sides are cut to 32 bits, so -1 and 0xFFFFFFFF name the same device. A row without a
    // tag is skipped, as its tag would read as UID 0.
    const quint32 wanted = quint32(uid);
    for (int row = 0; row < pList.RowCount(); ++row) {
        const QVariant tag = pList.CellTag(row, 0);
        if (tag.isValid() && quint32(tag.toLongLong()) == wanted)
            return row;
    }
    return -1;
}

qint64 SpecialsDevices::UID(int row) const { return pList.CellTag(row, 0).toLongLong(); }

qint64 SpecialsDevices::DeviceType(int row) const { return pList.CellTag(row, 1).toLongLong(); }

qint64 SpecialsDevices::ChannelCount(int row) const
{
    // A missing tag would convert to 0, which means described but without channels; it has to stay
    // distinct as unknown.
    const QVariant tag = pList.CellTag(row, kCountColumn);
    return tag.isValid() ? tag.toLongLong() : kCountUnknown;
}

int SpecialsDevices::ShownChannels(int row) const
{
    // A reported count of 12 gives 8, and the unknown count -1 gives 0, so loops over the channels
    // need no check of their own.
    return int(std::clamp<qint64>(ChannelCount(row), 0, kMaxChannels));
}

qint64 SpecialsDevices::ChannelNumber(int row, int n) const
{
    if (n < 1 || n > kMaxChannels)
        return 0;
    // n is the column position, while the result is the device's own channel number. The unsigned
    // cast keeps a first byte of 0xC8 at 200 instead of a negative number.
    const QByteArray description = pList.CellTag(row, kFirstChannelColumn + n - 1).toByteArray();
    return description.isEmpty() ? 0 : quint8(description.at(0));
}

void SpecialsDevices::Clear()
{
    // The side tables go with the rows: their keys hold the UID, so a device listed again would
    // otherwise pick up its old gauges and stale marks.
    pList.DeleteAllRows();
    pRecords.clear();
    pStale.clear();
}

bool SpecialsDevices::AddPingReply(qint64 uid, const QString &version, qint64 type,
                                   const QString &typeText)
{
    uid = quint32(uid);
    int row = RowOfUID(uid);
    const bool added = row < 0;
    // The cap stops new rows only; a device already listed is still refreshed when the list is
    // full.
    if (added && pList.RowCount() >= kMaxDevices)
        return false;
    if (added) {
        pList.AddRow(QString());
        row = pList.RowCount() - 1;
    }
    pList.SetCellTag(row, 0, uid);
    pList.SetCell(row, 0, QString::number(uid, 16).toUpper());
    if (!version.isEmpty())
        pList.SetCell(row, 4, QLatin1Char('v') + version);
    pList.SetCellTag(row, 1, type);
    pList.SetCell(row, 1, typeText);
    // A provisional name until the device's description names it.
    if (pList.Cell(row, 2).isEmpty())
        pList.SetCell(row, 2, typeText);
    // Set for a new row only, so a repeated ping keeps the channel count already described.
    if (added)
        pList.SetCellTag(row, kCountColumn, kCountUnknown);
    return added;
}

int SpecialsDevices::AddConfigReplyNameSerialNr(qint64 uid, qint64 count, const QString &name,
                                                qint64 serial)
{
    const int row = RowOfUID(uid);
    if (row < 0)
        return -1;
    pList.SetCell(row, 2, name);
    pList.SetCell(row, 3, QString::number(serial));
    pList.SetCell(row, kCountColumn, QString::number(count));
    pList.SetCellTag(row, kCountColumn, count);
    return row;
}

int SpecialsDevices::AddConfigReplyChannelConfig(qint64 uid, qint64 channel, const QByteArray &data)
{
    const int row = RowOfUID(uid);
    if (row < 0 || channel < 1 || channel > kMaxChannels)
        return -1;
    const int column = kFirstChannelColumn + int(channel) - 1;
    pList.SetCellTag(row, column, data);
    pList.SetCell(row, column, QString::number(channel));
    // Dropping the record makes Channel() parse the new bytes at its next call. A pointer it
    // returned earlier for this channel must not be used after this.
    pRecords.remove(key(uid, int(channel)));
    return row;
}

int SpecialsDevices::AddSystemStatusReply(qint64 uid, qint64 channel, qint64 value)
{
    const int row = RowOfUID(uid);
    if (row < 0)
        return -1;
    // Matched by the number in the description, not by position: if the first channel column
    // describes channel 3, a value for channel 3 goes there. A value whose description has not
    // arrived finds no column and is dropped.
    for (int n = 1; n <= ShownChannels(row); ++n) {
        if (ChannelNumber(row, n) == channel) {
            pStale.remove(key(UID(row), n));
            pList.SetCell(row, kFirstChannelColumn + n - 1, QString::number(value));
            return row;
        }
    }
    return -1;
}

int SpecialsDevices::SetChannelStale(qint64 uid, qint64 channel)
{
    const int row = RowOfUID(uid);
    if (row < 0)
        return -1;
    for (int n = 1; n <= ShownChannels(row); ++n)
        if (ChannelNumber(row, n) == channel) {
            // The mark is keyed by column position n, as ChannelStale() looks it up, not by the
            // channel number passed in.
            pStale.insert(key(UID(row), n));
            return row;
        }
    return -1;
}

bool SpecialsDevices::ChannelStale(int row, int n) const
{
    return row >= 0 && row < pList.RowCount() && pStale.contains(key(UID(row), n));
}

int SpecialsDevices::RowHeightNeeded() const
{
    int most = 0;
    for (int row = 0; row < pList.RowCount(); ++row) {
        int stored = 0;
        for (int n = 1; n <= ShownChannels(row); ++n) {
            const int column = kFirstChannelColumn + n - 1;
            if (!pList.Cell(row, column).isEmpty() && pList.CellTag(row, column).isValid())
                ++stored;
        }
        most = std::max(most, stored);
    }
    // One stored channel needs 20 pixels and gets the minimum of 40; three need 60.
    return std::max(kMinRowHeight, most * CS2AbfrageKanal::kPictureHeight);
}

CS2AbfrageKanal *SpecialsDevices::Channel(int row, int n)
{
    if (row < 0 || row >= pList.RowCount() || n < 1 || n > ShownChannels(row))
        return nullptr;
    const int column = kFirstChannelColumn + n - 1;
    // A first access inserts an empty entry that is filled below. The reference points into the
    // hash, so nothing may be inserted or removed while it is in use.
    std::shared_ptr<CS2AbfrageKanal> &record = pRecords[key(UID(row), n)];
    if (!record) {
        record = std::make_shared<CS2AbfrageKanal>(App::get());
        record->ParseKonfigurationsString(pList.CellTag(row, column).toByteArray());
    }
    // Set on each call, cached record or not, because the cell text can change without the record
    // being dropped.
    record->SetMesswert(RawValueOfText(pList.Cell(row, column)));
    return record.get();
}

QImage SpecialsDevices::RowPicture(int row, bool selected, const QColor &background)
{
    if (row < 0 || row >= pList.RowCount())
        return {};
    const int channels = ShownChannels(row);
    if (channels < 1)
        return {};
    QImage picture(CS2AbfrageKanal::kPictureWidth, channels * CS2AbfrageKanal::kPictureHeight,
                   QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    picture.fill(background);
    QPainter painter(&picture);
    int y = 0;
    for (int n = 1; n <= channels; ++n) {
        CS2AbfrageKanal *record = Channel(row, n);
        record->CreatePicture(selected, background);
        if (record->GrafischeDarstellung.isNull())
            continue;
        painter.drawImage(0, y, record->GrafischeDarstellung);
        if (ChannelStale(row, n)) {
            // At alpha 176 of 255 the wash covers about 69 percent, so the last value stays
            // readable beneath it.
            QColor wash = background;
            wash.setAlpha(176);
            painter.fillRect(QRect(QPoint(0, y), record->GrafischeDarstellung.size()), wash);
        }
        y += record->GrafischeDarstellung.height();
    }
    return picture;
}

QString SpecialsDevices::GaugeTextNotShownAsGiven(int row, QPoint at) const
{
    if (row < 0 || row >= pList.RowCount() || at.x() < 0 || at.y() < 0)
        return {};
    // With 20 pixels per gauge, y = 45 falls in channel 3. Negative positions are refused above
    // because -5 / 20 is 0 and would hit channel 1.
    const int n = at.y() / CS2AbfrageKanal::kPictureHeight + 1;
    if (n > ShownChannels(row))
        return {};
    // Looked up without creating a record, so a channel that has none gives an empty text.
    const std::shared_ptr<CS2AbfrageKanal> record = pRecords.value(key(UID(row), n));
    return record ? record->TextNotShownAsGivenAt(at.x()) : QString();
}

qint64 SpecialsDevices::CentralUID() const
{
    for (int row = 0; row < pList.RowCount(); ++row)
        if (DeviceType(row) == kCentralType)
            return quint32(UID(row));
    return 0;
}

int SpecialsDevices::PollRateRow(qint64 rate)
{
    // Rate 240 is row 239 and rate 241 has no row; row 240, the separator, is never returned.
    if (rate <= 0)
        return kNoPollingRow;
    if (rate <= 240)
        return int(rate - 1);
    return -1;
}

qint64 SpecialsDevices::RateOfRow(int row) { return row >= 0 && row < 240 ? row + 1 : 0; }

qint64 SpecialsDevices::RawValueOfText(const QString &text)
{
    // Checked before the clamp, since NaN would pass through it and has no defined integer
    // conversion. Infinity also gives 0, not a limit; -3.7 becomes -3.
    const double value = CS2AbfrageKanal::Val(text);
    if (!std::isfinite(value))
        return 0;
    // Measured values are 16 bits; what the operator types is kept within 32.
    return qint64(std::clamp(std::trunc(value), -2147483648.0, 4294967295.0));
}

// The low byte holds n and the UID sits above it: UID 0x4005 with n = 2 gives 0x400502. Cutting
// the UID to 32 bits gives its signed and unsigned forms one key.
quint64 SpecialsDevices::key(qint64 uid, int n) { return (quint64(quint32(uid)) << 8) | quint64(n & 0xFF); }
