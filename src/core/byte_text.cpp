/*
 * Converts between UTF-8 text and raw bytes, one character to a byte. A single strict decoder,
 * which moves its position only on success, serves the conversion to bytes, the validity check and
 * the cutting of text, so all three agree on what a character is. The way back encodes directly,
 * since no byte value needs more than two UTF-8 bytes.
 */
#include "core/byte_text.h"

namespace corvane {
namespace {

// The character at pos of a UTF-8 text, pos moved past it; nothing (pos
// unchanged) when the bytes there are not a well-formed character.
std::optional<char32_t> NextChar(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length;
    char32_t code;
    char32_t lowest;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        return std::nullopt;
    }
    // Must come before the loop, which reads length - 1 bytes past pos; a character cut off by the
    // end of the text is refused.
    if (text.size() - pos < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (byte(pos + i) & 0x3F);
    }
    // The lower bound catches overlong forms: C0 80 has valid bit patterns but decodes to 0, below
    // the 0x80 where two-byte characters begin.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    pos += length;
    return code;
}

}  // namespace

std::optional<std::uint8_t> CharToByte(char32_t code) {
    if (code > 0xFF) return std::nullopt;
    return static_cast<std::uint8_t>(code);
}

std::optional<std::string> TextToBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto code = NextChar(text, pos);
        if (!code) return std::nullopt;
        const auto byte = CharToByte(*code);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::string BytesToText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            text.push_back(c);
        } else {
            // The top two bits go into the lead byte and the low six into the next: 0xE9 becomes
            // C3 A9.
            text.push_back(static_cast<char>(0xC0 | b >> 6));
            text.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return text;
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (!NextChar(bytes, pos)) return false;
    }
    return true;
}

std::string CutChars(std::string_view text, std::size_t maxChars) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < maxChars && pos < text.size(); ++n) {
        // A stray byte counts as one character, so that the cut always moves on.
        if (!NextChar(text, pos)) ++pos;
    }
    return std::string(text.substr(0, pos));
}

}  // namespace corvane
