// The editor's start, each program started as a person would start it, with
// CORVANE_REPORT_FIRST_PAINT set so that it writes a line when its window is
// first on the screen (the editor a second one, "document", once the window
// of the file named is too) and then ends:
//
//   from exec to the first painted window, the editor with a 1 MiB file
//       against a minimal Qt main window (bench_minimal_window) built in the
//       same tree; the time runs from just before the program is started to
//       the moment its line is read. Goal: the editor's frame at most 1.3x
//       the minimal window
//   the memory the editor holds with a 1 GiB file open (the file read, its
//       window painted), its peak and its resident set, against the same
//       editor with no document. Goal: at most 1 GiB + 40 MiB more
//
// Needs a display: run it under Xvfb, `xvfb-run -a build/bin/bench_start_up`,
// several times, and divide each time by its baseline's.

#include <benchmark/benchmark.h>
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

// A folder for the settings and the file opened, removed at the end.
class Scratch {
  public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "start_up_bench.XXXXXX").string();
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

void TimeTheStart(benchmark::State& state, const std::vector<std::string>& argv,
                  std::size_t lines) {
    if (!HasDisplay(state)) return;
    double document = 0;
    for (auto _ : state) {
        const Told told = Start(argv, lines);
        if (told.times.size() < lines) return state.SkipWithError("the program did not tell");
        state.SetIterationTime(told.times[0]);
        if (lines > 1) document += told.times[1];
    }
    if (lines > 1)
        state.counters["document_ms"] = 1000 * document / static_cast<double>(state.iterations());
}

void BM_MinimalWindowBaseline(benchmark::State& state) {
    TimeTheStart(state, {(ProgramFolder() / "bench_minimal_window").string()}, 1);
}

void BM_EditorWithOneMebibyteFile(benchmark::State& state) {
    TimeTheStart(state, {(ProgramFolder() / "corvane").string(), TheScratch().File()}, 2);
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
    MeasureMemory(state, {(ProgramFolder() / "corvane").string(), file}, 2);
}

BENCHMARK(BM_MinimalWindowBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EditorWithOneMebibyteFile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_EditorMemoryWithNoDocumentBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditorMemoryWithOneGiBFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
