// A document in pieces over a mapped sparse file of 3 GiB with a few data
// islands, driven by seeded random edits, Replace Alls, undos and redos
// against a model
// of its own: a list of stretches, each either of the file (start, length)
// or of bytes. After every step the two agree on the size, on the bytes
// around the edit, and on a checksum of the whole document, a hole counted
// without being read. Kept small enough to run in seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/fill_source.h"
#include "core/mapped_source.h"
#include "core/piece_table.h"
#include "core/span_reads.h"
#include "sparse_file.h"
#include "temp_folder.h"

namespace corvane {
namespace {

using test::Pattern;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr std::int64_t kSize = std::int64_t{3} << 30;
constexpr std::int64_t kIsland = 64 << 10;

const std::vector<test::Island> kIslands = {
    {0, kIsland, 3}, {(std::int64_t{2} << 30) + kMiB, kIsland, 5}, {kSize - kIsland, kIsland, 9}};

// A checksum of bytes wherever they lie: their sum and their sum weighted
// by offset, both modulo 2^64.
struct Checksum {
    std::uint64_t sum = 0;
    std::uint64_t weighted = 0;
    void Add(std::int64_t at, std::uint8_t b) {
        sum += b;
        weighted += b * static_cast<std::uint64_t>(at);
    }
    // n copies of b from at on, in one step.
    void AddRun(std::int64_t at, std::uint8_t b, std::int64_t n) {
        const auto a = static_cast<std::uint64_t>(at);
        const auto m = static_cast<std::uint64_t>(n);
        sum += b * m;
        weighted += b * (m * a + m * (m - 1) / 2);
    }
    friend bool operator==(const Checksum&, const Checksum&) = default;
};

// The file's byte at offset, from the islands it was made of.
std::uint8_t FileByte(std::int64_t offset) {
    for (const test::Island& island : kIslands) {
        if (offset >= island.offset && offset < island.offset + island.length) {
            const auto i = static_cast<std::size_t>(offset - island.offset);
            return static_cast<std::uint8_t>((i * island.seed + i / 251) & 0xFF);
        }
    }
    return 0;
}

// The document as stretches end to end.
class Model {
  public:
    // Of the file (start, length), of bytes, or of one value (fill >= 0)
    // length times.
    struct Stretch {
        std::int64_t start = 0, length = 0;
        std::string bytes;
        int fill = -1;
        std::int64_t Length() const { return bytes.empty() ? length : std::ssize(bytes); }
    };

    Model() { m_stretches.push_back({0, kSize, {}, -1}); }
    std::int64_t Size() const {
        std::int64_t n = 0;
        for (const Stretch& s : m_stretches) n += s.Length();
        return n;
    }
    // n bytes at offset go; the bytes, or the stretch, come in their place.
    void Splice(std::int64_t offset, std::int64_t n, const std::string& bytes) {
        Splice(offset, n, Stretch{0, 0, bytes, -1});
    }
    void Splice(std::int64_t offset, std::int64_t n, const Stretch& in) {
        std::vector<Stretch> out;
        std::int64_t at = 0;
        bool placed = false;
        const auto place = [&] {
            if (!placed && in.Length() > 0) out.push_back(in);
            placed = true;
        };
        for (const Stretch& s : m_stretches) {
            const std::int64_t end = at + s.Length();
            if (end <= offset || at >= offset + n) {
                if (at >= offset + n) place();
                out.push_back(s);
            } else {
                if (at < offset) out.push_back(Part(s, 0, offset - at));
                if (end > offset + n) {
                    place();
                    out.push_back(Part(s, offset + n - at, end - (offset + n)));
                }
            }
            at = end;
        }
        place();
        std::erase_if(out, [](const Stretch& s) { return s.Length() == 0; });
        m_stretches = std::move(out);
    }
    std::uint8_t At(std::int64_t offset) const {
        std::int64_t at = 0;
        for (const Stretch& s : m_stretches) {
            if (offset < at + s.Length()) {
                const std::int64_t i = offset - at;
                if (s.fill >= 0) return static_cast<std::uint8_t>(s.fill);
                if (s.bytes.empty()) return FileByte(s.start + i);
                return static_cast<std::uint8_t>(s.bytes[static_cast<std::size_t>(i)]);
            }
            at += s.Length();
        }
        return 0;
    }
    Checksum Sum() const {
        Checksum c;
        std::int64_t at = 0;
        for (const Stretch& s : m_stretches) {
            if (s.fill >= 0) {
                c.AddRun(at, static_cast<std::uint8_t>(s.fill), s.length);
            } else if (!s.bytes.empty()) {
                for (std::size_t i = 0; i < s.bytes.size(); ++i)
                    c.Add(at + static_cast<std::int64_t>(i), static_cast<std::uint8_t>(s.bytes[i]));
            } else {
                // The file's zeros add nothing; its islands byte by byte.
                for (const test::Island& island : kIslands) {
                    const std::int64_t from = std::max(s.start, island.offset);
                    const std::int64_t to =
                        std::min(s.start + s.length, island.offset + island.length);
                    for (std::int64_t f = from; f < to; ++f) c.Add(at + (f - s.start), FileByte(f));
                }
            }
            at += s.Length();
        }
        return c;
    }

