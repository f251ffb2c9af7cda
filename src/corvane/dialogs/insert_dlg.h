#pragma once

#include <QDialog>
#include <cstdint>

#include "core/insert_params.h"

class QRadioButton;

namespace corvane {

class CFilterEdit;

// The Insert Bytes dialog (123): how many bytes, counted in hexadecimal or
// decimal, and the hexadecimal fill byte. It starts from the values kept in
// params (insertHex chosen by the caller) and OK stores the new ones there;
// a count that is not wholly a number beeps, empties its field and keeps
// the dialog open (the fill byte is stored even then). Controls are named by number: "1037" the
// count, "1012" Hex, "1011" Dec, "1041" the fill byte, "1" OK (the default button), "2" Cancel.
class CInsertDlg : public QDialog {
    Q_OBJECT
  public:
    // wide: the document is larger than memory, and its count takes 64 bits.
    CInsertDlg(InsertParams& params, QWidget* parent = nullptr, bool wide = false);

    // The count accepted by OK; 0 or below inserts nothing.
    std::int64_t Count() const { return m_count; }

    void accept() override;

  protected:
    // The focus starts in the count field.
    void showEvent(QShowEvent* event) override;

  private:
    InsertParams& m_params;
    CFilterEdit* m_countEdit;
    CFilterEdit* m_fillEdit;
    QRadioButton* m_hex;
    std::int64_t m_count = 0;
    bool m_wide = false;
};

}  // namespace corvane
