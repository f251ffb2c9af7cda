#pragma once

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace corvane {

// The two rows of the dialogs that compare two files: "File 1:" with its
// list and "Starting Offset:" with its field, then the same for File 2;
// the lists take the spare width.
QGridLayout* FilePairFields(QWidget* owner, QComboBox* file1, QLineEdit* offset1, QComboBox* file2,
                            QLineEdit* offset2);

}  // namespace corvane
