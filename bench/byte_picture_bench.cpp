// The picture of a 1 GiB document (the entropy of 300 blocks and the
// histogram, in one walk over its spans), beside its baseline in the same
// run: one pass of a plain byte-counting loop over the same bytes. Both on
// random bytes (every counter busy) and on zeros (one counter, the loop's
// worst case, each increment waiting on the one before). Also the library
// checksums over the same bytes, against the plain count, for scale.
// Run with --benchmark_repetitions to see the spread.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/byte_picture.h"
#include "core/checksums.h"

namespace corvane {
namespace {

constexpr std::size_t kSize = std::size_t{1} << 30;

std::vector<std::uint8_t>& RandomBlock() {
    static std::vector<std::uint8_t> block = [] {
        std::vector<std::uint8_t> b(kSize);
        std::mt19937_64 random(21);
        for (std::size_t i = 0; i < kSize; i += 8) {
            const std::uint64_t word = random();
            std::memcpy(b.data() + i, &word, 8);
        }
        return b;
    }();
    return block;
}

std::vector<std::uint8_t>& ZeroBlock() {
    // Written once, so that no pass reads the kernel's shared zero page.
    static std::vector<std::uint8_t> block(kSize, 1);
    static const bool zeroed = [] {
        std::fill(block.begin(), block.end(), 0);
        return true;
    }();
    (void)zeroed;
    return block;
}

const std::vector<std::uint8_t>& Block(const benchmark::State& state) {
    return state.range(0) ? ZeroBlock() : RandomBlock();
}

void Bytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_PlainCountBaseline(benchmark::State& state) {
    const auto& data = Block(state);
    for (auto _ : state) {
        std::array<std::uint64_t, 256> counts{};
        for (std::uint8_t byte : data) ++counts[byte];
        benchmark::DoNotOptimize(counts);
    }
    Bytes(state);
}

void BM_BytePicture(benchmark::State& state) {
    const auto& data = Block(state);
    const ByteSpans document(data, {});
    for (auto _ : state) {
        auto picture = ComputeBytePicture(document, 0, document.Size(), 300,
                                          [](std::int64_t, std::int64_t) { return true; });
        benchmark::DoNotOptimize(picture);
    }
    Bytes(state);
}

void BM_LibraryChecksum(benchmark::State& state) {
    const auto& data = RandomBlock();
    const ByteSpans document(data, {});
    const auto kind = static_cast<ChecksumKind>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<CHasher> hasher = MakeLibraryHasher(kind);
        CHasher* hashers[] = {hasher.get()};
        FeedHashers(document, 0, document.Size(), hashers, {});
        benchmark::DoNotOptimize(hasher->Result());
    }
    state.SetLabel(std::string(kChecksums[static_cast<std::size_t>(state.range(0))].name));
    Bytes(state);
}

// Argument: 0 random bytes, 1 zeros.
BENCHMARK(BM_PlainCountBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryChecksum)
    ->Arg(static_cast<int>(ChecksumKind::Crc32))
    ->Arg(static_cast<int>(ChecksumKind::Adler32))
    ->Arg(static_cast<int>(ChecksumKind::XxHash64))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
