/*
 * Turns a typed offset into a position inside the document and keeps an accepted jump so that it
 * can run again. PrepareGoto has to come first, because GotoTarget takes the caret and the bounds
 * from params. GotoTarget only computes; AcceptGoto and RepeatGoto call it and write params only
 * after it has succeeded.
 */
#include "core/goto_target.h"

#include "core/conversion.h"
#include "core/hex_format.h"

namespace corvane {

void PrepareGoto(GotoParams& params, std::int64_t caretPos, std::int64_t documentSize) {
    params.position = caretPos;
    params.lowBound = 0;
    // Besides limiting the target, the size is what a jump from the end counts back from, and it
    // decides whether GotoValue reads 32 or 64 bits.
    params.highBound = documentSize;
}

namespace {

// The text's value as the Goto of that document reads it.
std::optional<std::int64_t> GotoValue(const GotoParams& params, std::string_view text) {
    const int base = params.hexEntry ? 16 : 10;
    if (OffsetsNeed64Bits(params.highBound)) {
        const auto parsed = StrToLongLongWhole(text, base);
        if (!parsed) return std::nullopt;
        return parsed->value;
    }
    const auto parsed = StrToLongWhole(text, base);
    if (!parsed) return std::nullopt;
    return parsed->value;
}

std::int64_t SaturatedSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which limit was passed.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

std::int64_t SaturatedDifference(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? INT64_MAX : INT64_MIN;
    return difference;
}

}  // namespace

std::optional<std::int64_t> GotoTarget(const GotoParams& params, std::string_view text,
                                       const GotoWrapQuestion& askWrap) {
    if (text.size() > GOTO_TEXT_MAX) return std::nullopt;
    const std::optional<std::int64_t> parsed = GotoValue(params, text);
    if (!parsed) return std::nullopt;
    const std::int64_t value = *parsed;
    const std::int64_t high = params.highBound;

    std::int64_t target = 0;
    switch (params.origin) {
        case GOTO_FROM_BEGINNING:
            target = value;
            break;
        case GOTO_FROM_END:
            // In a document of 1000 bytes, 1 leads to 999, while 0 gives 1000 and is refused
            // below.
            target = SaturatedDifference(high, value);
            break;
        case GOTO_FROM_CURRENT: {
            const std::int64_t sum = SaturatedSum(params.position, value);
            // A sum equal to high does not wrap: with high 1000 and position 990, 10 gives 1000
            // and is refused without a question, while 11 wraps to 1.
            if (sum <= high) {
                target = sum;
            } else if (!askWrap || askWrap()) {
                target = sum - high;  // once only: still too far is refused below
            } else {
                // This still counts as a jump: with the position in bounds, AcceptGoto stores the
                // text and returns true.
                target = params.position;
            }
            break;
        }
        default:
            return std::nullopt;
    }
    if (target < params.lowBound || target >= high) return std::nullopt;
    return target;
}

bool AcceptGoto(GotoParams& params, std::string_view text, const GotoWrapQuestion& askWrap) {
    const auto target = GotoTarget(params, text, askWrap);
    if (!target) return false;
    params.lastText = std::string(text);
    params.position = *target;
    params.repeatable = params.origin == GOTO_FROM_CURRENT ? 1 : 0;
    return true;
}

bool RepeatGoto(GotoParams& params, const GotoWrapQuestion& askWrap) {
    // The text is read afresh with the present base, origin and bounds, so it can lead elsewhere
    // or be refused once the document size has changed.
    const auto target = GotoTarget(params, params.lastText, askWrap);
    if (!target) return false;
    params.position = *target;
    return true;
}

}  // namespace corvane
