// Reading and writing config documents: a generated loco list of 5000 locos with 32 functions
// each, every fixture file, and a 5000-loco list made from the real lokomotive.cs2. Reports the
// throughput both ways in bytes per second (reading, writing back unedited and writing after an
// edit in every record), each beside its floor: a line scan of the same bytes for a read, a copy
// of them for a write. Also the heap an open document takes as a multiple of its file size
// ("memory_x_file"), and the time from File > Open to the 5000-loco list's window shown, beside
// an empty window shown in the same program.
#include "FixturePaths.h"
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "documents/Cs2ByteLines.h"
#include "documents/Cs2Document.h"
#include "documents/Cs2Text.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "support/RecordingDialogs.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "HeapCount.h"
#include "LocoListFixture.h"
#include "MenuToWindowShown.h"

namespace {

QByteArray generatedLocoList()
{
    QString text = QStringLiteral("[lokomotive]\nversion\n .minor=3\nsession\n .id=1\n");
    for (int loco = 0; loco < 5000; ++loco) {
        text += QStringLiteral("lokomotive\n .name=Lok %1\n .uid=0x%2\n .mfxuid=0x7f%3\n"
                               " .adresse=0x%4\n .typ=mfx\n .sid=0x%4\n .icon=BR %1\n .symbol=2\n"
                               " .av=6\n .bv=3\n .volume=25\n .progmask=0x11\n .velocity=0\n"
                               " .richtung=0\n .tachomax=200\n .vmax=60\n .vmin=3\n .xprot=2\n"
                               " .mfxtyp=0\n")
                    .arg(loco)
                    .arg(0x4000 + loco, 0, 16)
                    .arg(loco, 6, 16, QLatin1Char('0'))
                    .arg(loco + 1, 0, 16);
        for (int f = 0; f < 32; ++f)
            text += QStringLiteral(" .funktionen\n ..nr=%1\n ..typ=%2\n ..dauer=0\n ..wert=%3\n")
                        .arg(f)
                        .arg(f + 1)
                        .arg(f % 2);
    }
    return text.toUtf8();
}

const QByteArray &locoList()
{
    static const QByteArray bytes = generatedLocoList();
    return bytes;
}

bool readDocument(const QByteArray &bytes, Cs2Document *doc);

void BM_ReadLocoList(benchmark::State &state)
{
    const QByteArray &bytes = locoList();
    for (auto _ : state) {
        Cs2Document doc;
        if (!readDocument(bytes, &doc) || doc.records.size() != 5000)
            state.SkipWithError("loco list not read");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_WriteLocoList(benchmark::State &state)
{
    const QByteArray &bytes = locoList();
    Cs2Document doc;
    const QString text = cs2::decodeConfigBytes(bytes);
    doc.Load60213File(text, App::get().Analyze60214File(text, &doc));
    for (auto _ : state) {
        const QByteArray written = doc.toBytes();
        if (written.size() != bytes.size())
            state.SkipWithError("loco list not written back whole");
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

struct Input {
    std::string name;
    QByteArray bytes;
};

std::vector<Input> inputs()
{
    std::vector<Input> list;
    QDirIterator it(QStringLiteral(BRWD_FIXTURES_DIR "/central-config"), {QStringLiteral("*.cs2")},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        Cs2Document probe; // a kind the program does not open as a document has no figure
        if (!App::get().Analyze60214File(cs2::decodeConfigBytes(bytes), &probe).isEmpty())
            list.push_back({QFileInfo(path).fileName().toStdString(), bytes});
    }
    list.push_back({"5000 locos from lokomotive.cs2", benchsupport::locoListFromFixture()});
    return list;
}

// Reads as opening a file does: the records read and the columns derived in one pass over the
// file's bytes.
bool readDocument(const QByteArray &bytes, Cs2Document *doc)
{
    bool read = false;
    return !doc->readFileWithColumns(bytes, &read).isEmpty() && read;
}

// Heap bytes a read adds to a document, the read text already released, as a multiple of the
// file size. The document may keep the file's bytes themselves: they are read from a copy made
// here, so they count. The empty document's own object is not part of it: it is the same for
// every file (see "document object bytes").
double documentMemoryMultiple(const QByteArray &bytes)
{
    auto doc = std::make_unique<Cs2Document>();
    const long long kept = heapcount::keptBy(
        [&] { readDocument(QByteArray(bytes.constData(), bytes.size()), doc.get()); });
    return bytes.isEmpty() || kept < 0 ? 0 : double(kept) / double(bytes.size());
}

void BM_ReadFile(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        Cs2Document doc;
        if (!readDocument(bytes, &doc))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["memory_x_file"] = documentMemoryMultiple(bytes);
    state.counters["document object bytes"] = double(sizeof(Cs2Document));
}

// The floor of a read: the lines of the same bytes found, as the reader splits them.
void BM_ReadLineScan(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        cs2::ByteLines lines(bytes.constData(), bytes.size());
        qsizetype count = 0, size = 0;
        while (!lines.atEnd()) {
            lines.next(&size);
            count += size;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The floor of a write: the same bytes copied into a new array.
void BM_WriteCopy(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        QByteArray copy(bytes.constData(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Every record edited as a cell edit edits it, a character added: the value of its first key
// line, or in a record of struct keys only (preferences) the first field of its first struct
// key, as in a sub list. Returns the records edited.
int editEveryRecord(Cs2Document &doc)
{
    int edited = 0;
    for (Cs2Record &record : doc.records) {
        qsizetype key = -1;
        for (qsizetype i = 0; i < record.lineCount() && key < 0; ++i)
            if (record.lineRef(i).type() == cs2::LineRef::Key)
                key = i;
        if (key >= 0) {
            record.setValue(record.lineKey(key).toString(),
                            record.lineValue(key).toString() + u'1', doc.columns.keys);
            ++edited;
        } else if (const int at = record.firstStruct();
                   at >= 0 && at + 1 < record.lineCount()
                   && record.lineRef(at + 1).type() == cs2::LineRef::SubKey) {
            record.setFieldValue(at, record.lineKey(at + 1).toString(),
                                 record.lineValue(at + 1).toString() + u'1');
            ++edited;
        }
    }
    return edited;
}

// Writing after an edit in every record.
void BM_WriteEdited(benchmark::State &state, const QByteArray &bytes)
{
    Cs2Document doc;
    readDocument(bytes, &doc);
    const int edited = editEveryRecord(doc);
    if (edited != doc.records.size())
        state.SkipWithError("a record without a key line");
    for (auto _ : state) {
        const QByteArray written = doc.toBytes();
        if (written.size() != bytes.size() + edited)
            state.SkipWithError("not written back with the edits");
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_WriteFile(benchmark::State &state, const QByteArray &bytes)
{
    Cs2Document doc;
    readDocument(bytes, &doc);
    for (auto _ : state) {
        const QByteArray written = doc.toBytes();
        if (written != bytes)
            state.SkipWithError("not written back byte for byte");
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// File > Open to the 5000-loco list's window shown (arg 0), beside the floor: an empty window
// shown (arg 1). Each iteration is a program of its own: "first ms" is the mean time of the first
// open in a program, "again ms" of the ones after it; "best first ms" is the least disturbed run.
void BM_MenuOpenToWindowShown(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lokomotive.cs2"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(benchsupport::locoListFromFixture()) < 0) {
            state.SkipWithError("no temporary file");
            return;
        }
    }
    menuwindow::run(state, "open", path);
}

// The child of BM_MenuOpenToWindowShown: File > Open with the open dialog answered by the test
// double; the window of the time before is deleted.
menuwindow::Child openChild(const char *path)
{
    auto dialogs = std::make_shared<testsupport::RecordingDialogs>();
    dialogs->fileToOpen = QString::fromLocal8Bit(path);
    menuwindow::Child child;
    child.command = [dialogs] {
        QAction *open = MenuBar1::get().item(QStringLiteral("FileOpen"));
        return open && (open->trigger(), true);
    };
    child.check = [] { return DocumentWindows::get().windows().size() == 1; };
    child.closeAll = [] {
        for (MetaInfosWindow *w : DocumentWindows::get().windows())
            delete dynamic_cast<WindowMetaInfos *>(w); // leaves the list of windows too
    };
    return child;
}

} // namespace

BENCHMARK(BM_ReadLocoList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLocoList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuOpenToWindowShown)
    ->ArgName("empty_window_floor")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char **argv)
{
    const int child = menuwindow::childMain(argc, argv, [](const char *, const char *extra) { return openChild(extra); });
    if (child >= 0)
        return child;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    static const std::vector<Input> files = inputs();
    // Each figure of a file beside its floor.
    for (const Input &in : files) {
        benchmark::RegisterBenchmark(("BM_Read/" + in.name).c_str(), BM_ReadFile, in.bytes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ReadLineScan/" + in.name).c_str(), BM_ReadLineScan,
                                     in.bytes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Write/" + in.name).c_str(), BM_WriteFile, in.bytes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_WriteEdited/" + in.name).c_str(), BM_WriteEdited,
                                     in.bytes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_WriteCopy/" + in.name).c_str(), BM_WriteCopy, in.bytes)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
