#pragma once

#include <QDialog>

#include "core/general_settings.h"

class QCheckBox;
class QLineEdit;

namespace corvane {

// The General Options dialog (122): the backup prompt, the insertion and
// deletion warnings, the wrap notification and the undo budget. General()
// changes only when it ends with OK and an undo size from 0 to 2048 K.
class CGeneralOptionsDlg : public QDialog {
    Q_OBJECT
  public:
    CGeneralOptionsDlg(QWidget* owner, const GeneralSettings& general);

    // The settings as the dialog leaves them.
    const GeneralSettings& General() const { return m_general; }

    // OK: an undo size that is not a number from 0 to 2048 is refused with a
    // message and the focus back in its field; otherwise General() takes
    // the dialog's values.
    void accept() override;

  private:
    void OnInitDialog();

    GeneralSettings m_general;
    QCheckBox* m_backup = nullptr;
    QCheckBox* m_warnInsDel = nullptr;
    QCheckBox* m_noteWrap = nullptr;
    QLineEdit* m_undoSize = nullptr;
};

}  // namespace corvane
