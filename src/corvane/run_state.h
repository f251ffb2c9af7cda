#pragma once

#include "core/byte_clipboard.h"
#include "core/search_state.h"

namespace corvane {

// What the commands of one run share across its documents and windows, none
// of it saved: where the searching stands and the replacement of Replace,
// and the byte clipboard of Copy and Paste.
struct RunState {
    CSearchState search;
    ReplaceTexts replace;
    ByteClipboard clipboard;
};

}  // namespace corvane
