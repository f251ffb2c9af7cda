/*
 * Replaces parts of the settings and only then tells the listeners, so a slot that reads the store
 * back finds the new values.
 */
#include "corvane/frame/settings_store.h"

namespace corvane {

void CSettingsStore::SetDisplay(const DisplaySettings& display) {
    m_settings.display = display;
    emit displayChanged();
}

void CSettingsStore::SetGeneral(const GeneralSettings& general) {
    const GeneralSettings before = m_settings.general;
    m_settings.general = general;
    emit generalChanged(before);
}

void CSettingsStore::Load() {
    m_settings = LoadEditorSettings();
    emit displayChanged();
}

}  // namespace corvane
