#pragma once

#include <functional>

#include "core/search_state.h"
#include "corvane/dialogs/find_dlg.h"

namespace corvane {

class CFilterEdit;

// The Replace dialog (111): the Find dialog with a Replace With field
// ("1046") and "&Replace All" ("3"). OK also takes the Replace With text
// and the bytes it stands for into Replace() (kept however the dialog ends,
// as Find() is); Replace All does what OK does and then has the replacement
// made, while the dialog is still up.
class CReplaceDlg : public CFindDlg {
    Q_OBJECT
  public:
    // Makes Replace All's replacement with the settings and texts that OK
    // took.
    using ReplaceAll = std::function<void(const FindSettings&, const ReplaceTexts&)>;

    CReplaceDlg(QWidget* owner, const FindSettings& find, const ReplaceTexts& replace,
                ReplaceAll replaceAll);

    const ReplaceTexts& Replace() const { return m_replace; }

  protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void OnAscii() override;
    void OnHex() override;

  private:
    void OnReplaceAll();

    ReplaceTexts m_replace;
    CFilterEdit* m_replaceWith;
    QPushButton* m_replaceAllButton;
    ReplaceAll m_replaceAll;
};

}  // namespace corvane