    // Where Replace All finds pattern, left to right without overlaps. None
    // of its bytes may be 0 or 0x5A, the bytes of the holes and the fills:
    // then every hit lies in typed bytes and the file's islands, which are
    // all this looks at.
    std::vector<std::int64_t> Hits(const std::string& pattern) const {
        std::vector<std::int64_t> hits;
        std::string run;
        std::int64_t runAt = 0;
        const auto search = [&] {
            for (std::size_t i = run.find(pattern); i != std::string::npos;
                 i = run.find(pattern, i + pattern.size()))
                hits.push_back(runAt + static_cast<std::int64_t>(i));
            run.clear();
        };
        const auto add = [&](std::int64_t at, const std::string& bytes) {
            if (!run.empty() && runAt + std::ssize(run) != at) search();
            if (run.empty()) runAt = at;
            run += bytes;
        };
        std::int64_t at = 0;
        for (const Stretch& s : m_stretches) {
            if (!s.bytes.empty()) {
                add(at, s.bytes);
            } else if (s.fill < 0) {
                for (const test::Island& island : kIslands) {
                    const std::int64_t from = std::max(s.start, island.offset);
                    const std::int64_t to =
                        std::min(s.start + s.length, island.offset + island.length);
                    std::string bytes;
                    for (std::int64_t f = from; f < to; ++f)
                        bytes += static_cast<char>(FileByte(f));
                    if (from < to) add(at + (from - s.start), bytes);
                }
            }
            at += s.Length();
        }
        search();
        return hits;
    }

