#include "documents/Cs2Document.h"

#include "app/App.h"
#include "documents/Cs2Text.h"

using cs2::sameText;

namespace {

// Where a name new to a list goes: right after the last present name that comes before it in
// `order`; at the front when none does; at the end when the name is not in `order` at all.
template <class List, class KeyOf>
qsizetype insertionIndex(const List &list, const QString &name, const QStringList &order,
                         KeyOf keyOf)
{
    qsizetype rank = -1;
    for (qsizetype i = 0; i < order.size(); ++i)
        if (sameText(order.at(i), name)) {
            rank = i;
            break;
        }
    if (rank < 0)
        return list.size();
    qsizetype at = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString *key = keyOf(list.at(i));
        if (!key)
            continue;
        for (qsizetype r = 0; r < rank; ++r)
            if (sameText(order.at(r), *key)) {
                at = i + 1;
                break;
            }
    }
    return at;
}

} // namespace

int Cs2Item::indexOfField(QStringView subKey) const
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (!fields.at(i).kept && sameText(fields.at(i).key, subKey))
            return int(i);
    return -1;
}

QString Cs2Item::fieldValue(QStringView subKey) const
{
    const int i = indexOfField(subKey);
    return i < 0 ? QString() : fields.at(i).value;
}

void Cs2Item::setFieldValue(const QString &subKey, const QString &value,
                            const QStringList &columnOrder)
{
    const int i = indexOfField(subKey);
    if (i >= 0) {
        fields[i].value = value;
        return;
    }
    const qsizetype at = insertionIndex(fields, subKey, columnOrder,
                                        [](const Cs2Field &f) { return f.kept ? nullptr : &f.key; });
    fields.insert(at, Cs2Field{subKey, value, {}, false});
}

int Cs2Record::indexOfKey(QStringView key) const
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).type == Cs2Item::Key && sameText(items.at(i).key, key))
            return int(i);
    return -1;
}

QString Cs2Record::value(QStringView key) const
{
    const int i = indexOfKey(key);
    return i < 0 ? QString() : items.at(i).value;
}

void Cs2Record::setValue(const QString &key, const QString &value, const QStringList &columnOrder)
{
    const int i = indexOfKey(key);
    if (i >= 0) {
        items[i].value = value;
        return;
    }
    qsizetype at = insertionIndex(items, key, columnOrder, [](const Cs2Item &item) {
        return item.type == Cs2Item::Key ? &item.key : nullptr;
    });
    if (at == items.size()) // keys not in the column order go after the other key lines
        for (at = 0; at < items.size() && items.at(at).type == Cs2Item::Key;)
            ++at;
    Cs2Item item;
    item.key = key;
    item.value = value;
    items.insert(at, item);
}

bool Cs2Record::removeKey(QStringView key)
{
    const int i = indexOfKey(key);
    if (i < 0)
        return false;
    items.removeAt(i);
    return true;
}

QList<int> Cs2Record::occurrenceIndexes(QStringView structKey) const
{
    QList<int> result;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).type == Cs2Item::Struct && sameText(items.at(i).key, structKey))
            result << int(i);
    return result;
}

QList<QList<Cs2Field>> Cs2Record::occurrences(QStringView structKey) const
{
    QList<QList<Cs2Field>> result;
    for (int i : occurrenceIndexes(structKey))
        result << items.at(i).fields;
    return result;
}

void Cs2Record::setOccurrences(const QString &structKey,
                               const QList<QList<Cs2Field>> &newOccurrences)
{
    const QList<int> old = occurrenceIndexes(structKey);
    qsizetype at = old.isEmpty() ? items.size() : old.first();
    QString written = old.isEmpty() ? structKey : items.at(old.first()).key;
    for (qsizetype i = old.size() - 1; i >= 0; --i)
        items.removeAt(old.at(i));
    for (const QList<Cs2Field> &fields : newOccurrences) {
        Cs2Item item;
        item.type = Cs2Item::Struct;
        item.key = written;
        item.fields = fields;
        items.insert(at++, item);
    }
}

void Cs2Document::clear()
{
    *this = Cs2Document();
}

bool Cs2Document::isElementRecord(int row) const
{
    if (row < 0 || row >= records.size())
        return false;
    const App &a = App::get();
    return sameText(kind, a.gMetaFileIDGleisBild)
           && cs2::startsWithWord(cs2::withoutLeadingBlanks(records.at(row).entryLine),
                                  a.gMetaEntryElement);
}

