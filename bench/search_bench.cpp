// The search engine on a generated 1 GiB block, each measure beside its
// plain baseline in the same run:
//
//   scan forward, no hit, random bytes, patterns of 1 to 32 bytes
//       against memchr for a byte that is not there, and against memmem
//   the same on zero-filled bytes, pattern 00 00 00 01    against memchr
//       and against memmem; 00 00 01 00 backwards
//   the worst case: bytes of only 0 and 1, every hit of a 24-byte pattern
//       of them, forwards and backwards                   against memmem
//   the same with the pattern planted every 5,000 bytes   against memmem
//   the same in letters a and b of either case, ignoring case
//                                                         against memmem
//   alternating a b a b of either case, a 64-byte pattern of them broken in
//       its middle, ignoring case, no hit, both ways      against memmem on
//                                                         the 0 1 twin
//   scan backward, no hit                                 against memrchr
//   scan ignoring case, no hit                            against memchr
//   Replace All, a longer replacement, 1 M hits
//       against the scan alone plus one memcpy of the block
//
// The random bytes are all but 0xFF, 'Q' and 'q', so a pattern with one of
// them is never found: a pattern of 1 byte is that byte, one of 2 bytes ends
// in it, and a longer one has it in the middle, so that its first and last
// bytes still agree with the data as often as chance has it. The exact scans
// look for 0xFF and the scans ignoring case for 'q', in patterns of letters,
// so that every byte compared is folded. Every
// benchmark takes the fastest path the processor has (the argument of the
// Sse2 ones forces SSE2). Run with --benchmark_repetitions to see the spread.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "core/byte_finder.h"
#include "core/mem_block.h"
#include "core/memory_source.h"
#include "core/piece_table.h"
#include "random_bytes.h"

