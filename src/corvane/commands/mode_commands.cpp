/*
 * Lets a fixed set of commands choose how the active window shows its data: value type, sign, byte
 * order and offset base. Chosen alone knows what a command changes; Choose applies its result to
 * the window, and IsChosen derives the check marks from it. A new mode command therefore needs its
 * place in kModeCommands as well as a case in Chosen or DataTypeOf.
 */
#include "corvane/commands/mode_commands.h"

#include <optional>

#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"

namespace corvane {
namespace {

constexpr int kModeCommands[] = {
    ID_OFFSET_HEX,    ID_OFFSET_DECIMAL, ID_DATA_BYTE,     ID_DATA_SHORT,
    ID_DATA_LONG,     ID_DATA_FLOAT,     ID_DATA_DOUBLE,   ID_DATA_SIGNED,
    ID_DATA_UNSIGNED, ID_DATA_INTEL,     ID_DATA_MOTOROLA,
};

// The data type that a command chooses; nothing for other commands.
std::optional<ValueType> DataTypeOf(int id) {
    switch (id) {
        case ID_DATA_BYTE:
            return ValueType::Byte;
        case ID_DATA_SHORT:
            return ValueType::Short;
        case ID_DATA_LONG:
            return ValueType::Long;
        case ID_DATA_FLOAT:
            return ValueType::Float;
        case ID_DATA_DOUBLE:
            return ValueType::Double;
        default:
            return std::nullopt;
    }
}

// modes as the command chooses them.
ValueModes Chosen(ValueModes modes, int id) {
    // Types are tried first; such a command leaves sign, byte order and base as they are.
    if (const std::optional<ValueType> type = DataTypeOf(id)) {
        modes.dataType = *type;
        return modes;
    }
    switch (id) {
        case ID_DATA_SIGNED:
        case ID_DATA_UNSIGNED:
            modes.isUnsigned = id == ID_DATA_UNSIGNED;
            break;
        case ID_DATA_INTEL:
        case ID_DATA_MOTOROLA:
            modes.byteOrder = id == ID_DATA_MOTOROLA ? ByteOrder::Motorola : ByteOrder::Intel;
            break;
        case ID_OFFSET_HEX:
        case ID_OFFSET_DECIMAL:
            modes.offsetBase = id == ID_OFFSET_DECIMAL ? OffsetBase::Decimal : OffsetBase::Hex;
            break;
        // Other ids leave the modes unchanged, which IsChosen would report as checked, so only ids
        // handled here belong in kModeCommands.
        default:
            break;
    }
    return modes;
}

// Whether the command's item is checked for modes.
bool IsChosen(const ValueModes& modes, int id) {
    // A command counts as chosen when running it would change nothing. With Long set, ID_DATA_LONG
    // is checked, while ID_DATA_SHORT would change dataType and is not.
    const ValueModes chosen = Chosen(modes, id);
    return chosen.offsetBase == modes.offsetBase && chosen.dataType == modes.dataType &&
           chosen.isUnsigned == modes.isUnsigned && chosen.byteOrder == modes.byteOrder;
}

}  // namespace

CModeCommands::CModeCommands(CCommandBoard& board) : QObject(&board), m_board(board) {
    for (const int id : kModeCommands) board.Take(id, [this, id] { Choose(id); });
    connect(&board, &CCommandBoard::contextChanged, this, &CModeCommands::UpdateStates);
    // Choosing a mode keeps the same window active, so the check marks are renewed after a command
    // has run too.
    connect(&board, &CCommandBoard::commandRan, this, &CModeCommands::UpdateStates);
    UpdateStates();
}

void CModeCommands::Choose(int id) {
    if (CCommandView* view = m_board.ActiveView()) view->SetModes(Chosen(view->Modes(), id));
}

void CModeCommands::UpdateStates() {
    const CCommandView* view = m_board.ActiveView();
    for (const int id : kModeCommands) {
        m_board.SetEnabled(id, view != nullptr);
        // Without a window the marks stay as the last one had them.
        if (view) m_board.SetChecked(id, IsChosen(view->Modes(), id));
    }
}

}  // namespace corvane
