#pragma once

#include <QDialog>

#include "core/goto_target.h"

class QPushButton;

namespace corvane {

class CFilterEdit;

// The Goto dialog (109): an offset typed in decimal or hexadecimal, counted
// from the beginning, from the current position or back from the end. It
// works on the view's GotoParams: "&Go" accepts a text that leads to an
// offset inside the document (position then holds it) and beeps at any
// other, keeping the dialog open; Cancel makes the next Goto Again open the
// dialog. Controls are named by number: "1010" the offset, "1011" Dec,
// "1012" Hex, "1007" Beginning of File, "1009" Current Position, "1008" End
// of File, "1" Go (the default button), "2" Cancel.
class CGotoDlg : public QDialog {
    Q_OBJECT
  public:
    // askWrap is asked when a jump from the current position passes the end.
    CGotoDlg(GotoParams& params, GotoWrapQuestion askWrap, QWidget* parent = nullptr);

    // "&Go" and Cancel.
    void accept() override;
    void reject() override;

  protected:
    // With a last text, the text is selected and "&Go" has the focus, so
    // that Enter repeats the jump; without one the entry field has it.
    void showEvent(QShowEvent* event) override;

  private:
    void SetHexEntry(bool hex);

    GotoParams& m_params;
    GotoWrapQuestion m_askWrap;
    CFilterEdit* m_entry;
    QPushButton* m_go;
};

}  // namespace corvane
