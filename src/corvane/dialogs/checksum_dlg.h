#pragma once

#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

namespace corvane {

// The checksums of a selection or a document: what was summed, then each
// checksum's name and lowercase hexadecimal value in a read-only field
// (objectName the checksum's name) with a Copy button beside it.
class CChecksumDlg : public QDialog {
    Q_OBJECT
  public:
    using Results = std::vector<std::pair<QString, QString>>;
    CChecksumDlg(const QString& what, const Results& results, QWidget* parent = nullptr);
};

}  // namespace corvane