namespace corvane {
namespace {

constexpr std::size_t kSize = std::size_t{1} << 30;
constexpr std::uint8_t kAbsent = 0xFF;
constexpr std::uint8_t kAbsentLetter = 'q';

// Pages touched, so that no scan reads the kernel's shared zero page.
std::vector<std::uint8_t>& RandomBlock() {
    static std::vector<std::uint8_t> block =
        bench::RandomBytes(kSize, {kAbsent, kAbsentLetter, 'Q'});
    return block;
}

std::vector<std::uint8_t>& ZeroBlock() {
    static std::vector<std::uint8_t> block(kSize, 0);
    return block;
}

std::vector<std::uint8_t> AbsentPattern(std::size_t length, bool letters) {
    std::vector<std::uint8_t> p(length);
    for (std::size_t i = 0; i < length; ++i)
        p[i] = letters ? static_cast<std::uint8_t>((i % 2 ? 'A' : 'a') + (i * 7) % 16)
                       : static_cast<std::uint8_t>(0x31 + i * 37 % 200);
    p[length <= 2 ? length - 1 : length / 2] = letters ? kAbsentLetter : kAbsent;
    return p;
}

void Bytes(benchmark::State& state, std::size_t n) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

void BM_MemchrBaseline(benchmark::State& state) {
    const auto& data = RandomBlock();
    for (auto _ : state) benchmark::DoNotOptimize(std::memchr(data.data(), kAbsent, data.size()));
    Bytes(state, kSize);
}

void BM_MemrchrBaseline(benchmark::State& state) {
    const auto& data = RandomBlock();
    for (auto _ : state) benchmark::DoNotOptimize(::memrchr(data.data(), kAbsent, data.size()));
    Bytes(state, kSize);
}

void BM_MemmemBaseline(benchmark::State& state) {
    const auto& data = RandomBlock();
    const auto pattern = AbsentPattern(static_cast<std::size_t>(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ::memmem(data.data(), data.size(), pattern.data(), pattern.size()));
    Bytes(state, kSize);
}

void Scan(benchmark::State& state, const std::vector<std::uint8_t>& data,
          const std::vector<std::uint8_t>& pattern, bool ignoreCase, bool backward,
          FinderPath path = BestFinderPath()) {
    const CByteFinder finder(pattern, ignoreCase, path);
    const std::span<const std::uint8_t> span(data);
    const auto top = static_cast<std::int64_t>(data.size());
    for (auto _ : state) {
        const std::int64_t hit =
            backward ? finder.FindLast(span, 0, top) : finder.FindFirst(span, 0, top);
        if (hit >= 0) state.SkipWithError("the pattern is there");
        benchmark::DoNotOptimize(hit);
    }
    Bytes(state, kSize);
}

std::size_t Length(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

void BM_ScanForward(benchmark::State& state) {
    Scan(state, RandomBlock(), AbsentPattern(Length(state), false), false, false);
}

void BM_ScanForwardSse2(benchmark::State& state) {
    Scan(state, RandomBlock(), AbsentPattern(Length(state), false), false, false,
         FinderPath::kSse2);
}

void BM_ScanBackward(benchmark::State& state) {
    Scan(state, RandomBlock(), AbsentPattern(Length(state), false), false, true);
}

void BM_ScanIgnoringCase(benchmark::State& state) {
    Scan(state, RandomBlock(), AbsentPattern(Length(state), true), true, false);
}

void BM_ZeroMemchrBaseline(benchmark::State& state) {
    const auto& data = ZeroBlock();
    for (auto _ : state) benchmark::DoNotOptimize(std::memchr(data.data(), 1, data.size()));
    Bytes(state, kSize);
}

void BM_ZeroScanForward(benchmark::State& state) {
    Scan(state, ZeroBlock(), {0, 0, 0, 1}, false, false);
}

void BM_ZeroScanBackward(benchmark::State& state) {
    Scan(state, ZeroBlock(), {0, 0, 1, 0}, false, true);
}

void BM_ZeroMemmemBaseline(benchmark::State& state) {
    const auto& data = ZeroBlock();
    const std::uint8_t pattern[] = {0, 0, 0, 1};
    for (auto _ : state)
        benchmark::DoNotOptimize(::memmem(data.data(), data.size(), pattern, sizeof pattern));
    Bytes(state, kSize);
}

// Bytes of only 0 and 1, so that every pair of pattern bytes agrees with the
// data at a quarter of the offsets; the pattern is there some 64 times.
std::vector<std::uint8_t>& BinaryBlock() {
    static std::vector<std::uint8_t> block = [] {
        std::vector<std::uint8_t> b(kSize);
        std::uint64_t x = 2463534242ull;
        for (std::size_t i = 0; i < kSize; i += 64) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            for (std::size_t k = 0; k < 64; ++k) b[i + k] = static_cast<std::uint8_t>((x >> k) & 1);
        }
        return b;
    }();
    return block;
}

const std::vector<std::uint8_t> kBinaryPattern = {1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1,
                                                  1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0};

// Every hit of pattern in data by memmem, one after the other.
void MemmemHits(benchmark::State& state, const std::vector<std::uint8_t>& data,
                const std::vector<std::uint8_t>& pattern) {
    std::int64_t count = 0;
    for (auto _ : state) {
        count = 0;
        const std::uint8_t* end = data.data() + data.size();
        for (const std::uint8_t* at = data.data();;) {
            const void* hit =
                ::memmem(at, static_cast<std::size_t>(end - at), pattern.data(), pattern.size());
            if (!hit) break;
            ++count;
            at = static_cast<const std::uint8_t*>(hit) + 1;
        }
    }
    state.counters["hits"] = static_cast<double>(count);
    Bytes(state, kSize);
}

void BM_BinaryMemmemBaseline(benchmark::State& state) {
    MemmemHits(state, BinaryBlock(), kBinaryPattern);
}

// The same block with the pattern planted every 5,000 bytes: a backward scan
// that found the last hit below a point by searching forwards would read far
// more than the bytes between them.
std::vector<std::uint8_t>& CloseHitsBlock() {
    static std::vector<std::uint8_t> block = [] {
        std::vector<std::uint8_t> b = BinaryBlock();
        for (std::size_t at = 0; at + kBinaryPattern.size() <= b.size(); at += 5000)
            std::copy(kBinaryPattern.begin(), kBinaryPattern.end(),
                      b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    }();
    return block;
}

void BM_CloseHitsMemmemBaseline(benchmark::State& state) {
    MemmemHits(state, CloseHitsBlock(), kBinaryPattern);
}

// Every hit of finder in data, one after the other.
void HitCount(benchmark::State& state, const std::vector<std::uint8_t>& data,
              const CByteFinder& finder, bool backward) {
    const std::span<const std::uint8_t> span(data);
    const auto top = static_cast<std::int64_t>(data.size());
    std::int64_t count = 0;
    for (auto _ : state) {
        count = 0;
        if (backward) {
            for (std::int64_t at = finder.FindLast(span, 0, top); at >= 0;
                 at = finder.FindLast(span, 0, at - 1))
                ++count;
        } else {
            for (std::int64_t at = finder.FindFirst(span, 0, top); at >= 0;
                 at = finder.FindFirst(span, at + 1, top))
                ++count;
        }
    }
    state.counters["hits"] = static_cast<double>(count);
    Bytes(state, kSize);
}

void BM_BinaryScanForward(benchmark::State& state) {
    HitCount(state, BinaryBlock(), CByteFinder(kBinaryPattern, false), false);
}
void BM_BinaryScanBackward(benchmark::State& state) {
    HitCount(state, BinaryBlock(), CByteFinder(kBinaryPattern, false), true);
}
void BM_CloseHitsScanForward(benchmark::State& state) {
    HitCount(state, CloseHitsBlock(), CByteFinder(kBinaryPattern, false), false);
}
void BM_CloseHitsScanBackward(benchmark::State& state) {
    HitCount(state, CloseHitsBlock(), CByteFinder(kBinaryPattern, false), true);
}

// Blocks and patterns of bits in letters, each 0 as 'a' and each 1 as 'b', in
// either case at random, searched for ignoring case: the same hits, each
// byte compared folded.
std::vector<std::uint8_t> Letters(const std::vector<std::uint8_t>& bits) {
    std::vector<std::uint8_t> cases(bits.size());
    bench::FillRandom(cases.data(), cases.size(), {}, 7);
    std::vector<std::uint8_t> letters(bits.size());
    for (std::size_t i = 0; i < bits.size(); ++i)
        letters[i] = static_cast<std::uint8_t>((bits[i] ? 'b' : 'a') ^ (cases[i] & 0x20));
    return letters;
}

std::vector<std::uint8_t>& LetterBlock() {
    static std::vector<std::uint8_t> block = Letters(BinaryBlock());
    return block;
}

// The worst case of a scan that checks each candidate from the left: bits
// 0101... and a 64-bit pattern of them broken in its middle, so that its rare
// pair and its first bytes agree with every other offset.
std::vector<std::uint8_t>& AlternatingBlock() {
    static std::vector<std::uint8_t> block = [] {
        std::vector<std::uint8_t> b(kSize);
        for (std::size_t i = 0; i < kSize; ++i) b[i] = static_cast<std::uint8_t>(i % 2);
        return b;
    }();
    return block;
}

std::vector<std::uint8_t> AlternatingPattern() {
    std::vector<std::uint8_t> p(64);
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i % 2);
    p[32] = 1;
    return p;
}

void BM_AlternatingMemmemBaseline(benchmark::State& state) {
    const auto& data = AlternatingBlock();
    const auto pattern = AlternatingPattern();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ::memmem(data.data(), data.size(), pattern.data(), pattern.size()));
    Bytes(state, kSize);
}

void BM_AlternatingScanIgnoringCase(benchmark::State& state) {
    static const std::vector<std::uint8_t> data = Letters(AlternatingBlock());
    HitCount(state, data, CByteFinder(Letters(AlternatingPattern()), true), state.range(0) != 0);
}

void LetterScan(benchmark::State& state, bool backward) {
    HitCount(state, LetterBlock(), CByteFinder(Letters(kBinaryPattern), true), backward);
}

void BM_LetterScanIgnoringCaseForward(benchmark::State& state) { LetterScan(state, false); }
void BM_LetterScanIgnoringCaseBackward(benchmark::State& state) { LetterScan(state, true); }

// Replace All: the pattern "\xFF<>\xFF" planted a million times, evenly
// spread, each replaced by 8 bytes.
constexpr std::int64_t kHits = 1'000'000;
const std::uint8_t kPattern[] = {kAbsent, '<', '>', kAbsent};
const std::uint8_t kReplacement[] = {'r', 'e', 'p', 'l', 'a', 'c', 'e', 'd'};

std::vector<std::uint8_t>& HitBlock() {
    static std::vector<std::uint8_t> block = [] {
        std::vector<std::uint8_t> b = RandomBlock();
        const std::size_t step = kSize / kHits;
        for (std::int64_t i = 0; i < kHits; ++i)
            std::memcpy(b.data() + static_cast<std::size_t>(i) * step, kPattern, sizeof kPattern);
        return b;
    }();
    return block;
}

void BM_ReplaceAllScanBaseline(benchmark::State& state) {
    const auto& data = HitBlock();
    const CByteFinder finder(kPattern, false);
    const std::span<const std::uint8_t> span(data);
    const auto top = static_cast<std::int64_t>(data.size());
    for (auto _ : state) {
        std::int64_t count = 0;
        for (std::int64_t at = finder.FindFirst(span, 0, top); at >= 0;
             at = finder.FindFirst(span, at + finder.Length(), top))
            ++count;
        if (count != kHits) state.SkipWithError("wrong count");
    }
    Bytes(state, kSize);
}

void BM_ReplaceAllMemcpyBaseline(benchmark::State& state) {
    const auto& data = HitBlock();
    std::vector<std::uint8_t> copy(kSize, 1);
    for (auto _ : state) {
        std::memcpy(copy.data(), data.data(), kSize);
        benchmark::ClobberMemory();
    }
    Bytes(state, kSize);
}

// As the editor does it: on the pieces of a file read into memory, the
// old tree kept for the undo record.
void BM_ReplaceAll(benchmark::State& state) {
    const auto& source = HitBlock();
    CMemBlock block;
    if (!block.Insert(0, source.data(), static_cast<std::int32_t>(kSize)))
        return state.SkipWithError("no memory");
    const std::shared_ptr<const CByteSource> file =
        std::make_shared<CMemorySource>(std::move(block));
    const Piece whole{file.get(), 0, file->Size()};
    for (auto _ : state) {
        state.PauseTiming();
        CPieceTable table;
        if (!table.Reset({file}, std::span(&whole, 1), CPieceTable::kInMemoryMaxSize))
            return state.SkipWithError("no memory");
        CPieceTree old;
        state.ResumeTiming();
        const auto result = table.ReplaceAll(kPattern, kReplacement, true, {}, &old);
        if (result.count != kHits) state.SkipWithError("wrong count");
        benchmark::ClobberMemory();
        state.PauseTiming();
        table = CPieceTable();
        old.Clear();
        state.ResumeTiming();
    }
    Bytes(state, kSize);
}

BENCHMARK(BM_MemchrBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemmemBaseline)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanForward)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanForwardSse2)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroMemchrBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroScanForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroScanBackward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroMemmemBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryMemmemBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryScanForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryScanBackward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseHitsMemmemBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseHitsScanForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseHitsScanBackward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetterScanIgnoringCaseForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetterScanIgnoringCaseBackward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlternatingMemmemBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlternatingScanIgnoringCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemrchrBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanBackward)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanIgnoringCase)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllScanBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllMemcpyBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
