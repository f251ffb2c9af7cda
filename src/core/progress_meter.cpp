#include "core/progress_meter.h"

#include <algorithm>
#include <utility>

namespace corvane {

ProgressMeter::ProgressMeter(ProgressReport report, std::int64_t total)
    : m_report(std::move(report)), m_total(total) {}

std::int64_t ProgressMeter::Piece(std::int64_t n) const {
    return m_report ? std::min(n, kPiece) : n;
}

bool ProgressMeter::Advance(std::int64_t n) {
    if (m_stopped) return false;
    m_done += n;
    // A file that turns out longer than it claimed is done when it is done.
    m_total = std::max(m_total, m_done);
    if (m_report && !m_report(m_done, m_total)) m_stopped = true;
    return !m_stopped;
}

}  // namespace corvane
