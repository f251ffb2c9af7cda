#pragma once

#include <cstdint>

#include "core/general_settings.h"

class QWidget;

namespace corvane {

// Asks the question under string textId, captioned with string captionId,
// in the Notification dialog, and returns true when the person chose OK.
// With an option flag the dialog offers "&Disable notification message": OK
// sets the flag to 0 when the box is ticked and to 1 when not; Cancel leaves
// it. Without one (option null) the box is hidden. Callers ask only while the
// flag is nonzero and act as on OK when it is 0.
//
// A string missing from the table gives "An unknown error has occured in
// Corvane" captioned "Corvane", and switches the flag off.
bool NotifyAsk(QWidget* owner, unsigned captionId, unsigned textId, std::int16_t* option);

class CSettingsStore;

// The opt-out question of a general setting (warnInsDel, noteWrap): asked
// as above while the setting's flag is set, true without a question while it
// is clear; the answer's change of the flag goes to settings.
bool NotifyAsk(QWidget* owner, unsigned captionId, unsigned textId, CSettingsStore& settings,
               std::int16_t GeneralSettings::*flag);

}  // namespace corvane
