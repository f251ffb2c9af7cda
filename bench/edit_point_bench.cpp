// Editing at one point, on a 1 GiB document of random bytes, each measure
// beside its plain baseline in the same run:
//
//   1,000 bytes typed in insert mode at the start, after the first
//       against one memmove of 1 GiB by one byte (what each typed byte cost
//       before the gap); the thousand together should take at most 0.1x
//   one insert 1 MiB away from the last one
//       against one memmove of 1 MiB as far as the gap is wide; at most 1.2x
//   a search (no hit, so the whole document) of a document just typed into
//   in the middle
//       against the same search of one untouched since it was loaded; at most
//       1.1x
//   a save (a new file each time, flushed to the disk) of a document just
//       typed into in the middle, written from its three pieces
//       against the same save of one untouched since it was loaded; at most
//       1.1x
//
// The edits go through the edit layer, as typing does, undo records and
// all. Every measure runs a fixed number of iterations and builds its own
// document, so that no more than two of them are in memory at once. Run the
// program several times and divide each time by its baseline's.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "core/edit_layer.h"
#include "core/file_io.h"
#include "core/mem_block.h"
#include "core/search.h"
#include "random_bytes.h"

namespace corvane {
namespace {

constexpr std::int32_t kSize = 1 << 30;
constexpr std::int32_t kMiB = 1 << 20;
constexpr std::int32_t kTyped = 1000;
// The pattern searched for has 0xFF in the middle, a byte the documents
// never hold.
constexpr const char* kAbsentHex = "31FF4752";

// Random bytes, all but 0xFF, every page touched.
void Fill(std::uint8_t* data, std::size_t n) { bench::FillRandom(data, n, {0xFF}); }

// A document of kSize random bytes, as loading a file leaves it.
std::unique_ptr<CEditLayer> LoadedDocument() {
    auto layer = std::make_unique<CEditLayer>();
    CMemBlock block;
    if (!block.Allocate(kSize)) return nullptr;
    Fill(block.GetData(), kSize);
    layer->Reset(std::move(block));
    layer->SetUndoLimitK(4);
    return layer;
}

constexpr std::uint8_t kTypedByte = 0x5A;

// A loaded document with n bytes typed from caret on; null without memory.
// The first byte starts a chunk of typed bytes; no byte of the file moves.
std::unique_ptr<CEditLayer> DocumentTypedInto(std::int32_t caret, std::int32_t n) {
    std::unique_ptr<CEditLayer> doc = LoadedDocument();
    for (std::int32_t i = 0; doc && i < n; ++i) {
        if (doc->Insert(caret + i, {&kTypedByte, 1}) != EditResult::Done) doc.reset();
    }
    return doc;
}

std::uint8_t* Buffer(std::size_t n) {
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(n));
    if (buffer != nullptr) Fill(buffer, n);
    return buffer;
}

void BM_MemmoveOneGiBByOneByteBaseline(benchmark::State& state) {
    std::uint8_t* buffer = Buffer(std::size_t{kSize} + 1);
    if (buffer == nullptr) return state.SkipWithError("no memory");
    for (auto _ : state) {
        std::memmove(buffer + 1, buffer, kSize);
        benchmark::ClobberMemory();
    }
    std::free(buffer);
}

void BM_TypeThousandBytesAtTheStart(benchmark::State& state) {
    const std::unique_ptr<CEditLayer> doc = DocumentTypedInto(0, 1);
    if (!doc) return state.SkipWithError("no memory");
    for (auto _ : state) {
        for (std::int32_t caret = 1; caret <= kTyped; ++caret) doc->Insert(caret, {&kTypedByte, 1});
        benchmark::ClobberMemory();
        state.PauseTiming();
        for (std::int32_t i = 0; i < kTyped; ++i) doc->Undo();
        state.ResumeTiming();
    }
    if (doc->GetSize() != kSize + 1) state.SkipWithError("the undos did not restore the size");
}

// The gap of a block that has grown once is as wide as the growth's margin;
// moving it 1 MiB moves 1 MiB of bytes that far.
void BM_MemmoveOneMiBBaseline(benchmark::State& state) {
    constexpr std::size_t kApart = CMemBlock::kMaxGrowthMargin;
    std::uint8_t* buffer = Buffer(std::size_t{kSize} + kApart);
    if (buffer == nullptr) return state.SkipWithError("no memory");
    std::uint8_t* const at = buffer + kSize / 2;
    bool up = true;
    for (auto _ : state) {
        if (up)
            std::memmove(at + kApart, at, kMiB);
        else
            std::memmove(at, at + kApart, kMiB);
        up = !up;
        benchmark::ClobberMemory();
    }
    std::free(buffer);
}

void BM_InsertOneMiBAwayFromTheLast(benchmark::State& state) {
    std::int32_t caret = kSize / 2;
    const std::unique_ptr<CEditLayer> doc = DocumentTypedInto(caret++, 1);
    if (!doc) return state.SkipWithError("no memory");
    bool forward = true;
    for (auto _ : state) {
        caret += forward ? kMiB : -kMiB;
        doc->Insert(caret++, {&kTypedByte, 1});
        forward = !forward;
        benchmark::ClobberMemory();
    }
}

void Search(benchmark::State& state, const CEditLayer& doc) {
    FindSettings find;
    find.searchStrings[0] = kAbsentHex;
    find.numSearchStrings = 1;
    find.findAscii = 0;
    find.findDown = 1;
    const SearchRequest request = MakeSearchRequest(find, false);
    for (auto _ : state) {
        CSearchState search;
        StartSearch(search, 0, doc.GetSize());
        const ScanResult result = Scan(doc.Spans(), request, search, {});
        if (result != ScanResult::kNotFound) state.SkipWithError("the pattern is there");
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{doc.GetSize()});
}

// A temporary folder for the saved file, removed at the end.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "edit_point_bench.XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) m_dir = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool Made() const { return !m_dir.empty(); }
    std::string File() const { return (m_dir / "saved.bin").string(); }

