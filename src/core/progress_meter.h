#pragma once

#include <cstdint>
#include <functional>

namespace corvane {

// Told how far a long read or write of a file has come: the bytes done so
// far and the bytes the whole work takes (a total that may grow as the work
// finds more to do). Called on the thread that does the work, after each
// piece of it; false stops the work.
using ProgressReport = std::function<bool(std::int64_t done, std::int64_t total)>;

// The progress of one read or write that the file layer does in pieces,
// told to a ProgressReport. Without a report nothing is told and the work
// never stops.
class ProgressMeter {
  public:
    // The most bytes read or written between two reports: small enough that
    // a stop is heeded within a moment, large enough to cost nothing.
    static constexpr std::int64_t kPiece = std::int64_t{8} << 20;

    ProgressMeter() = default;
    ProgressMeter(ProgressReport report, std::int64_t total);

    // How much of n bytes to read or write before the next report.
    std::int64_t Piece(std::int64_t n) const;
    // n more bytes are done (0 only asks again whether to go on). False
    // once the work is to stop, and from then on.
    bool Advance(std::int64_t n);
    // More work than the total counted, found on the way.
    void AddToTotal(std::int64_t n) { m_total += n; }
    bool Stopped() const { return m_stopped; }

  private:
    ProgressReport m_report;
    std::int64_t m_done = 0;
    std::int64_t m_total = 0;
    bool m_stopped = false;
};

}  // namespace corvane
