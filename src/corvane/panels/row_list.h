#pragma once

class QTableView;

namespace corvane {

// A list of results as the panels show them: whole rows chosen one at a
// time, nothing edited in place, rows of one height (so that a million of
// them cost nothing to lay out), the last column stretched.
void SetUpRowList(QTableView* list);
// The row shown as the current one, scrolled into view; -1 (or a row the
// list does not have) for none.
void ShowCurrentRow(QTableView* list, int row);

}  // namespace corvane
