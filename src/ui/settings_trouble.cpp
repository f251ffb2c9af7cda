/*
 * Takes the pending trouble on every call, even after one was told, so later reports are dropped
 * rather than kept.
 */
#include "ui/settings_trouble.h"

#include "core/profile.h"
#include "ui/desktop.h"
#include "ui/native_path.h"

namespace corvane {

void CSettingsTroubleTeller::TellIfAny(QWidget* owner) {
    const std::optional<SettingsTroubleReport> trouble = TakeSettingsTrouble();
    if (!trouble || m_told) return;
    // Set before the message, so a call made while it is open shows no second one.
    m_told = true;
    desktop().Message(owner, m_caption, NativeForDisplay(SettingsTroubleText(*trouble)),
                      MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace corvane
