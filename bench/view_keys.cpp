// The editor's window on a file too large for memory, each measure beside
// its baseline in the same run, from the key to the window painted again
// (the key sent, its events handled, the window painted):
//
//   a byte typed (two hex digits) at offset 0, the middle and the end of
//   the sparse file, mapped        against the same in a 4 KiB file
//       (counter p99_us: the slowest key but 1 in 100)
//   PageDown through the sparse file, mapped
//       against PageDown through a file of 1 GiB held in memory
//   the anonymous memory (RssAnon) with the sparse file open in a window
//       against the editor with a 1 MiB file open (counters, MiB)
//
// Sizes from the environment, small by default; scripts/bench_big_files.sh
// sets the full ones:
//   CORVANE_BENCH_DIR          where the files go (a disk, not tmpfs; default .)
//   CORVANE_BENCH_SPARSE_GIB   the sparse file (3)
//   CORVANE_BENCH_MEMORY_MIB   the file held in memory for PageDown (256)
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/general_settings.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/settings_store.h"
#include "corvane/view/bytara_view.h"

namespace corvane {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kMiB = std::int64_t{1} << 20;

std::int64_t SizeFrom(const char* name, std::int64_t fallback, std::int64_t unit) {
    const char* text = std::getenv(name);
    return (text && *text ? std::atoll(text) : fallback) * unit;
}

// RssAnon of /proc/self/status, in bytes.
std::int64_t RssAnon() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long long kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "RssAnon: %lld kB", &kib) == 1) break;
    std::fclose(status);
    return kib * 1024;
}

// A file of size bytes, holes but for 4 KiB of data at its start, middle and
// end; removed with the object.
class BenchFile {
  public:
    BenchFile(const std::string& name, std::int64_t size) {
        const char* dir = std::getenv("CORVANE_BENCH_DIR");
        m_path = (std::filesystem::path(dir && *dir ? dir : ".") /
                  (name + "." + std::to_string(::getpid())))
                     .string();
        const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::ftruncate(fd, size) != 0) std::abort();
        std::vector<char> data(4096);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('A' + i % 26);
        const std::int64_t n = std::min<std::int64_t>(4096, size);
        for (const std::int64_t at : {std::int64_t{0}, size / 2 - n / 2, size - n})
            if (::pwrite(fd, data.data(), static_cast<std::size_t>(n), at) != n) std::abort();
        ::close(fd);
    }
    ~BenchFile() { std::filesystem::remove(m_path); }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

const BenchFile& SparseFile() {
    static const BenchFile file("view_bench_sparse",
                                SizeFrom("CORVANE_BENCH_SPARSE_GIB", 3, 1024 * kMiB));
    return file;
}

// A document open in a window of 40 rows, shown and painted once.
class Window {
  public:
    explicit Window(const std::string& path) : m_doc(m_general) {
        if (!m_doc.OnOpenDocument(QString::fromStdString(path))) std::abort();
        m_view = std::make_unique<CBytaraView>(&m_doc, m_settings);
        m_view->resize(900, 40 * m_view->CharHeight());
        m_view->OnInitialUpdate();
        m_view->show();
        QApplication::setActiveWindow(m_view.get());
        m_view->setFocus();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_view->viewport()->repaint();
    }
    CBytaraView& View() { return *m_view; }
    CBytaraDoc& Doc() { return m_doc; }

