#pragma once

#include <QWidget>
#include <vector>

#include "core/find_all.h"
#include "core/find_pattern.h"
#include "corvane/panels/find_hit_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace corvane {

// The Find All dock's contents: the pattern, its kind (and for a number its
// width, sign and byte orders), whether the case counts, whether only the
// selection is searched, Find, the progress of a long search with Cancel, a
// summary line and the list of hits. It only shows and asks; the Find All
// commands do the work. It has no mnemonics, which would take the frame's
// menu keys.
class CFindAllPanel : public QWidget {
    Q_OBJECT
  public:
    explicit CFindAllPanel(QWidget* parent = nullptr);

    QString PatternText() const;
    PatternOptions Options() const;
    bool SelectionOnly() const;
    // The keyboard focus in the pattern field, its text selected.
    void FocusPattern();

    // While a search runs, Find waits and Cancel is offered (with the
    // progress once showProgress is called).
    void SetRunning(bool running);
    void ShowProgress();
    void SetProgress(int percent);
    void SetSummary(const QString& summary);
    // The hits listed (they stay where they are until the next call),
    // their bytes read by read.
    void ShowHits(const std::vector<FoundHit>* hits, CFindHitModel::Reader read);
    void SetOffsetBase(OffsetBase base);
    // An out-of-date list is shown greyed, and no hit can be chosen in it.
    void SetOutOfDate(bool outOfDate);
    // The hit shown as the current one; -1 for none.
    void SetCurrent(int index);

    QTableView* List() const { return m_list; }
    QLabel* Summary() const { return m_summary; }

  signals:
    void findAsked();
    void cancelAsked();
    // Enter or a double click on a hit.
    void hitChosen(int index);

  private:
    // The options that the chosen kind has, shown; the others hidden.
    void ShowKindOptions();

    QLineEdit* m_pattern;
    QComboBox* m_kind;
    QComboBox* m_bits;
    QCheckBox* m_unsigned;
    QComboBox* m_order;
    QCheckBox* m_ignoreCase;
    QCheckBox* m_selectionOnly;
    QPushButton* m_find;
    QPushButton* m_cancel;
    QProgressBar* m_progress;
    QLabel* m_summary;
    QTableView* m_list;
    CFindHitModel m_model;
};

}  // namespace corvane
