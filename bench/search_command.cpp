// Find over a file too large for memory, as the editor runs it, no hit:
//
//   the whole command's scan: a document opened on the file (mapped), its
//       pieces copied for the search's worker, the scan there in steps with
//       its progress, the outcome back on the program's thread; against
//       memchr of a byte that is not there over a mapping of the same file.
//       Both warm: the baseline runs first and reads every page. Goal: at
//       least 0.7x memchr's speed
//   the same with the text "not here", 8 bytes, which the finder looks for
//       by its two rarest bytes
//
// The file: CORVANE_BENCH_SEARCH_FILE, whose bytes must hold no 0xFF
// (scripts/bench_search_file.sh makes one of 8 GiB and removes it after);
// without it, one of CORVANE_BENCH_SEARCH_MIB MiB (2304: just too large to
// be held in memory) made in CORVANE_BENCH_DIR and removed at the end.
// Report wall time: the scan runs on a thread of its own.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/general_settings.h"
#include "core/search.h"
#include "corvane/commands/search_job.h"
#include "corvane/document/bytara_doc.h"

namespace corvane {
namespace {

constexpr std::uint8_t kAbsent = 0xFF;
constexpr std::int64_t kMiB = std::int64_t{1} << 20;

std::int64_t Setting(const char* name, std::int64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoll(value) : fallback;
}

// The file searched: named, or made here of bytes without kAbsent.
class SearchedFile {
  public:
    SearchedFile() {
        if (const char* named = std::getenv("CORVANE_BENCH_SEARCH_FILE"); named && *named) {
            m_path = named;
            return;
        }
        const char* dir = std::getenv("CORVANE_BENCH_DIR");
        m_path =
            (std::filesystem::path(dir && *dir ? dir : ".") / "search_command_bench.bin").string();
        m_made = true;
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) std::abort();
        std::vector<std::uint8_t> chunk(static_cast<std::size_t>(kMiB));
        std::uint64_t x = 0x9E3779B97F4A7C15u;
        for (std::int64_t left = Setting("CORVANE_BENCH_SEARCH_MIB", 2304); left > 0; --left) {
            for (std::uint8_t& b : chunk) {
                x ^= x << 13;
                x ^= x >> 7;
                x ^= x << 17;
                b = static_cast<std::uint8_t>(x % 255);  // never kAbsent
            }
            if (::write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size()))
                std::abort();
        }
        ::close(fd);
    }
    ~SearchedFile() {
        if (m_made) std::filesystem::remove(m_path);
    }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
    bool m_made = false;
};

SearchedFile& TheFile() {
    static SearchedFile file;
    return file;
}

// The file mapped once for the run, every page read once: memchr then
// finds them in memory, as the document's own mapping does after its first
// scan.
struct WarmMapping {
    std::size_t size = 0;
    const std::uint8_t* data = nullptr;
    WarmMapping() {
        const int fd = ::open(TheFile().Path().c_str(), O_RDONLY | O_CLOEXEC);
        size = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED) std::abort();
        data = static_cast<const std::uint8_t*>(map);
        std::uint8_t sum = 0;
        for (std::size_t i = 0; i < size; i += 4096) sum ^= data[i];
        benchmark::DoNotOptimize(sum);
    }
};

void BM_MemchrOverTheMappingBaseline(benchmark::State& state) {
    static const WarmMapping mapping;
    for (auto _ : state) {
        const void* hit = std::memchr(mapping.data, kAbsent, mapping.size);
        if (hit) std::abort();
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mapping.size));
}

// The document and the search's job, made once.
struct Searching {
    GeneralSettings general;
    CBytaraDoc doc{general};
    CSearchJob job{nullptr};
    Searching() {
        if (!doc.OnOpenDocument(QString::fromStdString(TheFile().Path()))) std::abort();
    }
};

void SearchCommand(benchmark::State& state, const std::string& pattern) {
    static Searching searching;
    SearchRequest request;
    request.pattern = pattern;
    request.askBeforeWrap = false;
    for (auto _ : state) {
        CSearchState search;
        StartSearch(search, 0, searching.doc.GetSize());
        bool ended = false;
        CSearchJob::Outcome outcome = CSearchJob::Outcome::kFound;
        searching.job.Scan(
            searching.doc, request, search, [](WrapTo) { return true; },
            [&](CSearchJob::Outcome o) {
                outcome = o;
                ended = true;
            });
        while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (outcome != CSearchJob::Outcome::kNotFound) std::abort();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            searching.doc.GetSize());
}

void BM_SearchCommandOneByte(benchmark::State& state) {
    SearchCommand(state, std::string(1, static_cast<char>(kAbsent)));
}
void BM_SearchCommandEightBytes(benchmark::State& state) { SearchCommand(state, "not here"); }

BENCHMARK(BM_MemchrOverTheMappingBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchCommandOneByte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchCommandEightBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