  private:
    std::filesystem::path m_dir;
};

void Save(benchmark::State& state, const CEditLayer& doc) {
    const ScratchFolder scratch;
    if (!scratch.Made()) return state.SkipWithError("no temporary folder");
    for (auto _ : state) {
        const SaveResult result = SaveFile(scratch.File(), doc.Spans());
        if (!result.ok) state.SkipWithError(result.message.c_str());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{doc.GetSize()});
}

using WholeDocumentWork = void (*)(benchmark::State&, const CEditLayer&);

// The work on a document untouched since it was loaded: the baseline.
template <WholeDocumentWork Work>
void OnUntouched(benchmark::State& state) {
    const std::unique_ptr<CEditLayer> doc = LoadedDocument();
    if (!doc) return state.SkipWithError("no memory");
    Work(state, *doc);
}

// The same work on a document just typed into in the middle: the two
// halves of the file and the typed run between them, three pieces.
template <WholeDocumentWork Work>
void OnJustTypedInto(benchmark::State& state) {
    const std::unique_ptr<CEditLayer> doc = DocumentTypedInto(kSize / 2, kTyped);
    if (!doc) return state.SkipWithError("no memory");
    Work(state, *doc);
    if (doc->Table().PieceCount() != 3) state.SkipWithError("the typed bytes are not one piece");
}

BENCHMARK(BM_MemmoveOneGiBByOneByteBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TypeThousandBytesAtTheStart)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_MemmoveOneMiBBaseline)->Unit(benchmark::kMicrosecond)->Iterations(4000);
BENCHMARK(BM_InsertOneMiBAwayFromTheLast)->Unit(benchmark::kMicrosecond)->Iterations(4000);
BENCHMARK(OnUntouched<Search>)
    ->Name("BM_SearchUntouchedBaseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(OnJustTypedInto<Search>)
    ->Name("BM_SearchJustTypedInto")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(OnUntouched<Save>)
    ->Name("BM_SaveUntouchedBaseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(OnJustTypedInto<Save>)
    ->Name("BM_SaveJustTypedInto")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace corvane
