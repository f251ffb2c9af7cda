#pragma once

#include <QDialog>
#include <QString>

#include "core/display_settings.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace corvane {

class CColorSample;

// The Display Options dialog (108): the display font, the four colours of
// the hex view and the bytes per group, with a colour sample of one row.
//
// It edits a copy of the display settings it is given while it is open: OK
// keeps the changes in Display(), Cancel (the button, Esc or the close box)
// puts back what it was given.
// The views hear of a change only from whoever ran the dialog.
class CDisplayOptionsDlg : public QDialog {
    Q_OBJECT
  public:
    CDisplayOptionsDlg(QWidget* owner, const DisplaySettings& display);

    // The settings as the dialog leaves them.
    const DisplaySettings& Display() const { return m_display; }

    // The font's face name and size as the dialog shows them ("Courier 12").
    QString FontText() const { return fontText; }

    // OK: the group size from the group list.
    void accept() override;
    // Cancel: the settings as they were when the dialog opened.
    void reject() override;

  private:
    void OnInitDialog();
    // Button 1000: the font chooser, fixed-pitch fonts only.
    void OnChangeFont();
    // Button 1014 or a double click in the colour list: the colour chooser
    // for the selected entry, nothing without one.
    void OnChangeColor();
    void ShowFontText();
    // The field of the settings that colour list entry index edits.
    ColorRef& ColorOf(int index);

    DisplaySettings m_display;
    DisplaySettings m_savedDisplay;
    QString fontText;
    QListWidget* m_colorList = nullptr;
    QComboBox* m_groupList = nullptr;
    QLabel* m_fontLabel = nullptr;
    CColorSample* m_sample = nullptr;
};

}  // namespace corvane
