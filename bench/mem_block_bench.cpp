// Inserting or deleting one byte at the start of a 256 MiB block, against a
// plain memmove of the same length measured in the same run. The block moves
// its tail in place, so the ratio should stay close to 1.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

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
    // The first growth reserves an eighth more; keep it out of the timing.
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

BENCHMARK(BM_MemmoveUpBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertOneByteAtStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemmoveDownBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteOneByteAtStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
