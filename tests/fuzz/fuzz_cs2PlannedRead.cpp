// Untrusted config text read from a plan, as a worker reads arrived config text: nothing may
// crash, the same bytes read from a plan and read as a file is opened give the same document
// (kind, columns, records, head and written bytes), and a plan reads no text but its own.
#include "documents/Cs2Document.h"
#include "documents/Cs2Text.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

bool sameColumns(const Cs2Columns &a, const Cs2Columns &b)
{
    return a.kind == b.kind && a.keys == b.keys && a.structKeys == b.structKeys
           && a.subKeys == b.subKeys && a.mainColumnWidth == b.mainColumnWidth
           && a.subColumnWidth == b.subColumnWidth && a.gleisbild == b.gleisbild
           && a.specialColumnsGBSseite == b.specialColumnsGBSseite
           && a.specialColumnGBSelementID == b.specialColumnGBSelementID
           && a.specialColumnGBSseitenID == b.specialColumnGBSseitenID
           && a.specialColumnGBSkoordY == b.specialColumnGBSkoordY
           && a.specialColumnGBSkoordX == b.specialColumnGBSkoordX;
}

bool sameDocument(const Cs2Document &a, const Cs2Document &b)
{
    return a.kind == b.kind && sameColumns(a.columns, b.columns) && a.records == b.records
           && a.preface == b.preface && a.groupLines == b.groupLines
           && a.thisBackupEntryId[0] == b.thisBackupEntryId[0]
           && a.thisBackupEntryId[1] == b.thisBackupEntryId[1] && a.toBytes() == b.toBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool init = (qInstallMessageHandler(quiet), true);
    (void)init;
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The text as the worker gets it, and its first line as the reader meets it (up to the
    // first CR or LF).
    const QString text = cs2::decodeConfigBytes(bytes);
    const QByteArray utf8 = text.toUtf8();
    qsizetype end = 0;
    while (end < utf8.size() && utf8[end] != '\n' && utf8[end] != '\r')
        ++end;
    const QByteArrayView firstLine = QByteArrayView(utf8).first(end);

    Cs2Document opened;
    bool openedRead = false;
    const QString kind = opened.readWithColumns(text, &openedRead);
    const std::shared_ptr<Cs2ReadPlan> plan = Cs2Document::planRead(firstLine);
    // A line that names no known kind gives no plan, and the ordinary read reads nothing then.
    if (!plan) {
        if (!kind.isEmpty() || openedRead || !opened.records.isEmpty())
            std::abort();
        return 0;
    }

    Cs2Document planned;
    bool plannedRead = !openedRead, fits = false;
    const QString plannedKind = planned.readWithPlan(text, *plan, &plannedRead, &fits);
    if (!fits || plannedKind != kind || plannedRead != openedRead || !sameDocument(planned, opened))
        std::abort();

    // The same plan refuses a text with another first line (here: the text without its first
    // line, which starts with an empty one), and reads nothing of it.
    if (end < utf8.size()) {
        const std::shared_ptr<Cs2ReadPlan> again = Cs2Document::planRead(firstLine);
        Cs2Document other;
        bool otherRead = true, otherFits = true;
        const QString otherKind =
            other.readWithPlan(QString::fromUtf8(utf8.sliced(end)), *again, &otherRead, &otherFits);
        if (otherFits || otherRead || !otherKind.isEmpty() || !other.records.isEmpty()
            || !other.preface.isEmpty() || !other.toBytes().isEmpty())
            std::abort();
    }
    return 0;
}
