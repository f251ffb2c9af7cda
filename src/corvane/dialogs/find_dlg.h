#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "core/find_settings.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace corvane {

class CFilterCombo;

// The Find dialog (110): the Find What text with the history below it, and
// the settings of a search: Hex or ASCII, Up or Down, Match or Ignore case.
// Controls are named by number: "1006" Find What, "1" Find Next (the default
// button), "2" Cancel, "1018" Hex, "1019" ASCII, "1017" Up, "1016" Down,
// "1021" Match and "1020" Ignore.
//
// It starts from the find settings and history it is given; OK takes the
// settings into Find() and puts the Find What text first in its history, or
// keeps the dialog open with a message when the text cannot be a pattern
// (the settings stay taken: whoever ran the dialog keeps Find() however it
// ended).
class CFindDlg : public QDialog {
    Q_OBJECT
  public:
    CFindDlg(QWidget* owner, const FindSettings& find);

    // The find settings and history as the dialog leaves them.
    const FindSettings& Find() const { return m_find; }

    // Sets the controls from the settings and runs the dialog modally through
    // the desktop; QDialog::Accepted once OK has stored everything.
    int DoModal();

    // Checks the fields and stores them (OnOK); closes only when they pass.
    void accept() override;

  protected:
    // The start: the settings, the entry modes, the history, the focus on
    // Find What.
    virtual void OnInitDialog();
    // Stores the settings and, when the Find What text passes, the history;
    // false when a text was refused (the dialog stays open).
    virtual bool OnOK();
    // Run when ASCII or Hex is chosen: the case buttons and the entry mode
    // follow.
    virtual void OnAscii();
    virtual void OnHex();

    // Direction, kind of pattern and case into Find() (a Hex search always
    // matches case).
    void StoreSettings();
    // The text as it is kept when it can be a pattern of the chosen kind (a
    // Hex text by its digits alone, HexPairDigits); when it cannot, says why,
    // puts the focus on field and gives nothing.
    std::optional<std::string> ReadField(const QString& text, QWidget& field);

    // For the Replace dialog: a row of a label, a field and a button below
    // Find What, and the widgets it orders its own around.
    void AddRow(QLabel* label, QWidget* field, QPushButton* button);
    CFilterCombo* FindWhat() const { return m_findWhat; }
    QPushButton* FindNextButton() const { return m_findNext; }

    void showEvent(QShowEvent* event) override;

  private:
    FindSettings m_find;
    CFilterCombo* m_findWhat;
    QPushButton* m_findNext;
    QPushButton* m_cancel;
    QRadioButton* m_hex;
    QRadioButton* m_ascii;
    QRadioButton* m_up;
    QRadioButton* m_down;
    QRadioButton* m_match;
    QRadioButton* m_ignore;
    QGridLayout* m_grid;
};

}  // namespace corvane
