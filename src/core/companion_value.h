#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/selection.h"

namespace corvane {

// What the editor hands to radixer or flipwise: bytes of the document as
// one hexadecimal text, in the order they lie in the file.
inline constexpr int kCompanionMaxBytes = 8;

struct CompanionBytes {
    std::int32_t offset = 0;
    std::int32_t length = 0;  // 0: nothing to hand over
};

// The selection's first bytes, kCompanionMaxBytes at most; without a
// selection, the caretWidth bytes at the caret that the value pane reads
// (fewer at the end of the document, none past it).
CompanionBytes CompanionBytesOf(const Selection& selection, std::int32_t docSize, int caretWidth);

// Two uppercase digits a byte, no blanks: "DB0F4940".
std::string CompanionHexText(std::span<const std::uint8_t> bytes);

}  // namespace corvane
