// Writing a document back as config text: the whole file, or one record for an upload.
#include "documents/Cs2Document.h"

#include "app/App.h"
#include "documents/Cs2Text.h"
#include "documents/DocumentSave.h"

#include <cstring>
#include <type_traits>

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

// Writes the line of an own copy of a key, struct key or sub-key line: as it was read while its
// key and value are those the line gives, else the form the writer builds. The sink takes the
// line in pieces, so writing a whole file builds no string per line.
template <class Sink>
bool writeOwnLine(Sink &sink, const Cs2Field &line, cs2::LineRef::Type type, bool asStored)
{
    using cs2::LineRef;
    if (asStored && !line.asRead.isEmpty() && line.placed) {
        const cs2::BodyLine read = cs2::classifyBodyLine(line.asRead);
        if (type == LineRef::Struct || read.value == line.value)
            return sink(line.asRead);
    } else if (asStored && !line.asRead.isEmpty()) {
        const cs2::BodyLine read = cs2::classifyBodyLine(line.asRead);
        const cs2::BodyLine::Type readType = type == LineRef::Key      ? cs2::BodyLine::Key
                                             : type == LineRef::Struct ? cs2::BodyLine::Struct
                                                                       : cs2::BodyLine::SubKey;
        if (read.type == readType && read.key == line.key
            && (type == LineRef::Struct || read.value == line.value))
            return sink(line.asRead);
    }
    // A sink that takes a built line in pieces drops line breaks as it writes them.
    if constexpr (requires { sink.oneLine(u"", QStringView(), u"", QStringView()); }) {
        switch (type) {
        case LineRef::Key:
            return sink.oneLine(u" .", line.key, u"=", line.value);
        case LineRef::Struct:
            return sink.oneLine(u" .", line.key, u"", QStringView());
        default:
            return sink.oneLine(u" ..", line.key, u"=", line.value);
        }
    }
    const QString k = oneLine(line.key);
    switch (type) {
    case LineRef::Key:
        return sink(u" .", k, u"=", oneLine(line.value));
    case LineRef::Struct:
        return sink(u" .", k);
    default:
        return sink(u" ..", k, u"=", oneLine(line.value));
    }
}

template <class Sink>
bool emitRecord(const Cs2Document &doc, int row, const QString &kind, bool forUpload,
                Sink &&sink)
{
    using cs2::LineRef;
    const App &a = App::get();
    const Cs2Record &record = doc.records.at(row);
    const bool cvGruppe = sameText(kind, a.gMetaFileIDCVGruppe);
    if (const QAnyStringView entry = record.entryLineView(); !entry.isEmpty()) {
        if (!sink(entry))
            return false;
    } else if (!cvGruppe) {
        if (!sink(doc.entryLineFor(row, kind)))
            return false;
    }
    const bool asStored = !forUpload;
    const bool previousNameLine = forUpload && !cvGruppe
                                  && !sameText(kind, a.gMetaFileIDGleisBild);
    bool nameSeen = false;
    for (qsizetype i = 0, n = record.lineCount(); i < n; ++i) {
        const LineRef &r = record.lineRef(i);
        const LineRef::Type type = r.type();
        if (type == LineRef::KeptLine || type == LineRef::KeptField) {
            if (asStored && !sink(record.lineAsRead(i)))
                return false;
            continue;
        }
        if (r.owned()) {
            if (!writeOwnLine(sink, record.ownLine(r.at), type, asStored))
                return false;
        } else if (asStored) {
            // Unedited: the line as it was read.
            if (!sink(record.readLine(r)))
                return false;
        } else {
            const QAnyStringView key = record.lineKey(i);
            const bool ok = type == LineRef::Key      ? sink(u" .", key, u"=", record.lineValue(i))
                            : type == LineRef::Struct ? sink(u" .", key)
                                                      : sink(u" ..", key, u"=", record.lineValue(i));
            if (!ok)
                return false;
        }
        if (type == LineRef::Key && previousNameLine && !nameSeen
            && sameText(record.lineKey(i).toString(), a.gMetaKeywordName)) {
            nameSeen = true;
            const QString value = record.lineValue(i).toString();
            const QString previous = record.previousName();
            if (record.hasPreviousName() && !value.isEmpty() && !sameText(value, previous)
                && !sink(u" .vor", oneLine(record.lineKey(i).toString()), u"=", oneLine(previous)))
                return false;
        }
    }
    return true;
}

