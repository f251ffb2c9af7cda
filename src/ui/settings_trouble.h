#pragma once

#include <QString>
#include <utility>

class QWidget;

namespace corvane {

// Tells the person of trouble with the settings file that the profile
// operations met (TakeSettingsTrouble): a file passed over as too large, or
// one that could not be written. Once in a program's run, whatever else
// goes wrong with the file after.
class CSettingsTroubleTeller {
  public:
    // caption: the program's name, the message's caption.
    explicit CSettingsTroubleTeller(QString caption) : m_caption(std::move(caption)) {}

    // Shows the trouble met since the last call, if any and none was told
    // yet, in a message owned by owner (which may be null).
    void TellIfAny(QWidget* owner);

  private:
    QString m_caption;
    bool m_told = false;
};

}  // namespace corvane
