#include "core/regex_scan.h"

#include <hs/hs.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "core/read_guard.h"

namespace corvane {
namespace {

// Bytes handed to the stream at a time (its lengths are 32-bit), and between
// two progress reports.
constexpr std::int64_t kStep = 16 << 20;
// The longest run of a fill's byte written out for the stream at a time.
constexpr std::int64_t kFillRun = 1 << 20;

struct DatabaseFree {
    void operator()(hs_database_t* db) const { hs_free_database(db); }
};
using Database = std::unique_ptr<hs_database_t, DatabaseFree>;

// The block of memory the library last took for a scratch on this thread.
thread_local void* t_scratchBlock = nullptr;

void* AllocateScratch(std::size_t n) {
    t_scratchBlock = std::malloc(n);
    return t_scratchBlock;
}

// A scan's scratch space. A failed read of a mapping leaves the library's
// scan at once, with its scratch still marked in use; the library then
// refuses to free it, so its block (one allocation, taken through our own
// allocator) is freed here.
class ScratchSpace {
  public:
    explicit ScratchSpace(const hs_database_t* db) {
        static std::once_flag ourAllocator;
        std::call_once(ourAllocator, [] { hs_set_scratch_allocator(AllocateScratch, std::free); });
        t_scratchBlock = nullptr;
        if (hs_alloc_scratch(db, &m_scratch) != HS_SUCCESS) m_scratch = nullptr;
        m_block = t_scratchBlock;
    }
    ~ScratchSpace() {
        if (m_scratch != nullptr && hs_free_scratch(m_scratch) == HS_SCRATCH_IN_USE)
            std::free(m_block);
    }
    ScratchSpace(const ScratchSpace&) = delete;
    ScratchSpace& operator=(const ScratchSpace&) = delete;

    hs_scratch_t* get() const { return m_scratch; }

  private:
    hs_scratch_t* m_scratch = nullptr;
    void* m_block = nullptr;
};

// The compiled expression, or the library's reason.
Database Compile(const std::string& regex, bool ignoreCase, std::string& error) {
    if (regex.find('\0') != std::string::npos) {
        error = "Write a zero byte in an expression as \\x00.";
        return nullptr;
    }
    unsigned flags = HS_FLAG_DOTALL | HS_FLAG_SOM_LEFTMOST;
    if (ignoreCase) flags |= HS_FLAG_CASELESS;
    hs_database_t* db = nullptr;
    hs_compile_error_t* failure = nullptr;
    if (hs_compile(regex.c_str(), flags, HS_MODE_STREAM | HS_MODE_SOM_HORIZON_LARGE, nullptr, &db,
                   &failure) != HS_SUCCESS) {
        error = failure && failure->message ? failure->message : "The expression was refused.";
        hs_free_compile_error(failure);
        return nullptr;
    }
    return Database(db);
}

// The matches as the stream tells them, turned into hits that do not overlap.
class HitSink {
  public:
    HitSink(std::int64_t base, std::size_t cap, FindAllResult& result)
        : m_base(base), m_cap(cap), m_result(result) {}

    static int OnMatch(unsigned, unsigned long long from, unsigned long long to, unsigned,
                       void* context) {
        return static_cast<HitSink*>(context)->Match(static_cast<std::int64_t>(from),
                                                     static_cast<std::int64_t>(to))
                   ? 0
                   : 1;
    }

    // The pending hit is listed; false once the cap is passed.
    bool Flush() {
        if (!m_pending) return true;
        m_pending = false;
        if (m_result.hits.size() == m_cap) {
            m_result.more = true;
            return false;
        }
        m_result.hits.push_back({m_base + m_from, m_to - m_from});
        m_lastEnd = m_to;
        return true;
    }

  private:
    bool Match(std::int64_t from, std::int64_t to) {
        if (from < m_lastEnd) return true;  // overlaps a hit already listed
        if (m_pending && from < m_to) {
            // Overlapping the pending hit: the one that starts first wins,
            // then the longest.
            if (from < m_from || (from == m_from && to > m_to)) {
                m_from = from;
                m_to = to;
            }
            return true;
        }
        if (!Flush()) return false;
        m_pending = true;
        m_from = from;
        m_to = to;
        return true;
    }

    std::int64_t m_base;
    std::size_t m_cap;
    FindAllResult& m_result;
    bool m_pending = false;
    std::int64_t m_from = 0;
    std::int64_t m_to = 0;
    std::int64_t m_lastEnd = 0;
};

// Hands the bytes of [begin, end) to the stream, span by span.
class StreamFeed {
  public:
    StreamFeed(hs_stream_t* stream, hs_scratch_t* scratch, HitSink& sink,
               const FindAllProgress& progress, std::int64_t total)
        : m_stream(stream),
          m_scratch(scratch),
          m_sink(sink),
          m_progress(progress),
          m_total(total) {}

