/*
 * Applies the settings' common length limit by way of CutText.
 */
#include "core/setting_text.h"

#include "core/profile.h"

namespace corvane {

std::string CutOptionText(std::string_view text) { return CutText(text, OPTION_TEXT_MAX); }

}  // namespace corvane