  private:
    static Stretch Part(const Stretch& s, std::int64_t skip, std::int64_t n) {
        if (s.fill >= 0) return {0, n, {}, s.fill};
        if (s.bytes.empty()) return {s.start + skip, n, {}, -1};
        const auto from = static_cast<std::size_t>(skip);
        return {0, 0, s.bytes.substr(from, static_cast<std::size_t>(n)), -1};
    }
    std::vector<Stretch> m_stretches;
};

Checksum SumOf(const CPieceTable& table) {
    Checksum c;
    std::vector<std::uint8_t> buffer;
    EXPECT_TRUE(
        table.Spans().ForEachSpan(0, table.GetSize(), [&](std::int64_t at, const Span& span) {
            if (span.IsFill()) {
                c.AddRun(at, span.value, span.length);
                return true;
            }
            buffer.resize(static_cast<std::size_t>(span.length));
            if (!CopySpan(span, buffer.data())) return false;
            for (std::size_t i = 0; i < buffer.size(); ++i)
                c.Add(at + static_cast<std::int64_t>(i), buffer[i]);
            return true;
        }));
    return c;
}

TEST(PieceTableMapped, RandomEditsReplaceAllsUndosAndRedosOfASparseFileMatchAModel) {
    test::TempFolder dir(test::DiskFolder());
    CORVANE_SKIP_WITHOUT_HOLES(dir.dir());
    const std::string path = dir.Path("sparse.img");
    test::MakeSparseFile(path, kSize, kIslands);
    int err = 0;
    std::optional<MappedFile> file = MappedFile::Open(path, &err);
    ASSERT_TRUE(file) << err;
    const auto source = std::make_shared<CMappedSource>(std::move(*file));
    const auto zeros = std::make_shared<CFillSource>(0);
    CPieceTable table;
    ASSERT_TRUE(table.Reset({source, zeros}, source->Pieces(*zeros), INT64_MAX));
    ASSERT_EQ(table.GetSize(), kSize);
    EXPECT_EQ(table.MemoryBytes(), 0);

    Model model;
    std::mt19937_64 random(23);
    const auto below = [&](std::int64_t n) {
        return n <= 0 ? 0 : static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(n));
    };
    // Edits land near the islands' ends and anywhere at all.
    const auto somewhere = [&](std::int64_t size) {
        if (random() % 2 == 0) return below(size + 1);
        const test::Island& island = kIslands[random() % kIslands.size()];
        return std::clamp<std::int64_t>(island.offset + island.length + below(64) - 32, 0, size);
    };
    struct Step {
        std::int64_t offset = 0, length = 0;
        CPieceTree pieces;
        Model before;
    };
    std::vector<Step> undo;
    const auto takeBack = [&](Step& s) {
        const std::int64_t back = s.pieces.Size();
        auto out = table.Exchange(s.offset, s.length, std::move(s.pieces));
        if (!out) return false;
        s.pieces = std::move(*out);
        s.length = back;
        return true;
    };
    for (int step = 0; step < 120; ++step) {
        const std::int64_t size = table.GetSize();
        const int op = static_cast<int>(random() % 6);
        std::int64_t touched = 0;
        if (op == 0) {
            const std::int64_t at = somewhere(size);
            const std::string bytes = Pattern(static_cast<std::size_t>(1 + below(40)), 11);
            ASSERT_TRUE(table.Insert(
                at, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
            model.Splice(at, 0, bytes);
            touched = at;
            undo.clear();
        } else if (op == 1) {
            // Gigabytes of fill, as Insert Bytes makes.
            const std::int64_t at = somewhere(size);
            const std::int64_t n = 1 + below(std::int64_t{1} << 31);
            ASSERT_TRUE(table.InsertFill(at, 0x5A, n));
            model.Splice(at, 0, Model::Stretch{0, n, {}, 0x5A});
            touched = at;
            undo.clear();
        } else if (op <= 3 && size > 0) {
            // Deletes of up to a gigabyte, replaces of a few bytes.
            const std::int64_t at = std::min(somewhere(size), size - 1);
            const std::int64_t n =
                op == 2 ? below(std::min<std::int64_t>(size - at, std::int64_t{1} << 30) + 1)
                        : below(std::min<std::int64_t>(size - at, 16) + 1);
            const std::string bytes =
                op == 2 ? std::string() : Pattern(static_cast<std::size_t>(below(8)), 13);
            auto in = table.Store(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            ASSERT_TRUE(in);
            Step s;
            s.offset = at;
            s.length = static_cast<std::int64_t>(bytes.size());
            s.before = model;
            auto out = table.Exchange(at, n, std::move(*in));
            ASSERT_TRUE(out);
            s.pieces = std::move(*out);
            model.Splice(at, n, bytes);
            undo.push_back(std::move(s));
            touched = at;
        } else if (op == 5) {
            // Replace All of a few bytes of the islands or of typed bytes
            // (none of them a byte of the holes or fills), called off at
            // times; its undo puts the old tree back whole.
            std::string pattern;
            for (int tries = 0; tries < 16 && pattern.empty(); ++tries) {
                const std::int64_t at = std::min(somewhere(size), size - 3);
                for (std::int64_t i = 0; i < 3; ++i) pattern += static_cast<char>(model.At(at + i));
                if (pattern.find_first_of(std::string("\0\x5A", 2)) != std::string::npos)
                    pattern.clear();
            }
            if (pattern.empty()) continue;
            const std::string replacement = Pattern(static_cast<std::size_t>(below(6)), 17);
            const std::vector<std::int64_t> hits = model.Hits(pattern);
            ASSERT_FALSE(hits.empty());
            const bool callOff = random() % 4 == 0;
            CPieceTree old;
            const ReplaceAllOutcome done = table.ReplaceAll(
                std::span(reinterpret_cast<const std::uint8_t*>(pattern.data()), pattern.size()),
                std::span(reinterpret_cast<const std::uint8_t*>(replacement.data()),
                          replacement.size()),
                true,
                [&](const ReplaceAllPlan& plan) {
                    EXPECT_EQ(plan.count, std::ssize(hits));
                    EXPECT_EQ(plan.firstHit, hits.front());
                    return !callOff;
                },
                &old);
            if (callOff) {
                ASSERT_EQ(done.status, ReplaceAllStatus::kCalledOff) << "step " << step;
            } else {
                ASSERT_EQ(done.status, ReplaceAllStatus::kReplaced) << "step " << step;
                ASSERT_EQ(done.count, std::ssize(hits));
                Step s;
                s.before = model;
                for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit)
                    model.Splice(*hit, std::ssize(pattern), replacement);
                s.offset = 0;
                s.length = model.Size();
                s.pieces = std::move(old);
                undo.push_back(std::move(s));
            }
            touched = hits.front();
        } else if (op == 4 && !undo.empty()) {
            Step s = std::move(undo.back());
            undo.pop_back();
            const Model now = model;
            ASSERT_TRUE(takeBack(s));
            model = s.before;
            touched = s.offset;
            if (random() % 2 == 0) {
                ASSERT_EQ(SumOf(table), model.Sum()) << "step " << step;
                ASSERT_TRUE(takeBack(s));
                model = now;
                undo.push_back(std::move(s));
            } else {
                undo.clear();
            }
        }
        ASSERT_EQ(table.GetSize(), model.Size()) << "step " << step;
        for (std::int64_t at = std::max<std::int64_t>(touched - 8, 0);
             at < std::min(touched + 48, model.Size()); ++at)
            ASSERT_EQ(table.ByteAt(at), model.At(at)) << "step " << step << " offset " << at;
        ASSERT_EQ(SumOf(table), model.Sum()) << "step " << step;
    }
    // Typed bytes are all the memory the document took.
    EXPECT_LE(table.MemoryBytes(), CTypedSource::kChunkBytes * 2);
}

}  // namespace
}  // namespace corvane
