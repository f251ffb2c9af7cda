#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/byte_spans.h"
#include "core/file_stamp.h"
#include "core/fill_source.h"
#include "core/mapped_source.h"
#include "core/mem_block.h"
#include "core/posix_file.h"
#include "core/progress_meter.h"
#include "core/save_pieces.h"

namespace corvane {

enum class LoadError {
    kNone,
    kCannotOpen,  // missing, not allowed, a folder, not a regular file
    kTooLarge,    // more than CMemBlock::kMaxSize bytes
    kNoMemory,    // the block for the whole file cannot be had
    kCannotRead,  // a read failed
    kCancelled,   // the progress report said stop
};

struct LoadResult {
    bool ok = false;
    CMemBlock block;  // the whole file when ok, else empty
    LoadError error = LoadError::kNone;
    // When not ok: one sentence naming the file and the reason, fit for a
    // message box, e.g. Cannot open "/x/y.bin": Permission denied. Empty
    // when cancelled: there is nothing to tell.
    std::string message;
    FileStamp stamp;  // the file read, as it was when the reading began, when ok
    // When the reading began, on the clock of file times (FileClockNow):
    // with the stamp, what tells whether a later look at the file can trust
    // it to be unchanged (OpenIfUnchanged).
    std::int64_t readBeganNs = 0;
};

// Reads the whole file into a block, to its end whatever size the system
// gives for it (files below /proc and /sys claim 0 or a guess). An empty file
// gives an empty block; any failure gives no block at all, never a part of
// the file. Only regular files are read: a named pipe or a device is
// refused at once, without waiting for it. progress, when given, hears of
// every piece read, against the size the file claims, and may stop the
// read (kCancelled).
LoadResult LoadFile(const std::string& path, const ProgressReport& progress = {});

// Reads the file that file maps whole into a block, as LoadFile reads path
// (which only names it in a message), through the descriptor of the mapping:
// the file read is the one mapped, whatever name another program may have
// given to another file meanwhile. readBeganNs is when the file was opened
// (FileClockNow), for LoadResult::readBeganNs.
LoadResult LoadMappedFile(const MappedFile& file, const std::string& path,
                          const ProgressReport& progress, std::int64_t readBeganNs);

// A file too large to be read into memory, opened for a document: mapped
// (CMappedSource), as pieces of its data and of zeros for its holes, ready
// for CPieceTable::Reset with both sources and the mapped one as the file.
struct MapResult {
    bool ok = false;
    std::shared_ptr<const CMappedSource> file;
    std::shared_ptr<const CFillSource> zeros;
    std::vector<Piece> pieces;
    // When not ok: as LoadResult::message.
    std::string message;
    FileStamp stamp;  // the file mapped, when ok
};

// Opens and maps the regular file at path, whatever its size.
MapResult MapFile(const std::string& path);

// The questions a save may have to ask before it writes anything; the answer
// true goes on, false stops the save with nothing changed.
enum class SaveQuestion {
    kWithoutBackup,   // the backup could not be made: save without it?
    kOtherFile,       // the path now leads to another file than expected: write there?
    kChangedByOther,  // the expected file has been written or touched since: write over it?
};

// The kChangedByOther question for path: "\"/x/y.bin\" was changed by
// another program since it was opened. Save over it anyway?"
std::string ChangedByOtherQuestion(const std::string& path);

struct SaveRequest {
    // Keep the file's present contents under BackupPath(path). Nothing is
    // kept for a new file, nor for a file whose backup path is its own (X.BAK).
    bool backup = false;
    // The file the document was read from or last saved to, as it was then.
    // When the path now leads to another one (a symbolic link put in its
    // place, another file renamed over it), the save asks kOtherFile first;
    // when it is the same file but its stamp differs (another program wrote
    // it), kChangedByOther.
    std::optional<FileStamp> expected;
    // Asks the person; without it every question is answered false.
    std::function<bool(SaveQuestion question, const std::string& text)> confirm;
    // Hears of every piece written or copied (the copies of the old bytes
    // of a save in place count too) and may stop the save: until the new
    // bytes are on the disk, a stop leaves everything as a save that was
    // never made would (cancelled). The old bytes put back after a stop are
    // not counted and cannot be stopped.
    ProgressReport progress;
};

struct SaveResult {
    bool ok = false;
    // A question was answered false, or the progress report said stop: the
    // files are as they were and there is nothing to report.
    bool cancelled = false;
    // When not ok (and not cancelled): why, naming the file, as
    // LoadResult::message; where the old contents could not be put back, it
    // also says where they are kept. When ok: empty, or a note the person
    // must see (a backup that could not be put in place, and where the old
    // contents are instead).
    std::string message;
    // The file as the save left it: always when ok. When not ok, only if
    // the file was found as expected at the start (the save's own steps,
    // such as putting old bytes back, may have touched its times), so that
    // the next save does not take them for another program's.
    std::optional<FileStamp> stamp;
};

// Writes the bytes, and nothing else, to path.
//
// The bytes go to a new file beside the target first, flushed to the disk,
// which gets the old file's mode, owner (where the saver may give it) and
// extended attributes (POSIX ACLs among them) and then takes its place in one
// step: whatever fails, the old file stays whole. A symbolic link is kept and
// the file it leads to is replaced; a new file gets 0666 less the umask.
//
// A file with other hard links, one of another user's, one in a folder that
// may not be written, one whose attributes cannot all be given to a new file
// and one that is a mount point of its own are written over in place
// instead, so that the file stays the same file. Its old bytes are first
// copied aside (beside it, else in the temporary folder) and put back when
// the writing fails.
//
// With a backup, the old contents reach BackupPath(path) only once the new
// ones are safely in place; an older backup stays until then, and a save
// that fails leaves it as it was. The backup never stays a second name of
// the file.
//
// The bytes are the two pieces laid end to end, as a block keeps them
// around its gap; no byte is moved to make them one.
SaveResult SaveFile(const std::string& path, const ByteSpans& bytes,
                    const SaveRequest& request = {});
// The same for bytes in pieces of every kind: a fill of zeros is left a
// hole in a new file, and bytes that lie unchanged in SaveBytes::file are
// copied from it within the system, unless that file is the one written
// over in place (then from memory, and a piece held only in the file stops
// the save before anything is written).
SaveResult SaveFile(const std::string& path, const SaveBytes& bytes,
                    const SaveRequest& request = {});
SaveResult SaveFile(const std::string& path, const void* data, std::int64_t size,
                    const SaveRequest& request = {});
SaveResult SaveFile(const std::string& path, const CMemBlock& block,
                    const SaveRequest& request = {});

}  // namespace corvane
