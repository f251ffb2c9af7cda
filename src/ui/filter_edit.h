#pragma once

#include <QLineEdit>
#include <cstdint>

#include "core/filter_rules.h"

namespace corvane {

// An entry field that refuses wrong keystrokes as they are typed: hexadecimal
// digits only (mode 16, the start-up mode), a decimal number of the field's
// data type (mode 10), or free text (any other mode). A refused keystroke
// beeps and changes nothing; Backspace always passes. Paste, cut and the
// Delete key are not keystrokes and are not filtered.
class CFilterEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit CFilterEdit(QWidget* parent = nullptr);

    // Each stores the setting and then checks the whole text, emptying the
    // field when it fails. SetMode returns whether the text was valid.
    bool SetMode(std::uint8_t mode);
    void SetValueType(ValueType type);
    void SetSigned(std::uint8_t isSigned);

    // Store without checking the text (the converter re-converts its texts
    // itself).
    void SetAllSettings(std::uint8_t mode, ValueType type, std::uint8_t isSigned,
                        ByteOrder byteOrder);
    void SetByteOrder(ByteOrder byteOrder);

    const FilterSettings& Settings() const { return settings_; }
    std::uint8_t Mode() const { return settings_.mode; }
    ValueType GetValueType() const { return settings_.valueType; }
    std::uint8_t IsSigned() const { return settings_.isSigned; }
    ByteOrder GetByteOrder() const { return settings_.byteOrder; }

    // The whole-text check of the current settings.
    bool IsTextValid() const;
    // The whole-text check; the field is emptied when it fails.
    bool CheckText();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    // Whether typing `typed` over the selection passes (for an input method,
    // also over replaceLength characters from replaceStart relative to the
    // cursor); beeps when not.
    bool Accepts(const QString& typed, int replaceStart = 0, int replaceLength = 0);

    FilterSettings settings_;
};

}  // namespace corvane
