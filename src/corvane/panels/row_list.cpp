/*
 * Gives result lists their common table behaviour and moves their current row from code.
 */
#include "corvane/panels/row_list.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace corvane {

void SetUpRowList(QTableView* list) {
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setStretchLastSection(true);
}

void ShowCurrentRow(QTableView* list, int row) {
    // The model is tested first because the row count is asked of it.
    if (!list->model() || row < 0 || row >= list->model()->rowCount()) {
        list->clearSelection();
        return;
    }
    const QModelIndex at = list->model()->index(row, 0);
    // One call moves the current index and selects the row across all its columns, replacing the
    // earlier selection.
    list->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(at);
}

}  // namespace corvane
