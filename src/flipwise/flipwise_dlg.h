#pragma once

#include <QDialog>
#include <QPoint>
#include <map>

#include "core/calculator.h"
#include "ui/settings_trouble.h"

class QFrame;
class QLabel;

namespace corvane {

class AlwaysOnTop;
class CBaseIndicator;
class CKeyButton;
class WindowMenu;

// The calculator window: a keypad of 24 keys, the display and the base
// indicator, with a keyboard equivalent for every key. Position, Always On
// Top and the base are kept in section "FLIPWISE" of the settings file,
// read when the window opens and written however it closes.
class CFlipwiseDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CFlipwiseDlg(QWidget* parent = nullptr);
    ~CFlipwiseDlg() override;

    // Runs one command: a key's number or one of the window's own commands
    // (key_table.h). Unknown numbers do nothing.
    void OnCommand(int command);

    const CCalculator& calculator() const { return calc_; }
    bool onTop() const;
    WindowMenu* windowMenu() const { return menu_; }
    QString DisplayText() const;
    CKeyButton* Key(int command) const;

    // Pixels per dialog unit, across and down.
    QPointF DialogUnit() const { return unit_; }

  public slots:
    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    void ReadSettings();
    void SaveSettings();
    void UpdateDisplay();
    void OnKeyDoubleClicked(int command);
    void ToggleOnTop();
    void ShowHelp();
    void ShowAbout();
    QRect DuRect(int x, int y, int w, int h) const;

    CCalculator calc_;
    bool saved_ = false;
    // Says once in a run when the settings file is passed over or not written.
    CSettingsTroubleTeller settingsTrouble_{QStringLiteral("Flipwise")};
    QPointF unit_;
    WindowMenu* menu_ = nullptr;
    AlwaysOnTop* onTop_ = nullptr;
    QLabel* display_ = nullptr;
    CBaseIndicator* indicator_ = nullptr;
    QFrame* frame_ = nullptr;
    std::map<int, CKeyButton*> keys_;
};

}  // namespace corvane
