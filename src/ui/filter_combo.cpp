#include "ui/filter_combo.h"

namespace corvane {

CFilterCombo::CFilterCombo(QWidget* parent) : QComboBox(parent), edit_(new CFilterEdit) {
    setEditable(true);
    setLineEdit(edit_);  // the combo box owns it from here on
    // Completing from the list would put text into the field that no
    // keystroke filter judged; and Enter belongs to the dialog's default
    // button, not to growing the list.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
}

}  // namespace corvane
