// Files too large for memory, mapped, each measure beside its plain baseline
// in the same run:
//
//   scan forward, no hit, a mapped file with its pages in memory (warm)
//       against memchr over the same mapped bytes
//   compare a mapped file with its copy, also mapped   against memcmp
//   scan a sparse file: its holes as fills, its data mapped
//       against memchr over the data alone
//   insert, overwrite and delete one byte at the start, middle and end of
//   the sparse file in pieces     against the same in a 4 KiB document:
//   as steps of the tree alone, and as a person makes them (the edit layer,
//   each edit with its undo record and taken back by Undo)
//   save a document held in memory after one changed byte, its unchanged
//   bytes copied from its file    against cp of the file plus sync of the
//       copy, and against writing it all from memory (the save before)
//   the anonymous memory that opening the sparse file takes (a counter)
//   half the sparse file deleted, the delete undone, copied and pasted,
//       with the heap that takes (a counter)
//
// The sizes come from the environment, small by default so that a run on a
// laptop takes a minute; scripts/bench_big_files.sh sets the full ones:
//   CORVANE_BENCH_DIR          where the files go (a disk, not tmpfs; default .)
//   CORVANE_BENCH_MAPPED_MIB   the mapped file and its copy (1024)
//   CORVANE_BENCH_SPARSE_GIB   the sparse file (3)
//   CORVANE_BENCH_ISLAND_MIB   each of its 16 data stretches (16)
//   CORVANE_BENCH_SAVE_MIB     the document saved (256)
// The files are made on first use and removed at the end.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/byte_finder.h"
#include "core/byte_spans.h"
#include "core/edit_layer.h"
#include "core/file_io.h"
#include "core/fill_source.h"
#include "core/mapped_source.h"
#include "core/memory_source.h"
#include "core/piece_table.h"
#include "core/piece_tree.h"
#include "core/read_guard.h"
#include "core/save_pieces.h"
#include "core/span_reads.h"
#include "core/typed_source.h"
#include "heap_use.h"
#include "random_bytes.h"

extern char** environ;

namespace corvane {
namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr std::uint8_t kAbsent = 0xFF;

std::int64_t Setting(const char* name, std::int64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoll(value) : fallback;
}

// Bytes that are never kAbsent.
void FillWithData(std::uint8_t* bytes, std::int64_t n, std::uint64_t seed) {
    bench::FillRandom(bytes, static_cast<std::size_t>(n), {kAbsent}, seed);
}

void WriteData(int fd, std::int64_t offset, std::int64_t n, std::uint64_t seed) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(n, 64 * kMiB)));
    for (std::int64_t done = 0; done < n;) {
        const std::int64_t piece = std::min<std::int64_t>(n - done, buffer.size());
        FillWithData(buffer.data(), piece, seed + static_cast<std::uint64_t>(done));
        if (::pwrite(fd, buffer.data(), piece, offset + done) != piece) std::abort();
        done += piece;
    }
}

std::int64_t AnonymousBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) return std::atoll(line.c_str() + 8) * 1024;
    }
    return 0;
}

// A file opened as a document too large for memory: mapped, in pieces.
struct MappedDocument {
    std::unique_ptr<CMappedSource> source;
    CFillSource zeros{0};
    CPieceTree tree;

    explicit MappedDocument(const std::string& path) {
        int err = 0;
        std::optional<MappedFile> file = MappedFile::Open(path, &err);
        if (!file) std::abort();
        source = std::make_unique<CMappedSource>(std::move(*file));
        std::optional<CPieceTree> pieces = CPieceTree::FromPieces(source->Pieces(zeros));
        if (!pieces) std::abort();
        tree = std::move(*pieces);
    }
    // Reads every page once, so that the scans find them in memory.
    void Warm() const {
        const MappedFile& file = source->File();
        for (const FileExtent& e : file.DataExtents()) {
            const std::uint8_t* p = file.Data() + e.offset;
            auto touch = [&] {
                std::uint8_t sum = 0;
                for (std::int64_t i = 0; i < e.length; i += 4096) sum ^= p[i];
                benchmark::DoNotOptimize(sum);
            };
            if (!RunGuarded(touch)) std::abort();
        }
    }
};

