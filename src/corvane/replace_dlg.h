#pragma once

#include <functional>

#include "corvane/find_dlg.h"

namespace corvane {

class CFilterEdit;

// The Replace dialog (111): the Find dialog with a Replace With field
// ("1046") and "&Replace All" ("3"). OK also stores the Replace With text
// and the bytes it stands for, in theOptions; Replace All does what OK does
// and then has the replacement made, while the dialog is still up.
class CReplaceDlg : public CFindDlg {
    Q_OBJECT
  public:
    // sendCommand carries Replace All's command to the owner window.
    CReplaceDlg(QWidget* owner, std::function<void(int id)> sendCommand);

  protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void OnAscii() override;
    void OnHex() override;

  private:
    void OnReplaceAll();

    CFilterEdit* m_replaceWith;
    QPushButton* m_replaceAll;
    std::function<void(int id)> m_sendCommand;
};

}  // namespace corvane
