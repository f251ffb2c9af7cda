/*
 * Declares the Desktop implementation that shows real dialogs, adding no state of its own to the
 * interface.
 */
#pragma once

#include "ui/desktop.h"

namespace corvane {

// The desktop seam on real Qt dialogs.
class QtDesktop : public Desktop {
  public:
    void Beep() override;
    bool StartProgram(const QString& path, const QStringList& arguments) override;
    void ShowHelp(QWidget* owner, const QString& file) override;
    void PushWaitCursor() override;
    void PopWaitCursor() override;

  protected:
    // The overrides from here on are protected, so code that holds a QtDesktop cannot call them
    // directly.
    MsgAnswer DoMessage(QWidget* owner, const QString& caption, const QString& text,
                        MsgButtons buttons, MsgIcon icon) override;
    bool DoNotifyQuestion(QWidget* owner, const QString& caption, const QString& text,
                          bool showOptOut, bool* optOut) override;
    // readOnly goes both ways: it sets the box's first state and receives the last one when a file
    // is chosen. Null leaves the box out.
    QString DoOpenFileName(QWidget* owner, const QString& caption, const QString& dir,
                           const QString& filter, bool* readOnly) override;
    QString DoSaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                           const QString& filter) override;
    std::optional<QFont> DoChooseFont(QWidget* owner, const QFont& initial) override;
    // customColors is updated even when the result is nullopt.
    std::optional<QColor> DoChooseColor(QWidget* owner, const QColor& initial,
                                        std::array<QRgb, 16>& customColors) override;
    int DoRunModal(QDialog& dialog) override;
};

}  // namespace corvane
