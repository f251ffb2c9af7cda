#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/byte_spans.h"
#include "core/hit_scan.h"
#include "core/replace_all_plan.h"

namespace corvane {

// One growable block of bytes: the whole of a document's file. Offsets and
// sizes are signed 32-bit; a block never holds more than 2147483647 bytes.
// Every operation that can fail leaves the block exactly as it was and
// reports false. The block is move-only, so that a file of hundreds of
// megabytes is never copied by accident.
//
// Inside, the free room sits as a gap where the last insert or delete
// happened, so that typing, Backspace and Delete at one place move no other
// bytes, and going on at another place moves only the bytes between the two.
// No caller sees the gap: reads copy around it, Spans() hands out the two
// pieces on either side of it, and the views in one piece (GetData, View)
// move it out of their way first. Moving the gap changes no byte of the
// document, so the views are const; they may move the bytes, though, and
// the block is not to be read from two threads while anything may move it.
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
    // The whole document in one piece, which may be written in place: closes
    // the gap first, moving the bytes on its shorter side. May be null while
    // the size is 0. Valid until the next edit; any edit may move the bytes.
    std::uint8_t* GetData();
    const std::uint8_t* GetData() const;
    // The n bytes from offset in one piece: moves the gap to the nearer end
    // of the range when it lies inside it. Empty when the range does not lie
    // inside the block. Valid until the next edit or view.
    std::span<const std::uint8_t> View(std::int32_t offset, std::int32_t n) const;
    // The document as the bytes before the gap and the bytes after it; no
    // byte moves. For work over the whole document. Valid until the next
    // edit or view.
    ByteSpans Spans() const;
    // The byte at offset; 0 outside the block.
    std::uint8_t ByteAt(std::int32_t offset) const;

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

    // Puts the n source bytes before offset. False when the offset is
    // outside 0..size, n is negative, the size would pass kMaxSize, the block
    // cannot grow, or the source lies in the block's memory without being n
    // of its bytes. A source inside the block is read as the document's
    // bytes from that place, as they were before the insert.
    bool Insert(std::int32_t offset, const void* source, std::int32_t n);
    // As Insert, with n copies of value.
    bool InsertFill(std::int32_t offset, std::uint8_t value, std::int32_t n);
    // Removes n bytes at offset; false when the range is not inside the
    // block. The room they leave stays with the block (see GiveBackRoom).
    bool Delete(std::int32_t offset, std::int32_t n);
    // Puts the newLength source bytes in the place of the oldLength bytes at
    // offset, in one step: false, with the block as it was, when the range is
    // not inside the block, the size would pass kMaxSize or the block cannot
    // grow. The source must not point into the block.
    bool Replace(std::int32_t offset, std::int32_t oldLength, const void* source,
                 std::int32_t newLength);

    // What a ReplaceAll is about to do (replace_all_plan.h).
    using ReplaceAllPlan = corvane::ReplaceAllPlan;
    using ReplaceAllGate = corvane::ReplaceAllGate;
    using ReplaceAllStatus = corvane::ReplaceAllStatus;
    using ReplaceAllResult = ReplaceAllOutcome;
    static constexpr std::int64_t kReplaceAllRun = kHitRun;  // (hit_scan.h)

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
    // Bytes reserved, the gap and the room for growth included; at least the
    // size.
    std::int32_t GetCapacity() const { return m_nCapacity; }

    // Room freed by deletes stays with a large block, so that taking a large
    // delete back (or typing on) does not ask the system again for memory it
    // has just been given; a block of at most kKeepRoomFrom bytes gives it
    // back by itself. GiveBackRoom is for the owner who knows that no undo
    // can want the room any more: once the block holds less than a quarter of
    // what it reserves, it keeps its bytes and a growth's margin and gives
    // the rest to the system (all of it when empty).
    static constexpr std::int32_t kKeepRoomFrom = 1 << 20;
    void GiveBackRoom();
    // The most room a growth reserves beyond what it needs: an eighth of the
    // block, but no more than this, so that a block loaded from a file of N
    // bytes holds at most N plus this much once edited.
    static constexpr std::int32_t kMaxGrowthMargin = 4 << 20;

    // Tests only: no block of the process may reserve more than limit bytes,
    // so that a failed growth can be provoked cheaply. Returns the old limit.
    static std::int32_t SetCapacityLimitForTesting(std::int32_t limit);
    // The limit in force (kMaxSize unless a test set one); a document held
    // in pieces may not grow past it either.
    static std::int32_t CapacityLimit();

  private:
    // Makes the reservation at least need bytes, with the growth's margin so
    // that a run of small inserts stays cheap. The layout of the bytes stays.
    bool Reserve(std::int64_t need);
    // GiveBackRoom for a block of at most kKeepRoomFrom bytes.
    void MaybeShrink();
    // Puts the gap before document offset to; moves the bytes in between.
    void MoveGap(std::int32_t to) const;
    // Moves the bytes after the gap to the end of the reservation, so that
    // the gap takes all the free room.
    void WidenGap();
    // Leaves a gap of at least n bytes before offset; false, with the block
    // as it was, when the size would pass kMaxSize or the block cannot grow.
    bool OpenGap(std::int32_t offset, std::int32_t n);
    // Counts n bytes just written at the start of the gap as the document's.
    void FillGap(std::int32_t n);
    // Takes the n bytes at offset into the gap; the range lies inside.
    void TakeIntoGap(std::int32_t offset, std::int32_t n);
    // Copies n bytes over the document's from offset on, around the gap.
    void WriteAt(std::int32_t offset, const std::uint8_t* source, std::int32_t n);
    // The document offset of a byte of the block's memory; -1 when p is not
    // one of the document's bytes.
    std::int64_t OffsetOf(const void* p) const;
    // Where the document's byte at offset (0..size) lies in memory.
    std::uint8_t* At(std::int32_t offset) const;
    // Where the n bytes from offset (a range inside, n at least 1) lie in one
    // piece, once the gap has moved to the nearer end of the range if it
    // lay inside.
    std::uint8_t* OnePiece(std::int32_t offset, std::int32_t n) const;
    void Release();

    // The reservation: the bytes before the gap, the gap, the bytes after it
    // and then any room not yet taken into the gap.
    std::uint8_t* m_pData = nullptr;
    std::int32_t m_nSize = 0;
    std::int32_t m_nCapacity = 0;
    mutable std::int32_t m_nGapStart = 0;  // document offset of the gap
    std::int32_t m_nGapLength = 0;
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
