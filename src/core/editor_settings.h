#pragma once

#include "core/display_settings.h"
#include "core/find_settings.h"
#include "core/general_settings.h"
#include "core/panel_settings.h"
#include "core/profile_text.h"

namespace corvane {

// The editor's stored settings: what the settings file's [Options], [Find]
// and [GenOptions] sections hold (the panels' keys in [Options], which
// older versions pass over). Plain values; the application owns the one
// set of a run and hands it out read-only.
struct EditorSettings {
    DisplaySettings display;
    GeneralSettings general;
    FindSettings find;
    PanelSettings panels;

    bool operator==(const EditorSettings&) const = default;
};

// The settings that profile holds, with the defaults for absent keys. A group
// size the editor cannot show (anything but 1, 2, 4, 8 or 16) is taken as 1,
// single bytes.
EditorSettings LoadEditorSettings(const ProfileText& profile);
// The same from the settings file, read once for every key.
EditorSettings LoadEditorSettings();

// Writes every setting to the settings file, all keys in one pass. Returns
// false when the file could not be written (callers at exit may ignore it;
// the file then keeps the previous run's values).
bool SaveEditorSettings(const EditorSettings& settings);

}  // namespace corvane
