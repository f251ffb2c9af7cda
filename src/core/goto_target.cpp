/*
 * Turns a typed offset into a checked document position. PrepareGoto sets the caret and the bounds
 * and has to run before either command, because GotoTarget measures from them. GotoTarget only
 * computes; AcceptGoto and RepeatGoto store its result, and AcceptGoto also keeps the text that
 * RepeatGoto reads again.
 */
#include "core/goto_target.h"

#include "core/conversion.h"

namespace corvane {

void PrepareGoto(GotoParams& params, std::int32_t caretPos, std::int32_t documentSize) {
    params.position = caretPos;
    params.lowBound = 0;
    params.highBound = documentSize;
}

std::optional<std::int32_t> GotoTarget(const GotoParams& params, std::string_view text,
                                       const GotoWrapQuestion& askWrap) {
    if (text.size() > GOTO_TEXT_MAX) return std::nullopt;
    const auto parsed = StrToLongWhole(text, params.hexEntry ? 16 : 10);
    if (!parsed) return std::nullopt;
    const std::int64_t value = parsed->value;
    const std::int64_t high = params.highBound;

    std::int64_t target = 0;
    switch (params.origin) {
        case GOTO_FROM_BEGINNING:
            target = value;
            break;
        case GOTO_FROM_END:
            target = high - value;
            break;
        case GOTO_FROM_CURRENT: {
            const std::int64_t sum = std::int64_t{params.position} + value;
            // With a high bound of 100, 90 + 30 = 120 wraps to 20, while a sum of exactly 100 does
            // not wrap and is refused below.
            if (sum <= high) {
                target = sum;
            } else if (!askWrap || askWrap()) {
                target = sum - high;  // once only: still too far is refused below
            } else {
                target = params.position;
            }
            break;
        }
        default:
            return std::nullopt;
    }
    // Both bounds are 32-bit, so a target that passes fits the cast.
    if (target < params.lowBound || target >= high) return std::nullopt;
    return static_cast<std::int32_t>(target);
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
    // The text is parsed again, so a change of origin or hexEntry since the last jump alters where
    // it leads.
    const auto target = GotoTarget(params, params.lastText, askWrap);
    if (!target) return false;
    params.position = *target;
    return true;
}

}  // namespace corvane
