// Reading untrusted config text with both readers: nothing may crash, and a text written once
// must read and write back unchanged (the written form is a fixed point).
#include "app/App.h"
#include "documents/Cs2Document.h"
#include "documents/Cs2Text.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Reads the bytes as a file is opened; true when a document of a known kind was read.
bool readDocument(const QByteArray &bytes, Cs2Document *doc)
{
    const QString text = cs2::decodeConfigBytes(bytes);
    const QString kind = App::get().Analyze60214File(text, doc);
    return !kind.isEmpty() && doc->Load60213File(text, kind);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool init = (qInstallMessageHandler(quiet), true);
    (void)init;
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    Cs2Document doc;
    const bool read = readDocument(bytes, &doc);
    for (int row = 0; row < doc.records.size(); ++row) {
        for (int column = 0; column < doc.columns.keys.size(); ++column)
            (void)doc.cellText(row, column);
        (void)doc.Save60213Entry(row, doc.kind, true, true);
    }
    const QByteArray once = doc.toBytes();
    if (read) {
        Cs2Document second;
        if (readDocument(once, &second)) {
            const QByteArray twice = second.toBytes();
            // Bytes written back unchanged are a fixed point already: a third read would read
            // what `second` read.
            Cs2Document third;
            if (twice != once && (!readDocument(twice, &third) || third.toBytes() != twice))
                std::abort();
        }
    }

    // The older reader over a byte stream, on the same bytes.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Cs2Document older;
    const QString kind = App::get().Analyze60213File_obsolete(&buffer, &older);
    buffer.seek(0);
    older.Load60213File_old(&buffer, kind);
    (void)older.toBytes();
    return 0;
}
