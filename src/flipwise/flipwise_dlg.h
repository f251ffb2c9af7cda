#pragma once

#include <QDialog>
#include <QPoint>
#include <map>

#include "core/calc_history.h"
#include "core/calculator.h"
#include "ui/settings_trouble.h"

class QAction;
class QFrame;
class QLabel;

namespace corvane {

class AlwaysOnTop;
class CBaseIndicator;
class CKeyButton;
class CWordPanel;
class WindowMenu;

// The calculator window: a keypad of 24 keys, the display and the base
// indicator, with a keyboard equivalent for every key. Its window menu adds
// the word size, the rotations and the arithmetic shift, copy and paste, and
// the details beside the keypad (every base, the bits, the history).
// Position, Always On Top, the base, the word size and whether the details
// show are kept in section "FLIPWISE" of the settings file, read when the
// window opens and written however it closes.
class CFlipwiseDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CFlipwiseDlg(QWidget* parent = nullptr);
    ~CFlipwiseDlg() override;

    // Runs one command: a key's number or one of the window's own commands
    // (key_table.h). Unknown numbers do nothing.
    void OnCommand(int command);

    // A value handed to the calculator from outside (its command line, or a
    // later start): 1 to 16 hexadecimal digits (HexValueText), entered as a
    // whole number; the word widens to hold them. False, and nothing
    // changes, for any other text.
    bool ShowValue(const QString& hex);

    const CCalculator& calculator() const { return m_calc; }
    const CCalcHistory& history() const { return m_history; }
    CWordPanel* Details() const { return m_details; }
    bool DetailsShown() const;
    bool onTop() const;
    WindowMenu* windowMenu() const { return m_menu; }
    QString DisplayText() const;
    CKeyButton* Key(int command) const;

    // Pixels per dialog unit, across and down.
    QPointF DialogUnit() const { return m_unit; }

  public slots:
    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    void BuildCommands();
    void ReadSettings();
    void SaveSettings();
    void UpdateDisplay();
    void OnKeyDoubleClicked(int command);
    void ToggleOnTop();
    void SetWordBits(int bits);
    void SetDetailsShown(bool shown);
    void FitDisplayFont();
    void CopyValue();
    void PasteValue();
    void Recall(int index);
    void StepHistory(int step);
    void ShowHelp();
    void ShowAbout();
    QRect DuRect(int x, int y, int w, int h) const;

    CCalculator m_calc;
    bool m_saved = false;
    // Says once in a run when the settings file is passed over or not written.
    CSettingsTroubleTeller m_settingsTrouble{QStringLiteral("Flipwise")};
    QPointF m_unit;
    WindowMenu* m_menu = nullptr;
    AlwaysOnTop* m_onTop = nullptr;
    QLabel* m_display = nullptr;
    CBaseIndicator* m_indicator = nullptr;
    QFrame* m_frame = nullptr;
    std::map<int, CKeyButton*> m_keys;

    CCalcHistory m_history;
    int m_recalled = -1;  // the history entry recalled last, -1 none
    QLabel* m_wordLabel = nullptr;
    CWordPanel* m_details = nullptr;
    QAction* m_detailsAction = nullptr;
    std::map<int, QAction*> m_wordActions;
    int m_displayPixels = 0;  // the display's font as the keypad is laid out
    QSize m_keypadSize;
};

}  // namespace corvane
