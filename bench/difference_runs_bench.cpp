// Finding every run of differing bytes between two 1 GiB documents, each
// against a baseline measured in the same run:
//
//   two equal documents                     against one memcmp of them
//   (the comparison shares the work among up to 4 threads, memcmp is one)
//   10,000 scattered differing runs         against memcmp of equal data
//   the whole command on two files on disk  against `cmp -l` on the same
//     (both mapped, compared, the runs in      two files, already cached
//     their list)
//
// The files are written below CORVANE_BENCH_DIR (else the working folder)
// and removed at the end.

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/difference_runs.h"
#include "core/file_io.h"
#include "core/piece_tree.h"
#include "core/posix_file.h"
#include "core/unique_fd.h"

namespace corvane {
namespace {

constexpr std::size_t kSize = std::size_t{1} << 30;
constexpr int kRuns = 10'000;

// Two equal documents, and the places of the scattered runs that the
// second one takes on while a benchmark needs them.
struct Pair {
    std::vector<std::uint8_t> a, b;
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // offset, length
    Pair() : a(kSize) {
        std::mt19937_64 random(22);
        for (std::size_t i = 0; i < kSize; i += 8) {
            const std::uint64_t w = random();
            std::memcpy(a.data() + i, &w, 8);
        }
        b = a;
        for (int k = 0; k < kRuns; ++k) {
            const std::size_t length = 1 + random() % 64;
            runs.emplace_back(random() % (kSize - length), length);
        }
    }
    void Flip() {
        for (const auto& [at, n] : runs)
            for (std::size_t i = at; i < at + n; ++i) b[i] ^= 0x5A;
    }
    ByteSpans First() const { return ByteSpans(a, {}); }
    ByteSpans Second() const { return ByteSpans(b, {}); }
};

Pair& ThePair() {
    static Pair pair;
    return pair;
}

void BM_MemcmpOfEqualDocuments(benchmark::State& state) {
    Pair& pair = ThePair();
    for (auto _ : state) benchmark::DoNotOptimize(std::memcmp(pair.a.data(), pair.b.data(), kSize));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_RunsOfEqualDocuments(benchmark::State& state) {
    Pair& pair = ThePair();
    for (auto _ : state) {
        const DifferenceReport r = FindDifferenceRuns(pair.First(), 0, pair.Second(), 0);
        if (r.runCount != 0) state.SkipWithError("the documents differ");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_RunsScattered(benchmark::State& state) {
    Pair& pair = ThePair();
    pair.Flip();
    for (auto _ : state) {
        const DifferenceReport r = FindDifferenceRuns(pair.First(), 0, pair.Second(), 0);
        if (r.runCount == 0 || r.runCount > kRuns) state.SkipWithError("wrong runs");
        state.counters["runs"] = static_cast<double>(r.runCount);
    }
    pair.Flip();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

// The two files of the scattered pair on disk, written once and read once
// so that both measures find them cached.
struct Files {
    std::string folder, one, two;
    Files() {
        const char* dir = std::getenv("CORVANE_BENCH_DIR");
        folder = std::string(dir ? dir : ".") + "/difference_runs_bench";
        std::filesystem::create_directories(folder);
        one = folder + "/one.bin";
        two = folder + "/two.bin";
        Pair& pair = ThePair();
        pair.Flip();
        Write(one, pair.a);
        Write(two, pair.b);
        pair.Flip();
    }
    ~Files() { std::filesystem::remove_all(folder); }
    static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
        if (!fd.valid() ||
            WriteAll(fd.get(), bytes.data(), static_cast<std::int64_t>(bytes.size())) != 0)
            std::abort();
    }
};

Files& TheFiles() {
    static Files files;
    return files;
}

void BM_CmpMinusL(benchmark::State& state) {
    Files& files = TheFiles();
    // Not to /dev/null, where cmp stops at the first difference.
    const std::string command =
        "cmp -l " + files.one + " " + files.two + " > " + files.folder + "/cmp.txt";
    for (auto _ : state) {
        if (std::system(command.c_str()) == -1) state.SkipWithError("cmp did not run");
    }
}

void BM_WholeCommandOnFiles(benchmark::State& state) {
    Files& files = TheFiles();
    for (auto _ : state) {
        const MapResult one = MapFile(files.one);
        const MapResult two = MapFile(files.two);
        if (!one.ok || !two.ok) state.SkipWithError("cannot map the files");
        const auto tree1 = CPieceTree::FromPieces(one.pieces);
        const auto tree2 = CPieceTree::FromPieces(two.pieces);
        const DifferenceReport r = FindDifferenceRuns(ByteSpans(*tree1), 0, ByteSpans(*tree2), 0);
        if (r.runCount == 0 || r.runCount > kRuns) state.SkipWithError("wrong runs");
    }
}

// Wall time throughout: the comparison shares its work among threads.
BENCHMARK(BM_MemcmpOfEqualDocuments)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunsOfEqualDocuments)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunsScattered)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CmpMinusL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WholeCommandOnFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corvane
