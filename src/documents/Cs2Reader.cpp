// Reading config text into a document from a text held in memory. (The older reader over a byte
// stream has its own frame in Cs2OlderReader.cpp and shares the body lines of a record.)
#include "documents/Cs2Document.h"

#include "app/App.h"
#include "documents/Cs2ReadFrame.h"

using cs2::BodyLine;
using cs2::sameText;

namespace {

// Lines as views into the text being read: a line becomes a string of its own only where the
// document keeps it whole.
struct TextSource {
    cs2::LineCursor lines;
    bool atEnd() const { return lines.atEnd(); }
    QStringView next() { return lines.next(); }
};

// The line as the writer builds it from what `body` found in it: " .key=value", " .key" or
// " ..key=value". Told from where the key starts, so no line is built to compare.
bool inWriterForm(const BodyLine &body, QStringView line)
{
    const qsizetype keyAt = body.key.utf16() - line.utf16();
    if (body.type == BodyLine::SubKey)
        return keyAt == 3 && line.startsWith(u" ..");
    return keyAt == 2 && line.startsWith(u" .");
}

} // namespace

void Cs2Document::noteEntryLine(QStringView line)
{
    if (thisBackupEntryId[0].isEmpty())
        thisBackupEntryId[0] = line.toString();
    else if (!sameText(thisBackupEntryId[0], line))
        thisBackupEntryId[1] = line.toString();
}

bool Cs2Record::takeBodyLine(const cs2::BodyLine &body, QStringView line, cs2::TextInterner *intern)
{
    auto text = [intern](QStringView part) { return intern ? (*intern)(part) : part.toString(); };
    // The line as read is kept only when the writer would build it differently.
    auto asRead = [&] { return inWriterForm(body, line) ? QString() : line.toString(); };
    Cs2Item *open = !items.isEmpty() && items.last().type == Cs2Item::Struct ? &items.last() : nullptr;
    switch (body.type) {
    case BodyLine::Key: {
        Cs2Item &item = items.emplace_back();
        item.key = text(body.key);
        item.value = text(body.value);
        item.asRead = asRead();
        if (!hasPreviousName && sameText(item.key, App::get().gMetaKeywordName)) {
            previousName = item.value;
            hasPreviousName = true;
        }
        return true;
    }
    case BodyLine::Struct: {
        // Occurrences of one struct key tend to have alike fields: room for as many as the last.
        qsizetype expected = 0;
        for (qsizetype i = items.size() - 1; i >= 0 && expected == 0; --i)
            if (items.at(i).type == Cs2Item::Struct)
                expected = items.at(i).fields.size();
        Cs2Item &item = items.emplace_back();
        item.type = Cs2Item::Struct;
        item.key = text(body.key);
        item.asRead = asRead();
        item.fields.reserve(expected);
        return true;
    }
    case BodyLine::SubKey:
        // A sub-key line belongs to the struct key line above it.
        if (open) {
            open->fields.append(Cs2Field{text(body.key), text(body.value), asRead(), false});
            return true;
        }
        break;
    case BodyLine::SubKeyNoValue:
    case BodyLine::Other:
        break;
    }
    return false;
}

void Cs2Record::keepLine(QStringView line)
{
    Cs2Item *open = !items.isEmpty() && items.last().type == Cs2Item::Struct ? &items.last() : nullptr;
    if (open) {
        open->fields.append(Cs2Field{{}, {}, line.toString(), true});
    } else {
        Cs2Item item;
        item.type = Cs2Item::Line;
        item.asRead = line.toString();
        items.append(std::move(item));
    }
}

template <class Source>
bool Cs2Document::readLines(Source &source, const QString &fileKind)
{
    QString entryLine;
    if (!cs2::readHead(source, *this, fileKind, &entryLine))
        return false;
    const cs2::RecordStarts starts(kind);
    noteEntryLine(entryLine);
    cs2::TextInterner intern;
    Cs2Record *record = nullptr;
    if (starts.cvGruppe()) {
        groupLines << entryLine;
    } else {
        records.append(Cs2Record{entryLine, {}, {}, false});
        record = &records.last();
    }

    while (!source.atEnd()) {
        const auto line = source.next();
        const BodyLine body = cs2::classifyBodyLine(line);
        if (starts(line, body)) {
            if (!starts.cvGruppe())
                noteEntryLine(line);
            // Records of one file tend to be alike: room for as many items as the last one had.
            const qsizetype expected = record ? record->items.size() : 0;
            records.append(starts.open(line, body));
            record = &records.last();
            record->items.reserve(expected);
            continue;
        }
        if (!record) { // cvgruppe: lines between the group line and the first row
            groupLines << QStringView(line).toString();
            continue;
        }
        // A line that fits no line kind, or a sub-key line without a struct key line above it, is
        // the user's all the same: it is kept where it stood and written back unchanged.
        if (!record->takeBodyLine(body, line, &intern))
            record->keepLine(line);
    }
    return true;
}

bool Cs2Document::Load60213File(const QString &content, const QString &fileKind)
{
    TextSource source{cs2::LineCursor(content)};
    return readLines(source, fileKind);
}