    // False when the walk must stop; status tells why.
    bool Span(const corvane::Span& span) {
        switch (span.kind) {
            case SpanKind::Memory:
                return Memory(span.data, span.length);
            case SpanKind::Mapped:
                return Mapped(span);
            case SpanKind::Fill:
                return Fill(span.value, span.length);
        }
        return true;
    }

    FindAllStatus status = FindAllStatus::Done;

  private:
    bool Memory(const std::uint8_t* data, std::int64_t n, bool mapped = false) {
        while (n > 0) {
            const std::int64_t take = std::min(n, kStep - m_sinceReport);
            if (!(mapped ? ScanGuarded(data, take) : Scan(data, take)) || !Counted(take))
                return false;
            data += take;
            n -= take;
        }
        return true;
    }

    // The library reads the mapping itself, under the guard, so that a file
    // cut short is a failed read and not the end of the program.
    bool Mapped(const corvane::Span& span) { return Memory(span.data, span.length, true); }

    bool Fill(std::uint8_t value, std::int64_t n) {
        const std::vector<std::uint8_t> run(static_cast<std::size_t>(std::min(n, kFillRun)), value);
        while (n > 0) {
            const std::int64_t take = std::min(n, kFillRun);
            if (!Memory(run.data(), take)) return false;
            n -= take;
        }
        return true;
    }

    bool Scan(const std::uint8_t* data, std::int64_t n) {
        const hs_error_t rc =
            hs_scan_stream(m_stream, reinterpret_cast<const char*>(data), static_cast<unsigned>(n),
                           0, m_scratch, &HitSink::OnMatch, &m_sink);
        if (rc == HS_SCAN_TERMINATED) return false;  // the cap is passed
        if (rc != HS_SUCCESS) {
            status = FindAllStatus::ReadError;
            return false;
        }
        return true;
    }

    // Scan of mapped bytes. The match handler only appends to a list whose
    // room is reserved beforehand, so nothing that the failed read leaves
    // behind holds a lock or memory; the stream is dropped unused after one.
    bool ScanGuarded(const std::uint8_t* data, std::int64_t n) {
        bool go = true;
        auto kernel = [&] { go = Scan(data, n); };
        if (RunGuarded(kernel)) return go;
        status = FindAllStatus::ReadError;
        return false;
    }

    // Counts n bytes scanned; false when the progress report says stop.
    bool Counted(std::int64_t n) {
        m_scanned += n;
        m_sinceReport += n;
        if (m_sinceReport >= kStep) {
            m_sinceReport = 0;
            if (m_progress && m_scanned < m_total && !m_progress(m_scanned, m_total)) {
                status = FindAllStatus::Stopped;
                return false;
            }
        }
        return true;
    }

    hs_stream_t* m_stream;
    hs_scratch_t* m_scratch;
    HitSink& m_sink;
    const FindAllProgress& m_progress;
    std::int64_t m_total;
    std::int64_t m_scanned = 0;
    std::int64_t m_sinceReport = 0;
};

}  // namespace

std::string RegexError(const std::string& regex, bool ignoreCase) {
    std::string error;
    Compile(regex, ignoreCase, error);
    return error;
}

FindAllResult FindRegex(const ByteSpans& data, std::int64_t begin, std::int64_t end,
                        const std::string& regex, bool ignoreCase, const FindAllProgress& progress,
                        std::size_t cap) {
    FindAllResult result;
    const Database db = Compile(regex, ignoreCase, result.error);
    if (!db) {
        result.status = FindAllStatus::BadPattern;
        return result;
    }
    const ScratchSpace scratch(db.get());
    hs_stream_t* stream = nullptr;
    if (scratch.get() == nullptr) {
        result.status = FindAllStatus::BadPattern;
        result.error = "Not enough memory for the expression.";
        return result;
    }
    if (end <= begin) return result;
    if (hs_open_stream(db.get(), 0, &stream) != HS_SUCCESS) {
        result.status = FindAllStatus::BadPattern;
        result.error = "Not enough memory for the expression.";
        return result;
    }
    result.hits.reserve(cap);  // the match handler must never allocate
    HitSink sink(begin, cap, result);
    StreamFeed feed(stream, scratch.get(), sink, progress, end - begin);
    const bool whole = data.ForEachSpan(
        begin, end - begin, [&](std::int64_t, const Span& span) { return feed.Span(span); });
    if (whole) {
        // Matches that only the end of the data decides ("$").
        hs_close_stream(stream, scratch.get(), &HitSink::OnMatch, &sink);
        sink.Flush();
    } else {
        hs_close_stream(stream, nullptr, nullptr, nullptr);
        if (feed.status != FindAllStatus::ReadError) sink.Flush();
    }
    result.status = feed.status;
    return result;
}

}  // namespace corvane
