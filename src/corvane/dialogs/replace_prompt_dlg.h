#pragma once

#include <QDialog>
#include <functional>

namespace corvane {

// The replace prompt (126): a modeless row of buttons, "1043" Find Next,
// "1044" Replace (the default button), "1045" Replace All and "2" Cancel,
// that stays open while the person edits, moves the caret or switches
// windows. Each button's command goes to the owner, whose routing takes it
// to the active view, whatever view that is, if any. The prompt deletes
// itself once closed: after Replace All, or by Cancel, Esc or its close box,
// which do nothing else.
class CReplacePromptDlg : public QDialog {
    Q_OBJECT
  public:
    // Returns whether the command was carried out: false when no view took
    // it (none is active, or its document is read-only).
    using CommandSender = std::function<bool(int id)>;

    CReplacePromptDlg(QWidget* owner, CommandSender sendCommand);

  protected:
    // Centred on the owner.
    void showEvent(QShowEvent* event) override;

  private:
    void OnReplaceAll();

    CommandSender m_sendCommand;
};

}  // namespace corvane
