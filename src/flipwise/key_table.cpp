#include "flipwise/key_table.h"

#include <QKeyEvent>
#include <QString>

#include "core/calculator.h"

namespace corvane {
namespace {

// A key's command is its character's code: the hex digits (either case),
// the decimal digits and the operator characters.
int CharCommand(char16_t u) {
    // Only characters of the plain alphabet: the commands numbered beyond it
    // have no character.
    if (u >= 0x80) return CMD_NONE;
    if (u >= 'a' && u <= 'f') u = static_cast<char16_t>(u - 'a' + 'A');
    const bool known =
        CCalculator::IsDigitCode(u) || CCalculator::IsOperatorCode(u) || u == CCalculator::OP_NOT;
    return known ? static_cast<int>(u) : static_cast<int>(CMD_NONE);
}

}  // namespace

int FlipwiseKeyCommand(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Alt and the logo key belong to the window manager (Alt+F4 closes).
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return CMD_NONE;

    if (ctrl) {
        if (shift) return CMD_NONE;
        switch (key) {
            case Qt::Key_H:
                return CMD_BASE16;
            case Qt::Key_D:
                return CMD_BASE10;
            case Qt::Key_Left:
                return CCalculator::OP_ROL;
            case Qt::Key_Right:
                return CCalculator::OP_ROR;
            case Qt::Key_C:
                return CMD_COPY;
            case Qt::Key_V:
                return CMD_PASTE;
            case Qt::Key_Up:
                return CMD_HISTORY_OLDER;
            case Qt::Key_Down:
                return CMD_HISTORY_NEWER;
            default:
                return CMD_NONE;
        }
    }

    if (keypad) {
        // The keypad's arithmetic keys stand for the bitwise operators.
        switch (key) {
            case Qt::Key_Plus:
                return CCalculator::OP_OR;
            case Qt::Key_Minus:
                return CCalculator::OP_AND;
            case Qt::Key_Asterisk:
                return CCalculator::OP_XOR;
            case Qt::Key_Slash:
                return CCalculator::OP_NOT;
            default:
                break;
        }
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    }

    switch (key) {
        case Qt::Key_Left:
            return shift ? CMD_NONE : CCalculator::OP_SHL;
        case Qt::Key_Right:
            return shift ? CCalculator::OP_SAR : CCalculator::OP_SHR;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return shift ? CMD_NONE : CCalculator::OP_EQUALS;
        case Qt::Key_Delete:
            return shift ? CMD_NONE : CCalculator::KEY_CLEAR;
        case Qt::Key_Space:
            return shift ? CMD_NONE : CMD_TOGGLE_BASE;
        case Qt::Key_Escape:
            return CMD_ESCAPE;
        default:
            break;
    }

    if (text.size() == 1) return CharCommand(text.at(0).unicode());
    // No text with the key (some input paths send none): the key codes of
    // these characters are the characters themselves.
    if (shift && key >= Qt::Key_0 && key <= Qt::Key_9) return CMD_NONE;
    return key < 0x80 ? CharCommand(static_cast<char16_t>(key)) : CMD_NONE;
}

int FlipwiseKeyCommand(const QKeyEvent& event) {
    return FlipwiseKeyCommand(event.key(), event.modifiers(), event.text());
}

int WordBitsOfCommand(int command) {
    switch (command) {
        case CMD_WORD8:
            return 8;
        case CMD_WORD16:
            return 16;
        case CMD_WORD32:
            return 32;
        case CMD_WORD64:
            return 64;
        default:
            return 0;
    }
}

int WordCommandOf(int bits) {
    for (int command : {CMD_WORD8, CMD_WORD16, CMD_WORD32, CMD_WORD64}) {
        if (WordBitsOfCommand(command) == bits) return command;
    }
    return CMD_NONE;
}

}  // namespace corvane
