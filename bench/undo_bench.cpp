// Deleting a 128 MiB selection with its undo record and taking it back, as
// the Delete and Undo commands do, against the two plain copies that saving
// and restoring the bytes need at the least, measured in the same run: once
// into memory already touched, once into fresh memory as the undo record
// gets it (the kernel then hands out and zeroes every page).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "core/edit_layer.h"
#include "core/mem_block.h"

namespace corvane {
namespace {

constexpr std::int32_t kSize = 160 << 20;
constexpr std::int32_t kSelected = 128 << 20;
constexpr std::int32_t kStart = 16 << 20;

void Fill(std::uint8_t* data, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) data[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
}

void BM_SaveAndRestoreCopyBaseline(benchmark::State& state) {
    auto* document = static_cast<std::uint8_t*>(std::malloc(kSize));
    auto* saved = static_cast<std::uint8_t*>(std::malloc(kSelected));
    Fill(document, kSize);
    for (auto _ : state) {
        std::memcpy(saved, document + kStart, kSelected);
        benchmark::ClobberMemory();
        std::memcpy(document + kStart, saved, kSelected);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSelected});
    std::free(saved);
    std::free(document);
}

void BM_SaveAndRestoreFreshCopyBaseline(benchmark::State& state) {
    auto* document = static_cast<std::uint8_t*>(std::malloc(kSize));
    Fill(document, kSize);
    for (auto _ : state) {
        auto* saved = static_cast<std::uint8_t*>(std::malloc(kSelected));
        std::memcpy(saved, document + kStart, kSelected);
        benchmark::ClobberMemory();
        std::memcpy(document + kStart, saved, kSelected);
        benchmark::ClobberMemory();
        std::free(saved);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSelected});
    std::free(document);
}

void BM_DeleteSelectionAndUndo(benchmark::State& state) {
    CMemBlock block;
    block.Allocate(kSize);
    Fill(block.GetData(), kSize);
    CEditLayer doc;
    doc.Reset(std::move(block));
    doc.SetUndoLimitK(kSelected / 1024);
    for (auto _ : state) {
        doc.Delete(kStart, kSelected);
        doc.Undo();
        benchmark::ClobberMemory();
    }
    if (doc.GetSize() != kSize) state.SkipWithError("the undo did not restore the size");
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSelected});
}

BENCHMARK(BM_SaveAndRestoreCopyBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndRestoreFreshCopyBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSelectionAndUndo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
