// The editor's start, each program started as a person would start it, with
// CORVANE_REPORT_FIRST_PAINT set so that it writes a line when its window is
// first on the screen (the editor: "frame", then "document" once the rows of
// the file named are painted, then "whole" once that file has been read
// whole) and then ends. The time runs from just before the program is
// started to the moment its line is read:
//
//   from exec to the first painted rows of the file, the editor with a 1 MiB
//       file against a minimal Qt main window (bench_minimal_window) built in
//       the same tree, to its first paint. Goal: at most 1.3x. The counters
//       frame_ms and whole_ms tell when the editor's frame showed and when
//       the file was read whole
//   the same for a 1 GiB file held in memory (its rows shown at once, the
//       rest read behind them) and a 100 GiB sparse file (mapped), against
//       the 1 MiB file. Goal: at most 1.3x
//   the memory the editor holds with a 1 GiB file open (the file read
//       whole, its window painted), its peak and its resident set, against
//       the same editor with no document. Goal: at most 1 GiB + 40 MiB more
//
// The files go in CORVANE_BENCH_DIR (a disk, not tmpfs) when it is set, else
// in the temporary folder, and are removed at the end; CORVANE_BENCH_SPARSE_GIB
// sizes the sparse file (100). Needs a display: run it under Xvfb,
// `xvfb-run -a build/bin/bench_start_up --benchmark_repetitions=5`, and
// divide each median by its baseline's.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// The folder of the files made, CORVANE_BENCH_DIR or the temporary one.
fs::path FilesFolder() {
    const char* dir = std::getenv("CORVANE_BENCH_DIR");
    return dir && *dir ? fs::path(dir) : fs::temp_directory_path();
}

