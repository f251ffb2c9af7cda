#pragma once

#include <Qt>

class QKeyEvent;
class QString;

namespace corvane {

// Command numbers of the calculator window beside the key codes of the
// calculator itself (digits, operators and Clr are their own numbers).
enum FlipwiseCommand : int {
    CMD_NONE = 0,
    CMD_ESCAPE = 502,  // bound so that Esc is taken and does nothing
    CMD_TOGGLE_BASE = 1400,
    CMD_BASE16 = 1401,
    CMD_BASE10 = 1402,
};

// The calculator's keyboard: the command for a key press, or CMD_NONE.
// Digits, letters and operator characters are matched by the character
// typed, so they work on any keyboard layout; arrows, Enter, Delete, Space
// and the numeric keypad by the key.
int FlipwiseKeyCommand(int key, Qt::KeyboardModifiers modifiers, const QString& text);
int FlipwiseKeyCommand(const QKeyEvent& event);

}  // namespace corvane
