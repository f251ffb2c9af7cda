#pragma once

#include <QObject>

namespace corvane {

class CCommandBoard;
class CSettingsStore;

// Options > Display and Options > General: each runs its dialog over the
// settings and, after OK, stores what the dialog leaves; whoever listens to
// the settings store (every view, every document) hears of it.
class COptionsCommands : public QObject {
    Q_OBJECT
  public:
    COptionsCommands(CCommandBoard& board, CSettingsStore& settings);

    void OnOptionsDisplay();
    void OnOptionsGeneral();

  private:
    CCommandBoard& m_board;
    CSettingsStore& m_settings;
};

}  // namespace corvane