// A folder for the settings and the files opened, removed at the end.
class Scratch {
  public:
    Scratch() {
        std::string pattern = (FilesFolder() / "start_up_bench.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        m_dir = pattern;
        fs::create_directory(m_dir / "config");
        fs::create_directory(m_dir / "runtime");
        fs::permissions(m_dir / "runtime", fs::perms::owner_all);
        std::ofstream out(File(), std::ios::binary);
        std::string bytes(1 << 20, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + i / 7);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::string Config() const { return (m_dir / "config").string(); }
    std::string Runtime() const { return (m_dir / "runtime").string(); }
    std::string File() const { return (m_dir / "one-mebibyte.bin").string(); }
    // A file of 1 GiB of bytes that differ, written when first asked for;
    // empty when it cannot be.
    std::string LargeFile() {
        const fs::path path = m_dir / "one-gibibyte.bin";
        if (fs::exists(path)) return path.string();
        std::ofstream out(path, std::ios::binary);
        std::string piece(1 << 20, '\0');
        for (std::size_t n = 0; n < 1024 && out; ++n) {
            for (std::size_t i = 0; i < piece.size(); ++i)
                piece[i] = static_cast<char>(i * 131 + n * 7 + i / 4093);
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        }
        return out ? path.string() : std::string();
    }
    // A sparse file of CORVANE_BENCH_SPARSE_GIB (100) GiB with 16 stretches
    // of 1 MiB of data spread over it, made when first asked for; empty
    // when it cannot be.
    std::string SparseFile() {
        const fs::path path = m_dir / "sparse.bin";
        if (fs::exists(path)) return path.string();
        const char* gib = std::getenv("CORVANE_BENCH_SPARSE_GIB");
        const std::int64_t size = (gib && *gib ? std::atoll(gib) : 100) << 30;
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return {};
        bool ok = ::ftruncate(fd, size) == 0;
        const std::string island(1 << 20, '\x5A');
        for (int i = 0; i < 16 && ok; ++i)
            ok = ::pwrite(fd, island.data(), island.size(), size / 16 * i) ==
                 static_cast<ssize_t>(island.size());
        ::close(fd);
        return ok ? path.string() : std::string();
    }

  private:
    fs::path m_dir;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

// What a program told: how long after its start it wrote each line, in
// seconds (none when it could not be started), and the memory it held as
// it wrote its last line (peak and resident, in KiB, from /proc).
struct Told {
    std::vector<double> times;
    long peakKiB = 0;
    long residentKiB = 0;
};

long StatusKiB(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return 0;
}

Told Start(const std::vector<std::string>& argv, std::size_t lines) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("CORVANE_REPORT_FIRST_PAINT=1");
    env.push_back("XDG_CONFIG_HOME=" + TheScratch().Config());
    env.push_back("XDG_RUNTIME_DIR=" + TheScratch().Runtime());
    std::vector<char*> envp, args;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (std::string& a : argCopy) args.push_back(a.data());
    args.push_back(nullptr);

    Told told;
    int out[2];
    if (::pipe(out) != 0) return told;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int err = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (err == 0) {
        char c;
        while (::read(out[0], &c, 1) == 1) {
            if (c != '\n') continue;
            told.times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            // Read at once, before the program has begun to end.
            if (told.times.size() == lines) {
                told.residentKiB = StatusKiB(pid, "VmRSS");
                told.peakKiB = StatusKiB(pid, "VmHWM");
            }
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(out[0]);
    return told;
}

bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run -a");
    return false;
}

// The lines that the editor writes.
constexpr std::size_t kFrame = 0, kDocument = 1, kWhole = 2, kEditorLines = 3;

void TimeTheStart(benchmark::State& state, const std::vector<std::string>& argv,
                  std::size_t lines) {
    if (!HasDisplay(state)) return;
    double frame = 0;
    double whole = 0;
    for (auto _ : state) {
        const Told told = Start(argv, lines);
        if (told.times.size() < lines) return state.SkipWithError("the program did not tell");
        // The editor's figure is its file's rows, not its empty frame.
        state.SetIterationTime(told.times[lines > 1 ? kDocument : 0]);
        frame += told.times[kFrame];
        if (lines > 1) whole += told.times[kWhole];
    }
    if (lines == 1) return;
    const auto runs = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = 1000 * frame / runs;
    state.counters["whole_ms"] = 1000 * whole / runs;
}

void BM_MinimalWindowBaseline(benchmark::State& state) {
    TimeTheStart(state, {(ProgramFolder() / "bench_minimal_window").string()}, 1);
}

void TimeTheRowsOf(benchmark::State& state, const std::string& file) {
    if (file.empty()) return state.SkipWithError("the file could not be written");
    TimeTheStart(state, {(ProgramFolder() / "corvane").string(), file}, kEditorLines);
}

void BM_RowsOfOneMebibyteFile(benchmark::State& state) {
    TimeTheRowsOf(state, TheScratch().File());
}

void BM_RowsOfOneGibibyteFile(benchmark::State& state) {
    TimeTheRowsOf(state, TheScratch().LargeFile());
}

void BM_RowsOfSparseFile(benchmark::State& state) {
    TimeTheRowsOf(state, TheScratch().SparseFile());
}

void MeasureMemory(benchmark::State& state, const std::vector<std::string>& argv,
                   std::size_t lines) {
    if (!HasDisplay(state)) return;
    Told told;
    for (auto _ : state) told = Start(argv, lines);
    if (told.times.size() < lines) return state.SkipWithError("the program did not tell");
    state.counters["peak_MiB"] = static_cast<double>(told.peakKiB) / 1024;
    state.counters["resident_MiB"] = static_cast<double>(told.residentKiB) / 1024;
}

void BM_EditorMemoryWithNoDocumentBaseline(benchmark::State& state) {
    MeasureMemory(state, {(ProgramFolder() / "corvane").string()}, 1);
}

void BM_EditorMemoryWithOneGiBFile(benchmark::State& state) {
    const std::string file = TheScratch().LargeFile();
    if (file.empty()) return state.SkipWithError("the file could not be written");
    MeasureMemory(state, {(ProgramFolder() / "corvane").string(), file}, kEditorLines);
}

BENCHMARK(BM_MinimalWindowBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RowsOfOneMebibyteFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RowsOfOneGibibyteFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RowsOfSparseFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EditorMemoryWithNoDocumentBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditorMemoryWithOneGiBFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
