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

// --- the lines of a record ------------------------------------------------------------------

using cs2::LineRef;

namespace {

bool sameName(QAnyStringView a, QAnyStringView b)
{
    return QAnyStringView::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool isField(LineRef::Type t)
{
    return t == LineRef::SubKey || t == LineRef::KeptField;
}

} // namespace

QAnyStringView Cs2Record::lineKey(qsizetype i) const
{
    const LineRef &r = lines.at(i);
    if (r.owned())
        return ownLines.at(r.at).key;
    if (r.type() == LineRef::KeptLine || r.type() == LineRef::KeptField)
        return {};
    return QUtf8StringView(text.constData() + r.at + r.keyAt, r.keySize);
}

QAnyStringView Cs2Record::lineValue(qsizetype i) const
{
    const LineRef &r = lines.at(i);
    if (r.owned())
        return ownLines.at(r.at).value;
    if (r.type() != LineRef::Key && r.type() != LineRef::SubKey)
        return {};
    const qsizetype from = r.keyAt + r.keySize + 1; // after the "="
    return QUtf8StringView(text.constData() + r.at + from, qsizetype(r.size) - from);
}

QAnyStringView Cs2Record::lineAsRead(qsizetype i) const
{
    const LineRef &r = lines.at(i);
    if (r.owned())
        return ownLines.at(r.at).asRead;
    const char *line = text.constData() + r.at;
    const QUtf8StringView whole(line, r.size);
    switch (r.type()) {
    case LineRef::Key:
    case LineRef::Struct:
        return r.keyAt == 2 && line[0] == ' ' && line[1] == '.' ? QAnyStringView() : whole;
    case LineRef::SubKey:
        return r.keyAt == 3 && line[0] == ' ' && line[1] == '.' && line[2] == '.' ? QAnyStringView()
                                                                                  : whole;
    default:
        return whole;
    }
}

qsizetype Cs2Record::itemEnd(qsizetype position) const
{
    qsizetype end = position + 1;
    if (lines.at(position).type() == LineRef::Struct)
        while (end < lines.size() && isField(lines.at(end).type()))
            ++end;
    return end;
}

Cs2Item Cs2Record::item(qsizetype position) const
{
    Cs2Item result;
    if (position < 0 || position >= lines.size())
        return result;
    switch (lines.at(position).type()) {
    case LineRef::Key:
        result.value = lineValue(position).toString();
        break;
    case LineRef::Struct:
        result.type = Cs2Item::Struct;
        for (qsizetype i = position + 1; i < itemEnd(position); ++i)
            result.fields.append(Cs2Field{lineKey(i).toString(), lineValue(i).toString(),
                                          lineAsRead(i).toString(),
                                          lines.at(i).type() == LineRef::KeptField});
        break;
    default:
        result.type = Cs2Item::Line;
        break;
    }
    result.key = lineKey(position).toString();
    result.asRead = lineAsRead(position).toString();
    return result;
}

QList<Cs2Item> Cs2Record::items() const
{
    QList<Cs2Item> result;
    for (qsizetype p = 0; p < lines.size(); p = itemEnd(p))
        result.append(item(p));
    return result;
}

LineRef Cs2Record::ownRef(LineRef::Type type, Cs2Field field)
{
    LineRef r;
    r.at = quint32(ownLines.size());
    r.kind = quint8(type | LineRef::kOwned);
    field.kept = type == LineRef::KeptLine || type == LineRef::KeptField;
    ownLines.append(std::move(field));
    return r;
}

void Cs2Record::appendOwn(LineRef::Type type, Cs2Field field)
{
    lines.append(ownRef(type, std::move(field)));
}

void Cs2Record::makeOwn(qsizetype i)
{
    if (lines.at(i).owned())
        return;
    Cs2Field field{lineKey(i).toString(), lineValue(i).toString(), lineAsRead(i).toString(), false};
    lines[i] = ownRef(lines.at(i).type(), std::move(field));
}

int Cs2Record::indexOfKey(QStringView key) const
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).type() == LineRef::Key && sameName(lineKey(i), key))
            return int(i);
    return -1;
}

QString Cs2Record::value(QStringView key) const
{
    const int i = indexOfKey(key);
    return i < 0 ? QString() : lineValue(i).toString();
}

