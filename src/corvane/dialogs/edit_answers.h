#pragma once

#include "core/edit_layer.h"

class QString;
class QWidget;

namespace corvane {

class CSettingsStore;

// What an edit asks before it changes bytes, and says when it could not:
// for typing and for the edit, search and insert commands alike.

// The opt-out question (caption "Warning") before an insertion, deletion or
// replacement, while warnInsDel asks for it; true to go on.
bool ConfirmEdit(QWidget* owner, CSettingsStore& settings, unsigned questionId);
// Says that memory ran out when it did; true when the edit was done.
bool EditDone(QWidget* owner, EditResult result);
// "Not enough memory" in a message owned by owner.
void ShowNoMemory(QWidget* owner);
// That the document's bytes could not be read (its file was mapped and
// another program has cut it short), in a warning with this caption.
void ShowUnreadable(QWidget* owner, const QString& caption);

}  // namespace corvane
