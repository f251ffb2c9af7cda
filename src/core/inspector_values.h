#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_spans.h"
#include "core/endian_load.h"

namespace corvane {

// What the inspector shows for the bytes at one offset: every type at once,
// in both byte orders where order matters.
enum class InspectorRow : std::uint8_t {
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float16,
    Float32,
    Float64,
    Binary,
    Octal,
    Latin1,
    Utf8,
    Utf16,
    UnixTime32,
    FileTime64,
    DosDateTime,
    Guid,
};

struct InspectorRowInfo {
    InspectorRow row;
    std::string_view name;
    int width;       // bytes read; UTF-8 and UTF-16 read more for a longer character
    bool twoOrders;  // shown little and big endian side by side
};

inline constexpr int kInspectorRowCount = 20;
inline constexpr std::array<InspectorRowInfo, kInspectorRowCount> kInspectorRows = {{
    {InspectorRow::Int8, "int8", 1, false},
    {InspectorRow::UInt8, "uint8", 1, false},
    {InspectorRow::Int16, "int16", 2, true},
    {InspectorRow::UInt16, "uint16", 2, true},
    {InspectorRow::Int32, "int32", 4, true},
    {InspectorRow::UInt32, "uint32", 4, true},
    {InspectorRow::Int64, "int64", 8, true},
    {InspectorRow::UInt64, "uint64", 8, true},
    {InspectorRow::Float16, "float16", 2, true},
    {InspectorRow::Float32, "float32", 4, true},
    {InspectorRow::Float64, "float64", 8, true},
    {InspectorRow::Binary, "binary", 1, false},
    {InspectorRow::Octal, "octal", 1, false},
    {InspectorRow::Latin1, "Latin-1", 1, false},
    {InspectorRow::Utf8, "UTF-8", 1, false},
    {InspectorRow::Utf16, "UTF-16", 2, true},
    {InspectorRow::UnixTime32, "Unix time (32)", 4, true},
    {InspectorRow::FileTime64, "FILETIME", 8, true},
    {InspectorRow::DosDateTime, "DOS date/time", 4, true},
    {InspectorRow::Guid, "GUID", 16, true},
}};

const InspectorRowInfo& InspectorRowInfoOf(InspectorRow row);

// The most bytes any row reads.
inline constexpr int kInspectorBytes = 16;

// The bytes at one offset of a document, as many as lie inside it up to
// kInspectorBytes: the only bytes the inspector ever reads.
struct InspectorBytes {
    std::array<std::uint8_t, kInspectorBytes> bytes{};
    int count = 0;
};

// Reads through the document's spans; none at or past its end.
InspectorBytes ReadInspectorBytes(const ByteSpans& document, std::int64_t offset);

// How many bytes the row reads there (a UTF-8 or UTF-16 character as long as
// its lead says), or 0 when they run past the end.
int InspectorRowWidth(InspectorRow row, const InspectorBytes& bytes, Endian endian);

// The row's text, empty when its bytes run past the end (and for the big
// endian side of a row shown once).
std::string FormatInspectorRow(InspectorRow row, const InspectorBytes& bytes, Endian endian);

// The rows in the order shown: for a selection of 1 to 8 bytes those of its
// width first, else the table's order.
std::vector<InspectorRow> InspectorRowOrder(std::int64_t selectionLength);

// The value of an integer row read as an offset inside a document of
// documentSize bytes (0 to documentSize - 1); nothing for another row, a
// value outside, or bytes past the end.
std::optional<std::int64_t> InspectorOffset(InspectorRow row, const InspectorBytes& bytes,
                                            Endian endian, std::int64_t documentSize);

// A typed value turned into the row's bytes in that order, or the message
// that says why it cannot be.
struct InspectorEntry {
    std::vector<std::uint8_t> bytes;
    std::string error;  // empty when the value was read
};
InspectorEntry ParseInspectorRow(InspectorRow row, std::string_view text, Endian endian);

}  // namespace corvane
