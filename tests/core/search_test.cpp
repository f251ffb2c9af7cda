/*
 * Tests how a search is set up, run and continued. FindSettings become a SearchRequest;
 * StartSearch or NextSearchStart then puts the start and the anchor into a CSearchState, and Scan
 * moves on from there, putting its wrap questions to a callback and writing the outcome back into
 * the same state. A table of edge cases plays sequences of commands over one state, and a random
 * test holds Scan against a slow loop that visits one offset at a time. Further tests cover
 * pattern building, case rules, the history of search texts, offsets near the 32-bit limit,
 * stopped legs and a mapped file that shrinks.
 */
#include "core/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "core/mem_block.h"
#include "mapped_document.h"
#include "temp_folder.h"

namespace corvane {
namespace {

// Borrows the bytes of s without copying them, so the string must outlive the span and must not be
// changed while a scan reads it.
std::span<const std::uint8_t> AsSpan(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The request of find settings with text as history entry 0.
SearchRequest Request(const std::string& text, bool ascii, bool matchCase, bool down,
                      bool noteWrap = true) {
    // MakeSearchRequest does the conversion, so tests that call this also run the way from
    // settings to pattern and case rule. The text is not yet the pattern: with ascii false, "6162"
    // stands for two bytes.
    FindSettings f;
    f.searchStrings[0] = text;
    f.numSearchStrings = 1;
    f.findAscii = ascii ? 1 : 0;
    f.findMatchCase = matchCase ? 1 : 0;
    f.findDown = down ? 1 : 0;
    return MakeSearchRequest(f, noteWrap);
}

// The wrap question: answers from a queue (yes once it is empty), every
// question kept as 'S' (to the start) or 'E' (to the end). A scan that asks
// again and again is cut short by a no, and its questions show it.
struct Asker {
    // One character per question, taken from the front: 'y' agrees and another character refuses.
    std::string answers;
    std::string asked;
    WrapQuestion Question() {
        // The callback holds a pointer to this Asker, so the Asker has to stay alive and in place
        // for as long as the scan may ask.
        return [this](WrapTo to) {
            asked += to == WrapTo::kStart ? 'S' : 'E';
            // The question is recorded before it is answered, so a runaway scan leaves a trace.
            // The fourth question since asked was last cleared gets a no, whatever the queue
            // holds, which ends a scan that would otherwise wrap forever.
            if (asked.size() > 3) return false;
            if (answers.empty()) return true;
            const bool yes = answers.front() == 'y';
            answers.erase(0, 1);
            return yes;
        };
    }
};

// One command of the view as the search sees it.
struct Step {
    char command;  // 'F' Find from caret; 'A' Find Again; 'M' move the caret to caret
    // Read for 'F' and 'M'. An 'A' step goes on from the caret the earlier steps left, so the 0 in
    // its rows has no effect.
    std::int64_t caret;
    std::string asked;  // the wrap questions the step asks
    ScanResult result;
    std::int64_t hit;  // when found
};

// One row of the table. Its steps share one search state and one Asker, so an answer used up by a
// step is gone for the steps after it.
struct EdgeCase {
    const char* name;
    std::string doc;
    SearchRequest request;
    std::string answers;
    std::vector<Step> steps;
};

// GoogleTest finds this overload by its name and argument type and prints the case by name in a
// failure; without it the struct would be shown as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

constexpr auto kFound = ScanResult::kFound;
constexpr auto kNotFound = ScanResult::kNotFound;
constexpr auto kCancelled = ScanResult::kCancelled;

class SearchEdge : public testing::TestWithParam<EdgeCase> {};

// Runs the steps as the view's commands do: a hit selects the pattern with
// the caret on its first byte; Find Again clears the selection first.
TEST_P(SearchEdge, StepsGiveTheirHits) {
    const EdgeCase& c = GetParam();
    const SearchRequest& request = c.request;
    // Lives across the steps on purpose: Find Again depends on the position and pattern length
    // that the scan before it left here.
    CSearchState state;
    Asker asker{c.answers, ""};
    std::int64_t caret = 0;
    std::int64_t selection = 0;
    const auto docSize = static_cast<std::int64_t>(c.doc.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        // A move does no scan, so the expected fields of an 'M' row are not looked at. Clearing
        // the selection matters for the next 'A': with length 0 the search starts at the caret
        // itself. In "abxxabxxab" a caret moved to 7 gives start 7 and the hit at 8.
        if (step.command == 'M') {
            caret = step.caret;
            selection = 0;
            continue;
        }
        if (step.command == 'F') {
            caret = step.caret;
            selection = 0;
            StartSearch(state, caret, docSize);
        } else {
            // Find Again is valid here only after a scan that found something, so a row may not
            // put 'A' after a step that ended in another way.
            ASSERT_TRUE(state.searchDone) << "Find Again would open the dialog";
            NextSearchStart(state, docSize, caret, selection, request.down);
            selection = 0;
        }
        // Cleared for each scan, so that the comparison below sees this step's questions alone and
        // the limit of questions in Asker counts afresh.
        asker.asked.clear();
        const ScanResult result = Scan(AsSpan(c.doc), request, state, asker.Question());
        EXPECT_EQ(result, step.result);
        EXPECT_EQ(asker.asked, step.asked);
        EXPECT_EQ(state.searchDone, result == kFound);
        EXPECT_EQ(state.searchCancelled, result == kCancelled);
        if (result == kFound) {
            EXPECT_EQ(state.searchPos, step.hit);
            caret = *state.searchPos;
            // The next 'A' moves on by this length, not by one byte, so hits do not overlap. With
            // "aa" in "aaaa" the hit at 0 leads to start 2 and a second hit; then start 4 lies
            // past the last fitting offset 2, and the scan asks 'S' and finds 0 again.
            selection = state.patternLength;
        }
    }
}

// Each row gives the name, document, request, queued answers and steps; a step lists command,
// caret, questions, result and hit. Whether a scan asks at once depends on the last offset where
// the pattern fits, not on the last byte: in "abxxxxx" that offset is 7 - 2 = 5, so a start at 6
// asks 'S' straight away. The names become part of the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchEdge,
    testing::Values(
        EdgeCase{"AaInAaaaThenTwiceAgain",
                 "aaaa",
                 Request("aa", true, true, true),
                 "",
                 {{'F', 0, "", kFound, 0}, {'A', 0, "", kFound, 2}, {'A', 0, "S", kFound, 0}}},
        EdgeCase{"APatternAtTheCaretIsFoundWithoutMoving",
                 "xxab",
                 Request("ab", true, true, true),
                 "",
                 {{'F', 2, "", kFound, 2}}},
        EdgeCase{"DownFromTheLastByteWrapsAtOnce",
                 "abxxxxx",
                 Request("ab", true, true, true),
                 "",
                 {{'F', 6, "S", kFound, 0}}},
        EdgeCase{"SilentWrapWithoutNoteWrapNeverLoops",
                 "abcdef",
                 Request("zz", true, true, true, 0),
                 "",
                 {{'F', 3, "", kNotFound, 0}}},
        EdgeCase{"AskedWrapThatFindsNothingEnds",
                 "abcdef",
                 Request("zz", true, true, false),
                 "",
                 {{'F', 3, "E", kNotFound, 0}}},
        EdgeCase{"UpFromZeroWrapsToTheLastOffsetWhereThePatternFits",
                 "xxxxab",
                 Request("ab", true, true, false),
                 "",
                 {{'F', 0, "E", kFound, 4}}},
        EdgeCase{"IgnoreCaseFindsEveryCaseOfALetter",
                 "xaBcxAbC",
                 Request("ABC", true, false, true),
                 "",
                 {{'F', 0, "", kFound, 1}, {'A', 0, "", kFound, 5}}},
        EdgeCase{"IgnoreCaseLeavesE9AndC9Apart",
                 "\xC9",
                 Request("\xC3\xA9", true, false, true),  // U+00E9, the byte 0xE9
                 "",
                 {{'F', 0, "S", kNotFound, 0}}},
        EdgeCase{"HexFindsCrLfWhateverTheCaseOfItsDigits",
                 "ab\r\ncd",
                 Request("0d0A", false, true, true),
                 "",
                 {{'F', 0, "", kFound, 2}}},
        EdgeCase{"HexMatchesExactlyWithIgnoreCaseSet",
                 "AB",
                 Request("6162", false, false, true),
                 "",
                 {{'F', 0, "S", kNotFound, 0}}},
        EdgeCase{"APatternAsLongAsTheDocumentIsFound",
                 "abc",
                 Request("abc", true, true, true),
                 "",
                 {{'F', 0, "", kFound, 0}, {'A', 0, "S", kFound, 0}}},
        EdgeCase{"APatternLongerThanTheDocumentIsNot",
                 "ab",
                 Request("abc", true, true, true),
                 "",
                 {{'F', 0, "", kNotFound, 0}}},
        EdgeCase{"AnEmptyPatternIsNeverFoundNorAsks",
                 "abc",
                 Request("", true, true, true),
                 "",
                 {{'F', 1, "", kNotFound, 0}}},
        EdgeCase{"AnEmptyDocumentHasNothing",
                 "",
                 Request("a", true, true, true),
                 "",
                 {{'F', 0, "", kNotFound, 0}}},
        EdgeCase{"CancelInTheWrapQuestion",
                 "abxx",
                 Request("ab", true, true, true),
                 "n",
                 {{'F', 1, "S", kCancelled, 0}}},
        EdgeCase{"AgainUpwardsReachesTheStartThenWraps",
                 "aaaaxx",
                 Request("aa", true, true, false),
                 "",
                 {{'F', 3, "", kFound, 2}, {'A', 0, "", kFound, 0}, {'A', 0, "E", kFound, 2}}},
        EdgeCase{"AgainUpwardsOneByteBeforeTheStartWraps",
                 "ax",
                 Request("a", true, true, false),
                 "",
                 {{'F', 1, "", kFound, 0}, {'A', 0, "E", kFound, 0}}},
        EdgeCase{"AgainUpwardsWithTheOnlyHitAtTheStart",
                 "aax",
                 Request("aa", true, true, false),
                 "",
                 {{'F', 1, "", kFound, 0}, {'A', 0, "E", kFound, 0}}},
        EdgeCase{"AgainAfterTheCaretMovedStartsAtTheCaret",
                 "abxxabxxab",
                 Request("ab", true, true, true),
                 "",
                 {{'F', 0, "", kFound, 0}, {'M', 7, "", kFound, 0}, {'A', 0, "", kFound, 8}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The scan as a plain loop over every offset, one step at a time.
ScanResult PlainScan(const std::string& doc, const std::string& pattern, bool ignoreCase, bool down,
                     bool noteWrap, CSearchState& s, Asker& asker) {
    // Folds ASCII letters alone, by turning a..z into A..Z; bytes such as 0xE9 and 0xC9 stay
    // different.
    auto fold = [&](char b) { return (ignoreCase && b >= 'a' && b <= 'z') ? char(b - 32) : b; };
    const auto n = static_cast<std::int64_t>(doc.size());
    const auto len = static_cast<std::int64_t>(pattern.size());
    s.searchDone = false;
    // These cases end before a question can be asked. The check on len also keeps last at 0 or
    // more, which the clamp below needs, since its lower bound must not exceed its upper one.
    if (len == 0 || len > n || !s.searchPos) {
        s.searchPos.reset();
        return kNotFound;
    }
    const std::int64_t last = n - len;
    // The offset at which a wrapped scan ends. The anchor may lie outside the offsets visited
    // after a wrap, and unclamped it would then never be met: an anchor of 5 with last at 4 would
    // keep the loop going round.
    const std::int64_t t = std::clamp<std::int64_t>(s.searchAnchor, 0, last);
    std::int64_t p = *s.searchPos;
    for (;;) {
        // A start outside 0..last is no match but still a place to walk from: down from -3 steps
        // up to 0, and up from beyond last steps back into range. The bound on p also keeps doc[p
        // + i] inside the document.
        if (p >= 0 && p <= last) {
            std::int64_t i = 0;
            while (i < len && fold(doc[p + i]) == fold(pattern[i])) ++i;
            if (i == len) {
                s.searchPos = p;
                s.searchDone = true;
                return kFound;
            }
        }
        // Comes after the comparison, so the anchor's own offset is tried before giving up. That
        // is how Find Again returns to a sole hit: for "abc" in "abc" the anchor is 0 and the
        // start 3, and after the wrap offset 0 matches before this test can end the scan. For "zz"
        // in "abcdef" downwards from 3 the offsets are 3, 4, then 0, 1, 2, 3, and the scan ends.
        if (s.searchWrapped && p == t) {
            s.searchPos.reset();
            return kNotFound;
        }
        if (down ? p < last : p > 0) {
            p += down ? 1 : -1;
            continue;
        }
        // The order of the two operands matters: with noteWrap false the question is not put, and
        // the scan wraps silently. After a no, the position and wrap flag stay as they were before
        // the question.
        if (noteWrap && !asker.Question()(down ? WrapTo::kStart : WrapTo::kEnd)) {
            s.searchCancelled = true;
            return kCancelled;
        }
        p = down ? 0 : last;
        s.searchWrapped = true;
    }
}

// Small words over four letters make hits, near misses and case differences frequent, and the
// fixed seed gives the same rounds on every run.
TEST(Search, ScanAgreesWithThePlainLoopFromEveryStartInOnePieceOrTwo) {
    std::mt19937 random(31);
    // Gives 0 to max characters, so empty documents, patterns and answer queues occur too. The
    // letters argument must hold at least four characters; a repeated one is drawn more often, as
    // 'y' is in "yyyn".
    auto word = [&](std::size_t max, const char* letters) {
        std::string w(random() % (max + 1), 'a');
        for (char& ch : w) ch = letters[random() % 4];
        return w;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string doc = word(12, "abAB");
        const std::string pattern = word(3, "abAB");
        const bool ignoreCase = random() % 2;
        const bool down = random() % 2;
        const bool noteWrap = random() % 2;
        CSearchState start;
        // Anchor and start are drawn separately from -3..14, while the document has at most 12
        // bytes, so both may lie before the start or past the end, and they need not agree.
        start.searchAnchor = static_cast<std::int64_t>(random() % 18) - 3;
        start.searchPos = static_cast<std::int64_t>(random() % 18) - 3;
        if (random() % 10 == 0) start.searchPos.reset();
        start.searchWrapped = random() % 4 == 0;
        const std::string answers = word(2, "yyyn");

        CSearchState plain = start;
        Asker plainAsker{answers, ""};
        const ScanResult expected =
            PlainScan(doc, pattern, ignoreCase, down, noteWrap, plain, plainAsker);

        const SearchRequest request = Request(pattern, true, !ignoreCase, down, noteWrap);
        // Both scans begin from copies of one state and get their own Asker, because a scan
        // changes its state and uses up answers.
        CSearchState fast = start;
        Asker fastAsker{answers, ""};
        const ScanResult result = Scan(AsSpan(doc), request, fast, fastAsker.Question());

        const std::string trace = doc + " / " + pattern + (down ? " down" : " up") + " from " +
                                  (start.searchPos ? std::to_string(*start.searchPos) : "none") +
                                  " anchor " + std::to_string(start.searchAnchor);
        ASSERT_EQ(result, expected) << trace;
        ASSERT_EQ(fast.searchPos, plain.searchPos) << trace;
        ASSERT_EQ(fast.searchWrapped, plain.searchWrapped) << trace;
        ASSERT_EQ(fast.searchDone, plain.searchDone) << trace;
        ASSERT_EQ(fast.searchCancelled, plain.searchCancelled) << trace;
        ASSERT_EQ(fastAsker.asked, plainAsker.asked) << trace;
        // Compared with the real sizes because PlainScan does not set these two fields. They must
        // be right after every scan, also one that finds nothing.
        ASSERT_EQ(fast.patternLength, static_cast<std::int64_t>(pattern.size()));
        ASSERT_EQ(fast.searchDocSize, static_cast<std::int64_t>(doc.size()));

        // The same document in two pieces, cut anywhere, scans the same.
        const std::size_t seam = random() % (doc.size() + 1);
        // The seam may be 0 or the full size, which leaves one piece empty, and it may fall inside
        // a hit, so a match has to be recognised across the two pieces.
        const ByteSpans pieces{AsSpan(doc).first(seam), AsSpan(doc).subspan(seam)};
        CSearchState split = start;
        Asker splitAsker{answers, ""};
        ASSERT_EQ(Scan(pieces, request, split, splitAsker.Question()), expected)
            << trace << " seam " << seam;
        ASSERT_EQ(split.searchPos, plain.searchPos) << trace << " seam " << seam;
        ASSERT_EQ(split.searchWrapped, plain.searchWrapped) << trace << " seam " << seam;
        ASSERT_EQ(splitAsker.asked, plainAsker.asked) << trace << " seam " << seam;
        ASSERT_EQ(split.searchDocSize, static_cast<std::int64_t>(doc.size()));
    }
}

// A document of 2147483647 bytes, only mapped: reading an untouched page
// reads zeros and costs no memory.
class LargestDocument : public testing::Test {
  protected:
    // The largest size whose offsets still fit in 32 bits; adding a pattern or selection length to
    // an offset near the end no longer does.
    static constexpr std::size_t kSize = INT32_MAX;
    void SetUp() override {
        void* p = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        // Skipping here also skips the test body. m_data is still null then, and TearDown relies
        // on that to leave munmap alone.
        if (p == MAP_FAILED) GTEST_SKIP() << "no room for 2 GiB of address space";
        m_data = static_cast<std::uint8_t*>(p);
    }
    void TearDown() override {
        if (m_data) ::munmap(m_data, kSize);
    }
    std::span<const std::uint8_t> Doc() const { return {m_data, kSize}; }
    // Touches just the pages it writes to, so the memory cost stays small. It checks no bounds: at
    // plus the length of s must not exceed kSize.
    void Put(std::int64_t at, const std::string& s) { std::copy(s.begin(), s.end(), m_data + at); }

    std::uint8_t* m_data = nullptr;
};

TEST_F(LargestDocument, OffsetsNearTheEndNeitherOverflowNorWrapUnasked) {
    const std::int64_t n = kSize;
    Put(0, "ab");
    Put(n - 2, "ab");
    SearchRequest request = Request("ab", true, true, true);
    CSearchState state;
    Asker asker;

    // The hit at the very end, then Find Again: one pattern length on is
    // past the last offset (n + 2 does not fit in 32 bits), so the scan
    // wraps, asking first.
    StartSearch(state, n - 2, n);
    ASSERT_EQ(Scan(Doc(), request, state, asker.Question()), kFound);
    EXPECT_EQ(state.searchPos, n - 2);
    // The same state is handed on from scan to scan, as the view would do it. The start becomes (n
    // - 2) + 2 = n, while the pattern fits no further than n - 2.
    NextSearchStart(state, n, n - 2, 2, true);
    EXPECT_EQ(state.searchPos, n);
    EXPECT_EQ(Scan(Doc(), request, state, asker.Question()), kFound);
    EXPECT_EQ(state.searchPos, 0);
    EXPECT_EQ(asker.asked, "S");

    // Upwards from the hit at 0: the next start lies below 0 and the scan
    // wraps to the last offset where the pattern fits.
    request.down = false;
    asker.asked.clear();
    NextSearchStart(state, n, 0, 2, false);
    EXPECT_EQ(state.searchPos, -2);
    EXPECT_EQ(Scan(Doc(), request, state, asker.Question()), kFound);
    EXPECT_EQ(state.searchPos, n - 2);
    EXPECT_EQ(asker.asked, "E");
}

TEST(Search, FindAgainDownStartsOverWhereTheNextStartPassesTheDocument) {
    // One selection length on from the hit, unless that reaches the size
    // plus the pattern length; in 64 bits, even for the largest document
    // and selection.
    struct Case {
        // In the order of the rows: 96 + 4 = 100 stays below 100 + 4 and is kept, though no
        // pattern fits there; 96 + 8 = 104 reaches the limit and gives 0. A negative selection is
        // simply added, so 10 - 3 gives 7.
        std::int64_t docSize, hit, selection, patternLength, next;
    } cases[] = {
        {100, 10, 4, 4, 14},
        {100, 96, 4, 4, 100},
        {100, 96, 8, 4, 0},
        {INT32_MAX, INT32_MAX - 1, INT32_MAX, 1, 0},
        {INT32_MAX, 5, INT32_MAX - 5, 32, INT32_MAX},
        {100, 10, -3, 4, 7},
    };
    for (const Case& c : cases) {
        CSearchState state;
        state.searchPos = c.hit;
        state.patternLength = c.patternLength;
        // Set beforehand so that the last check proves the flag is cleared. The anchor, in
        // contrast, is the hit itself and not the computed start.
        state.searchWrapped = true;
        NextSearchStart(state, c.docSize, c.hit, c.selection, true);
        EXPECT_EQ(state.searchPos, c.next) << c.hit << " + " << c.selection;
        EXPECT_EQ(state.searchAnchor, c.hit);
        EXPECT_FALSE(state.searchWrapped);
    }
}

TEST(Search, BuildPatternByTheTwoRules) {
    struct Case {
        const char* text;
        bool ascii;
        // No value means the text cannot be turned into a pattern, which is different from an
        // empty pattern: "" gives zero bytes under both rules, "0g" gives nothing.
        std::optional<std::string> bytes;
    } cases[] = {
        {"AbC", true, "AbC"},
        {"0d0A", true, "0d0A"},
        {"0d0A", false, "\x0D\x0A"},
        {"abc", false, std::string("\x0A\xBC", 2)},  // a lone first digit
        {"", false, ""},
        {"", true, ""},
        {"caf\xC3\xA9", true, "caf\xE9"},  // U+00E9 is the byte 0xE9
        {"\xC3\xBF\x01", true, "\xFF\x01"},
        {"\xC4\x80", true, std::nullopt},  // U+0100 has no byte
        {"\xE2\x82\xAC", true, std::nullopt},
        {"0g", false, std::nullopt},  // not a hex digit: no garbage bytes
        // The editor's own copies and other programs' hex: blanks between
        // pairs and 0x before a pair are no part of the pattern.
        {"0d 0a", false, "\x0D\x0A"},
        {"48 65 6C 6C", false, "Hell"},
        {"0x48\t0X65\n6c", false, "He\x6C"},
        {"0x480x65", false, "He"},
        {"4 8", false, std::nullopt},    // a blank inside a pair
        {"0x 48", false, std::nullopt},  // 0x apart from its pair
        {"48 65", true, "48 65"},        // ASCII takes every character
    };
    for (const Case& c : cases) EXPECT_EQ(BuildPattern(c.text, c.ascii), c.bytes) << c.text;
    // An overlong text is cut to MAX_PATTERN_LENGTH bytes, not refused.
    EXPECT_EQ(BuildPattern(std::string(40, 'x'), true), std::string(MAX_PATTERN_LENGTH, 'x'));
}

TEST(Search, OnlyAnAsciiPatternWithoutMatchCaseIgnoresCase) {
    struct Case {
        // Bytes and not bools, so a row can hold a value other than 0 and 1: with findAscii at 2
        // the case is not ignored.
        std::uint8_t ascii, matchCase;
        bool ignores;
    } cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}, {0, 1, false}, {2, 0, false}};
    for (const Case& c : cases) {
        FindSettings o;
        o.findAscii = c.ascii;
        o.findMatchCase = c.matchCase;
        EXPECT_EQ(SearchIgnoresCase(o), c.ignores) << int(c.ascii) << int(c.matchCase);
    }
}

TEST(Search, ReplaceAllTakesTheCaseRuleOfTheSettings) {
    // A Hex pattern replaces exactly, with Ignore set or not.
    for (const bool ascii : {true, false}) {
        // Match case is off in both rounds, and 6162 spells the bytes of "ab", so the two requests
        // differ in nothing but the ASCII or Hex rule. ReplaceAll takes a match-case flag, hence
        // the negated ignoreCase below.
        const SearchRequest o = Request(ascii ? "ab" : "6162", ascii, false, true);
        const std::string& pattern = o.pattern;
        CMemBlock block;
        ASSERT_TRUE(block.Insert(0, "ab AB aB", 8));
        const auto result = block.ReplaceAll(
            pattern.data(), static_cast<std::int32_t>(pattern.size()), "#", 1, !o.ignoreCase);
        EXPECT_EQ(result.count, ascii ? 3 : 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.GetData()),
                              static_cast<std::size_t>(block.GetSize())),
                  ascii ? "# # #" : "# AB aB");
    }
}

TEST(Search, StartSearchAnchorsAtTheCaretAndForgetsTheLastScan) {
    CSearchState state;
    state.searchPos.reset();
    // Every field starts out with the opposite of what is expected, so a field that StartSearch
    // left alone would show.
    state.searchWrapped = state.searchDone = state.searchCancelled = true;
    StartSearch(state, 42, 100);
    EXPECT_EQ(state.searchAnchor, 42);
    EXPECT_EQ(state.searchPos, 42);
    EXPECT_EQ(state.searchDocSize, 100);
    EXPECT_FALSE(state.searchWrapped);
    EXPECT_FALSE(state.searchDone);
    EXPECT_FALSE(state.searchCancelled);
}

std::vector<std::string> History(const FindSettings& o) {
    // Entries from numSearchStrings on are unused and must not take part in a comparison.
    return {o.searchStrings.begin(), o.searchStrings.begin() + o.numSearchStrings};
}

TEST(Search, HistoryPutsANewTextFirstAndKeepsTwenty) {
    FindSettings o;
    UpdateSearchHistory(o, "a");
    UpdateSearchHistory(o, "a");  // equal to entry 0: nothing changes
    EXPECT_EQ(History(o), (std::vector<std::string>{"a"}));
    UpdateSearchHistory(o, "b");
    UpdateSearchHistory(o, "A");  // case counts
    UpdateSearchHistory(o, "a");  // equal to an older entry: a duplicate
    EXPECT_EQ(History(o), (std::vector<std::string>{"a", "A", "b", "a"}));

    // Thirty new texts, t0 to t29, go through twenty places: the newest is at 0, t10 is the oldest
    // one left, and the four entries from above are pushed out.
    for (int i = 0; i < 30; ++i) UpdateSearchHistory(o, "t" + std::to_string(i));
    ASSERT_EQ(o.numSearchStrings, 20);
    EXPECT_EQ(o.searchStrings[0], "t29");
    EXPECT_EQ(o.searchStrings[19], "t10");
}

TEST(Search, HistoryKeeps31CharactersOfAnyWidth) {
    FindSettings o;
    const std::string e9 = "\xC3\xA9";  // one character, two bytes
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += e9;
    UpdateSearchHistory(o, wide);
    // The limit counts characters, giving 31 * 2 = 62 bytes here. A cut after 31 bytes would split
    // a two-byte character and leave text that is not valid UTF-8.
    EXPECT_EQ(o.searchStrings[0].size(), 31 * e9.size());
    EXPECT_EQ(BuildPattern(o.searchStrings[0], true), std::string(31, '\xE9'));
    UpdateSearchHistory(o, std::string(40, 'x'));
    EXPECT_EQ(o.searchStrings[0], std::string(31, 'x'));
}

// A leg that its steps' report stops ends without a hit and asks nothing;
// the next leg from the same state goes on from where it began.
TEST(Search, AStoppedLegEndsWithoutAHitAndCanBeRunAgain) {
    const std::string doc = std::string(1000, 'a') + "xy";
    const SearchRequest request = Request("xy", true, true, true);
    CSearchState state;
    StartSearch(state, 0, 1002);
    ScanSteps steps;
    // Far shorter than the way to the hit at 1000, so the report is called, and refuses, before
    // the hit comes into reach.
    steps.step = 100;
    steps.report = [](std::int64_t) { return false; };
    EXPECT_EQ(ScanLeg(ByteSpans{AsSpan(doc), {}}, request, state, steps), LegEnd::kStopped);
    EXPECT_FALSE(state.searchDone);
    EXPECT_EQ(ScanLeg(ByteSpans{AsSpan(doc), {}}, request, state), LegEnd::kFound);
    EXPECT_EQ(state.searchPos, 1000);
}

// A mapped file that another program has cut short is a read error: no
// hit, no wrap question, no "not found".
TEST(Search, AMappedFileCutShortIsAReadError) {
    test::TempFolder dir;
    const std::string path = dir.Path("cut.bin");
    test::WriteFile(path, std::string(std::size_t{1} << 20, 'a'));
    const test::MappedDocument mapped(path);
    ASSERT_TRUE(mapped.tree);
    // Must come after the mapping was made: the mapping still spans 1 MiB, and reading a page that
    // lies wholly past the new end raises SIGBUS instead of returning bytes. The scan has to turn
    // that into kReadError.
    ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
    for (const bool down : {true, false}) {
        CSearchState state;
        // Upwards the scan starts in the part that was cut off, downwards it reaches that part
        // later. The pattern "b" is absent from the file, so no hit can end the scan first.
        StartSearch(state, down ? 0 : (1 << 20) - 1, 1 << 20);
        Asker asker;
        EXPECT_EQ(
            Scan(ByteSpans(*mapped.tree), Request("b", true, true, down), state, asker.Question()),
            ScanResult::kReadError);
        EXPECT_EQ(asker.asked, "");
        EXPECT_FALSE(state.searchDone);
    }
}

}  // namespace
}  // namespace corvane
