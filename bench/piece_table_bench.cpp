// A document in pieces, held in memory, each measure beside its baseline
// in the same run where it has one:
//
//   the first byte typed in insert mode into the middle of a freshly opened
//       1 GiB document
//       against the same in a 4 KiB document; at most 1.2x
//   1,000 bytes typed at 1,000 random places of a 1 GiB document
//       the pieces made (at most 2,001) and the memory taken (at most 1 MiB)
//       as counters
//   Insert Bytes of 512 MiB into the middle of a 1 GiB document
//       at most 1 ms, and the memory taken (at most 1 MiB) as a counter
//   Replace All, 1 M hits in 1 GiB, the replacement longer than the pattern
//       (bench_search: BM_ReplaceAll against its scan and memcpy baselines);
//       here the memory it takes a hit, old pieces kept for the undo record
//
// Each opening is one piece of a file read into memory, shared by every
// iteration, so that opening costs nothing; the timed steps run on a
// document opened afresh.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/memory_source.h"
#include "core/piece_table.h"
#include "heap_use.h"
#include "random_bytes.h"

namespace corvane {
namespace {

constexpr std::int64_t kGiB = std::int64_t{1} << 30;
constexpr std::int64_t kSmall = 4096;

// A file of n random bytes read into memory.
std::shared_ptr<const CByteSource> FileOf(std::int64_t n) {
    CMemBlock block;
    if (!block.Allocate(static_cast<std::int32_t>(n))) return nullptr;
    bench::FillRandom(block.GetData(), static_cast<std::size_t>(n));
    return std::make_shared<CMemorySource>(std::move(block));
}

const std::shared_ptr<const CByteSource>& File(std::int64_t n) {
    static const auto big = FileOf(kGiB);
    static const auto small = FileOf(kSmall);
    return n == kGiB ? big : small;
}

// The document as opening the file leaves it.
bool Open(CPieceTable& table, std::int64_t n) {
    const auto& file = File(n);
    if (!file) return false;
    const Piece whole{file.get(), 0, file->Size()};
    return table.Reset({file}, std::span(&whole, 1), CPieceTable::kInMemoryMaxSize);
}

template <class Step>
void TimeOnFreshDocument(benchmark::State& state, std::int64_t size, Step step) {
    for (auto _ : state) {
        CPieceTable table;
        if (!Open(table, size)) return state.SkipWithError("no memory");
        const auto start = std::chrono::steady_clock::now();
        const bool done = step(table);
        const auto end = std::chrono::steady_clock::now();
        if (!done) return state.SkipWithError("the step failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void FirstByteTyped(benchmark::State& state, std::int64_t size) {
    const std::uint8_t typed = 0x5A;
    TimeOnFreshDocument(state, size,
                        [&](CPieceTable& t) { return t.Insert(size / 2, std::span(&typed, 1)); });
}

void BM_FirstByteTypedInto4KiBBaseline(benchmark::State& state) { FirstByteTyped(state, kSmall); }
void BM_FirstByteTypedInto1GiB(benchmark::State& state) { FirstByteTyped(state, kGiB); }

void BM_InsertBytes512MiBInto1GiB(benchmark::State& state) {
    std::int64_t grown = 0;
    TimeOnFreshDocument(state, kGiB, [&](CPieceTable& t) {
        const std::int64_t before = HeapInUse();
        const bool done = t.InsertFill(kGiB / 2, 0, kGiB / 2);
        grown = HeapInUse() - before;
        return done && t.GetSize() == kGiB + kGiB / 2;
    });
    state.counters["heap_bytes"] = static_cast<double>(grown);
}

void BM_ThousandBytesAtRandomPlaces(benchmark::State& state) {
    std::size_t pieces = 0;
    std::int64_t grown = 0;
    TimeOnFreshDocument(state, kGiB, [&](CPieceTable& t) {
        std::mt19937_64 random(1);
        const std::int64_t before = HeapInUse();
        const std::uint8_t typed = 0x5A;
        for (int i = 0; i < 1000; ++i) {
            const auto at =
                static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(t.GetSize() + 1));
            if (!t.Insert(at, std::span(&typed, 1))) return false;
        }
        grown = HeapInUse() - before;
        pieces = t.PieceCount();
        return true;
    });
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["heap_bytes"] = static_cast<double>(grown);
}

// A million hits of a pattern evenly spread, each replaced by 8 bytes; the
// old tree is kept, as the undo record keeps its pieces.
void BM_ReplaceAllMemoryPerHit(benchmark::State& state) {
    constexpr std::int64_t kHits = 1'000'000;
    const std::uint8_t pattern[] = {0xFF, '<', '>', 0xFF};
    const std::uint8_t replacement[] = {'r', 'e', 'p', 'l', 'a', 'c', 'e', 'd'};
    CMemBlock block;
    if (!block.Allocate(static_cast<std::int32_t>(kGiB))) return state.SkipWithError("no memory");
    std::memset(block.GetData(), 'x', static_cast<std::size_t>(kGiB));
    const std::int64_t step = kGiB / kHits;
    for (std::int64_t i = 0; i < kHits; ++i)
        std::memcpy(block.GetData() + i * step, pattern, sizeof pattern);
    const std::shared_ptr<const CByteSource> file =
        std::make_shared<CMemorySource>(std::move(block));
    double perHit = 0;
    double slabsPerHit = 0;
    for (auto _ : state) {
        CPieceTable table;
        const Piece whole{file.get(), 0, file->Size()};
        if (!table.Reset({file}, std::span(&whole, 1), CPieceTable::kInMemoryMaxSize))
            return state.SkipWithError("no memory");
        CPieceTree old;
        const std::int64_t before = HeapInUse();
        const std::int64_t beforeSlabs = HeapAndSlabs();
        const auto start = std::chrono::steady_clock::now();
        const ReplaceAllOutcome r = table.ReplaceAll(pattern, replacement, true, {}, &old);
        const auto end = std::chrono::steady_clock::now();
        if (r.count != kHits) return state.SkipWithError("wrong count");
        perHit = static_cast<double>(HeapInUse() - before) / kHits;
        slabsPerHit = static_cast<double>(HeapAndSlabs() - beforeSlabs) / kHits;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["heap_bytes_a_hit"] = perHit;
    state.counters["with_whole_slabs_a_hit"] = slabsPerHit;
}

BENCHMARK(BM_FirstByteTypedInto4KiBBaseline)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK(BM_FirstByteTypedInto1GiB)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK(BM_InsertBytes512MiBInto1GiB)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK(BM_ThousandBytesAtRandomPlaces)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_ReplaceAllMemoryPerHit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace corvane
