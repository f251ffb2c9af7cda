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
    // Beyond the keypad: the clipboard, the history, the details beside the
    // keypad and the word sizes (the rotations and the arithmetic shift are
    // the calculator's own operator numbers).
    CMD_COPY = 1420,
    CMD_PASTE = 1421,
    CMD_HISTORY_OLDER = 1422,
    CMD_HISTORY_NEWER = 1423,
    CMD_DETAILS = 1424,
    CMD_WORD8 = 1431,
    CMD_WORD16 = 1432,
    CMD_WORD32 = 1433,
    CMD_WORD64 = 1434,
};

// The word size a CMD_WORD command chooses, or 0 for another command.
int WordBitsOfCommand(int command);
int WordCommandOf(int bits);

// The calculator's keyboard: the command for a key press, or CMD_NONE.
// Digits, letters and operator characters are matched by the character
// typed, so they work on any keyboard layout; arrows, Enter, Delete, Space
// and the numeric keypad by the key. Beside the table's keys: Ctrl+Left and
// Ctrl+Right rotate, Shift+Right is the arithmetic shift right, Ctrl+C and
// Ctrl+V copy and paste the display's value, Ctrl+Up and Ctrl+Down recall
// the history's older and newer results.
int FlipwiseKeyCommand(int key, Qt::KeyboardModifiers modifiers, const QString& text);
int FlipwiseKeyCommand(const QKeyEvent& event);

}  // namespace corvane
