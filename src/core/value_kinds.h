#pragma once

#include <cstdint>

namespace corvane {

// The order in which a number's bytes lie in memory. The numbers are the
// converter's list positions, which its settings keep.
enum class ByteOrder : std::uint8_t {
    Raw = 0,       // the digits as they are typed, high byte first
    Intel = 1,     // the least significant byte first
    Motorola = 2,  // the most significant byte first
};

// Only Intel writes the least significant byte first.
constexpr bool IsLeastSignificantFirst(ByteOrder order) { return order == ByteOrder::Intel; }

// What a number is read as: its width in bytes, but for the 4-byte float,
// which is 5 so that it stays apart from a 4-byte integer, and for the two
// that only the converter knows: the 2-byte half float (3) and the 8-byte
// integer (9), apart from Short and Double.
enum class ValueType : std::uint8_t {
    Byte = 1,
    Short = 2,
    Half = 3,
    Long = 4,
    Float = 5,
    Double = 8,
    LongLong = 9,
};

// The bytes of a value of the type. Any other value reads as Short.
constexpr int ValueWidth(ValueType type) {
    switch (type) {
        case ValueType::Byte:
        case ValueType::Short:
        case ValueType::Long:
        case ValueType::Double:
            return static_cast<int>(type);
        case ValueType::Half:
            return 2;
        case ValueType::Float:
            return 4;
        case ValueType::LongLong:
            return 8;
    }
    return 2;
}

}  // namespace corvane
