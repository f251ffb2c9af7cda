#pragma once

#include <QHash>
#include <QObject>

class QLabel;
class QStatusBar;

namespace corvane {

class CCommandBoard;
class CStatusPane;

// The four status panes after the prompt: the caret's offset, the value at
// the caret, the document's size and the typing mode of the active window.
// They follow the window's caret, selection and modes and its document's
// bytes as those change; without a window they are empty.
class CIndicatorPanes : public QObject {
    Q_OBJECT
  public:
    // Adds the panes to bar, each as wide as its sizing text.
    CIndicatorPanes(CCommandBoard& board, QStatusBar* bar);

    // The pane of an indicator number (ID_INDICATOR_*); null for another.
    QLabel* Pane(int id) const;

  private:
    void ShowActiveView();

    CCommandBoard& m_board;
    QHash<int, CStatusPane*> m_panes;
};

}  // namespace corvane