void Cs2Record::setValue(const QString &key, const QString &value, const QStringList &columnOrder)
{
    if (const int i = indexOfKey(key); i >= 0) {
        makeOwn(i);
        ownLines[lines.at(i).at].value = value;
        return;
    }
    // Where the new key line goes is told among the items: after the last key line whose key
    // comes before it in the column order, at the front when none does; a key outside the order
    // goes after the leading key lines.
    QList<qsizetype> positions;
    for (qsizetype p = 0; p < lines.size(); p = itemEnd(p))
        positions.append(p);
    qsizetype rank = -1;
    for (qsizetype r = 0; r < columnOrder.size() && rank < 0; ++r)
        if (sameText(columnOrder.at(r), key))
            rank = r;
    qsizetype at = positions.size();
    if (rank >= 0) {
        at = 0;
        for (qsizetype i = 0; i < positions.size(); ++i) {
            if (lines.at(positions.at(i)).type() != LineRef::Key)
                continue;
            const QAnyStringView k = lineKey(positions.at(i));
            for (qsizetype r = 0; r < rank; ++r)
                if (sameName(columnOrder.at(r), k)) {
                    at = i + 1;
                    break;
                }
        }
    }
    if (at == positions.size())
        for (at = 0; at < positions.size() && lines.at(positions.at(at)).type() == LineRef::Key;)
            ++at;
    const qsizetype line = at < positions.size() ? positions.at(at) : lines.size();
    lines.insert(line, ownRef(LineRef::Key, Cs2Field{key, value, {}, false}));
}

bool Cs2Record::removeKey(QStringView key)
{
    const int i = indexOfKey(key);
    if (i < 0)
        return false;
    lines.removeAt(i);
    return true;
}

QList<int> Cs2Record::occurrenceIndexes(QStringView structKey) const
{
    QList<int> result;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).type() == LineRef::Struct && sameName(lineKey(i), structKey))
            result << int(i);
    return result;
}

QList<QList<Cs2Field>> Cs2Record::occurrences(QStringView structKey) const
{
    QList<QList<Cs2Field>> result;
    for (int i : occurrenceIndexes(structKey))
        result << item(i).fields;
    return result;
}

void Cs2Record::setOccurrences(const QString &structKey,
                               const QList<QList<Cs2Field>> &newOccurrences)
{
    const QList<int> old = occurrenceIndexes(structKey);
    qsizetype at = old.isEmpty() ? lines.size() : old.first();
    const QString written = old.isEmpty() ? structKey : lineKey(old.first()).toString();
    for (qsizetype i = old.size() - 1; i >= 0; --i)
        lines.remove(old.at(i), itemEnd(old.at(i)) - old.at(i));
    for (const QList<Cs2Field> &fields : newOccurrences) {
        lines.insert(at++, ownRef(LineRef::Struct, Cs2Field{written, {}, {}, false}));
        for (const Cs2Field &f : fields)
            lines.insert(at++, ownRef(f.kept ? LineRef::KeptField : LineRef::SubKey, f));
    }
}

int Cs2Record::firstStruct() const
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).type() == LineRef::Struct)
            return int(i);
    return -1;
}

void Cs2Record::renameStruct(qsizetype position, const QString &key)
{
    if (position < 0 || position >= lines.size() || lines.at(position).type() != LineRef::Struct)
        return;
    makeOwn(position);
    ownLines[lines.at(position).at].key = key;
}

void Cs2Record::setFieldValue(qsizetype position, const QString &subKey, const QString &value,
                              const QStringList &columnOrder)
{
    if (position < 0 || position >= lines.size() || lines.at(position).type() != LineRef::Struct)
        return;
    Cs2Item occurrence = item(position);
    occurrence.setFieldValue(subKey, value, columnOrder);
    const qsizetype end = itemEnd(position);
    lines.remove(position + 1, end - position - 1);
    qsizetype at = position + 1;
    for (const Cs2Field &f : std::as_const(occurrence.fields))
        lines.insert(at++, ownRef(f.kept ? LineRef::KeptField : LineRef::SubKey, f));
}

bool Cs2Record::operator==(const Cs2Record &other) const
{
    return entryLine == other.entryLine && previousName == other.previousName
           && hasPreviousName == other.hasPreviousName && items() == other.items();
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
        const int at = record.firstStruct();
        if (column == 0)
            return at < 0 ? QString() : record.lineKey(at).toString();
        if (at >= 0) {
            const Cs2Item rowStruct = record.item(at);
            if (rowStruct.indexOfField(key) >= 0)
                return rowStruct.fieldValue(key);
        }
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
        const int at = record.firstStruct();
        if (column == 0) {
            if (at >= 0 && !text.isEmpty())
                record.renameStruct(at, text);
            return;
        }
        const bool hasField = at >= 0 && record.item(at).indexOfField(key) >= 0;
        if (at >= 0 && (hasField || !record.hasKey(key))) {
            if (hasField || !text.isEmpty())
                record.setFieldValue(at, key, text, columns.keys);
            return;
        }
        setKey(key, text);
        return;
    }
    setKey(key, text);
}
