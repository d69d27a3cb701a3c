#pragma once
// The parts of reading a config text that the current reader (a text held in memory) and the
// older reader (a byte stream) share: the head up to the first record start, the test that tells
// a record start among the later lines, and the row of a CV group. Internal to both readers.
#include "app/App.h"
#include "documents/Cs2Document.h"
#include "documents/Cs2Lines.h"
#include "documents/Cs2Text.h"

namespace cs2 {

// Line 1 goes to the preface and must name `fileKind` (letter case ignored; the document keeps it
// as written); the lines up to the first record start follow it into the preface. True with that
// record-start line when it is not the last line of the text, so a record follows.
template <class Source>
bool readHead(Source &source, Cs2Document &doc, const QString &fileKind, QString *entryLine)
{
    if (source.atEnd())
        return false;
    const QString first = QStringView(source.next()).toString();
    doc.preface << first;
    const QString found = App::get().Identify60213BackupFile(first);
    if (found.isEmpty() || !sameText(found, fileKind))
        return false;
    doc.kind = found;
    const EntryMatcher entry(found);
    for (;;) {
        if (source.atEnd())
            return false;
        const auto line = source.next();
        if (entry.matches(line)) {
            *entryLine = QStringView(line).toString();
            break;
        }
        doc.preface << QStringView(line).toString();
    }
    return !source.atEnd(); // a lone entry line as the last line opens no record
}

// Tells the record starts after the first one: pages and elements of a track diagram, the prg and
// reg structures of a CV group, the kind's entry words otherwise. Always by the beginning of a
// line, never by a value that contains a word.
class RecordStarts
{
public:
    explicit RecordStarts(const QString &kind)
        : m_entry(kind),
          m_gleisbild(sameText(kind, App::get().gMetaFileIDGleisBild)),
          m_cvGruppe(sameText(kind, App::get().gMetaFileIDCVGruppe))
    {
    }
    bool cvGruppe() const { return m_cvGruppe; }
    bool operator()(QStringView line, const BodyLine &body) const
    {
        const App &a = App::get();
        if (m_gleisbild) {
            const QStringView rest = withoutLeadingBlanks(line);
            return startsWithWord(rest, a.gMetaEntrySeite) || startsWithWord(rest, a.gMetaEntryElement);
        }
        if (m_cvGruppe)
            return body.type == BodyLine::Struct
                   && (startsWithWord(body.key, a.gMetaEntryCVprg)
                       || startsWithWord(body.key, a.gMetaEntryCVreg));
        return m_entry.matches(line);
    }
    // The record a record-start line opens: a CV group row holds its structure as its first item
    // and has no entry line of its own.
    Cs2Record open(QStringView line, const BodyLine &body) const
    {
        Cs2Record record;
        if (!m_cvGruppe)
            record.setEntryLine(line.toString());
        else
            record.takeBodyLine(body, line); // kept as read when the writer would build it differently
        return record;
    }

private:
    EntryMatcher m_entry;
    bool m_gleisbild;
    bool m_cvGruppe;
};

} // namespace cs2
