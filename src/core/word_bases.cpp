/*
 * Converts between a calculator word and its digits: WordInBases writes one value in four bases,
 * and ReadWordText reads hexadecimal or decimal text back. Both limit the number with
 * CCalculator::MaskOf and replace a width that IsWordBits rejects by the same default, so they
 * agree on the word size. Writing drops the bits that do not fit, whereas reading refuses the
 * number.
 */
#include "core/word_bases.h"

#include "core/calculator.h"

namespace corvane {
namespace {

std::string Padded(std::string text, std::size_t digits) {
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

int DigitOf(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    // A letter read in base 10 has a value of at least 10, so it is refused here like any other
    // character.
    return v < base ? v : -1;
}

bool IsGap(char c) { return c == ' ' || c == '\t' || c == '_' || c == '\''; }

}  // namespace

WordBases WordInBases(std::uint64_t value, int bits) {
    if (!CCalculator::IsWordBits(bits)) bits = CCalculator::kDefaultWordBits;
    value &= CCalculator::MaskOf(bits);
    WordBases out;
    const auto width = static_cast<std::size_t>(bits);
    out.hex = Padded(NumberText(value, 16), width / 4);
    out.unsignedDecimal = NumberText(value, 10);
    const bool negative = (value >> (bits - 1)) & 1;
    if (negative) {
        // The magnitude of a negative word is its two's complement.
        const std::uint64_t magnitude = (~value + 1) & CCalculator::MaskOf(bits);
        // At 8 bits 0xFF has magnitude 1 and shows as "-1"; 0x80 has magnitude 128 and shows as
        // "-128", which an unsigned magnitude holds without overflow.
        out.signedDecimal = "-" + NumberText(magnitude, 10);
    } else {
        out.signedDecimal = out.unsignedDecimal;
    }
    out.octal = NumberText(value, 8);
    out.binary = Padded(NumberText(value, 2), width);
    return out;
}

std::optional<std::uint64_t> ReadWordText(std::string_view text, int base, int bits) {
    if (base != 16) base = 10;
    const auto trim = [](std::string_view& s) {
        while (!s.empty() &&
               (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
            s.remove_prefix(1);
        while (!s.empty() &&
               (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
            s.remove_suffix(1);
    };
    trim(text);
    // A bare "0x" keeps its prefix and then fails at the "x", which is no digit.
    if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    // Checked after the prefix has gone, so "0x_FF" is refused while "0xF_F" is read.
    if (text.empty() || IsGap(text.front()) || IsGap(text.back())) return std::nullopt;

    if (!CCalculator::IsWordBits(bits)) bits = CCalculator::kDefaultWordBits;
    const std::uint64_t mask = CCalculator::MaskOf(bits);
    std::uint64_t value = 0;
    for (char c : text) {
        if (IsGap(c)) continue;
        const int d = DigitOf(c, base);
        if (d < 0) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(d);
        // Tests value * base + digit against the mask without computing it, since at 64 bits the
        // product could wrap. For 8 bits in base 10, 25 followed by 5 passes (250 / 10 = 25), but
        // 25 followed by 6 fails (249 / 10 = 24).
        if (value > (mask - digit) / static_cast<std::uint64_t>(base)) return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + digit;
    }
    return value;
}

}  // namespace corvane
