#pragma once

#include <QFileDialog>
#include <memory>

namespace corvane {

// The programs' file chooser for Open and Save As: Qt's own dialog in the
// detail view, its columns wide enough for their headings and for what a row
// shows (a name of some thirty characters, a size, a type, a date in the
// desktop's own format), and the dialog wide enough for the columns and the
// side bar together, within the screen. dir may name a file, which is then
// chosen in its folder.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, const QString& caption,
                                            const QString& dir, const QString& filter,
                                            QFileDialog::AcceptMode mode);

}  // namespace corvane
