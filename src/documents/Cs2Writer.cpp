// Writing a document back as config text: the whole file, or one record for an upload.
#include "documents/Cs2Document.h"

#include "app/App.h"
#include "documents/Cs2Text.h"
#include "platform/SafeSave.h"

#include <QFileInfo>

using cs2::sameText;

namespace {

// A line break inside a key or value would split it into lines of its own on the next read.
QString oneLine(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString s = text;
    s.replace(u'\r', u' ').replace(u'\n', u' ');
    return s;
}

// Writes the line of a key, struct key or sub-key line: as it was read while its key and value
// are those the line gives, else the form the writer builds. The sink takes the line in pieces,
// so writing a whole file builds no string per line.
template <class Sink>
bool writeLine(Sink &sink, const QString &asRead, cs2::BodyLine::Type type, const QString &key,
               const QString &value, bool asStored)
{
    if (asStored && !asRead.isEmpty()) {
        const cs2::BodyLine read = cs2::classifyBodyLine(asRead);
        if (read.type == type && read.key == key && read.value == value)
            return sink(asRead);
    }
    const QString k = oneLine(key);
    switch (type) {
    case cs2::BodyLine::Key:
        return sink(u" .", k, u"=", oneLine(value));
    case cs2::BodyLine::Struct:
        return sink(u" .", k);
    default:
        return sink(u" ..", k, u"=", oneLine(value));
    }
}

template <class Sink>
bool emitRecord(const Cs2Document &doc, int row, const QString &kind, bool forUpload,
                Sink &&sink)
{
    using cs2::BodyLine;
    const App &a = App::get();
    const Cs2Record &record = doc.records.at(row);
    const bool cvGruppe = sameText(kind, a.gMetaFileIDCVGruppe);
    if (!record.entryLine.isEmpty()) {
        if (!sink(record.entryLine))
            return false;
    } else if (!cvGruppe) {
        if (!sink(doc.entryLineFor(row, kind)))
            return false;
    }
    const bool asStored = !forUpload;
    const bool previousNameLine = forUpload && !cvGruppe
                                  && !sameText(kind, a.gMetaFileIDGleisBild);
    bool nameSeen = false;
    for (const Cs2Item &item : record.items) {
        if (item.type == Cs2Item::Line) {
            if (asStored && !sink(item.asRead))
                return false;
            continue;
        }
        if (item.type == Cs2Item::Key) {
            if (!writeLine(sink, item.asRead, BodyLine::Key, item.key, item.value, asStored))
                return false;
            if (previousNameLine && !nameSeen && sameText(item.key, a.gMetaKeywordName)) {
                nameSeen = true;
                if (record.hasPreviousName && !item.value.isEmpty()
                    && !sameText(item.value, record.previousName)
                    && !sink(u" .vor", oneLine(item.key), u"=", oneLine(record.previousName)))
                    return false;
            }
            continue;
        }
        if (!writeLine(sink, item.asRead, BodyLine::Struct, item.key, QString(), asStored))
            return false;
        for (const Cs2Field &f : item.fields) {
            if (f.kept) {
                if (asStored && !sink(f.asRead))
                    return false;
                continue;
            }
            if (!writeLine(sink, f.asRead, BodyLine::SubKey, f.key, f.value, asStored))
                return false;
        }
    }
    return true;
}

template <class Sink>
bool emitHead(const Cs2Document &doc, Sink &&sink)
{
    for (const QString &line : doc.preface)
        if (!sink(line))
            return false;
    if (sameText(doc.kind, App::get().gMetaFileIDCVGruppe)) {
        if (doc.groupLines.isEmpty())
            return sink(App::get().gMetaEntryGruppe);
        for (const QString &line : doc.groupLines)
            if (!sink(line))
                return false;
    }
    return true;
}

template <class Sink>
bool emitTail(const Cs2Document &doc, Sink &&sink)
{
    for (const QString &line : doc.epilog)
        if (!sink(line))
            return false;
    return true;
}

} // namespace

QString Cs2Document::entryLineFor(int row, const QString &kind) const
{
    const App &a = App::get();
    int pick = 0;
    if (sameText(kind, a.gMetaFileIDPrefs) && row == records.size() - 1)
        pick = 1;
    else if ((sameText(kind, a.gMetaFileIDGleisBild) || sameText(kind, a.gMetaFileIDmfxCS2))
             && cellText(row, 0).isEmpty())
        pick = 1;
    if (!thisBackupEntryId[pick].isEmpty())
        return thisBackupEntryId[pick];
    if (!thisBackupEntryId[1 - pick].isEmpty())
        return thisBackupEntryId[1 - pick];
    const QStringList words = cs2::EntryMatcher(kind).words();
    return words.isEmpty() ? QString() : words.first();
}

bool Cs2Document::Save60213File(QIODevice *stream, const QString &kind) const
{
    if (!stream)
        return false;
    App &app = App::get();
    auto sink = [&](QStringView a, QStringView b = {}, QStringView c = {}, QStringView d = {}) {
        if (b.isEmpty() && c.isEmpty() && d.isEmpty())
            return app.gmWriteLine(stream, 0, a.toString());
        QString line;
        line.reserve(a.size() + b.size() + c.size() + d.size());
        line.append(a).append(b).append(c).append(d);
        return app.gmWriteLine(stream, 0, line);
    };
    if (!emitHead(*this, sink))
        return false;
    for (int row = 0; row < records.size(); ++row)
        if (!emitRecord(*this, row, kind, false, sink))
            return false;
    return emitTail(*this, sink);
}

QString Cs2Document::Save60213Entry(qint64 row, const QString &kind, bool withPreface,
                                    bool withEpilog) const
{
    if (row < 0 || row >= records.size())
        return {};
    QString text;
    auto sink = [&text](QStringView a, QStringView b = {}, QStringView c = {}, QStringView d = {}) {
        text.append(a).append(b).append(c).append(d).append(u'\n');
        return true;
    };
    if (withPreface)
        emitHead(*this, sink);
    emitRecord(*this, int(row), kind, true, sink);
    if (withEpilog)
        emitTail(*this, sink);
    return text;
}

QByteArray Cs2Document::toBytes() const
{
    // The same lines Save60213File writes, gathered in one text and encoded once.
    QString text;
    qsizetype lines = 0;
    for (const Cs2Record &record : records)
        for (const Cs2Item &item : record.items)
            lines += 1 + item.fields.size();
    text.reserve(lines * 12 + 4096); // a rough size: growing beyond it stays cheap

    auto sink = [&text](QStringView a, QStringView b = {}, QStringView c = {}, QStringView d = {}) {
        text.append(a).append(b).append(c).append(d).append(u'\n');
        return true;
    };
    emitHead(*this, sink);
    for (int row = 0; row < records.size(); ++row)
        emitRecord(*this, row, kind, false, sink);
    emitTail(*this, sink);
    return text.toUtf8();
}

bool Cs2Document::saveToPath(const QString &path, QString *error) const
{
    App &app = App::get();
    auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // The new content is written in full before anything is touched: a full disk leaves both the
    // file and its previous backup as they were.
    platform::SafeSave file(path);
    if (!file.open())
        return refuse(file.reason());
    if (!file.write(toBytes()))
        return refuse(file.reason());
    QString why;
    if (app.gCreateBackupsWhenSaving && QFileInfo(path).isFile()
        && !app.CreateBackupOfThisFileHandleAndClearTheWayForSavingNew(path, &why))
        return refuse(QStringLiteral("could not create the backup ") + path + app.gFileTypeBackup
                      + QStringLiteral(": ") + why);
    if (!file.commit())
        return refuse(file.reason());
    return true;
}