// UTF-8 bytes written into an array with room made ahead, grown when needed: a line costs no
// library call.
class ByteOut
{
public:
    explicit ByteOut(qsizetype room)
        : m_bytes(qMax<qsizetype>(room, 64), Qt::Uninitialized), m_at(m_bytes.data()),
          m_end(m_at + m_bytes.size())
    {
    }
    void put(const char *d, qsizetype n)
    {
        if (n <= 0)
            return; // an empty view may have no data at all, and memcpy takes none
        if (m_end - m_at < n)
            grow(n);
        std::memcpy(m_at, d, size_t(n));
        m_at += n;
    }
    void put(QByteArrayView bytes) { put(bytes.data(), bytes.size()); }
    void put(char c)
    {
        if (m_at == m_end)
            grow(1);
        *m_at++ = c;
    }
    // Text: UTF-8 as it is, other text encoded.
    void putText(QAnyStringView piece)
    {
        piece.visit([this](auto view) {
            using View = decltype(view);
            if constexpr (std::is_same_v<View, QStringView>)
                putUtf16(view, false);
            else if constexpr (std::is_same_v<View, QLatin1StringView>)
                put(QString(view).toUtf8());
            else
                put(view.data(), view.size());
        });
    }
    // Text with its line breaks written as blanks.
    void putOneLine(QStringView text) { putUtf16(text, true); }
    QByteArray take()
    {
        m_bytes.truncate(m_at - m_bytes.constData());
        return std::move(m_bytes);
    }

private:
    // Mostly plain ASCII: copied char by char until the first letter that is not.
    void putUtf16(QStringView view, bool oneLine)
    {
        if (m_end - m_at < view.size())
            grow(view.size());
        for (qsizetype i = 0; i < view.size(); ++i) {
            char16_t c = view.at(i).unicode();
            if (c >= 0x80) {
                QString rest = view.sliced(i).toString();
                if (oneLine)
                    rest.replace(u'\r', u' ').replace(u'\n', u' ');
                put(rest.toUtf8());
                return;
            }
            if (oneLine && (c == u'\n' || c == u'\r'))
                c = u' ';
            *m_at++ = char(c);
        }
    }
    void grow(qsizetype n)
    {
        const qsizetype used = m_at - m_bytes.constData();
        const qsizetype size = qMax(2 * m_bytes.size(), used + n);
        m_bytes.resize(size);
        m_at = m_bytes.data() + used;
        m_end = m_bytes.data() + size;
    }
    QByteArray m_bytes;
    char *m_at;
    char *m_end;
};

// Appends text to a QString.
void appendText(QString &out, QAnyStringView piece)
{
    piece.visit([&out](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView> || std::is_same_v<View, QLatin1StringView>)
            out.append(view);
        else
            out.append(QString::fromUtf8(view.data(), view.size()));
    });
}

