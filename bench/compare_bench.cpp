// Comparing two equal 1 GiB documents, against one memcmp of the same bytes
// measured in the same run. The comparison walks straight runs with memcmp,
// so the ratio should stay close to 1.

#include <benchmark/benchmark.h>

#include <cstring>

#include "core/compare_files.h"
#include "core/mem_block.h"

namespace corvane {
namespace {

constexpr std::int32_t kSize = 1 << 30;

// The two documents, made once and shared by every benchmark here.
struct EqualPair {
    CMemBlock a, b;
    EqualPair() {
        a.Allocate(kSize);
        b.Allocate(kSize);
        std::uint8_t* p = a.GetData();
        for (std::int32_t i = 0; i < kSize; ++i)
            p[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
        std::memcpy(b.GetData(), p, kSize);
    }
    std::span<const std::uint8_t> First() const { return {a.GetData(), kSize}; }
    std::span<const std::uint8_t> Second() const { return {b.GetData(), kSize}; }
};

const EqualPair& Pair() {
    static const EqualPair pair;
    return pair;
}

void BM_MemcmpBaseline(benchmark::State& state) {
    const EqualPair& pair = Pair();
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memcmp(pair.a.GetData(), pair.b.GetData(), kSize));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

// From offset 0 in both: one straight run.
void BM_CompareFromTheStart(benchmark::State& state) {
    const EqualPair& pair = Pair();
    for (auto _ : state) {
        const CompareResult r = CompareCyclic(pair.First(), 0, pair.Second(), 0);
        if (r.status != CompareStatus::Match) state.SkipWithError("the blocks differ");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

// From the middle of both: two runs, either side of the wrap.
void BM_CompareFromTheMiddle(benchmark::State& state) {
    const EqualPair& pair = Pair();
    for (auto _ : state) {
        const CompareResult r = CompareCyclic(pair.First(), kSize / 2, pair.Second(), kSize / 2);
        if (r.status != CompareStatus::Match) state.SkipWithError("the blocks differ");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

BENCHMARK(BM_MemcmpBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareFromTheStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareFromTheMiddle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
