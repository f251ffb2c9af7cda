#pragma once

#include <QObject>

namespace corvane {

class CCommandBoard;

// The Options commands that choose how the active window shows offsets and
// values: the offset base (Hex, Decimal), the data type (Byte, Short,
// Long, Float, Double), signedness and byte order (Intel, Motorola). Each
// window keeps its own modes; the items' check marks show the active
// window's.
class CModeCommands : public QObject {
    Q_OBJECT
  public:
    explicit CModeCommands(CCommandBoard& board);

  private:
    void Choose(int id);
    void UpdateStates();

    CCommandBoard& m_board;
};

}  // namespace corvane