QString Cs2Document::cellText(int row, int column) const
{
    if (row < 0 || row >= records.size() || column < 0 || column >= columns.keys.size())
        return {};
    const App &a = App::get();
    const Cs2Record &record = records.at(row);
    const QString &key = columns.keys.at(column);
    if (sameText(kind, a.gMetaFileIDGleisBild)) {
        const int idColumn = columns.specialColumnGBSelementID;
        const bool inElementPart = column >= columns.specialColumnsGBSseite
                                   && column <= columns.specialColumnGBSkoordX;
        if (!isElementRecord(row))
            return inElementPart ? QString() : record.value(key);
        if (column < columns.specialColumnsGBSseite)
            return {};
        const QString id = record.value(a.gMetaKeywordGBSid);
        if (column == idColumn)
            return id;
        if (inElementPart) {
            if (!a.gMetaAddGleisBildCoords || !record.hasKey(a.gMetaKeywordGBSid))
                return {};
            const cs2::ElementCoordinates c = cs2::elementCoordinatesFromId(id);
            if (column == columns.specialColumnGBSseitenID)
                return QString::number(c.page);
            if (column == columns.specialColumnGBSkoordY)
                return QString::number(c.y);
            if (column == columns.specialColumnGBSkoordX)
                return QString::number(c.x);
            return {};
        }
        return record.value(key);
    }
    if (sameText(kind, a.gMetaFileIDPrefs) && column == columns.keys.size() - 1)
        return record.entryLine + QStringLiteral("  #") + QString::number(row);
    if (sameText(kind, a.gMetaFileIDCVGruppe)) {
        const Cs2Item *rowStruct = nullptr;
        for (const Cs2Item &item : record.items)
            if (item.type == Cs2Item::Struct) {
                rowStruct = &item;
                break;
            }
        if (column == 0)
            return rowStruct ? rowStruct->key : QString();
        if (rowStruct && rowStruct->indexOfField(key) >= 0)
            return rowStruct->fieldValue(key);
        return record.value(key);
    }
    return record.value(key);
}

void Cs2Document::setCellText(int row, int column, const QString &text)
{
    if (row < 0 || row >= records.size() || column < 0 || column >= columns.keys.size())
        return;
    const App &a = App::get();
    Cs2Record &record = records[row];
    const QString &key = columns.keys.at(column);
    auto setKey = [&](const QString &k, const QString &v) {
        if (record.hasKey(k) || !v.isEmpty())
            record.setValue(k, v, columns.keys);
    };
    if (sameText(kind, a.gMetaFileIDGleisBild)) {
        const bool inElementPart = column >= columns.specialColumnsGBSseite
                                   && column <= columns.specialColumnGBSkoordX;
        if (!isElementRecord(row)) {
            if (!inElementPart)
                setKey(key, text);
            return;
        }
        if (column < columns.specialColumnsGBSseite)
            return;
        if (column == columns.specialColumnGBSelementID) {
            // With the coordinate columns the id is written the way they rebuild it.
            const cs2::ElementCoordinates c = cs2::elementCoordinatesFromId(text);
            setKey(a.gMetaKeywordGBSid, a.gMetaAddGleisBildCoords && !text.trimmed().isEmpty()
                                            ? cs2::elementIdFromCoordinates(c.page, c.y, c.x)
                                            : text);
            return;
        }
        if (inElementPart) {
            if (!a.gMetaAddGleisBildCoords)
                return;
            bool ok = false;
            const qint64 number = text.trimmed().toLongLong(&ok);
            if (ok && number < 0)
                return; // the id stays; its page, Y and X show again
            cs2::ElementCoordinates c =
                cs2::elementCoordinatesFromId(record.value(a.gMetaKeywordGBSid));
            qint64 page = c.page, y = c.y, x = c.x;
            const qint64 v = ok ? qMin<qint64>(number, 255) : 0;
            if (column == columns.specialColumnGBSseitenID)
                page = v;
            else if (column == columns.specialColumnGBSkoordY)
                y = v;
            else if (column == columns.specialColumnGBSkoordX)
                x = v;
            setKey(a.gMetaKeywordGBSid, cs2::elementIdFromCoordinates(page, y, x));
            return;
        }
        setKey(key, text);
        return;
    }
    if (sameText(kind, a.gMetaFileIDPrefs) && column == columns.keys.size() - 1)
        return; // the label is made from the entry line
    if (sameText(kind, a.gMetaFileIDCVGruppe)) {
        Cs2Item *rowStruct = nullptr;
        for (Cs2Item &item : record.items)
            if (item.type == Cs2Item::Struct) {
                rowStruct = &item;
                break;
            }
        if (column == 0) {
            if (rowStruct && !text.isEmpty())
                rowStruct->key = text;
            return;
        }
        if (rowStruct && (rowStruct->indexOfField(key) >= 0 || !record.hasKey(key))) {
            if (rowStruct->indexOfField(key) >= 0 || !text.isEmpty())
                rowStruct->setFieldValue(key, text, columns.keys);
            return;
        }
        setKey(key, text);
        return;
    }
    setKey(key, text);
}
