#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Where a Goto counts from.
enum : std::uint8_t {
    GOTO_FROM_BEGINNING = 0,
    GOTO_FROM_CURRENT = 1,
    GOTO_FROM_END = 2,  // backwards from the end of the document
};

// The longest offset text a Goto takes; a longer one is refused.
inline constexpr std::size_t GOTO_TEXT_MAX = 255;

// A view's Goto settings, shared with the Goto dialog while it runs. A view
// takes a fresh GotoParams{} when it is first shown: Current Position, Hex,
// no text.
struct GotoParams {
    std::int64_t lowBound = 0;   // lowest target allowed
    std::int64_t highBound = 0;  // one past the highest target: the document size
    std::int64_t position = 0;   // the caret before a jump, the target after it
    std::uint8_t origin = GOTO_FROM_CURRENT;
    std::uint8_t hexEntry = 1;    // 1 = the text is hexadecimal, 0 = decimal
    std::string lastText;         // the last accepted text, at most GOTO_TEXT_MAX characters
    std::int16_t repeatable = 0;  // 1: Goto Again repeats the last jump without the dialog

    bool operator==(const GotoParams&) const = default;
};

// Asked when a jump from the current position passes the end of the
// document: true to go on from the beginning. The caller asks only while the
// wrap notification is on and answers true without asking while it is off;
// an empty function counts as that.
using GotoWrapQuestion = std::function<bool()>;

// Before either command: a jump from the caret within a document of
// documentSize bytes.
void PrepareGoto(GotoParams& params, std::int64_t caretPos, std::int64_t documentSize);

// The offset that text leads to by params (origin, hexEntry, position and
// the bounds), or nothing when the jump is refused. The text is a signed
// 32-bit number in base 16 or 10, wholly (the empty text is 0; a value past
// the range saturates); in a document larger than 2147483647 bytes a signed
// 64-bit one (OffsetsNeed64Bits). From the current position a sum past the end
// wraps once, after askWrap agrees; declined, the target is the position
// itself. The sum and the distance from the end saturate at the 64-bit
// limits, so no value overflows. The target is accepted only inside
// [lowBound, highBound).
std::optional<std::int64_t> GotoTarget(const GotoParams& params, std::string_view text,
                                       const GotoWrapQuestion& askWrap);

// The dialog's "&Go": when text leads to a target, lastText = text, position
// = the target, repeatable = whether the jump counted from the current
// position, and true. Otherwise false and params as they were.
bool AcceptGoto(GotoParams& params, std::string_view text, const GotoWrapQuestion& askWrap);

// Goto Again without the dialog: the last text once more. True with position
// = the target, or false (the caller beeps) with position as it was.
bool RepeatGoto(GotoParams& params, const GotoWrapQuestion& askWrap);

}  // namespace corvane
