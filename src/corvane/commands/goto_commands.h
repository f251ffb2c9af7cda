#pragma once

#include <QHash>
#include <QObject>

#include "core/goto_target.h"

namespace corvane {

class CCommandBoard;
class CCommandView;
class CSettingsStore;

// Goto and Goto Again, for the active document window. Each window keeps
// its own Goto settings (base, origin, the last jump), fresh when it is
// first shown.
class CGotoCommands : public QObject {
    Q_OBJECT
  public:
    CGotoCommands(CCommandBoard& board, CSettingsStore& settings);

    // Goto: the Goto dialog, then the caret at the offset accepted there.
    void OnEditGoto();
    // Goto Again: the last jump from the current position once more without
    // the dialog (a beep when it leads nowhere), or else the dialog.
    void OnEditGotoAgain();

  private:
    void UpdateStates();
    // The wrap question of a jump past the end, while noteWrap asks for it.
    bool AskWrap(CCommandView& view);
    // The Goto settings of view, made fresh for a window not seen before.
    GotoParams& ParamsOf(CCommandView& view);

    CCommandBoard& m_board;
    CSettingsStore& m_settings;
    QHash<const QObject*, GotoParams> m_params;
};

}  // namespace corvane
