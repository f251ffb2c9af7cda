#include "core/folded_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Folded(Bytes b) {
    for (auto& c : b) c = FoldAsciiCase(c);
    return b;
}

// The rule itself, one offset at a time.
std::int64_t PlainFind(const Bytes& pattern, const Bytes& data) {
    for (std::size_t p = 0; p + pattern.size() <= data.size() && !pattern.empty(); ++p) {
        std::size_t i = 0;
        while (i < pattern.size() && FoldAsciiCase(data[p + i]) == FoldAsciiCase(pattern[i])) ++i;
        if (i == pattern.size()) return static_cast<std::int64_t>(p);
    }
    return -1;
}

// Both searches, which must agree.
class FoldedSearch : public testing::TestWithParam<decltype(&FindFolded)> {
  protected:
    std::int64_t Find(const Bytes& pattern, const Bytes& data) const {
        const Bytes folded = Folded(pattern);
        return GetParam()(folded.data(), static_cast<std::int64_t>(folded.size()), data.data(),
                          static_cast<std::int64_t>(data.size()));
    }
};

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST_P(FoldedSearch, FindsTheFirstPlaceIgnoringTheCaseOfLettersOnly) {
    struct Case {
        const char* pattern;
        const char* data;
        std::int64_t hit;
    };
    const Case cases[] = {
        {"abc", "xxABcabc", 2},   {"aBc", "abC", 0},
        {"a", "xyzA", 3},         {"abab", "abaABABab", 3},
        {"aaab", "aaaaaaaAB", 5}, {"@", "`", -1},
        {"[", "{", -1},           {"abcd", "abc", -1},
        {"baaa", "aaaabaa", -1},  {"abcabcabd", "abcabcabcabd", 3},
        {"zz", "zZz", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(Text(c.pattern), Text(c.data)), c.hit) << c.pattern << " in " << c.data;
    EXPECT_EQ(Find({}, Text("abc")), -1);
    EXPECT_EQ(Find({0xC1}, {0xE1, 0xC1}), 1);  // high bytes fold to nothing
}

// Data and patterns of two letters in either case: periodic and aperiodic
// patterns of every shape, hits anywhere or none.
TEST_P(FoldedSearch, AgreesWithThePlainLoopOnDataOfThePatternsOwnLetters) {
    std::mt19937 random(5);
    const std::uint8_t letters[] = {'a', 'A', 'b', 'B'};
    for (int round = 0; round < 4000; ++round) {
        Bytes data(round % 50 == 0 ? 200000 : random() % 300);  // some over many stretches
        const std::uint32_t alphabet = round % 4 == 0 ? 2 : 4;  // one letter or two
        for (auto& b : data) b = letters[random() % alphabet];
        Bytes pattern(round % 7 == 0 ? 1 + random() % 300 : 1 + random() % 12);
        for (auto& b : pattern) b = letters[random() % alphabet];
        if (round % 5 == 0 && pattern.size() > 2) {
            // Periodic: a short stem repeated.
            const std::size_t stem = 1 + random() % (pattern.size() / 2);
            for (std::size_t i = stem; i < pattern.size(); ++i) pattern[i] = pattern[i - stem];
        }
        ASSERT_EQ(Find(pattern, data), PlainFind(pattern, data)) << "round " << round;
    }
}

// A hit across the end of every stretch, and one in a long pattern that only
// the two-way search takes.
TEST_P(FoldedSearch, FindsHitsWhereverTheyLie) {
    for (const std::size_t length : {std::size_t{3}, std::size_t{300}, std::size_t{9000}}) {
        Bytes pattern(length, 'a');
        pattern.back() = 'B';
        for (const std::size_t at : {0, 250, 255, 70000, 199000}) {
            Bytes data(200000 + length, 'A');
            std::copy(pattern.begin(), pattern.end(),
                      data.begin() + static_cast<std::ptrdiff_t>(at));
            ASSERT_EQ(Find(pattern, data), static_cast<std::int64_t>(at)) << length << " at " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Both, FoldedSearch, testing::Values(&FindFolded, &TwoWayFindFolded));

}  // namespace
}  // namespace corvane
