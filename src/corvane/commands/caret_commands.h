#pragma once

#include <QObject>

namespace corvane {

class CCommandBoard;

// The commands of a document window's own keys: the navigation keys, Tab
// (the other column), Insert (overwrite or insert) and Select All, and the
// repaint of every window of the active document. Each is there while a
// document window is.
class CCaretCommands : public QObject {
    Q_OBJECT
  public:
    explicit CCaretCommands(CCommandBoard& board);

  private:
    void UpdateStates();

    CCommandBoard& m_board;
};

}  // namespace corvane
