/*
 * Measures, decodes and encodes single UTF-8 characters. Utf8CharLength does the checking;
 * Utf8Decode relies on a nonzero length from it and tests neither the bytes nor the end of the
 * text. Utf8Encode picks the number of bytes from the size of the code point alone.
 */
#include "core/utf8.h"

namespace corvane {
namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    // Past the end this yields 0, which is no continuation byte, so a cut-off character fails the
    // range checks below.
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // The second byte's range depends on the lead byte; it rules out the
    // overlong forms, the surrogates and what lies past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        // ED A0 80, for example, would decode to the surrogate U+D800.
        if (lead == 0xED) high = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (!InRange(byte(1), low, high)) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!InRange(byte(i), 0x80, 0xBF)) return 0;
    }
    return length;
}

std::uint32_t Utf8Decode(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length <= 1) return byte(0);
    // The mask drops the lead byte's length bits, keeping 5, 4 or 3 bits for lengths 2, 3 and 4.
    // E2 82 AC gives 2, then 0x82, then 0x20AC.
    std::uint32_t code = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) code = code << 6 | (byte(i) & 0x3F);
    return code;
}

std::string Utf8Encode(std::uint32_t code) {
    std::string text;
    const auto put = [&](std::uint32_t bits) { text += static_cast<char>(bits); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        // U+00E9 becomes C3 A9: the top bits go into the lead byte, the low six into the
        // continuation byte.
        put(0xC0 | code >> 6);
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | code >> 12);
        put(0x80 | (code >> 6 & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | code >> 18);
        put(0x80 | (code >> 12 & 0x3F));
        put(0x80 | (code >> 6 & 0x3F));
        put(0x80 | (code & 0x3F));
    }
    return text;
}

}  // namespace corvane
