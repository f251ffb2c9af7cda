/*
 * Hands bytes of the active document window to a companion program as one hexadecimal command-line
 * argument. The constructor takes both commands from the board and ties UpdateStates to the
 * board's context and document signals, so the commands are enabled only while the active window
 * has bytes. OnOpenIn ends a half-typed byte, works out the run, reads it from the document and
 * starts the program.
 */
#include "corvane/commands/companion_commands.h"

#include <vector>

#include "core/companion_value.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/companion_programs.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

constexpr int kCommands[] = {ID_TOOLS_OPEN_IN_RADIXER, ID_TOOLS_OPEN_IN_FLIPWISE};

CompanionBytes BytesOf(const CCommandView& view) {
    return CompanionBytesOf(view.GetSelection(), view.DocSize(), ValueWidth(view.Modes().dataType));
}

}  // namespace

CCompanionCommands::CCompanionCommands(CCommandBoard& board, std::function<QString()> programFolder)
    : QObject(&board), m_board(board), m_programFolder(std::move(programFolder)) {
    for (int command : kCommands) board.Take(command, [this, command] { OnOpenIn(command); });
    connect(&board, &CCommandBoard::contextChanged, this, &CCompanionCommands::UpdateStates);
    connect(&board, &CCommandBoard::documentChanged, this, &CCompanionCommands::UpdateStates);
    UpdateStates();
}

void CCompanionCommands::UpdateStates() {
    // The caret moves without telling the board: at the end of a document
    // there is nothing to hand over, and the command beeps there.
    const CCommandView* view = m_board.ActiveView();
    const bool bytes = view && view->DocSize() > 0;
    for (int command : kCommands) m_board.SetEnabled(command, bytes);
}

void CCompanionCommands::OnOpenIn(int command) {
    CCommandView* view = m_board.ActiveView();
    if (!view || !view->GetDocument()) return;
    // Must come before BytesOf: it may move the caret back onto the byte's first digit, and the
    // run is worked out from the selection as it stands after that.
    view->EndTypedByte();
    const CompanionBytes run = BytesOf(*view);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(run.length));
    // An empty run stops at the first test, so Read is not called with an empty buffer; an empty
    // run and a failed read both end in a beep.
    if (run.length == 0 || !view->GetDocument()->Read(run.offset, bytes.data(), run.length)) {
        desktop().Beep();
        return;
    }
    const int program = command == ID_TOOLS_OPEN_IN_RADIXER ? ID_TOOLS_RADIXER : ID_TOOLS_FLIPWISE;
    StartCompanionProgram(program, view->Widget(), m_programFolder(), qEnvironmentVariable("PATH"),
                          {QString::fromStdString(CompanionHexText(bytes))});
}

}  // namespace corvane
