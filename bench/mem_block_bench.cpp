// Inserting or deleting one byte at the start of a 256 MiB block, against a
// plain memmove of the same length measured in the same run: what every
// such byte cost before the block kept its gap. The gap now sits where the
// edits happen, so the block moves nothing and the ratio is far below 1.
//
// Inserting 256 MiB of one fill byte at the start of a 1 GiB block, against
// one memmove of the tail and one memset of the new bytes. A block that has
// room to spare at the start (an insert there undone) only fills, so the
// ratio to the first baseline is about that of the memset. A block just
// loaded has no room: growing it costs no copy (realloc moves the mapping),
// but the kernel has to hand out and zero 256 MiB of new pages while the
// tail moves into them, which no plain memmove in memory already there pays;
// the second baseline grows the same way and is the one to hold that case
// against.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/mem_block.h"

namespace corvane {
namespace {

constexpr std::int32_t kSize = 256 << 20;

void Fill(std::uint8_t* data, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) data[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
}

void BM_MemmoveUpBaseline(benchmark::State& state) {
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(kSize + 1));
    Fill(buffer, kSize + 1);
    for (auto _ : state) {
        std::memmove(buffer + 1, buffer, kSize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
    std::free(buffer);
}

void BM_MemmoveDownBaseline(benchmark::State& state) {
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(kSize + 1));
    Fill(buffer, kSize + 1);
    for (auto _ : state) {
        std::memmove(buffer, buffer + 1, kSize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
    std::free(buffer);
}

void BM_InsertOneByteAtStart(benchmark::State& state) {
    CMemBlock block;
    block.Allocate(kSize);
    Fill(block.GetData(), kSize);
    // The first growth reserves its margin and leaves the gap at the start;
    // keep it out of the timing.
    block.InsertFill(0, 0, 1);
    block.Delete(0, 1);
    const std::uint8_t byte = 0x5A;
    for (auto _ : state) {
        block.Insert(0, &byte, 1);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

void BM_DeleteOneByteAtStart(benchmark::State& state) {
    CMemBlock block;
    block.Allocate(kSize);
    Fill(block.GetData(), kSize);
    for (auto _ : state) {
        block.Delete(0, 1);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

constexpr std::int32_t kLoaded = 1 << 30;
constexpr std::int32_t kInserted = 256 << 20;

// The bytes moved and filled, in memory that is already there.
void BM_MemmoveMemsetBaseline(benchmark::State& state) {
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(std::size_t{kLoaded} + kInserted));
    Fill(buffer, kLoaded + kInserted);
    for (auto _ : state) {
        std::memmove(buffer + kInserted, buffer, kLoaded);
        std::memset(buffer, 0x80, kInserted);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kLoaded});
    std::free(buffer);
}

// The same after growing a just-filled 1 GiB buffer by realloc: the least
// that any growth costs, since the kernel has to hand out (and zero) the new
// pages while the tail moves into them.
void BM_GrownMemmoveMemsetBaseline(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* buffer = static_cast<std::uint8_t*>(std::malloc(kLoaded));
        Fill(buffer, kLoaded);
        state.ResumeTiming();

        auto* grown =
            static_cast<std::uint8_t*>(std::realloc(buffer, std::size_t{kLoaded} + kInserted));
        if (grown == nullptr) state.SkipWithError("no memory");
        std::memmove(grown + kInserted, grown, kLoaded);
        std::memset(grown, 0x80, kInserted);
        benchmark::ClobberMemory();

        state.PauseTiming();
        std::free(grown != nullptr ? grown : buffer);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kLoaded});
}

// A block as loading leaves it, with no room to spare: the insert grows it.
void BM_InsertFillGrowing(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto block = std::make_unique<CMemBlock>();
        block->Allocate(kLoaded);
        Fill(block->GetData(), kLoaded);
        state.ResumeTiming();

        if (!block->InsertFill(0, 0x80, kInserted)) state.SkipWithError("no memory");
        benchmark::ClobberMemory();

        state.PauseTiming();
        block.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kLoaded});
}

// A block that has held the inserted bytes before (an insert undone): the
// room is there already, as the gap at the start.
void BM_InsertFillWithRoom(benchmark::State& state) {
    CMemBlock block;
    block.Allocate(kLoaded);
    Fill(block.GetData(), kLoaded);
    block.InsertFill(0, 0, kInserted);
    block.Delete(0, kInserted);
    for (auto _ : state) {
        if (!block.InsertFill(0, 0x80, kInserted)) state.SkipWithError("no memory");
        benchmark::ClobberMemory();
        state.PauseTiming();
        block.Delete(0, kInserted);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kLoaded});
}

BENCHMARK(BM_MemmoveMemsetBaseline)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_GrownMemmoveMemsetBaseline)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_InsertFillGrowing)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_InsertFillWithRoom)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_MemmoveUpBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertOneByteAtStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemmoveDownBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteOneByteAtStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
