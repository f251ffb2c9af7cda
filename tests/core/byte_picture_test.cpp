/*
 * Checks the per-block entropy and the byte histogram computed over a stretch of bytes, whether it
 * lies in memory or is a fill in a piece table. The inputs are chosen so that the right answer
 * follows from arithmetic: constant, evenly counted or nearly uniform data. An empty input still
 * gives a picture, while a walk stopped by its callback gives none, so callers must test the
 * optional first.
 */
#include "core/byte_picture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/piece_table.h"

namespace corvane {
namespace {

// Covers the whole vector and passes an empty callback, so nothing asks the walk to stop.
std::optional<BytePicture> PictureOf(const std::vector<std::uint8_t>& bytes, int blocks) {
    return ComputeBytePicture(ByteSpans(bytes, {}), 0, static_cast<std::int64_t>(bytes.size()),
                              blocks, {});
}

TEST(BytePictureTest, EntropyOfConstantCountingAndRandomBytes) {
    // 102400 bytes in 200 blocks make 512 a block, so each block holds every value exactly twice
    // and its entropy is 8 bits.
    std::vector<std::uint8_t> counting(256 * 400);
    for (std::size_t i = 0; i < counting.size(); ++i) counting[i] = static_cast<std::uint8_t>(i);
    // About 5243 bytes fall in a block. So small a sample isn't perfectly even, which is why the
    // lower bound is 7.95 and not 8.
    std::vector<std::uint8_t> random(1 << 20);
    // The fixed seed gives the same bytes on each run, so the bounds can't fail by chance.
    std::mt19937 generator(7);
    for (auto& byte : random) byte = static_cast<std::uint8_t>(generator());
    const struct {
        std::vector<std::uint8_t> bytes;
        double low, high;
    } cases[] = {
        {std::vector<std::uint8_t>(256 * 400, 0x5A), 0.0, 0.0},
        {counting, 8.0, 8.0},
        {random, 7.95, 8.0},
    };
    for (const auto& c : cases) {
        const std::optional<BytePicture> picture = PictureOf(c.bytes, 200);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->entropy.size(), 200u);
        for (double entropy : picture->entropy) {
            EXPECT_GE(entropy, c.low - 1e-9);
            EXPECT_LE(entropy, c.high + 1e-9);
        }
    }
}

TEST(BytePictureTest, BlocksCoverTheRangeAndTheHistogramCountsEveryByte) {
    // 1000 bytes in 300 blocks: blocks of 4, the last one of 4 too (250 blocks).
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i % 7);
    const std::optional<BytePicture> picture = PictureOf(bytes, 300);
    ASSERT_TRUE(picture);
    // 1000 / 300 is rounded up to 4, which leaves fewer blocks than were asked for.
    EXPECT_EQ(picture->blockSize, 4);
    EXPECT_EQ(picture->entropy.size(), 250u);
    for (int v = 0; v < 256; ++v) {
        // 1000 is 142 * 7 + 6, so values 0 to 5 occur 143 times and 6 occurs 142 times.
        const std::uint64_t expected = v < 7 ? (1000 / 7 + (v < 1000 % 7 ? 1 : 0)) : 0;
        EXPECT_EQ(picture->histogram[static_cast<std::size_t>(v)], expected) << v;
    }
    // A short last block, and one of nothing.
    EXPECT_EQ(PictureOf(std::vector<std::uint8_t>(10), 3)->entropy.size(), 3u);
    const std::optional<BytePicture> empty = PictureOf({}, 300);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->entropy.empty());
}

TEST(BytePictureTest, AFillIsCountedWithoutBeingRead) {
    CPieceTable table;
    const std::vector<std::uint8_t> head(4096, 1);
    ASSERT_TRUE(table.Insert(0, head));
    ASSERT_TRUE(table.InsertFill(4096, 0, std::int64_t{1} << 30));
    const std::int64_t size = table.Spans().Size();
    const std::optional<BytePicture> picture = ComputeBytePicture(table.Spans(), 0, size, 256, {});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->histogram[1], 4096u);
    EXPECT_EQ(picture->histogram[0], std::uint64_t{1} << 30);
    // A block is (2^30 + 4096) / 256 = 4194320 bytes. The first mixes the 4096 ones with zeros, so
    // its entropy is above 0; the last lies wholly in the fill.
    EXPECT_GT(picture->entropy.front(), 0.0);
    EXPECT_EQ(picture->entropy.back(), 0.0);
}

TEST(BytePictureTest, AStoppedWalkGivesNoPicture) {
    const std::vector<std::uint8_t> bytes(20 << 20);
    EXPECT_FALSE(ComputeBytePicture(ByteSpans(bytes, {}), 0, 20 << 20, 300,
                                    [](std::int64_t, std::int64_t) { return false; }));
}

TEST(BytePictureTest, CountBytesAgreesWithAPlainCount) {
    // The odd length leaves a remainder for a counter that takes several bytes at a time, so a
    // lost tail would show.
    std::vector<std::uint8_t> bytes(100003);
    std::mt19937 generator(9);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator() % 5);
    ByteCounts plain{}, counted{};
    for (std::uint8_t byte : bytes) ++plain[byte];
    CountBytes(bytes.data(), bytes.size(), &counted);
    EXPECT_EQ(counted, plain);
}

}  // namespace
}  // namespace corvane
