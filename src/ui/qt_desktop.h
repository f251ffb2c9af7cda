#pragma once

#include "ui/desktop.h"

namespace corvane {

// The desktop seam on real Qt dialogs.
class QtDesktop : public Desktop {
  public:
    MsgAnswer Message(QWidget* owner, const QString& caption, const QString& text,
                      MsgButtons buttons, MsgIcon icon) override;
    bool NotifyQuestion(QWidget* owner, const QString& caption, const QString& text,
                        bool showOptOut, bool* optOut) override;
    void Beep() override;
    QString OpenFileName(QWidget* owner, const QString& caption, const QString& dir,
                         const QString& filter, bool* readOnly) override;
    QString SaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                         const QString& filter) override;
    std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) override;
    std::optional<QColor> ChooseColor(QWidget* owner, const QColor& initial,
                                      std::array<QRgb, 16>& customColors) override;
    bool StartProgram(const QString& path, const QStringList& arguments) override;
    void ShowHelp(QWidget* owner, const QString& file) override;
    int RunModal(QDialog& dialog) override;
    void PushWaitCursor() override;
    void PopWaitCursor() override;
};

}  // namespace corvane
