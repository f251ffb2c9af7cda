#include "core/regex_scan.h"

#include <hs/hs.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/span_reads.h"

namespace corvane {
namespace {

// Bytes handed to the stream at a time (its lengths are 32-bit), and between
// two progress reports.
constexpr std::int64_t kStep = 16 << 20;
// Bytes of a mapped span copied out at a time, so that the library never
// reads the mapping itself (a file cut short would end the program there).
constexpr std::int64_t kCopy = 1 << 20;

struct DatabaseFree {
    void operator()(hs_database_t* db) const { hs_free_database(db); }
};
struct ScratchFree {
    void operator()(hs_scratch_t* s) const { hs_free_scratch(s); }
};
using Database = std::unique_ptr<hs_database_t, DatabaseFree>;
using Scratch = std::unique_ptr<hs_scratch_t, ScratchFree>;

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
    bool Memory(const std::uint8_t* data, std::int64_t n) {
        while (n > 0) {
            const std::int64_t take = std::min(n, kStep - m_sinceReport);
            if (!Scan(data, take)) return false;
            data += take;
            n -= take;
        }
        return true;
    }

    bool Mapped(const corvane::Span& span) {
        std::vector<std::uint8_t> copy(static_cast<std::size_t>(std::min(span.length, kCopy)));
        for (std::int64_t at = 0; at < span.length; at += kCopy) {
            const std::int64_t n = std::min(kCopy, span.length - at);
            if (!CopySpan({SpanKind::Mapped, span.data + at, n, 0}, copy.data())) {
                status = FindAllStatus::ReadError;
                return false;
            }
            if (!Memory(copy.data(), n)) return false;
        }
        return true;
    }

    bool Fill(std::uint8_t value, std::int64_t n) {
        const std::vector<std::uint8_t> run(static_cast<std::size_t>(std::min(n, kCopy)), value);
        while (n > 0) {
            const std::int64_t take = std::min(n, kCopy);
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
    hs_scratch_t* rawScratch = nullptr;
    hs_stream_t* stream = nullptr;
    if (hs_alloc_scratch(db.get(), &rawScratch) != HS_SUCCESS) {
        result.status = FindAllStatus::BadPattern;
        result.error = "Not enough memory for the expression.";
        return result;
    }
    const Scratch scratch(rawScratch);
    if (end <= begin) return result;
    if (hs_open_stream(db.get(), 0, &stream) != HS_SUCCESS) {
        result.status = FindAllStatus::BadPattern;
        result.error = "Not enough memory for the expression.";
        return result;
    }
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
