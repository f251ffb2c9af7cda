// Find All on a generated 1 GiB block in memory, each measure beside its
// plain baseline in the same run:
//
//   a fixed 8-byte pattern, no hit                  against memchr
//   the same with 1 M hits, the list filled         against the no-hit scan
//   a pattern with a wildcard, 41 FF ?? 00, no hit  against memchr
//   PK\x03\x04.{26}, the streaming scan             against Vectorscan's own block scan
//   the same three searches of the same file, as whole commands (the file
//   mapped, then scanned)                           against rg --count-matches
//                                                   on the cached file
//
// The random bytes are all but 0xFF, so a pattern holding 0xFF is never
// found. The file for the whole commands is written once below the build
// tree's temporary folder and read once before timing, so that both sides
// find it cached; the ripgrep rows are skipped where rg is not installed.
// Run with --benchmark_repetitions to see the spread.

#include <benchmark/benchmark.h>
#include <hs/hs.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/find_all.h"
#include "core/find_pattern.h"
#include "core/piece_tree.h"
#include "random_bytes.h"

namespace corvane {
namespace {

constexpr std::size_t kSize = std::size_t{1} << 30;
constexpr std::uint8_t kAbsent = 0xFF;
const char* const kFixed = "31 68 9F FF 0D 7B 22 58";
const char* const kMasked = "41 FF ?? 00";
const char* const kRegex = "PK\\x03\\x04.{26}";

const std::vector<std::uint8_t>& RandomBlock() {
    static const std::vector<std::uint8_t> block = bench::RandomBytes(kSize, {kAbsent});
    return block;
}

FindPattern Pattern(const char* hex) {
    return *ReadPattern(hex, {.kind = PatternKind::Hex}).pattern;
}

// The fixed pattern planted every 1,073 bytes: 1,000,000 hits and more.
const std::vector<std::uint8_t>& HitBlock() {
    static const std::vector<std::uint8_t> block = [] {
        std::vector<std::uint8_t> b = RandomBlock();
        const std::vector<std::uint8_t> p = Pattern(kFixed).alternatives[0].bytes;
        for (std::size_t at = 0; at + p.size() <= b.size(); at += 1073)
            std::memcpy(b.data() + at, p.data(), p.size());
        return b;
    }();
    return block;
}

void Bytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_MemchrBaseline(benchmark::State& state) {
    const auto& data = RandomBlock();
    for (auto _ : state) benchmark::DoNotOptimize(std::memchr(data.data(), kAbsent, data.size()));
    Bytes(state);
}
BENCHMARK(BM_MemchrBaseline)->Unit(benchmark::kMillisecond);

void FindAllOver(benchmark::State& state, const std::vector<std::uint8_t>& data,
                 const FindPattern& pattern) {
    std::size_t hits = 0;
    for (auto _ : state) {
        const FindAllResult r = FindAll(ByteSpans(data, {}), 0, kSize, pattern);
        hits = r.hits.size();
        benchmark::DoNotOptimize(r.hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
    Bytes(state);
}

void BM_FindAllFixed8NoHit(benchmark::State& state) {
    FindAllOver(state, RandomBlock(), Pattern(kFixed));
}
BENCHMARK(BM_FindAllFixed8NoHit)->Unit(benchmark::kMillisecond);

void BM_FindAllFixed8MillionHits(benchmark::State& state) {
    FindAllOver(state, HitBlock(), Pattern(kFixed));
}
BENCHMARK(BM_FindAllFixed8MillionHits)->Unit(benchmark::kMillisecond);

void BM_FindAllMaskedNoHit(benchmark::State& state) {
    FindAllOver(state, RandomBlock(), Pattern(kMasked));
}
BENCHMARK(BM_FindAllMaskedNoHit)->Unit(benchmark::kMillisecond);

void BM_FindAllRegex(benchmark::State& state) {
    FindPattern p;
    p.regex = kRegex;
    FindAllOver(state, RandomBlock(), p);
}
BENCHMARK(BM_FindAllRegex)->Unit(benchmark::kMillisecond);

int CountMatch(unsigned, unsigned long long, unsigned long long, unsigned, void* count) {
    ++*static_cast<std::size_t*>(count);
    return 0;
}

void BM_VectorscanBlockBaseline(benchmark::State& state) {
    hs_database_t* db = nullptr;
    hs_compile_error_t* error = nullptr;
    if (hs_compile(kRegex, HS_FLAG_DOTALL | HS_FLAG_SOM_LEFTMOST, HS_MODE_BLOCK, nullptr, &db,
                   &error) != HS_SUCCESS) {
        state.SkipWithError("the expression was refused");
        hs_free_compile_error(error);
        return;
    }
    hs_scratch_t* scratch = nullptr;
    hs_alloc_scratch(db, &scratch);
    const auto& data = RandomBlock();
    std::size_t count = 0;
    for (auto _ : state)
        hs_scan(db, reinterpret_cast<const char*>(data.data()), static_cast<unsigned>(data.size()),
                0, scratch, &CountMatch, &count);
    hs_free_scratch(scratch);
    hs_free_database(db);
    Bytes(state);
}
BENCHMARK(BM_VectorscanBlockBaseline)->Unit(benchmark::kMillisecond);

// The block as a file, written once and read once so that it is cached.
const std::string& BlockFile() {
    static const std::string path = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path();
        std::string p = (dir / "corvane_find_all_bench.bin").string();
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(HitBlock().data()),
                  static_cast<std::streamsize>(kSize));
        out.close();
        std::string warm = "cat '" + p + "' > /dev/null";
        if (std::system(warm.c_str()) != 0) p.clear();
        std::atexit([] {
            std::filesystem::remove(std::filesystem::temp_directory_path() /
                                    "corvane_find_all_bench.bin");
        });
        return p;
    }();
    return path;
}

// Our whole command: the file mapped, its hits listed.
void WholeCommand(benchmark::State& state, const FindPattern& pattern) {
    const std::string& path = BlockFile();
    std::size_t hits = 0;
    for (auto _ : state) {
        const MapResult mapped = MapFile(path);
        if (!mapped.ok) {
            state.SkipWithError("the file could not be mapped");
            return;
        }
        const auto tree = CPieceTree::FromPieces(mapped.pieces);
        hits = FindAll(ByteSpans(*tree), 0, static_cast<std::int64_t>(kSize), pattern).hits.size();
    }
    state.counters["hits"] = static_cast<double>(hits);
    Bytes(state);
}

void Ripgrep(benchmark::State& state, const char* pattern) {
    if (std::system("command -v rg > /dev/null 2>&1") != 0) {
        state.SkipWithError("rg is not installed");
        return;
    }
    const std::string command = std::string("rg --count-matches -a --no-unicode -- '") + pattern +
                                "' '" + BlockFile() + "' > /dev/null";
    for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
    Bytes(state);
}

// ripgrep's own spelling of the three patterns: bytes as \x escapes, "."
// over any byte with (?s).
const char* const kRgFixed = "1h\\x9F\\xFF\\x0D\\{\"X";
const char* const kRgMasked = "A\\xFF(?s:.)\\x00";
const char* const kRgRegex = "(?s)PK\\x03\\x04.{26}";

void BM_CommandFixed8(benchmark::State& state) { WholeCommand(state, Pattern(kFixed)); }
void BM_RipgrepFixed8(benchmark::State& state) { Ripgrep(state, kRgFixed); }
void BM_CommandMasked(benchmark::State& state) { WholeCommand(state, Pattern(kMasked)); }
void BM_RipgrepMasked(benchmark::State& state) { Ripgrep(state, kRgMasked); }
void BM_CommandRegex(benchmark::State& state) {
    FindPattern p;
    p.regex = kRegex;
    WholeCommand(state, p);
}
void BM_RipgrepRegex(benchmark::State& state) { Ripgrep(state, kRgRegex); }
BENCHMARK(BM_CommandFixed8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RipgrepFixed8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandMasked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RipgrepMasked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandRegex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RipgrepRegex)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
