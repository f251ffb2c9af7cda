#pragma once

#include <QObject>

namespace corvane {

class CCommandBoard;

// Save and Save As of the active window's document. Save waits while the
// document is marked read-only; Save As is there for any document.
class CFileCommands : public QObject {
    Q_OBJECT
  public:
    explicit CFileCommands(CCommandBoard& board);

  private:
    void UpdateStates();

    CCommandBoard& m_board;
};

}  // namespace corvane
