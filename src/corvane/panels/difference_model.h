#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "core/difference_runs.h"

namespace corvane {

// The runs of a comparison as a table of three columns: the offset in the
// first document, the offset in the second and the length, in hex. It reads
// the runs where they are kept; Reset says that they changed.
class CDifferenceModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit CDifferenceModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // runs stay where they are until the next Reset; null for none.
    void Reset(const std::vector<DifferenceRun>* runs);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const std::vector<DifferenceRun>* m_runs = nullptr;
};

}  // namespace corvane
