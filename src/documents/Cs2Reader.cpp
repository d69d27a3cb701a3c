// Reading config text into a document: the current reader over a text held in memory, and the
// older one over a byte stream. Both follow the same line grammar into the same model.
#include "documents/Cs2Document.h"

#include "app/App.h"
#include "app/TextInputString.h"
#include "documents/Cs2Text.h"

#include <QIODevice>

using cs2::BodyLine;
using cs2::sameText;

namespace {

struct TextSource {
    TextInputString reader;
    bool atEnd() const { return reader.AtEOF(); }
    QString next() { return reader.ReadLine(); }
};

struct ListSource {
    QStringList lines;
    qsizetype at = 0;
    bool atEnd() const { return at >= lines.size(); }
    QString next() { return lines.at(at++); }
};

} // namespace

void Cs2Document::noteEntryLine(const QString &line)
{
    if (thisBackupEntryId[0].isEmpty())
        thisBackupEntryId[0] = line;
    else if (!sameText(thisBackupEntryId[0], line))
        thisBackupEntryId[1] = line;
}

template <class Source>
bool Cs2Document::readLines(Source &source, const QString &fileKind)
{
    const App &a = App::get();
    if (source.atEnd())
        return false;
    const QString first = source.next();
    preface << first;
    const QString found = a.Identify60213BackupFile(first);
    if (found.isEmpty() || !sameText(found, fileKind))
        return false;
    kind = found;

    const cs2::EntryMatcher entry(kind);
    QString entryLine;
    for (;;) {
        if (source.atEnd())
            return false;
        QString line = source.next();
        if (entry.matches(line)) {
            entryLine = line;
            break;
        }
        preface << line;
    }
    if (source.atEnd())
        return false; // a lone entry line as the last line opens no record

    const bool gleisbild = sameText(kind, a.gMetaFileIDGleisBild);
    const bool cvGruppe = sameText(kind, a.gMetaFileIDCVGruppe);
    noteEntryLine(entryLine);
    Cs2Record *record = nullptr;
    if (cvGruppe) {
        groupLines << entryLine;
    } else {
        records.append(Cs2Record{entryLine, {}, {}, false});
        record = &records.last();
    }

    while (!source.atEnd()) {
        const QString line = source.next();
        const BodyLine body = cs2::classifyBodyLine(line);
        // Record starts are told by the beginning of a line, never by a value containing a word.
        bool starts = false;
        if (gleisbild) {
            const QStringView rest = cs2::withoutLeadingBlanks(line);
            starts = cs2::startsWithWord(rest, a.gMetaEntrySeite)
                     || cs2::startsWithWord(rest, a.gMetaEntryElement);
        } else if (cvGruppe) {
            starts = body.type == BodyLine::Struct
                     && (cs2::startsWithWord(body.key, a.gMetaEntryCVprg)
                         || cs2::startsWithWord(body.key, a.gMetaEntryCVreg));
        } else {
            starts = entry.matches(line);
        }
        if (starts) {
            if (cvGruppe) {
                Cs2Item row;
                row.type = Cs2Item::Struct;
                row.key = body.key.toString();
                records.append(Cs2Record{QString(), {row}, {}, false});
            } else {
                noteEntryLine(line);
                records.append(Cs2Record{line, {}, {}, false});
            }
            record = &records.last();
            continue;
        }
        if (!record) { // cvgruppe: lines between the group line and the first row
            groupLines << line;
            continue;
        }
        switch (body.type) {
        case BodyLine::Key: {
            Cs2Item item;
            item.key = body.key.toString();
            item.value = body.value.toString();
            if (!record->hasPreviousName && sameText(item.key, a.gMetaKeywordName)) {
                record->previousName = item.value;
                record->hasPreviousName = true;
            }
            record->items.append(std::move(item));
            break;
        }
        case BodyLine::Struct: {
            Cs2Item item;
            item.type = Cs2Item::Struct;
            item.key = body.key.toString();
            record->items.append(std::move(item));
            break;
        }
        case BodyLine::SubKey:
            // A sub-key line belongs to the struct key line above it; elsewhere it has no owner.
            if (!record->items.isEmpty() && record->items.last().type == Cs2Item::Struct)
                record->items.last().fields.append(
                    Cs2Field{body.key.toString(), body.value.toString()});
            break;
        case BodyLine::SubKeyNoValue:
        case BodyLine::Other:
            break; // fits no line kind
        }
    }
    return true;
}

bool Cs2Document::Load60213File(const QString &content, const QString &fileKind)
{
    TextSource source;
    source.reader.SetContents(content);
    return readLines(source, fileKind);
}

bool Cs2Document::Load60213File_old(QIODevice *stream, const QString &fileKind)
{
    if (!stream)
        return false;
    ListSource source;
    qint64 total = 0;
    while (!stream->atEnd() && total <= cs2::kMaxConfigBytes) {
        const QByteArray bytes = App::get().gmReadLine(stream, 0);
        total += bytes.size() + 1;
        source.lines << cs2::decodeConfigBytes(bytes);
    }
    return readLines(source, fileKind);
}
