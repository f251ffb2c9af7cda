#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace corvane {

// The General Options dialog (122): the backup prompt, the insertion and
// deletion warnings, the wrap notification and the undo budget. The options
// change only when it ends with OK and an undo size from 0 to 2048 K.
class CGeneralOptionsDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CGeneralOptionsDlg(QWidget* owner);

    // OK: an undo size that is not a number from 0 to 2048 is refused with a
    // message and the focus back in its field; otherwise the options take
    // the dialog's values.
    void accept() override;

  private:
    void OnInitDialog();

    QCheckBox* m_backup = nullptr;
    QCheckBox* m_warnInsDel = nullptr;
    QCheckBox* m_noteWrap = nullptr;
    QLineEdit* m_undoSize = nullptr;
};

}  // namespace corvane
