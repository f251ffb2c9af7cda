#pragma once

#include "core/byte_clipboard.h"

namespace corvane {

// What the commands of one run share across its documents and windows, none
// of it saved: the byte clipboard of Copy and Paste.
struct RunState {
    ByteClipboard clipboard;
};

}  // namespace corvane
