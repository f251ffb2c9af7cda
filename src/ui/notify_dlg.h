#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace corvane {

// The Notification dialog: one question with OK and Cancel and an opt-out
// box, "&Disable notification message". Its controls are named by number:
// "1048" the question, "1049" the box, "1" OK (the default button), "2"
// Cancel. It opens centred on its owner with the focus on OK.
class CNotifyDlg : public QDialog {
    Q_OBJECT
  public:
    // With showOptOut false the box is hidden and never reports a tick.
    CNotifyDlg(QWidget* owner, const QString& caption, const QString& text, bool showOptOut);

    // Whether the opt-out box is ticked.
    bool disable() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* m_text;
    QCheckBox* m_disable;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace corvane
