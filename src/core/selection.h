#pragma once

#include <cstdint>

namespace corvane {

// Half-open range of offsets [begin, end).
struct ByteRange {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    bool Contains(std::int64_t offset) const { return offset >= begin && offset < end; }
    std::int64_t Length() const { return end - begin; }
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// The range between caretPos and caretPos + selLength: after the caret when
// selLength is positive, ending just before it when negative.
ByteRange SelectionRange(std::int64_t caretPos, std::int64_t selLength);

// A view's caret and selection. The selection runs from caretPos, its fixed
// end, over selLength bytes: forwards when positive, backwards (ending just
// before the caret) when negative. The caret may stand on any offset from 0
// to the document size, the size being the place after the last byte.
struct Selection {
    std::int64_t caretPos = 0;
    std::int64_t selLength = 0;

    bool IsEmpty() const { return selLength == 0; }
    ByteRange Range() const { return SelectionRange(caretPos, selLength); }
    // The lowest selected offset and the one just after the highest; both
    // are caretPos without a selection.
    std::int64_t Low() const { return Range().begin; }
    std::int64_t High() const { return Range().end; }
    // The number of selected bytes, whichever way the selection runs.
    std::int64_t Length() const { return Range().Length(); }
    bool Contains(std::int64_t offset) const { return Range().Contains(offset); }
    // The selection kept inside a document of size bytes: each end past the
    // last byte comes back to the document's end.
    Selection FittedTo(std::int64_t size) const;

    friend bool operator==(const Selection&, const Selection&) = default;
};

}  // namespace corvane
