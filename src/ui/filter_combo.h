#pragma once

#include <QComboBox>
#include <cstdint>

#include "ui/filter_edit.h"

namespace corvane {

// An editable drop-down combo box whose edit part is a CFilterEdit; the
// setting changes go to that field.
class CFilterCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit CFilterCombo(QWidget* parent = nullptr);

    CFilterEdit* Edit() const { return edit_; }

    bool SetMode(std::uint8_t mode) { return edit_->SetMode(mode); }
    void SetValueType(ValueType type) { edit_->SetValueType(type); }
    void SetSigned(std::uint8_t isSigned) { edit_->SetSigned(isSigned); }
    void SetAllSettings(std::uint8_t mode, ValueType type, std::uint8_t isSigned,
                        ByteOrder byteOrder) {
        edit_->SetAllSettings(mode, type, isSigned, byteOrder);
    }
    void SetByteOrder(ByteOrder byteOrder) { edit_->SetByteOrder(byteOrder); }
    const FilterSettings& Settings() const { return edit_->Settings(); }

  private:
    CFilterEdit* edit_;
};

}  // namespace corvane
