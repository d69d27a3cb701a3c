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

void Cs2Record::takeBodyLine(const cs2::BodyLine &body)
{
    switch (body.type) {
    case BodyLine::Key: {
        Cs2Item item;
        item.key = body.key.toString();
        item.value = body.value.toString();
        if (!hasPreviousName && sameText(item.key, App::get().gMetaKeywordName)) {
            previousName = item.value;
            hasPreviousName = true;
        }
        items.append(std::move(item));
        break;
    }
    case BodyLine::Struct: {
        Cs2Item item;
        item.type = Cs2Item::Struct;
        item.key = body.key.toString();
        items.append(std::move(item));
        break;
    }
    case BodyLine::SubKey:
        // A sub-key line belongs to the struct key line above it; elsewhere it has no owner.
        if (!items.isEmpty() && items.last().type == Cs2Item::Struct)
            items.last().fields.append(Cs2Field{body.key.toString(), body.value.toString()});
        break;
    case BodyLine::SubKeyNoValue:
    case BodyLine::Other:
        break; // fits no line kind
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
        record->takeBodyLine(body);
    }
    return true;
}

bool Cs2Document::Load60213File(const QString &content, const QString &fileKind)
{
    TextSource source;
    source.reader.SetContents(content);
    return readLines(source, fileKind);
}
