#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace corvane {

// What a set of marked bytes is for. Each feature that marks bytes in a
// document's rows has a role of its own, drawn in a colour of its own.
enum class MarkRole : int {
    FindHits = 0,     // every hit of a Find All
    Differences = 1,  // bytes that differ from another document
    Inspected = 2,    // the bytes a value inspector points at
};
inline constexpr int kMarkRoleCount = 3;

// Half-open range of document offsets [begin, end).
struct MarkRange {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    friend bool operator==(const MarkRange&, const MarkRange&) = default;
};

// The marked bytes of one role: ranges sorted by offset, ranges that overlap
// or touch merged into one, empty ones dropped. A painter asks only for the
// ranges that meet its rows, which costs a binary search however many there
// are.
class ByteMarks {
  public:
    ByteMarks() = default;
    // Takes ranges in any order (hits come sorted, which costs no sort).
    explicit ByteMarks(std::vector<MarkRange> ranges);

    bool Empty() const { return m_ranges.empty(); }
    std::span<const MarkRange> Ranges() const { return m_ranges; }
    // The merged ranges that hold at least one byte of [begin, end).
    std::span<const MarkRange> Overlapping(std::int64_t begin, std::int64_t end) const;
    // Whether the byte at offset is marked.
    bool Contains(std::int64_t offset) const { return !Overlapping(offset, offset + 1).empty(); }
    // The marks kept valid after offset's bytes changed length: those that
    // end at or before offset stay, every other one goes.
    ByteMarks Before(std::int64_t offset) const;

    friend bool operator==(const ByteMarks&, const ByteMarks&) = default;

  private:
    std::vector<MarkRange> m_ranges;
};

}  // namespace corvane
