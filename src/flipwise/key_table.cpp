#include "flipwise/key_table.h"

#include <QKeyEvent>
#include <QString>

#include "core/calculator.h"

namespace corvane {
namespace {

int CharCommand(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u;
    if (u >= 'A' && u <= 'F') return u;
    if (u >= 'a' && u <= 'f') return u - 'a' + 'A';
    switch (u) {
        case '^':
            return CCalculator::OP_XOR;
        case '&':
            return CCalculator::OP_AND;
        case '<':
            return CCalculator::OP_SHL;
        case '>':
            return CCalculator::OP_SHR;
        case '=':
            return CCalculator::OP_EQUALS;
        case '|':
            return CCalculator::OP_OR;
        case '~':
            return CCalculator::OP_NOT;
        default:
            return CMD_NONE;
    }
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
            case Qt::Key_A:
                return CMD_ON_TOP;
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
            return shift ? CMD_NONE : CCalculator::OP_SHR;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return shift ? CMD_NONE : CCalculator::OP_EQUALS;
        case Qt::Key_Delete:
            return shift ? CMD_NONE : CCalculator::KEY_CLEAR;
        case Qt::Key_Space:
            return shift ? CMD_NONE : CMD_TOGGLE_BASE;
        case Qt::Key_Escape:
            return CMD_ESCAPE;
        case Qt::Key_F1:
            return shift ? CMD_NONE : CMD_HELP;
        default:
            break;
    }

    if (text.size() == 1) {
        if (int cmd = CharCommand(text.at(0))) return cmd;
        return CMD_NONE;
    }
    // No text with the key (some input paths send none): go by the key alone.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !shift) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_F) return 'A' + (key - Qt::Key_A);
    switch (key) {
        case Qt::Key_AsciiCircum:
            return CCalculator::OP_XOR;
        case Qt::Key_Ampersand:
            return CCalculator::OP_AND;
        case Qt::Key_Less:
            return CCalculator::OP_SHL;
        case Qt::Key_Greater:
            return CCalculator::OP_SHR;
        case Qt::Key_Equal:
            return CCalculator::OP_EQUALS;
        case Qt::Key_Bar:
            return CCalculator::OP_OR;
        case Qt::Key_AsciiTilde:
            return CCalculator::OP_NOT;
        default:
            return CMD_NONE;
    }
}

int FlipwiseKeyCommand(const QKeyEvent& event) {
    return FlipwiseKeyCommand(event.key(), event.modifiers(), event.text());
}

}  // namespace corvane
