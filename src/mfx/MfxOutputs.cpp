#include "mfx/MfxOutputs.h"

#include "app/ListBoxModel.h"
#include "mfx/MfxBlockValues.h"

#include <QRegularExpression>

#include <algorithm>

#include <cmath>

namespace mfxoutputs {

namespace {

// Types whose rows are counted to name them, and the name before the count.
const char *countedName(qint64 type)
{
    switch (type) {
    case 18: return "Sound-Slot ";
    case 19: return "Servo  #";
    case 20: return "Timer #";
    case 22: return "'AND' #";
    case 23: return "'OR' #";
    case 24: return "'XOR' #";
    case 25: return "'Flip-Flop' #";
    case 26: return "'Bus-Function' #";
    default: return nullptr;
    }
}

} // namespace

int ValueColumn(qint64 type, qint64 index)
{
    switch (type) {
    case kPhysical: return index >= 1 && index <= 3 ? int(3 + index) : -1;
    case kLogical: return index == 1 ? 4 : index == 2 ? 7 : -1;
    case kSound: return index == 1 ? 8 : index == 2 ? 9 : -1;
    case kHobbyLight: return index == 1 ? 5 : -1;
    default: return -1;
    }
}

bool IsEditable(qint64 type, int column)
{
    for (qint64 index = 1; index <= 3; ++index)
        if (ValueColumn(type, index) == column)
            return true;
    return false;
}

QString KindText(qint64 type)
{
    static const char *const kinds[] = {"Physical", "Logical", "Sound", "Servo", "Timer", "Hobby Light",
                                        "AND",      "OR",      "XOR",   "FlipFlop", "Bus-Func"};
    return type >= 16 && type <= 26 ? QString::fromLatin1(kinds[type - 16]) : QString();
}

QString LogicalFunctionName(qint64 value)
{
    static const char *const names[] = {"ABV",          "Rangier",     "Bremsqu. aus",
                                        "SHIFT",        "DOPPLER",     "MUTE",
                                        "Bremsdynamik Zuzizuviru", "Motor halten", "Fahrtwechsel",
                                        "Richtungswechsel", "Sound Halten", "Alt. Motorsound"};
    return value >= 1 && value <= 12 ? QString::fromLatin1(names[value - 1]) : QStringLiteral("undefined in v3");
}

bool IsPopupCell(const ListBoxModel &list, int row, int column)
{
    if (row < 0 || row >= list.RowCount())
        return false;
    const QVariant tag = list.CellTag(row, kKindColumn);
    if (!tag.isValid())
        return false;
    const qint64 type = tag.toLongLong();
    return (type == kPhysical && column == kModeColumn) || (type == kSound && column == kSoundTypeColumn);
}

EditResult CleanEditedValue(const QString &text)
{
    EditResult r;
    if (text.isEmpty())
        return r;
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch match = leading.match(text);
    bool ok = match.hasMatch();
    const double number = ok ? std::trunc(match.captured(1).toDouble(&ok)) : 0.0;
    if (!ok || number < 0 || number > 255) {
        r.ok = false;
        r.text = text;
        r.error = MfxBlockValues::TextNotAValue(text.trimmed(), 255);
        return r;
    }
    r.text = QString::number(qint64(number));
    return r;
}

// ---- the list ----

void OutputsList::InitListboxOutputs()
{
    m.DeleteAllRows();
    for (int c : {kIndexColumn, kNameColumn, kKindColumn, kChangedColumn})
        m.SetColumnType(c, ListCellType::Normal);
    for (int c = kFirstValueColumn; c <= kLastValueColumn; ++c)
        m.SetColumnType(c, ListCellType::Editable);
}

void OutputsList::ClearAllOutputsCVs()
{
    for (int r = 0; r < m.RowCount(); ++r)
        for (int c = kFirstValueColumn; c <= kChangedColumn; ++c) {
            m.SetCell(r, c, QString());
            m.SetCellTag(r, c, QVariant());
            m.SetCellMarked(r, c, false);
        }
}

bool OutputsList::EnableOutputs(qint64 cv, qint64 number, qint64 type, qint64 size, const QString &light,
                                const QString &front, const QString &back)
{
    // The ordinal of a counted kind is its place among the rows of that kind, the target row
    // included; counted anew on every call.
    int counted = 0;
    int target = -1;
    for (int r = 0; r < m.RowCount(); ++r) {
        const QVariant t = m.CellTag(r, kKindColumn);
        if (t.isValid() && t.toLongLong() == type)
            ++counted;
        const QVariant key = m.CellTag(r, kIndexColumn);
        if (key.isValid() && key.toLongLong() == cv) {
            target = r;
            break;
        }
    }
    const bool added = target < 0;
    if (added) {
        m.AddRow(QString());
        target = m.RowCount() - 1;
        ++counted;
    }
    m.SetCell(target, kIndexColumn, QStringLiteral("#") + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    m.SetCellTag(target, kIndexColumn, cv);
    if (type < 16 || type > 26)
        return added;
    m.SetCellTag(target, kKindColumn, type);
    m.SetCell(target, kKindColumn, KindText(type));
    m.SetCellTag(target, kSizeColumn, size);
    m.SetCell(target, kSizeColumn, QString::number(size));
    for (int c = kFirstValueColumn; c <= kLastValueColumn; ++c)
        if (!IsEditable(type, c))
            m.SetCellType(target, c, ListCellType::Normal);
    if (type == kPhysical) {
        const QString name = number == 1   ? light + u' ' + front
                             : number == 2 ? light + u' ' + back
                                           : QStringLiteral("AUX") + QString::number(number - 2);
        m.SetCell(target, kNameColumn, name);
    } else if (const char *name = countedName(type)) {
        m.SetCell(target, kNameColumn, QString::fromLatin1(name) + QString::number(counted));
    }
    return added;
}

void OutputsList::SetMFXOutputsValue(qint64 cv, qint64 index, qint64 value)
{
    const int row = FindRow(cv);
    if (row < 0)
        return;
    const qint64 type = RowType(row);
    const int column = ValueColumn(type, index);
    if (column < 0)
        return;
    m.SetCell(row, column, QString::number(value));
    if (type == kLogical && index == 1)
        m.SetCell(row, kNameColumn, LogicalFunctionName(value));
}

int OutputsList::FindRow(qint64 cv) const
{
    for (int r = 0; r < m.RowCount(); ++r) {
        const QVariant key = m.CellTag(r, kIndexColumn);
        if (key.isValid() && key.toLongLong() == cv)
            return r;
    }
    return -1;
}

qint64 OutputsList::RowCV(int row) const
{
    const QVariant t = m.CellTag(row, kIndexColumn);
    return t.isValid() ? t.toLongLong() : -1;
}

qint64 OutputsList::RowType(int row) const
{
    const QVariant t = m.CellTag(row, kKindColumn);
    return t.isValid() ? t.toLongLong() : -1;
}

qint64 OutputsList::RowSize(int row) const
{
    const QVariant t = m.CellTag(row, kSizeColumn);
    return t.isValid() ? t.toLongLong() : 0;
}

bool OutputsList::ListBoxOutputsIsChanged(int row) const
{
    return row >= 0 && row < m.RowCount() && m.CellTag(row, kChangedColumn).toBool();
}

void OutputsList::ListboxOutputsMarkAsChanged(int row, bool changed)
{
    if (row >= 0 && row < m.RowCount())
        m.SetCellTag(row, kChangedColumn, changed);
}

QString OutputsList::CellOfIndex(int row, qint64 index) const
{
    if (row < 0 || row >= m.RowCount())
        return {};
    const int column = ValueColumn(RowType(row), index);
    return column < 0 ? QString() : m.Cell(row, column);
}

void OutputsList::MarkValueEdited(int row, int column)
{
    if (row >= 0 && row < m.RowCount() && column >= kFirstValueColumn && column <= kLastValueColumn)
        m.SetCellTag(row, column, true);
}

WritePlan OutputsList::PlanWrite(const QList<int> &rows) const
{
    WritePlan plan;
    for (int row : rows) {
        const qint64 cv = RowCV(row);
        if (row < 0 || row >= m.RowCount() || cv <= 0)
            continue;
        int bytes = 0;
        const qint64 size = std::min<qint64>(RowSize(row), MfxDecoderModel::kMaxIndex);
        for (qint64 index = 1; index <= size; ++index) {
            const QString text = CellOfIndex(row, index);
            if (text.trimmed().isEmpty()) {
                // Emptied by the user: the empty value 0. Never read nor edited: left alone.
                const int column = ValueColumn(RowType(row), index);
                if (column >= 0 && m.CellTag(row, column).toBool()) {
                    plan.steps << MfxStep::write(cv, index, 0);
                    ++bytes;
                }
                continue;
            }
            const EditResult value = CleanEditedValue(text);
            if (!value.ok) {
                plan.error = value.error;
                plan.errorRow = row;
                plan.errorColumn = ValueColumn(RowType(row), index);
                plan.steps.clear();
                return plan;
            }
            plan.steps << MfxStep::write(cv, index, value.text.toLongLong());
            ++bytes;
        }
        plan.rowCVs << cv;
        plan.bytesPerRow << bytes;
    }
    return plan;
}

} // namespace mfxoutputs
