#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace corvane {

// The desktop's clipboard as the editor shares it with other programs. What
// the editor copies goes there as text, marked as this run's own; text that
// another program (or another run of the editor) put there since is what
// Paste takes before the editor's own bytes.

// A copy up to this size also goes onto the desktop's clipboard.
inline constexpr std::int64_t kDesktopClipboardMax = 16 << 20;

// How copied bytes read as text: hex pairs ("41 42 0A"), or one character
// a byte, each byte read as Latin-1 ("AB\n").
enum class CopyText { HexPairs, Characters };

// Puts copied bytes there as text of that kind. A larger copy, or one whose
// text does not fit in memory, empties it instead, so that other programs
// do not paste what was copied before.
void PutOnDesktopClipboard(std::span<const std::uint8_t> bytes, CopyText kind);
// Empties it: the editor's Copy kept nothing.
void ClearDesktopClipboard();

// Whether text of another program is there now. Cheap enough for every
// refresh of the command states: the clipboard is asked again only after it
// told of a change or the program came to the front.
bool HasOtherProgramsText();
// That text; nothing when there is none (or it is empty).
std::optional<QString> OtherProgramsText();

}  // namespace corvane
