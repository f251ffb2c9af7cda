#pragma once

#include <QDialog>
#include <QList>
#include <cstdint>

#include "core/difference_runs.h"
#include "corvane/panels/difference_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;

namespace corvane {

class CBytaraDoc;
class CFilterEdit;

// The modeless Differences window: two open documents with their starting
// offsets (hex), "&Find", a summary line, the list of differing runs, and
// the buttons that step through them and put the two windows side by side.
// It only shows and asks; the differences commands do the work.
class CDifferencesDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CDifferencesDlg(QWidget* owner);

    // The documents offered, in their order; each list keeps its choice
    // where that document is still there, else takes the first (the first
    // list) or the second (the second list).
    void SetDocuments(const QList<CBytaraDoc*>& documents);
    // The runs listed (they stay where they are until the next call) and the
    // summary above them.
    void ShowRuns(const std::vector<DifferenceRun>* runs, const QString& summary);
    void SetSummary(const QString& summary);
    // The run shown as the current one; -1 for none.
    void SetCurrent(int index);
    void SetSideBySide(bool on);
    void SetStepsEnabled(bool enabled);

    CBytaraDoc* Document1() const;
    CBytaraDoc* Document2() const;
    // The starting offsets typed, read as hex; -1 for a field that holds no
    // number.
    std::int64_t Offset1() const;
    std::int64_t Offset2() const;

  signals:
    void findAsked();
    void runChosen(int index);
    void nextAsked();
    void previousAsked();
    void sideBySideToggled(bool on);
    // Closed by the person (Close, Esc or the title bar).
    void closed();

  private:
    QComboBox* m_file1;
    QComboBox* m_file2;
    CFilterEdit* m_offset1;
    CFilterEdit* m_offset2;
    QLabel* m_summary;
    QTableView* m_list;
    CDifferenceModel m_model;
    QPushButton* m_next;
    QPushButton* m_previous;
    QCheckBox* m_sideBySide;
};

}  // namespace corvane
