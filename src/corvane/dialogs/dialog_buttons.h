#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QRadioButton;
class QWidget;

namespace corvane {

// A push button that the tests and the code find by its control number or
// role (name), and that Enter does not press unless it is the default.
QPushButton* NewPushButton(const QString& text, const char* name, QWidget* parent);

// A radio button that the tests and the code find by its control number.
QRadioButton* NewRadioButton(const QString& text, const char* name, QWidget* parent);

// "&OK" (1, the default button) and "&Cancel" (2), bound to the dialog's
// accept and reject.
QDialogButtonBox* NewOkCancel(QDialog* dialog);

}  // namespace corvane
