#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/conversion.h"

namespace corvane {

// The converter's two entry fields.
enum class ConverterField : unsigned char { None, Hex, Decimal };

// What a conversion derived: the new text of one field and the binary text.
struct ConverterUpdate {
    ConverterField target = ConverterField::None;  // the field that gets `text`
    std::string text;
    std::string binary;
};

// Which field drives the others. The window keeps the texts in its controls,
// hands each change notification to OnFieldChanged and writes what comes back
// inside a BeginWrite/EndWrite pair, so that the notification its own write
// causes does not convert back.
class CConverterState {
  public:
    int dataTypeIndex = kDefaultDataType;
    // The Byte Order list position as the settings keep it, also one outside
    // the list, which is written back as it was read (ByteOrderAt reads it).
    int byteOrderIndex = static_cast<int>(kDefaultByteOrder);
    ConverterField lastEdited = ConverterField::Hex;
    ConverterField updating = ConverterField::None;  // the field the converter is writing

    // The user changed the hexadecimal text: the decimal and binary texts.
    ConverterUpdate OnHexChanged(std::string_view hex);
    // The user changed the decimal text: the hexadecimal and binary texts.
    ConverterUpdate OnDecimalChanged(std::string_view decimal);

    // Store the index, then convert again from the field last edited; its
    // text stays and the other two are derived again.
    ConverterUpdate SetDataType(int index, std::string_view hex, std::string_view decimal);
    ConverterUpdate SetByteOrder(int index, std::string_view hex, std::string_view decimal);

    // A change notification of a field. Nothing when it comes from the
    // converter's own write (which it consumes, `updating` going back to none),
    // else the conversion of the new text.
    std::optional<ConverterUpdate> OnFieldChanged(ConverterField field, std::string_view text);

    // Around the window's write of update.target: the write's notification is
    // consumed, and `updating` is none afterwards even if the control sent none.
    void BeginWrite(ConverterField field) { updating = field; }
    void EndWrite() { updating = ConverterField::None; }

  private:
    ConverterUpdate Reconvert(std::string_view hex, std::string_view decimal);
};

}  // namespace corvane
