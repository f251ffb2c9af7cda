/*
 * Turns the text typed for a Find All into a FindPattern, or into a message saying why it cannot
 * be one. ReadPattern chooses a reader by kind, and the reader ends in Refused or in Found; a
 * regular expression fills its pattern on the spot. Integers and floats are first checked and
 * reduced to a 64-bit value, which NumberBytes lays out in the byte orders asked for. No state is
 * kept between calls, so each result depends on the text and the options alone.
 */
#include "core/find_pattern.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

#include "core/byte_text.h"
#include "core/utf8.h"

namespace corvane {
namespace {

// An empty pattern is what marks failure.
PatternRead Refused(std::string error) { return {std::nullopt, std::move(error)}; }

// Only a pair is compared, as NumberBytes is the one caller that passes two runs. The 16-bit
// number 0x1212 gives 12 12 both ways and keeps one run; 0x1221 keeps two.
PatternRead Found(std::vector<MaskedBytes> alternatives, bool ignoreCase = false) {
    FindPattern pattern;
    // The same bytes twice (a number whose bytes read the same both ways)
    // are looked for once.
    if (alternatives.size() == 2 && alternatives[0] == alternatives[1]) alternatives.pop_back();
    pattern.alternatives = std::move(alternatives);
    pattern.ignoreCase = ignoreCase;
    return {std::move(pattern), {}};
}

MaskedBytes Fixed(std::vector<std::uint8_t> bytes) {
    MaskedBytes run;
    // The flags take their count from bytes before the next line moves it away; the two vectors
    // must stay equally long.
    run.fixed.assign(bytes.size(), true);
    run.bytes = std::move(bytes);
    return run;
}

MaskedBytes Fixed(std::string_view bytes) {
    return Fixed(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Gives -1 for a character that is no digit, so callers test for >= 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

PatternRead ReadHex(std::string_view text) {
    MaskedBytes run;
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        // "0x" before a pair of digits, never before "??".
        if (text[i] == '0' && i + 3 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0)
            i += 2;
        // The length is tested first, so that text[i + 1] is never read past the end. Both "4" and
        // "4 A" are refused here.
        if (i + 1 >= text.size() || IsBlank(text[i + 1]))
            return Refused("Hex bytes are pairs of digits; \"" + std::string(text.substr(i, 1)) +
                           "\" is half a pair.");
        const std::string_view pair = text.substr(i, 2);
        if (pair == "??") {
            // The 0 is a placeholder that keeps bytes and fixed in step, and lets equal patterns
            // compare equal.
            run.bytes.push_back(0);
            run.fixed.push_back(false);
        } else if (HexDigit(pair[0]) >= 0 && HexDigit(pair[1]) >= 0) {
            run.bytes.push_back(
                static_cast<std::uint8_t>(HexDigit(pair[0]) * 16 + HexDigit(pair[1])));
            run.fixed.push_back(true);
        } else {
            return Refused("\"" + std::string(pair) +
                           "\" is no pair of hex digits (nor \"??\" for any byte).");
        }
        i += 2;
    }
    if (run.bytes.empty()) return Refused("Type the bytes to find, as hex pairs.");
    if (std::find(run.fixed.begin(), run.fixed.end(), true) == run.fixed.end())
        return Refused("A pattern of \"??\" alone would match everywhere; give one byte at least.");
    return Found({std::move(run)});
}

// Code points of a UTF-8 text; nothing when it is not UTF-8.
std::optional<std::vector<char32_t>> CodePoints(std::string_view text) {
    std::vector<char32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8CharLength(text, i);
        // A length of 0 marks a malformed character; going on would leave i where it is and loop
        // forever.
        if (n == 0) return std::nullopt;
        const auto lead = static_cast<unsigned char>(text[i]);
        // The shift leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t code = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        codes.push_back(code);
        i += n;
    }
    return codes;
}

PatternRead ReadUtf16(std::string_view text, bool bigEndian) {
    const std::optional<std::vector<char32_t>> codes = CodePoints(text);
    if (!codes) return Refused("The text is not well-formed UTF-8, so it has no UTF-16 form.");
    std::vector<std::uint8_t> bytes;
    const auto unit = [&](std::uint16_t u) {
        const auto hi = static_cast<std::uint8_t>(u >> 8);
        const auto lo = static_cast<std::uint8_t>(u & 0xFF);
        bytes.push_back(bigEndian ? hi : lo);
        bytes.push_back(bigEndian ? lo : hi);
    };
    for (char32_t c : *codes) {
        if (c < 0x10000) {
            unit(static_cast<std::uint16_t>(c));
        } else {
            // Characters above U+FFFF take a surrogate pair, high half first in either byte order.
            // U+1F600 leaves v = 0xF600, so the units are D83D and DE00.
            const char32_t v = c - 0x10000;
            unit(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            unit(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    // Case is not passed on: a UTF-16 pattern matches exactly whatever ignoreCase says.
    return Found({Fixed(std::move(bytes))});
}

// value's low bytes of a width, in both orders as asked.
PatternRead NumberBytes(std::uint64_t value, int bytes, NumberOrder order) {
    // Higher bits of value are dropped, which is what cuts a negative number to its width: -2 in
    // 16 bits gives FE FF.
    std::vector<std::uint8_t> little;
    for (int i = 0; i < bytes; ++i) little.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    std::vector<std::uint8_t> big(little.rbegin(), little.rend());
    switch (order) {
        case NumberOrder::Little:
            return Found({Fixed(std::move(little))});
        case NumberOrder::Big:
            return Found({Fixed(std::move(big))});
        case NumberOrder::Both:
            break;
    }
    return Found({Fixed(std::move(little)), Fixed(std::move(big))});
}

// Only narrows the view, copying nothing; a text of blanks comes back empty, which both number
// readers refuse.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

PatternRead ReadInteger(std::string_view text, const PatternOptions& o) {
    // The width must be settled first, because the shifts and limits below rely on it.
    if (o.bits != 8 && o.bits != 16 && o.bits != 32 && o.bits != 64)
        return Refused("Integers are of 8, 16, 32 or 64 bits.");
    text = Trimmed(text);
    // The sign is taken off by hand since from_chars reads no sign into an unsigned type; a second
    // sign then fails to parse.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    // On overflow from_chars still moves end past the digits but leaves magnitude at 0. Hence the
    // test for stray characters comes first, and ec is looked at before magnitude is trusted.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || end != text.data() + text.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range))
        return Refused("\"" + std::string(text) +
                       "\" is no whole number (decimal, or hex after \"0x\").");
    const std::string type =
        std::to_string(o.bits) + "-bit " + (o.isSigned ? "signed" : "unsigned");
    const std::uint64_t widthMax = o.bits == 64 ? ~0ULL : (1ULL << o.bits) - 1;
    // Hex may fill the whole width even when signed, as it spells out the bits: for signed 8 bits
    // 0xFF is taken and gives FF, while decimal stops at 127.
    const std::uint64_t positiveMax = o.isSigned && base == 10 ? widthMax >> 1 : widthMax;
    const std::uint64_t negativeMax = widthMax / 2 + 1;  // the magnitude of the lowest
    if (ec == std::errc::result_out_of_range || (!negative && magnitude > positiveMax))
        return Refused("The number is too large for a " + type + " integer.");
    // "-0" passes for an unsigned type.
    if (negative && !o.isSigned && magnitude != 0)
        return Refused("A " + type + " integer cannot be negative.");
    if (negative && magnitude > negativeMax)
        return Refused("The number is too small for a " + type + " integer.");
    // Unsigned subtraction wraps to two's complement: -12 ends in the byte F4.
    const std::uint64_t value = negative ? 0 - magnitude : magnitude;
    return NumberBytes(value, o.bits / 8, o.order);
}

PatternRead ReadFloat(std::string_view text, const PatternOptions& o) {
    if (o.bits != 32 && o.bits != 64) return Refused("Floats are of 32 or 64 bits.");
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* first = text.data();
    const char* last = first + text.size();
    std::uint64_t bits = 0;
    std::from_chars_result r{};
    // Parsed straight into the target type, so the value is rounded once. As a 32-bit float 1.5
    // has the bits 3FC00000, or 00 00 C0 3F low byte first.
    if (o.bits == 32) {
        float f = 0;
        r = std::from_chars(first, last, f);
        bits = std::bit_cast<std::uint32_t>(f);
    } else {
        double d = 0;
        r = std::from_chars(first, last, d);
        bits = std::bit_cast<std::uint64_t>(d);
    }
    if (text.empty() || r.ptr != last ||
        (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
        return Refused("\"" + std::string(text) + "\" is no decimal number.");
    // A number such as 1e39 is refused for 32 bits and not searched for as infinity; a typed "inf"
    // is accepted.
    if (r.ec == std::errc::result_out_of_range)
        return Refused("The number is out of the range of a " + std::to_string(o.bits) +
                       "-bit float.");
    return NumberBytes(bits, o.bits / 8, o.order);
}

}  // namespace

// True for an empty run too.
bool MaskedBytes::AllFixed() const {
    return std::find(fixed.begin(), fixed.end(), false) == fixed.end();
}

// Hex and number kinds go first because their readers give their own message for an empty text.
// The text kinds share one test for that, and their blanks count as part of the pattern.
PatternRead ReadPattern(std::string_view text, const PatternOptions& options) {
    switch (options.kind) {
        case PatternKind::Hex:
            return ReadHex(text);
        case PatternKind::Integer:
            return ReadInteger(text, options);
        case PatternKind::Float:
            return ReadFloat(text, options);
        default:
            break;
    }
    if (text.empty()) return Refused("Type the text to find.");
    switch (options.kind) {
        case PatternKind::Latin1: {
            const std::optional<std::string> bytes = TextToBytes(text);
            if (!bytes)
                return Refused("The text has a character beyond U+00FF, which Latin-1 lacks.");
            return Found({Fixed(*bytes)}, options.ignoreCase);
        }
        case PatternKind::Utf8:
            if (!IsUtf8(text)) return Refused("The text is not well-formed UTF-8.");
            return Found({Fixed(text)}, options.ignoreCase);
        case PatternKind::Utf16Le:
        case PatternKind::Utf16Be:
            return ReadUtf16(text, options.kind == PatternKind::Utf16Be);
        case PatternKind::Regex: {
            std::optional<std::string> bytes = TextToBytes(text);
            if (!bytes)
                return Refused(
                    "A regular expression over bytes takes characters up to U+00FF only.");
            // Built here and not by Found, since alternatives must stay empty; FindAll looks at
            // regex first.
            FindPattern pattern;
            pattern.regex = std::move(*bytes);
            pattern.ignoreCase = options.ignoreCase;
            return {std::move(pattern), {}};
        }
        default:
            return Refused("Unknown kind of pattern.");
    }
}

}  // namespace corvane