// An edited record with an entry line, as the writer writes it: its unedited lines that stand
// together in a text with LF line ends are copied in one piece, the others written line by line.
// False (nothing written) for a record without an entry line.
template <class Sink>
bool appendEditedRecord(const Cs2Record &record, ByteOut &out, Sink &sink)
{
    using cs2::LineRef;
    if (!record.hasEntryLine())
        return false;
    QByteArrayView run;
    qsizetype i = record.unchangedRun(-1, &run);
    if (i == -1) {
        sink(record.entryLineView());
        i = 0;
    } else {
        out.put(run);
        out.put('\n');
    }
    for (const qsizetype n = record.lineCount(); i < n;) {
        if (const qsizetype next = record.unchangedRun(i, &run); next != i) {
            out.put(run);
            out.put('\n');
            i = next;
            continue;
        }
        const LineRef &r = record.lineRef(i);
        const LineRef::Type type = r.type();
        if (type == LineRef::KeptLine || type == LineRef::KeptField)
            sink(record.lineAsRead(i));
        else if (r.owned())
            writeOwnLine(sink, record.ownLine(r.at), type, true);
        else
            sink(record.readLine(r)); // a line of a text with CR bytes
        ++i;
    }
    return true;
}

// Lines kept as a part of a text whose bytes are the lines as written are copied in one piece.
template <class Sink>
bool emitLines(const cs2::TextLines &lines, Sink &sink)
{
    if constexpr (requires(Sink &s) { s.whole(QByteArrayView()); }) {
        if (const QByteArrayView bytes = lines.unchangedBytes(); !bytes.isEmpty())
            return sink.whole(bytes);
    }
    return lines.visit([&sink](QAnyStringView line) { return sink(line); });
}

template <class Sink>
bool emitHead(const Cs2Document &doc, Sink &&sink)
{
    if (!emitLines(doc.preface, sink))
        return false;
    if (sameText(doc.kind, App::get().gMetaFileIDCVGruppe)) {
        if (doc.groupLines.isEmpty())
            return sink(App::get().gMetaEntryGruppe);
        return emitLines(doc.groupLines, sink);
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
    auto sink = [&](QAnyStringView a, QAnyStringView b = {}, QAnyStringView c = {},
                    QAnyStringView d = {}) {
        QString line;
        line.reserve(a.size() + b.size() + c.size() + d.size());
        for (QAnyStringView piece : {a, b, c, d})
            appendText(line, piece);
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
    auto sink = [&text](QAnyStringView a, QAnyStringView b = {}, QAnyStringView c = {},
                        QAnyStringView d = {}) {
        for (QAnyStringView piece : {a, b, c, d})
            appendText(text, piece);
        text.append(u'\n');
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
    // The same lines Save60213File writes, gathered as UTF-8 in one piece: unedited lines are
    // copied from the text they were read from.
    // The records of one file share the text they were read from: a rough size, growing beyond
    // it stays cheap.
    ByteOut out(4096 + (records.isEmpty() ? 0 : records.first().readText().size()));

    struct Sink {
        ByteOut &out;
        bool operator()(QAnyStringView a, QAnyStringView b = {}, QAnyStringView c = {},
                        QAnyStringView d = {}) const
        {
            for (QAnyStringView piece : {a, b, c, d})
                out.putText(piece);
            out.put('\n');
            return true;
        }
        // A line built from its pieces, without line breaks.
        bool oneLine(QStringView a, QStringView b, QStringView c, QStringView d) const
        {
            for (QStringView piece : {a, b, c, d})
                out.putOneLine(piece);
            out.put('\n');
            return true;
        }
        // Lines as written, each ended by LF already.
        bool whole(QByteArrayView bytes) const
        {
            out.put(bytes);
            return true;
        }
    } sink{out};
    emitHead(*this, sink);
    for (int row = 0; row < records.size(); ++row) {
        const Cs2Record &record = records.at(row);
        // An unchanged record is the bytes it was read from.
        if (const QByteArrayView bytes = record.unchangedBytes(); !bytes.isEmpty()) {
            out.put(bytes);
            out.put('\n');
        } else if (!appendEditedRecord(record, out, sink)) {
            emitRecord(*this, row, kind, false, sink);
        }
    }
    emitTail(*this, sink);
    return out.take();
}

bool Cs2Document::saveToPath(const QString &path, QString *error, bool backup) const
{
    return docsave::saveFile(path, toBytes(), backup && App::get().gCreateBackupsWhenSaving, error);
}
