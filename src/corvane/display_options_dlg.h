#pragma once

#include <QDialog>
#include <QString>

#include "core/options.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace corvane {

class CColorSample;

// The Display Options dialog (108): the display font, the four colours of
// the hex view and the bytes per group, with a colour sample of one row.
//
// It edits the display part of the options in place while it is open: OK
// keeps the changes and sets displayChanged, Cancel (the button, Esc or the
// close box) puts back what the options held when it opened. The views hear
// of a change only from whoever ran the dialog.
class CDisplayOptionsDlg : public QDialog {
    Q_OBJECT
  public:
    CDisplayOptionsDlg(QWidget* owner, COptions& options);

    // The font's face name and size as the dialog shows them ("Courier 12").
    QString FontText() const { return fontText; }

    // OK: the group size from the group list, and displayChanged.
    void accept() override;
    // Cancel: the display part as it was when the dialog opened.
    void reject() override;

  private:
    void OnInitDialog();
    // Button 1000: the font chooser, fixed-pitch fonts only.
    void OnChangeFont();
    // Button 1014 or a double click in the colour list: the colour chooser
    // for the selected entry, nothing without one.
    void OnChangeColor();
    void ShowFontText();
    // The field of the options that colour list entry index edits.
    ColorRef& ColorOf(int index);

    COptions& options;
    COptions savedDisplay;  // only its display part is put back
    QString fontText;
    QListWidget* m_colorList = nullptr;
    QComboBox* m_groupList = nullptr;
    QLabel* m_fontLabel = nullptr;
    CColorSample* m_sample = nullptr;
};

}  // namespace corvane
