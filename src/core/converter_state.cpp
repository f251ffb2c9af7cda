/*
 * Converts between a hexadecimal and a decimal text and derives the binary text from the
 * hexadecimal one. Each conversion marks its input as the field last edited, and a new type or
 * byte order converts again from that field. OnFieldChanged sorts the user's changes from the echo
 * of the caller's own write by the updating mark.
 */
#include "core/converter_state.h"

namespace corvane {

ConverterUpdate CConverterState::OnHexChanged(std::string_view hex) {
    lastEdited = ConverterField::Hex;
    return {ConverterField::Decimal, HexToDecimal(hex, dataTypeIndex, ByteOrderAt(byteOrderIndex)),
            HexToBinary(hex)};
}

ConverterUpdate CConverterState::OnDecimalChanged(std::string_view decimal) {
    lastEdited = ConverterField::Decimal;
    std::string hex = DecimalToHex(decimal, dataTypeIndex, ByteOrderAt(byteOrderIndex));
    // Must run before hex is moved into the result; four hexadecimal digits give sixteen binary
    // ones.
    std::string binary = HexToBinary(hex);
    return {ConverterField::Hex, std::move(hex), std::move(binary)};
}

ConverterUpdate CConverterState::SetDataType(int index, std::string_view hex,
                                             std::string_view decimal) {
    dataTypeIndex = index;
    return Reconvert(hex, decimal);
}

ConverterUpdate CConverterState::SetByteOrder(int index, std::string_view hex,
                                              std::string_view decimal) {
    byteOrderIndex = index;
    return Reconvert(hex, decimal);
}

std::optional<ConverterUpdate> CConverterState::OnFieldChanged(ConverterField field,
                                                               std::string_view text) {
    if (field == ConverterField::None) return std::nullopt;
    // The first matching notification uses up the mark, so a second one counts as user input.
    if (updating == field) {
        updating = ConverterField::None;
        return std::nullopt;
    }
    return field == ConverterField::Hex ? OnHexChanged(text) : OnDecimalChanged(text);
}

ConverterUpdate CConverterState::Reconvert(std::string_view hex, std::string_view decimal) {
    return lastEdited == ConverterField::Decimal ? OnDecimalChanged(decimal) : OnHexChanged(hex);
}

}  // namespace corvane
