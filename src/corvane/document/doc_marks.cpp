/*
 * Keeps one set of marked bytes for each role; clearing and trimming both go through Set, which
 * signals a role only when its marks really differ from those held.
 */
#include "corvane/document/doc_marks.h"

#include <utility>

namespace corvane {

void CDocMarks::Set(MarkRole role, ByteMarks marks) {
    ByteMarks& held = m_marks[Index(role)];
    if (held == marks) return;
    held = std::move(marks);
    emit marksChanged(role);
}

bool CDocMarks::Any() const {
    for (const ByteMarks& marks : m_marks)
        if (!marks.Empty()) return true;
    return false;
}

void CDocMarks::ClearAll() {
    for (int i = 0; i < kMarkRoleCount; ++i) Clear(static_cast<MarkRole>(i));
}

void CDocMarks::OnBytesChanged(std::int64_t offset, std::int64_t removed, std::int64_t inserted) {
    if (removed == inserted) return;
    for (int i = 0; i < kMarkRoleCount; ++i) {
        const auto role = static_cast<MarkRole>(i);
        // Removing 4 bytes at 100 keeps the marks before 100 and drops the rest, whose bytes have
        // moved; an overwrite of equal length has returned above.
        Set(role, Of(role).Before(offset));
    }
}

QColor MarkColor(MarkRole role) {
    switch (role) {
        case MarkRole::FindHits:
            return QColor(250, 240, 90);
        case MarkRole::Differences:
            return QColor(255, 150, 150);
        case MarkRole::Inspected:
            return QColor(255, 200, 128);
    }
    return QColor(200, 200, 200);
}

}  // namespace corvane
