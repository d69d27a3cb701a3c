// Reading config text into a document from a text held in memory. (The older reader over a byte
// stream has its own frame in Cs2OlderReader.cpp and shares the body lines of a record.)
#include "documents/Cs2Document.h"

#include "app/App.h"
#include "app/TextInputString.h"
#include "documents/Cs2ReadFrame.h"

using cs2::BodyLine;
using cs2::sameText;

namespace {

struct TextSource {
    TextInputString reader;
    bool atEnd() const { return reader.AtEOF(); }
    QString next() { return reader.ReadLine(); }
};

} // namespace

void Cs2Document::noteEntryLine(const QString &line)
{
    if (thisBackupEntryId[0].isEmpty())
        thisBackupEntryId[0] = line;
    else if (!sameText(thisBackupEntryId[0], line))
        thisBackupEntryId[1] = line;
}

bool Cs2Record::takeBodyLine(const cs2::BodyLine &body, const QString &line)
{
    // The line as read is kept only when the writer would build it differently.
    auto asRead = [&line](const QString &built) { return line == built ? QString() : line; };
    Cs2Item *open = !items.isEmpty() && items.last().type == Cs2Item::Struct ? &items.last() : nullptr;
    switch (body.type) {
    case BodyLine::Key: {
        Cs2Item item;
        item.key = body.key.toString();
        item.value = body.value.toString();
        item.asRead = asRead(cs2::keyLine(item.key, item.value));
        if (!hasPreviousName && sameText(item.key, App::get().gMetaKeywordName)) {
            previousName = item.value;
            hasPreviousName = true;
        }
        items.append(std::move(item));
        return true;
    }
    case BodyLine::Struct: {
        Cs2Item item;
        item.type = Cs2Item::Struct;
        item.key = body.key.toString();
        item.asRead = asRead(cs2::structLine(item.key));
        items.append(std::move(item));
        return true;
    }
    case BodyLine::SubKey:
        // A sub-key line belongs to the struct key line above it.
        if (open) {
            Cs2Field field{body.key.toString(), body.value.toString(), {}, false};
            field.asRead = asRead(cs2::subKeyLine(field.key, field.value));
            open->fields.append(std::move(field));
            return true;
        }
        break;
    case BodyLine::SubKeyNoValue:
    case BodyLine::Other:
        break;
    }
    return false;
}

void Cs2Record::keepLine(const QString &line)
{
    Cs2Item *open = !items.isEmpty() && items.last().type == Cs2Item::Struct ? &items.last() : nullptr;
    if (open) {
        open->fields.append(Cs2Field{{}, {}, line, true});
    } else {
        Cs2Item item;
        item.type = Cs2Item::Line;
        item.asRead = line;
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
    Cs2Record *record = nullptr;
    if (starts.cvGruppe()) {
        groupLines << entryLine;
    } else {
        records.append(Cs2Record{entryLine, {}, {}, false});
        record = &records.last();
    }

    while (!source.atEnd()) {
        const QString line = source.next();
        const BodyLine body = cs2::classifyBodyLine(line);
        if (starts(line, body)) {
            if (!starts.cvGruppe())
                noteEntryLine(line);
            records.append(starts.open(line, body));
            record = &records.last();
            continue;
        }
        if (!record) { // cvgruppe: lines between the group line and the first row
            groupLines << line;
            continue;
        }
        // A line that fits no line kind, or a sub-key line without a struct key line above it, is
        // the user's all the same: it is kept where it stood and written back unchanged.
        if (!record->takeBodyLine(body, line))
            record->keepLine(line);
    }
    return true;
}

bool Cs2Document::Load60213File(const QString &content, const QString &fileKind)
{
    TextSource source;
    source.reader.SetContents(content);
    return readLines(source, fileKind);
}
