#pragma once

#include <QString>

class QWidget;

namespace corvane {

// What a message shows when its string is missing from the table.
inline constexpr const char* kUnknownErrorText = "An unknown error has occured in Corvane";
inline constexpr const char* kUnknownErrorCaption = "Corvane";

// The text under a string number, or fallback when the table has none.
QString LoadText(unsigned id, const char* fallback = "");

// The plain message box: caption and text are strings of the table, with the
// fallbacks above for a missing one; an OK button only. owner may be null.
// Returns 1.
int ShowMessageById(QWidget* owner, unsigned captionId, unsigned textId);

}  // namespace corvane
