#pragma once

#include <QAbstractButton>

namespace corvane {

// One key of the calculator's keypad. It paints its own raised face at
// whatever size the keypad gives it, and reports a double click apart from
// the clicks: the second click of a double click is not a click.
class CKeyButton : public QAbstractButton {
    Q_OBJECT
  public:
    // The command is the key's number: the character code of its label,
    // 7 for "Clr".
    CKeyButton(int command, const QString& label, QWidget* parent = nullptr);

    int command() const { return command_; }

    QSize sizeHint() const override;

    // The plain light grey face inside the outline and the raised edges,
    // where the label goes.
    QRect Face() const;

    // The face colours, shared with anything drawn to match the keys.
    static QColor FaceColor();

  signals:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    int command_;
};

}  // namespace corvane
