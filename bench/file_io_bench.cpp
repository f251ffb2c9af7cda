// Loading and saving a 256 MiB file, against a plain read and a plain write
// of the same file measured in the same run. Saving also flushes to the disk,
// so its fair baseline is the plain write followed by fsync; the plain write
// alone is shown as well. The files live in a temporary folder that is
// removed at the end.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/file_io.h"

namespace corvane {
namespace {

constexpr std::int32_t kSize = 256 << 20;

class Scratch {
  public:
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "file_io_bench.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        m_dir = pattern;
        m_block.Allocate(kSize);
        for (std::int32_t i = 0; i < kSize; ++i) {
            m_block.GetData()[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
        }
        if (!SaveFile(File(), m_block).ok) std::abort();
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string File() const { return (m_dir / "data.bin").string(); }
    std::string Other() const { return (m_dir / "out.bin").string(); }
    const CMemBlock& Block() const { return m_block; }

  private:
    std::filesystem::path m_dir;
    CMemBlock m_block;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

void PlainWrite(const std::string& path, const CMemBlock& block, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::uint8_t* data = block.GetData();
    std::int64_t left = block.GetSize();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n <= 0) std::abort();
        data += n;
        left -= n;
    }
    if (sync) ::fsync(fd);
    ::close(fd);
}

void BM_PlainReadBaseline(benchmark::State& state) {
    const std::string path = TheScratch().File();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        auto* buffer = static_cast<char*>(std::malloc(kSize));
        std::int64_t done = 0;
        while (done < kSize) {
            const ssize_t n = ::read(fd, buffer + done, static_cast<size_t>(kSize - done));
            if (n <= 0) std::abort();
            done += n;
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

void BM_LoadFile(benchmark::State& state) {
    const std::string path = TheScratch().File();
    for (auto _ : state) {
        LoadResult r = LoadFile(path);
        if (!r.ok) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r.block.GetData());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

void BM_PlainWriteBaseline(benchmark::State& state) {
    for (auto _ : state) PlainWrite(TheScratch().Other(), TheScratch().Block(), false);
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

void BM_PlainWriteFsyncBaseline(benchmark::State& state) {
    for (auto _ : state) PlainWrite(TheScratch().Other(), TheScratch().Block(), true);
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

void BM_SaveFile(benchmark::State& state) {
    for (auto _ : state) {
        SaveResult r = SaveFile(TheScratch().Other(), TheScratch().Block());
        if (!r.ok) state.SkipWithError(r.message.c_str());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

// A file with a second hard link is written over in place, its old bytes
// first copied aside so that a failed write can put them back: about one
// more read and write of the file than a save by replacement.
void BM_SaveFileInPlace(benchmark::State& state) {
    const std::string path = TheScratch().Other();
    if (!SaveFile(path, TheScratch().Block()).ok) std::abort();
    const std::string link = path + ".link";
    std::filesystem::remove(link);
    std::filesystem::create_hard_link(path, link);
    for (auto _ : state) {
        SaveResult r = SaveFile(path, TheScratch().Block());
        if (!r.ok) state.SkipWithError(r.message.c_str());
    }
    std::filesystem::remove(link);
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSize});
}

BENCHMARK(BM_PlainReadBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteFsyncBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFileInPlace)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
