/*
 * Holds the library hashers against command-line tools run through a shell, and checks that equal
 * bytes give equal digests whether they lie in flat spans or in a piece table with a fill.
 * Checksum is the common path: it makes a hasher, feeds it the whole document through FeedHashers
 * and returns the digest as hex. The last two tests pin the progress steps, the stop on a false
 * reply and the refusal of a range past the end.
 */
#include "core/checksums.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/piece_table.h"
#include "temp_folder.h"

namespace corvane {
namespace {

// The first word a command prints.
std::string FirstWordOf(const std::string& command) {
    // A failure comes back as readable text that no digest equals, so the caller's expectation
    // fails and names the command. unique_ptr skips pclose when popen returned null.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return "no " + command;
    char line[512] = {};
    if (!std::fgets(line, sizeof line, pipe.get())) return "nothing from " + command;
    std::string word(line);
    return word.substr(0, word.find_first_of(" \t\n"));
}

// The expression is Python code over d, the file's bytes. %08x keeps leading zeros, and the path
// stands in single quotes, so it must contain none.
std::string Python(const std::string& expression, const std::string& path) {
    return FirstWordOf(
        "python3 -c \"import sys, zlib; d = open(sys.argv[1], 'rb').read(); "
        "print('%08x' % (" +
        expression + "))\" '" + path + "'");
}

std::vector<std::uint8_t> Random(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(n);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

std::string Checksum(ChecksumKind kind, const ByteSpans& document,
                     const ProgressReport& progress = {}) {
    std::unique_ptr<CHasher> hasher = MakeLibraryHasher(kind);
    CHasher* hashers[] = {hasher.get()};
    // Any end but Done gives "stopped", an unreadable range as well as a false reply from
    // progress.
    if (FeedHashers(document, 0, document.Size(), hashers, progress) != WalkEnd::Done)
        return "stopped";
    return ResultHex(hasher->Result());
}

// The library checksums of files against the command-line tools, fed in
// two pieces split at an odd place.
TEST(ChecksumsTest, AgreeWithTheCommandLineTools) {
    test::TempFolder folder;
    const std::vector<std::vector<std::uint8_t>> files = {
        {}, {'a', 'b', 'c'}, Random(3 << 20 | 77, 1), std::vector<std::uint8_t>(100000, 0)};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::vector<std::uint8_t>& bytes = files[i];
        const std::string path = folder.Path("file" + std::to_string(i));
        // The temporary stream is closed at the end of this statement, so the tools below read a
        // complete file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        SCOPED_TRACE(path);
        const std::span<const std::uint8_t> all(bytes);
        const std::size_t split = bytes.size() / 3;
        const ByteSpans document(all.first(split), all.subspan(split));
        EXPECT_EQ(Checksum(ChecksumKind::Crc32, document),
                  FirstWordOf("crc32 '" + path + "' 2>/dev/null"));
        EXPECT_EQ(Checksum(ChecksumKind::Crc32, document), Python("zlib.crc32(d)", path));
        EXPECT_EQ(Checksum(ChecksumKind::Adler32, document), Python("zlib.adler32(d)", path));
        EXPECT_EQ(Checksum(ChecksumKind::XxHash64, document),
                  FirstWordOf("xxhsum -H1 '" + path + "' 2>/dev/null"));
    }
}

// A fill is fed like the bytes it stands for.
TEST(ChecksumsTest, AFillCountsAsItsBytes) {
    CPieceTable table;
    const std::vector<std::uint8_t> head = Random(1000, 2);
    ASSERT_TRUE(table.Insert(0, head));
    // The fill lands inside the head and splits it: 500 random bytes, 20 MiB of 0xAB, then the
    // other 500.
    ASSERT_TRUE(table.InsertFill(500, 0xAB, 20 << 20));
    std::vector<std::uint8_t> flat(head.begin(), head.begin() + 500);
    flat.insert(flat.end(), 20 << 20, 0xAB);
    flat.insert(flat.end(), head.begin() + 500, head.end());
    for (const ChecksumInfo& info : kChecksums) {
        if (!MakeLibraryHasher(info.kind)) continue;
        SCOPED_TRACE(std::string(info.name));
        EXPECT_EQ(Checksum(info.kind, table.Spans()), Checksum(info.kind, ByteSpans(flat, {})));
    }
}

TEST(ChecksumsTest, TheReportHearsOfEveryPieceAndMayStop) {
    const std::vector<std::uint8_t> bytes = Random(20 << 20, 3);
    std::vector<std::int64_t> done;
    const ByteSpans document(bytes, {});
    EXPECT_NE(Checksum(ChecksumKind::Crc32, document,
                       [&](std::int64_t at, std::int64_t total) {
                           EXPECT_EQ(total, 20 << 20);
                           done.push_back(at);
                           return true;
                       }),
              "stopped");
    // The positions are running totals after steps of 8 MiB; the last step is the 4 MiB left over.
    EXPECT_EQ(done, (std::vector<std::int64_t>{8 << 20, 16 << 20, 20 << 20}));
    int calls = 0;
    // The reply is true at the first call and false at the second, and no call may follow that
    // refusal.
    EXPECT_EQ(Checksum(ChecksumKind::Crc32, document,
                       [&](std::int64_t, std::int64_t) { return ++calls < 2; }),
              "stopped");
    EXPECT_EQ(calls, 2);
}

TEST(ChecksumsTest, ARangeOutsideTheDocumentIsNotRead) {
    const std::vector<std::uint8_t> bytes(10);
    std::unique_ptr<CHasher> hasher = MakeLibraryHasher(ChecksumKind::Crc32);
    CHasher* hashers[] = {hasher.get()};
    // Offset 5 plus length 6 ends at 11, one past the ten bytes.
    EXPECT_EQ(FeedHashers(ByteSpans(bytes, {}), 5, 6, hashers, {}), WalkEnd::Unreadable);
    EXPECT_EQ(MakeLibraryHasher(ChecksumKind::Sha256), nullptr);
}

}  // namespace
}  // namespace corvane