    // Sends the key and handles the events it posted, painting or not.
    void Send(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(m_view.get(), &press);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // Sends the key, handles the events it posted and paints the whole
    // window at once (what a page step paints; more than a typed byte's
    // cells, alike for every file): the time that took.
    Clock::duration KeyToPaint(int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                               const QString& text = {}) {
        const Clock::time_point start = Clock::now();
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(m_view.get(), &press);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_view->viewport()->repaint();
        return Clock::now() - start;
    }

  private:
    GeneralSettings m_general;
    CSettingsStore m_settings;
    CBytaraDoc m_doc;
    std::unique_ptr<CBytaraView> m_view;
};

double Percentile99(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    const auto at = static_cast<std::size_t>(static_cast<double>(samples.size() - 1) * 0.99);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

// Typing one byte (two hex digits, overwriting) at the place, over and
// over: Left after each byte brings the caret back, untimed.
void TypeAt(benchmark::State& state, Window& window, std::int64_t offset) {
    window.View().GoToOffset(offset);
    std::vector<double> keys;
    for (auto _ : state) {
        const Clock::duration first = window.KeyToPaint(Qt::Key_4, Qt::NoModifier, "4");
        const Clock::duration second = window.KeyToPaint(Qt::Key_1, Qt::NoModifier, "1");
        state.SetIterationTime(std::chrono::duration<double>(first + second).count());
        keys.push_back(std::chrono::duration<double, std::micro>(first).count());
        keys.push_back(std::chrono::duration<double, std::micro>(second).count());
        if (window.View().CaretPos() != offset) window.Send(Qt::Key_Left);
    }
    if (window.Doc().ByteAt(offset) != 0x41) state.SkipWithError("the byte was not typed");
    state.counters["p99_us"] = Percentile99(keys);
}

// Where arg 0, 1, 2 types: the start, the middle, the last byte.
std::int64_t PlaceOf(std::int64_t size, std::int64_t which) {
    return which == 0 ? 0 : which == 1 ? size / 2 : size - 1;
}

void BM_TypeByteSmallBaseline(benchmark::State& state) {
    static const BenchFile file("view_bench_small", 4096);
    Window window(file.Path());
    TypeAt(state, window, PlaceOf(4096, state.range(0)));
}

void BM_TypeByteSparse(benchmark::State& state) {
    Window window(SparseFile().Path());
    if (!window.Doc().IsMapped()) state.SkipWithError("the sparse file was not mapped");
    TypeAt(state, window, PlaceOf(window.Doc().GetSize(), state.range(0)));
}

// PageDown, back to the top (untimed) at the end.
void PageDown(benchmark::State& state, Window& window) {
    std::vector<double> keys;
    for (auto _ : state) {
        const Clock::duration d = window.KeyToPaint(Qt::Key_PageDown);
        state.SetIterationTime(std::chrono::duration<double>(d).count());
        keys.push_back(std::chrono::duration<double, std::micro>(d).count());
        if (window.View().CaretPos() >= window.Doc().GetSize() - 1)
            window.Send(Qt::Key_Home, Qt::ControlModifier);
    }
    state.counters["p99_us"] = Percentile99(keys);
}

void BM_PageDownInMemoryBaseline(benchmark::State& state) {
    static const BenchFile file("view_bench_memory",
                                SizeFrom("CORVANE_BENCH_MEMORY_MIB", 256, kMiB));
    Window window(file.Path());
    if (window.Doc().IsMapped()) state.SkipWithError("the file was not held in memory");
    PageDown(state, window);
}

void BM_PageDownSparse(benchmark::State& state) {
    Window window(SparseFile().Path());
    PageDown(state, window);
}

// The anonymous memory of a window on each file, PageDown a hundred times
// in it: the counters are the MiB each adds to the process.
void BM_AnonymousMemory(benchmark::State& state) {
    static const BenchFile small("view_bench_1mib", kMiB);
    double smallMiB = 0;
    double sparseMiB = 0;
    for (auto _ : state) {
        for (const auto& [path, out] :
             {std::pair{&small.Path(), &smallMiB}, std::pair{&SparseFile().Path(), &sparseMiB}}) {
            const std::int64_t before = RssAnon();
            Window window(*path);
            for (int i = 0; i < 100; ++i) window.KeyToPaint(Qt::Key_PageDown);
            *out = static_cast<double>(RssAnon() - before) / kMiB;
        }
    }
    state.counters["small_MiB"] = smallMiB;
    state.counters["sparse_MiB"] = sparseMiB;
    state.counters["more_MiB"] = sparseMiB - smallMiB;
}

BENCHMARK(BM_TypeByteSmallBaseline)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeByteSparse)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDownInMemoryBaseline)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDownSparse)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnonymousMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No caret blink: each paint counted is the one a key asked for.
    QApplication::setCursorFlashTime(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