class Files {
  public:
    Files() {
        std::string pattern =
            (std::filesystem::path(
                 std::getenv("CORVANE_BENCH_DIR") ? std::getenv("CORVANE_BENCH_DIR") : ".") /
             "mapped_bench.XXXXXX")
                .string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        m_dir = std::filesystem::absolute(pattern);
    }
    ~Files() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // A file of data and a copy of it, both mapped and in memory.
    const MappedDocument& Mapped(bool copy) {
        if (!m_mapped) {
            const std::int64_t size = Setting("CORVANE_BENCH_MAPPED_MIB", 1024) * kMiB;
            for (const char* name : {"mapped", "copy"}) {
                const int fd = ::open(Path(name).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
                WriteData(fd, 0, size, 1);
                ::close(fd);
            }
            m_mapped = std::make_unique<MappedDocument>(Path("mapped"));
            m_copy = std::make_unique<MappedDocument>(Path("copy"));
            m_mapped->Warm();
            m_copy->Warm();
        }
        return copy ? *m_copy : *m_mapped;
    }

    // A sparse file with 16 stretches of data spread over it.
    const MappedDocument& Sparse() {
        if (!m_sparse) {
            const std::int64_t size = Setting("CORVANE_BENCH_SPARSE_GIB", 3) * 1024 * kMiB;
            const std::int64_t island = Setting("CORVANE_BENCH_ISLAND_MIB", 16) * kMiB;
            const int fd = ::open(Path("sparse").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
            if (::ftruncate(fd, size) != 0) std::abort();
            for (int i = 0; i < 16; ++i) WriteData(fd, size / 16 * i + size / 64, island, i);
            ::close(fd);
            const std::int64_t before = AnonymousBytes();
            m_sparse = std::make_unique<MappedDocument>(Path("sparse"));
            m_sparseAnonymous = AnonymousBytes() - before;
            m_sparse->Warm();
        }
        return *m_sparse;
    }
    std::int64_t SparseAnonymous() const { return m_sparseAnonymous; }

    // A file of data to be read into memory and saved.
    const std::string& SaveFile() {
        if (m_saveFile.empty()) {
            m_saveFile = Path("save");
            const int fd = ::open(m_saveFile.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
            WriteData(fd, 0, Setting("CORVANE_BENCH_SAVE_MIB", 256) * kMiB, 3);
            ::fsync(fd);
            ::close(fd);
        }
        return m_saveFile;
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

  private:
    std::filesystem::path m_dir;
    std::unique_ptr<MappedDocument> m_mapped, m_copy, m_sparse;
    std::int64_t m_sparseAnonymous = 0;
    std::string m_saveFile;
};

Files& TheFiles() {
    static Files files;
    return files;
}

// memchr over every data stretch of a mapped document, under the guard.
void MemchrOverData(const MappedDocument& doc) {
    const MappedFile& file = doc.source->File();
    for (const FileExtent& e : file.DataExtents()) {
        const void* hit = nullptr;
        auto scan = [&] {
            hit = std::memchr(file.Data() + e.offset, kAbsent, static_cast<std::size_t>(e.length));
        };
        if (!RunGuarded(scan) || hit) std::abort();
    }
}

void ScanDocument(const MappedDocument& doc) {
    static const std::uint8_t pattern[] = {kAbsent};
    const CByteFinder finder(pattern, false);
    const ByteSpans spans(doc.tree);
    if (finder.FindFirst(spans, 0, spans.Size()) != -1) std::abort();
}

void SetBytes(benchmark::State& state, std::int64_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

void BM_MappedMemchrBaseline(benchmark::State& state) {
    const MappedDocument& doc = TheFiles().Mapped(false);
    for (auto _ : state) MemchrOverData(doc);
    SetBytes(state, doc.tree.Size());
}

void BM_MappedScanForward(benchmark::State& state) {
    const MappedDocument& doc = TheFiles().Mapped(false);
    for (auto _ : state) ScanDocument(doc);
    SetBytes(state, doc.tree.Size());
}

void BM_MappedMemcmpBaseline(benchmark::State& state) {
    const MappedFile& a = TheFiles().Mapped(false).source->File();
    const MappedFile& b = TheFiles().Mapped(true).source->File();
    for (auto _ : state) {
        int order = 1;
        auto compare = [&] {
            order = std::memcmp(a.Data(), b.Data(), static_cast<std::size_t>(a.Size()));
        };
        if (!RunGuarded(compare) || order != 0) std::abort();
    }
    SetBytes(state, a.Size());
}

// The rest of the span that holds the byte at offset.
Span SpanFrom(const ByteSpans& spans, std::int64_t offset) {
    auto [start, span] = spans.SpanAt(offset);
    if (!span.IsFill()) span.data += offset - start;
    span.length -= offset - start;
    return span;
}

// The comparison as the document walks it: span against span, the first
// difference found within each.
void BM_MappedCompare(benchmark::State& state) {
    const MappedDocument& a = TheFiles().Mapped(false);
    const MappedDocument& b = TheFiles().Mapped(true);
    const std::int64_t size = a.tree.Size();
    for (auto _ : state) {
        const ByteSpans first(a.tree), second(b.tree);
        for (std::int64_t at = 0; at < size;) {
            const Span x = SpanFrom(first, at), y = SpanFrom(second, at);
            std::int64_t differs = 0;
            if (!FirstDifference(x, y, &differs) || differs >= 0) std::abort();
            at += std::min(x.length, y.length);
        }
    }
    SetBytes(state, size);
}

void BM_SparseMemchrOverDataBaseline(benchmark::State& state) {
    const MappedDocument& doc = TheFiles().Sparse();
    for (auto _ : state) MemchrOverData(doc);
    state.counters["anon_MiB_after_open"] =
        static_cast<double>(TheFiles().SparseAnonymous()) / kMiB;
}

void BM_SparseScanForward(benchmark::State& state) {
    const MappedDocument& doc = TheFiles().Sparse();
    for (auto _ : state) ScanDocument(doc);
}

// One edit and its reversal at the start, middle or end (argument 0, 1, 2)
// of a document in pieces: insert a typed byte and cut it out again,
// overwrite one (cut one byte, insert one) and put the old one back.
void EditAndUndo(CPieceTree& tree, const Piece& typed, std::int64_t at) {
    if (!tree.Insert(at, typed)) std::abort();
    std::optional<CPieceTree> inserted = tree.Cut(at, 1);
    std::optional<CPieceTree> old = tree.Cut(at, 1);
    if (!inserted || !old || !tree.Insert(at, typed)) std::abort();
    std::optional<CPieceTree> over = tree.Cut(at, 1);
    if (!over || !tree.Paste(at, std::move(*old))) std::abort();
    benchmark::DoNotOptimize(tree.Size());
}

void EditBench(benchmark::State& state, CPieceTree& tree) {
    const std::shared_ptr<CTypedSource> chunk = CTypedSource::Make(1);
    const std::uint8_t b = 'x';
    chunk->Append(std::span(&b, 1));
    const Piece typed{chunk.get(), 0, 1};
    const std::int64_t at = state.range(0) == 0   ? 0
                            : state.range(0) == 1 ? tree.Size() / 2
                                                  : tree.Size() - 1;
    for (auto _ : state) EditAndUndo(tree, typed, at);
}

void BM_SmallDocumentEditBaseline(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(4096, 'a');
    CMemBlock block;
    if (!block.Insert(0, bytes.data(), 4096)) std::abort();
    CMemorySource source(std::move(block));
    std::optional<CPieceTree> tree = CPieceTree::FromPieces(std::vector<Piece>{{&source, 0, 4096}});
    EditBench(state, *tree);
}

void BM_SparseEdit(benchmark::State& state) {
    // The benchmark's own tree, so that the scans see the file unchanged.
    const MappedDocument& doc = TheFiles().Sparse();
    std::optional<CPieceTree> tree = CPieceTree::FromPieces(doc.source->Pieces(doc.zeros));
    EditBench(state, *tree);
}

// The same edits as a person makes them, through the document's edit layer
// with their undo records (argument 0: insert, 1: overwrite, 2: delete),
// each taken back by Undo, at the start, middle or end (second argument 0,
// 1, 2): what one keystroke and one Undo cost.
void LayerEditBench(benchmark::State& state, CEditLayer& layer) {
    const std::int64_t size = layer.GetSize();
    const std::int64_t at = state.range(1) == 0 ? 0 : state.range(1) == 1 ? size / 2 : size - 1;
    const std::uint8_t b = 'x';
    for (auto _ : state) {
        const EditResult done = state.range(0) == 0   ? layer.Insert(at, std::span(&b, 1))
                                : state.range(0) == 1 ? layer.Overwrite(at, b)
                                                      : layer.Delete(at, 1);
        if (done != EditResult::Done || layer.Undo() != EditResult::Done) std::abort();
    }
    if (layer.GetSize() != size) std::abort();
}

void BM_SmallDocumentLayerEditBaseline(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(4096, 'a');
    CMemBlock block;
    if (!block.Insert(0, bytes.data(), 4096)) std::abort();
    CEditLayer layer;
    layer.Reset(std::move(block));
    LayerEditBench(state, layer);
}

// The sparse file as the editor opens a file too large for memory.
const MapResult& MappedSparse() {
    static const MapResult mapped = [] {
        TheFiles().Sparse();  // made on first use
        MapResult m = MapFile(TheFiles().Path("sparse"));
        if (!m.ok) std::abort();
        return m;
    }();
    return mapped;
}

CPieceTable SparseTable() {
    const MapResult& mapped = MappedSparse();
    CPieceTable table;
    if (!table.Reset({mapped.file, mapped.zeros}, mapped.pieces, INT64_MAX, mapped.file.get()))
        std::abort();
    return table;
}

void BM_SparseLayerEdit(benchmark::State& state) {
    CEditLayer layer;
    layer.Reset(SparseTable());
    LayerEditBench(state, layer);
}

// Half of the sparse file (50 GiB of the full one) as a document: deleted
// and the delete undone, then copied and pasted at its end, each a step of
// pieces alone. The heap the four steps leave taken is a counter.
void BM_SparseDeleteUndoCopyPasteHalf(benchmark::State& state) {
    const std::int64_t size = MappedSparse().file->Size();
    std::int64_t heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CPieceTable table = SparseTable();
        const std::int64_t before = HeapInUse();
        state.ResumeTiming();
        std::optional<CPieceTree> removed = table.Exchange(size / 4, size / 2, CPieceTree());
        if (!removed || !table.Exchange(size / 4, 0, std::move(*removed))) std::abort();
        std::optional<CPieceTable::Clip> clip = table.CopyPieces(size / 4, size / 2);
        if (!clip) std::abort();
        std::optional<CPieceTree> pasted = table.Adopt(*clip);
        if (!pasted || !table.Exchange(table.GetSize(), 0, std::move(*pasted))) std::abort();
        state.PauseTiming();
        clip.reset();
        heap = HeapInUse() - before;
        state.ResumeTiming();
    }
    state.counters["heap_bytes_left"] = static_cast<double>(heap);
}

void Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
}

void BM_SaveCpAndSyncBaseline(benchmark::State& state) {
    const std::string& file = TheFiles().SaveFile();
    const std::string copy = TheFiles().Path("cp");
    for (auto _ : state) {
        Spawn({"cp", file, copy});
        Spawn({"sync", copy});
    }
}

// A document read into memory with one byte changed in its middle, saved
// to another name (argument 1: the unchanged bytes copied from the file;
// 0: all written from memory, as before).
void BM_SaveAfterOneChangedByte(benchmark::State& state) {
    const std::string& file = TheFiles().SaveFile();
    LoadResult loaded = LoadFile(file);
    if (!loaded.ok) std::abort();
    const std::int64_t size = loaded.block.GetSize();
    CMemorySource original(std::move(loaded.block));
    const std::shared_ptr<CTypedSource> chunk = CTypedSource::Make(1);
    const std::uint8_t b = 'x';
    chunk->Append(std::span(&b, 1));
    std::optional<CPieceTree> tree = CPieceTree::FromPieces(std::vector<Piece>{
        {&original, 0, size / 2}, {chunk.get(), 0, 1}, {&original, size / 2 + 1, size / 2 - 1}});
    // The benchmark's file was written a moment ago: its stamp is taken as
    // if the read had come later, as it does for a file opened in the
    // editor.
    const UniqueFd unchanged =
        state.range(0) ? OpenIfUnchanged(file, loaded.stamp, FileClockNow() + 3'000'000'000)
                       : UniqueFd();
    if (state.range(0) && !unchanged.valid()) std::abort();
    const std::string copy = TheFiles().Path("saved");
    for (auto _ : state) {
        if (!corvane::SaveFile(copy, BytesOf(*tree, &original, unchanged.get())).ok) std::abort();
    }
}

BENCHMARK(BM_MappedMemchrBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MappedScanForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MappedMemcmpBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MappedCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparseMemchrOverDataBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparseScanForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallDocumentEditBaseline)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SparseEdit)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallDocumentLayerEditBaseline)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SparseLayerEdit)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SparseDeleteUndoCopyPasteHalf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveCpAndSyncBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveAfterOneChangedByte)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace corvane
