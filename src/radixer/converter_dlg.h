#pragma once

#include <QDialog>

#include "core/converter_state.h"
#include "ui/settings_trouble.h"

class QComboBox;
class QLabel;

namespace corvane {

class AlwaysOnTop;
class CFilterEdit;
class WindowMenu;

// The converter window: a value typed in hexadecimal or in decimal is shown
// in the other notation and in binary, for the chosen data type and byte
// order. Its position, Always On Top mode, data type and byte order are kept
// in the "DATACONV" section of the settings file.
class CConverterDlg : public QDialog {
    Q_OBJECT
  public:
    // Controls, by their objectName.
    enum : int {
        IDC_HEX = 1000,
        IDC_DECIMAL = 1001,
        IDC_BYTEORDER = 1002,
        IDC_DATATYPE = 1003,
        IDC_BINARY = 1008,
    };
    // The window's own key commands, by the objectName of their actions.
    // Always On Top (Ctrl+A) and Help (F1) are the window menu's commands.
    enum : int {
        ID_CLOSE = 40001,
        ID_COPY = 40005,
        ID_PASTE = 40006,
    };

    explicit CConverterDlg(QWidget* parent = nullptr);
    ~CConverterDlg() override;

    const CConverterState& State() const { return m_state; }
    bool OnTop() const;
    WindowMenu* Menu() const { return m_menu; }

    // A value handed from outside (the command line, a later start, the
    // editor): 1 to 16 hexadecimal digits (HexValueText) go into the hex
    // field as if typed there, and convert. False, and nothing changes, for
    // any other text.
    bool ShowValue(const QString& hex);

    // The window's commands, as its keys and its window menu run them.
    void ToggleOnTop();
    void CopyHex();
    void PasteHex();
    void Help();
    void About();

  protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    void BuildCommands();
    void LoadSettings();
    void SaveSettings();
    void GiveFieldsTheType();

    void OnHexTextChanged(const QString& text);
    void OnDecimalTextChanged(const QString& text);
    void OnDataTypeChosen(int index);
    void OnByteOrderChosen(int index);
    // Writes a derived text into its field without converting back.
    void Apply(const ConverterUpdate& update);

    CFilterEdit* m_hex = nullptr;
    CFilterEdit* m_decimal = nullptr;
    QComboBox* m_byteOrder = nullptr;
    QComboBox* m_dataType = nullptr;
    QLabel* m_binary = nullptr;

    WindowMenu* m_menu = nullptr;
    AlwaysOnTop* m_onTop = nullptr;

    CConverterState m_state;
    bool m_settingsSaved = true;  // nothing to save until the window was shown
    // Says once in a run when the settings file is passed over or not written.
    CSettingsTroubleTeller m_settingsTrouble{QStringLiteral("Radixer")};
};

}  // namespace corvane
