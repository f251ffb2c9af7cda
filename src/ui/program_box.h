#pragma once

#include <QDialog>
#include <QStringList>

#include "ui/program_info.h"

class QLabel;
class QPushButton;

namespace corvane {

// The small box that the About and the missing-help boxes are made of: the
// program's icon on the left, lines of text beside it and one button below,
// which closes the box. Fixed in size; shown centred over its owner (over
// the screen without one).
class ProgramBox : public QDialog {
    Q_OBJECT
  public:
    // Each line becomes a label; names become their object names.
    ProgramBox(Program program, const QString& caption, const QStringList& lines,
               const QStringList& lineNames, const QString& buttonText, QWidget* owner);

    Program program() const { return program_; }
    QPushButton* button() const { return button_; }
    // The texts of the lines, in order.
    QStringList lines() const;

  private:
    Program program_;
    QList<QLabel*> lines_;
    QPushButton* button_;
};

}  // namespace corvane
