#pragma once

#include <cstdint>

namespace corvane {

// The General Options: the questions the editor asks and the undo budget.
// The flags are 16-bit integers used as booleans, as they are stored; a
// question's "Disable notification message" box clears its flag.
struct GeneralSettings {
    std::int16_t backup = 1;        // ask for a backup copy before saving
    std::int16_t warnInsDel = 1;    // confirm insertions, deletions, pastes
    std::int16_t noteWrap = 1;      // tell when Goto, Find or Compare wraps around
    std::uint32_t undoBufferK = 4;  // undo budget in kilobytes; 0 = no undo

    bool operator==(const GeneralSettings&) const = default;
};

}  // namespace corvane
