/*
 * Measures how evenly byte values are spread, over a stretch of a document and block by block.
 * ComputeBytePicture walks the spans once with two callbacks, one for bytes in memory and one for
 * runs of a single value, which both add to the counts of the open block. A full block yields its
 * entropy, is added to the histogram and is cleared, so chunks and blocks may end at different
 * places.
 */
#include "core/byte_picture.h"

#include <algorithm>
#include <cmath>

namespace corvane {

double ShannonEntropy(const ByteCounts& counts) {
    std::uint64_t total = 0;
    for (std::uint64_t count : counts) total += count;
    if (total == 0) return 0;
    double entropy = 0;
    for (std::uint64_t count : counts) {
        // A zero count would give 0 times minus infinity, which is NaN and would spoil the sum.
        if (count == 0) continue;
        const double p = static_cast<double>(count) / static_cast<double>(total);
        entropy -= p * std::log2(p);
    }
    return std::max(0.0, entropy);
}

void CountBytes(const std::uint8_t* data, std::size_t length, ByteCounts* counts) {
    // Four tables, so that a run of one value does not wait on its own
    // previous increment; 32-bit counts, folded in before they could overflow.
    constexpr std::size_t kRun = std::size_t{1} << 30;
    // A full pass of 2^30 bytes adds 2^28 to each table, well within 32 bits.
    while (length > 0) {
        const std::size_t n = std::min(length, kRun);
        std::uint32_t tables[4][256] = {};
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            ++tables[0][data[i]];
            ++tables[1][data[i + 1]];
            ++tables[2][data[i + 2]];
            ++tables[3][data[i + 3]];
        }
        for (; i < n; ++i) ++tables[0][data[i]];
        for (int v = 0; v < 256; ++v)
            (*counts)[static_cast<std::size_t>(v)] +=
                std::uint64_t{tables[0][v]} + tables[1][v] + tables[2][v] + tables[3][v];
        data += n;
        length -= n;
    }
}

std::optional<BytePicture> ComputeBytePicture(const ByteSpans& document, std::int64_t offset,
                                              std::int64_t n, int blocks,
                                              const ProgressReport& progress) {
    BytePicture picture;
    picture.offset = offset;
    picture.length = n;
    blocks = std::max(blocks, 1);
    // Rounded up, so that there are never more than blocks entries: 10 bytes in 4 blocks gives a
    // size of 3 and blocks of 3, 3, 3 and 1. The size must be at least 1, or the callbacks would
    // take 0 bytes a turn and never finish.
    picture.blockSize = std::max<std::int64_t>(1, (n + blocks - 1) / blocks);
    ByteCounts block{};
    std::int64_t inBlock = 0;  // bytes counted into block so far
    const auto closeBlockIfFull = [&] {
        if (inBlock < picture.blockSize) return;
        picture.entropy.push_back(ShannonEntropy(block));
        for (std::size_t v = 0; v < 256; ++v) picture.histogram[v] += block[v];
        block.fill(0);
        inBlock = 0;
    };
    const auto bytes = [&](const std::uint8_t* data, std::size_t length) {
        while (length > 0) {
            const auto take = static_cast<std::size_t>(std::min<std::int64_t>(
                static_cast<std::int64_t>(length), picture.blockSize - inBlock));
            CountBytes(data, take, &block);
            inBlock += static_cast<std::int64_t>(take);
            data += take;
            length -= take;
            closeBlockIfFull();
        }
    };
    // A run is added by arithmetic, so it costs one step a block, not one a byte.
    const auto fill = [&](std::uint8_t value, std::int64_t length) {
        while (length > 0) {
            const std::int64_t take = std::min(length, picture.blockSize - inBlock);
            block[value] += static_cast<std::uint64_t>(take);
            inBlock += take;
            length -= take;
            closeBlockIfFull();
        }
    };
    if (WalkChunks(document, offset, n, bytes, fill, progress) != WalkEnd::Done)
        return std::nullopt;
    // The last block may be short. Raising inBlock only makes the close go through; the entropy
    // comes from the counts in block, which stay as they are.
    if (inBlock > 0) {
        inBlock = picture.blockSize;
        closeBlockIfFull();
    }
    return picture;
}

}  // namespace corvane
