/*
 * Checks three byte sources that share one interface: a block read into memory, a chunk that grows
 * by appending, and a fill that repeats one value. Bytes are read both through spans, which point
 * at the source's own storage or describe a fill, and through copying into a caller's buffer. What
 * matters to users of the spans is that they are contiguous and that their addresses hold while a
 * chunk grows.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/fill_source.h"
#include "core/memory_source.h"
#include "core/piece.h"
#include "core/typed_source.h"

namespace corvane {
namespace {

// The buffer starts as 0xEE, so a byte that CopyOut leaves unwritten shows up in the comparison.
std::vector<std::uint8_t> CopyOut(const CByteSource& source, std::int64_t start, std::int64_t n) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(n), 0xEE);
    EXPECT_TRUE(source.CopyOut(start, n, out.data()));
    return out;
}

TEST(ByteSourceTest, FileInMemoryHandsOutItsBytesInOnePieceAfterItsGapClosed) {
    CMemBlock block;
    const std::array<std::uint8_t, 4> tail{3, 4, 5, 6};
    ASSERT_TRUE(block.Insert(0, tail.data(), 4));
    const std::uint8_t head[] = {1, 2};
    ASSERT_TRUE(block.Insert(0, head, 2));  // leaves a gap after the first two bytes
    const CMemorySource source(std::move(block));
    EXPECT_EQ(source.Kind(), SourceKind::FileInMemory);
    EXPECT_EQ(source.Size(), 6);
    // Offsets 1 to 4 straddle the place where the gap was, so a single span of four bytes requires
    // the gap to be closed.
    const Span span = source.SpanAt(1, 4);
    EXPECT_EQ(span.kind, SpanKind::Memory);
    EXPECT_EQ(std::vector<std::uint8_t>(span.data, span.data + span.length),
              (std::vector<std::uint8_t>{2, 3, 4, 5}));
    EXPECT_EQ(CopyOut(source, 0, 6), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(ByteSourceTest, TypedBytesNeverMoveWhileTheChunkFillsUp) {
    const auto chunk = CTypedSource::Make(8);
    ASSERT_TRUE(chunk);
    const std::uint8_t first[] = {'a', 'b', 'c'};
    EXPECT_EQ(chunk->Append(first), 0);
    const Span before = chunk->SpanAt(0, 3);
    // Appending returns the offset where the new bytes begin: 0 for the first three, then 3 for
    // the fill.
    EXPECT_EQ(chunk->AppendFill('z', 4), 3);
    EXPECT_EQ(chunk->Room(), 1);
    EXPECT_EQ(chunk->Size(), 7);
    EXPECT_EQ(chunk->SpanAt(0, 3).data, before.data);
    EXPECT_EQ(CopyOut(*chunk, 0, 7),
              (std::vector<std::uint8_t>{'a', 'b', 'c', 'z', 'z', 'z', 'z'}));
    // Memory is counted by the capacity of 8, not by the 7 bytes in use.
    EXPECT_EQ(chunk->MemoryBytes(), 8);
}

TEST(ByteSourceTest, ATypedChunkTooLargeForMemoryIsNotMade) {
    EXPECT_FALSE(CTypedSource::Make(-1));
    EXPECT_FALSE(CTypedSource::Make(INT64_MAX));
    // Widening to 64 bits before adding one keeps the sum from overflowing a narrower type.
    EXPECT_FALSE(CTypedSource::Make(std::int64_t{CMemBlock::kMaxSize} + 1));
    const CapacityLimitForTesting limit(100);
    // The limit is inclusive: 101 is refused and 100 is accepted.
    EXPECT_FALSE(CTypedSource::Make(101));
    EXPECT_TRUE(CTypedSource::Make(100));
}

TEST(ByteSourceTest, AFillIsItsValueAnyNumberOfTimesAndHoldsNoMemory) {
    const CFillSource fill(0x5A);
    // The piece starts at 2^40 and is 2^36 bytes long, which a fill can serve because its value is
    // the same at any offset.
    const Piece piece{&fill, std::int64_t{1} << 40, std::int64_t{1} << 36};
    const Span span = piece.ToSpan();
    EXPECT_TRUE(span.IsFill());
    EXPECT_EQ(span.value, 0x5A);
    EXPECT_EQ(span.length, std::int64_t{1} << 36);
    EXPECT_EQ(CopyOut(fill, 12345, 3), (std::vector<std::uint8_t>{0x5A, 0x5A, 0x5A}));
    EXPECT_EQ(fill.MemoryBytes(), 0);
}

}  // namespace
}  // namespace corvane
