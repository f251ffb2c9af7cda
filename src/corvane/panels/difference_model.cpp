/*
 * Presents a caller-owned vector of runs as a read-only table, looking a cell up in the vector
 * when a view asks for it; without a vector the table keeps its three columns but has no rows.
 */
#include "corvane/panels/difference_model.h"

namespace corvane {

void CDifferenceModel::Reset(const std::vector<DifferenceRun>* runs) {
    // The pointer changes between the two reset calls so that views drop their old indexes and ask
    // for the row count again.
    beginResetModel();
    m_runs = runs;
    endResetModel();
}

int CDifferenceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_runs ? 0 : static_cast<int>(m_runs->size());
}

int CDifferenceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant CDifferenceModel::data(const QModelIndex& index, int role) const {
    if (!m_runs || !index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const DifferenceRun& run = (*m_runs)[static_cast<std::size_t>(index.row())];
    const std::int64_t value = index.column() == 0   ? run.offset1
                               : index.column() == 1 ? run.offset2
                                                     : run.length;
    // Digits are not padded: 255 reads FF.
    return QString::number(value, 16).toUpper();
}

QVariant CDifferenceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1, while the model's own row index starts at 0.
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
        case 0:
            return tr("Offset 1");
        case 1:
            return tr("Offset 2");
        default:
            return tr("Length");
    }
}

}  // namespace corvane
