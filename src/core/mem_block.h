#pragma once

#include <cstdint>
#include <functional>

namespace corvane {

// One contiguous, growable block of bytes: the whole of a document's file.
// Offsets and sizes are signed 32-bit; a block never holds more than
// 2147483647 bytes. Every operation that can fail leaves the block exactly as
// it was and reports false. The block is move-only, so that a file of
// hundreds of megabytes is never copied by accident.
class CMemBlock {
  public:
    static constexpr std::int32_t kMaxSize = INT32_MAX;

    CMemBlock() = default;
    ~CMemBlock();
    CMemBlock(const CMemBlock&) = delete;
    CMemBlock& operator=(const CMemBlock&) = delete;
    CMemBlock(CMemBlock&& other) noexcept;
    CMemBlock& operator=(CMemBlock&& other) noexcept;

    // Replaces the contents by size zero bytes. False (and the block as it
    // was) when size is negative or the memory cannot be had.
    bool Allocate(std::int32_t size);

    std::int32_t GetSize() const { return m_nSize; }
    // The bytes, changed in place by typing and replacing. May be null while
    // the size is 0. Any operation that changes the size may move them.
    std::uint8_t* GetData() { return m_pData; }
    const std::uint8_t* GetData() const { return m_pData; }

    // A positive n becomes the record length; 0 or a negative n leaves it.
    // Returns the record length in force afterwards.
    std::int32_t SetUnit(std::int32_t n);
    // Number of records, the last one possibly short; 0 for an empty block.
    std::int32_t GetUnitCount() const;
    // Copies record index (GetUnit() bytes) into destination. The last
    // record is padded with zero bytes to the full record length. Returns the
    // number of the block's bytes copied, 0 when index is not a record.
    std::int32_t ReadUnit(std::int32_t index, void* destination) const;

    // Copies n bytes from offset into destination; false when the range does
    // not lie inside the block (nothing is copied then).
    bool Read(std::int32_t offset, void* destination, std::int32_t n) const;

    // Moves the bytes from offset on up by n and puts the n source bytes in
    // the gap. False when the offset is outside 0..size, n is negative, the
    // size would pass kMaxSize or the block cannot grow.
    bool Insert(std::int32_t offset, const void* source, std::int32_t n);
    // As Insert, with n copies of value.
    bool InsertFill(std::int32_t offset, std::uint8_t value, std::int32_t n);
    // Removes n bytes at offset; false when the range is not inside the block.
    bool Delete(std::int32_t offset, std::int32_t n);
    // Puts the newLength source bytes in the place of the oldLength bytes at
    // offset, in one step: false, with the block as it was, when the range is
    // not inside the block, the size would pass kMaxSize or the block cannot
    // grow. The source must not point into the block.
    bool Replace(std::int32_t offset, std::int32_t oldLength, const void* source,
                 std::int32_t newLength);

    // What a ReplaceAll is about to do, told to its gate once every hit is
    // known and before any byte changes. Offsets are those of the block as
    // it is; the hits from firstHit to lastHitEnd are the span that changes.
    struct ReplaceAllPlan {
        std::int64_t count = 0;       // occurrences to replace, at least 1
        std::int64_t firstHit = 0;    // offset of the first
        std::int64_t lastHitEnd = 0;  // offset just past the last
        std::int64_t newSize = 0;     // the block's size afterwards
    };
    // Sees the plan and may read the block (still as it was, through
    // GetData()), but not change it; false calls the replacement off.
    using ReplaceAllGate = std::function<bool(const ReplaceAllPlan& plan)>;
    enum class ReplaceAllStatus {
        kReplaced,   // count occurrences replaced (possibly none)
        kNoMemory,   // the result would pass kMaxSize or cannot be had
        kCalledOff,  // the gate said no
    };
    struct ReplaceAllResult {
        ReplaceAllStatus status = ReplaceAllStatus::kReplaced;
        std::int64_t count = 0;  // 0 unless kReplaced
    };
    // The counting pass keeps the offsets of this many hits; beyond them the
    // replacement finds the hits again, run by run, instead of holding one
    // offset for every hit of the document.
    static constexpr std::int64_t kReplaceAllRun = std::int64_t{1} << 20;

    // Replaces every occurrence of the pattern, scanning from offset 0;
    // occurrences never overlap and inserted bytes are not searched again.
    // Without exactCase the letters a-z match A-Z on either side. An empty
    // pattern, or one longer than the block, replaces nothing. The gate
    // (when given) is asked once there is something to replace and the
    // memory for it is had; except for kReplaced the bytes are as they were.
    // Pattern and replacement must not point into the block.
    ReplaceAllResult ReplaceAll(const void* pattern, std::int32_t patternLength,
                                const void* replacement, std::int32_t replacementLength,
                                bool exactCase, const ReplaceAllGate& gate = {});

    // Copy (overlapping ranges allowed) and fill of any non-negative length.
    static void HugeCopy(void* destination, const void* source, std::int32_t n);
    static void HugeFill(void* destination, std::uint8_t value, std::int32_t n);

    std::int32_t GetUnit() const { return m_nUnit; }
    // Bytes reserved for growth; at least the size.
    std::int32_t GetCapacity() const { return m_nCapacity; }

    // Tests only: no block of the process may reserve more than limit bytes,
    // so that a failed growth can be provoked cheaply. Returns the old limit.
    static std::int32_t SetCapacityLimitForTesting(std::int32_t limit);

  private:
    // Makes room for at least need bytes, growing by an eighth so that a run
    // of small inserts stays cheap without doubling a large block.
    bool Reserve(std::int64_t need);
    // Gives memory back once the block has become much smaller.
    void MaybeShrink();
    // Opens a gap of n bytes at offset; the gap's contents are undefined.
    bool OpenGap(std::int32_t offset, std::int32_t n);
    void Release();

    std::uint8_t* m_pData = nullptr;
    std::int32_t m_nSize = 0;
    std::int32_t m_nCapacity = 0;
    std::int32_t m_nUnit = 1;
};

// Tests only: SetCapacityLimitForTesting for the life of the object, the
// old limit back afterwards.
class CapacityLimitForTesting {
  public:
    explicit CapacityLimitForTesting(std::int32_t limit)
        : m_old(CMemBlock::SetCapacityLimitForTesting(limit)) {}
    ~CapacityLimitForTesting() { CMemBlock::SetCapacityLimitForTesting(m_old); }
    CapacityLimitForTesting(const CapacityLimitForTesting&) = delete;
    CapacityLimitForTesting& operator=(const CapacityLimitForTesting&) = delete;

  private:
    std::int32_t m_old;
};

}  // namespace corvane
