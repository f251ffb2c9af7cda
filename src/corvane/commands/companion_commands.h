#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace corvane {

class CCommandBoard;

// "Open in Radixer" and "Open in Flipwise": the bytes of the active window
// (the selection's first eight, or the value at the caret) handed to the
// companion program as hexadecimal text. The program is started with the
// text on its command line; when one is running already, the new start
// hands the text to it and ends.
class CCompanionCommands : public QObject {
    Q_OBJECT
  public:
    // programFolder tells where the editor itself lies, the first place the
    // programs are looked for.
    CCompanionCommands(CCommandBoard& board, std::function<QString()> programFolder);

    // ID_TOOLS_OPEN_IN_RADIXER or ID_TOOLS_OPEN_IN_FLIPWISE.
    void OnOpenIn(int command);

  private:
    void UpdateStates();

    CCommandBoard& m_board;
    std::function<QString()> m_programFolder;
};

}  // namespace corvane
