#pragma once

#include <optional>
#include <string>

#include "core/mem_block.h"

namespace corvane {

enum class LoadError {
    kNone,
    kCannotOpen,  // missing, not allowed, a folder, not a regular file
    kTooLarge,    // more than CMemBlock::kMaxSize bytes
    kNoMemory,    // the block for the whole file cannot be had
    kCannotRead,  // a read failed or the file ended early
};

struct LoadResult {
    bool ok = false;
    CMemBlock block;  // the whole file when ok, else empty
    LoadError error = LoadError::kNone;
    // When not ok: one sentence naming the file and the reason, fit for a
    // message box, e.g. Cannot open "/x/y.bin": Permission denied.
    std::string message;
};

struct SaveResult {
    bool ok = false;
    std::string message;  // as LoadResult::message
};

// Reads the whole file into a block. An empty file gives an empty block; any
// failure gives no block at all, never a part of the file.
LoadResult LoadFile(const std::string& path);

// Writes the block's bytes, and nothing else, to path. The bytes go to a new
// file in the same folder first, flushed to the disk, which then replaces the
// target in one step: whatever fails, the old file stays whole. The target's
// permission bits are kept (a new file gets 0666 less the umask); a symbolic
// link is kept and the file it points to is replaced.
//
// A file with other hard links, one that belongs to another user, and one in
// a folder that may not be written are written over in place instead, so that
// every link sees the new bytes and the owner stays; room for the bytes is
// claimed before the first one is written.
SaveResult SaveFile(const std::string& path, const CMemBlock& block);

enum class SaveMethod {
    kReplace,  // a new file takes the old one's place
    kInPlace,  // the old file is written over
};

// How SaveFile writes path as things are now. A caller that is about to give
// the file a second name of its own (a backup) asks first and passes the
// answer on, so that the new name does not count as somebody else's link.
SaveMethod ChooseSaveMethod(const std::string& path);
SaveResult SaveFile(const std::string& path, const CMemBlock& block, SaveMethod method);

// The file that path finally names once symbolic links are followed (which
// need not exist yet); nothing when a link cannot be read or links loop.
std::optional<std::string> FollowLinks(const std::string& path);

}  // namespace corvane
