// The status panes against the bytes they show: the value at the caret (or
// at the start of a selection of 1, 2, 4 or 8 bytes) read back from its text
// is the number those bytes make in the byte order and type chosen, "N/A"
// when the value would run past the data, and "Sel: " with the selection's
// length otherwise; the offset and size panes hold their numbers.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/hex_format.h"
#include "core/value_format.h"
#include "fuzz_input.h"

namespace {

using namespace corvane;
using fuzz::Check;
using fuzz::FuzzInput;

// The w bytes from start as a number, most significant first for Motorola.
std::uint64_t NumberAt(const std::vector<std::uint8_t>& data, std::int64_t start, int w,
                       bool motorola) {
    std::uint64_t bits = 0;
    for (int i = 0; i < w; ++i) {
        const std::uint8_t b = data[static_cast<std::size_t>(start + (motorola ? i : w - 1 - i))];
        bits = bits << 8 | b;
    }
    return bits;
}

// A six-digit text reads back as the value rounded to six digits.
bool SixDigitsOf(const std::string& text, double v) {
    if (std::isnan(v)) return text == "nan";
    if (std::isinf(v)) return text == (v < 0 ? "-inf" : "inf");
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.5e", v);
    const double a = std::strtod(text.c_str(), nullptr);
    return a == std::strtod(reference, nullptr) && std::signbit(a) == std::signbit(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    ValueModes modes;
    const ValueType types[] = {ValueType::Byte,  ValueType::Short,  ValueType::Long,
                               ValueType::Float, ValueType::Double, static_cast<ValueType>(3)};
    modes.dataType = types[in.Number(0, 5)];
    modes.byteOrder = in.Flag() ? ByteOrder::Motorola : ByteOrder::Intel;
    modes.isUnsigned = in.Flag();
    modes.offsetBase = in.Flag() ? OffsetBase::Decimal : OffsetBase::Hex;
    const std::string rest = in.Rest();
    FuzzInput tail(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
    const auto caret = static_cast<std::int32_t>(tail.Number(-2, 40));
    const auto sel = static_cast<std::int32_t>(tail.Flag() ? tail.Number(INT32_MIN, INT32_MAX)
                                                           : tail.Number(-10, 10));
    const std::string bytes = tail.Rest();
    const std::vector<std::uint8_t> block(bytes.begin(), bytes.end());
    const auto n = static_cast<std::int32_t>(block.size());

    const std::string text =
        FormatValue(block.empty() ? nullptr : block.data(), n, caret, sel, modes);
    const std::int64_t length = std::llabs(static_cast<std::int64_t>(sel));
    const std::string what = text + " for caret " + std::to_string(caret) + " sel " +
                             std::to_string(sel) + " of " + std::to_string(n);

    if (sel != 0 && length != 1 && length != 2 && length != 4 && length != 8) {
        char expected[40];
        if (modes.offsetBase == OffsetBase::Hex)
            std::snprintf(expected, sizeof expected, "Sel: %s0x%llx bytes", sel < 0 ? "-" : "",
                          static_cast<unsigned long long>(length));
        else
            std::snprintf(expected, sizeof expected, "Sel: %d bytes", sel);
        Check(text == expected, "the selection's length", what);
        return 0;
    }
    const int w = sel != 0 ? static_cast<int>(length) : ValueWidth(modes.dataType);
    const std::int64_t start = sel < 0 ? std::int64_t{caret} + sel : caret;
    if (block.empty() || start < 0 || start + w > n) {
        Check(text == "N/A", "a value past the data", what);
        return 0;
    }
    Check(text.rfind("Value: ", 0) == 0, "the value pane", what);
    const std::string number = text.substr(7);
    const std::uint64_t bits = NumberAt(block, start, w, modes.byteOrder == ByteOrder::Motorola);
    if (w == 8 || (w == 4 && modes.dataType == ValueType::Float)) {
        double v;
        if (w == 8) {
            std::memcpy(&v, &bits, 8);
        } else {
            const auto b32 = static_cast<std::uint32_t>(bits);
            float f;
            std::memcpy(&f, &b32, 4);
            v = f;
        }
        Check(SixDigitsOf(number, v), "a float or double to six digits", what);
    } else {
        // Signed: the top bit of the w bytes is the sign.
        const int unused = 64 - 8 * w;
        const long long value = modes.isUnsigned ? static_cast<long long>(bits)
                                                 : static_cast<long long>(bits << unused) >> unused;
        Check(number == std::to_string(value), "an integer", what);
    }

    if (caret >= 0) {
        char offset[24];
        std::snprintf(offset, sizeof offset,
                      modes.offsetBase == OffsetBase::Hex ? "Offset: %08X" : "Offset: %08d", caret);
        Check(OffsetPaneText(caret, modes.offsetBase) == offset, "the offset pane",
              OffsetPaneText(caret, modes.offsetBase));
    }
    Check(SizePaneText(n) == std::to_string(n) + " bytes", "the size pane");
    return 0;
}
