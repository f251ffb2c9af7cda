#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/byte_source.h"
#include "core/byte_spans.h"
#include "core/file_stamp.h"
#include "core/piece_tree.h"
#include "core/progress_meter.h"
#include "core/unique_fd.h"

namespace corvane {

// One stretch of the bytes that a save writes: a span of a document, and
// where the same bytes lie in SaveBytes::file, if they do.
struct SavePiece {
    Span span;
    std::int64_t fileOffset = -1;
};

// The bytes a save writes, as pieces in order.
struct SaveBytes {
    std::int64_t size = 0;
    // Hands every piece to visit, in order, the lengths adding up to size;
    // stops at the first visit that returns an error (not 0) and returns it.
    std::function<int(const std::function<int(const SavePiece&)>& visit)> forEach;
    // An open file that the pieces' fileOffsets refer to, -1 for none: the
    // mapped file of a document too large for memory, or the file that a
    // document held in memory was read from while it is unchanged. Its bytes are copied within the
    // system (copy_file_range: a clone where the file system shares blocks), never through this
    // process.
    int file = -1;
};

// The spans of a document as pieces, none of them in a file. They are
// valid while the spans are.
SaveBytes BytesOf(const ByteSpans& spans);

// Whether every piece is a span of memory or a fill: none needs the file
// or a mapping of it.
bool HeldInMemory(const SaveBytes& bytes);

// How WritePieces may write.
struct PieceWriting {
    // The file is new and empty: a fill of zeros is left a hole.
    bool fresh = false;
    // Bytes are copied from SaveBytes::file. Without it the file written is
    // that file itself: a span of memory is written from memory, and a
    // piece that is not held there cannot be written (EBUSY).
    bool fromFile = true;
    ProgressMeter* meter = nullptr;
};

// Writes the pieces to fd from offset 0 on. A mapped span that is not a
// stretch of SaveBytes::file is copied out of the mapping under the guard.
// A file that turns out shorter than the pieces say gives EIO. ECANCELED when the meter says
// stop. The file is not truncated; only a fresh file that ends in a hole is
// made its full size.
int WritePieces(int fd, const SaveBytes& bytes, const PieceWriting& how);

// The pieces of a document as a save writes them. The pieces of original
// (the source that the document's file was read into, or mapped as) are
// told as stretches of originalFd, when that is open (a mapped file's own
// descriptor, or the file OpenIfUnchanged found as it was read), so that a
// save copies them from there. Valid while the tree is unchanged.
SaveBytes BytesOf(const CPieceTree& pieces, const CByteSource* original, int originalFd);

// The time on the clock of file times (coarse real time), in nanoseconds.
std::int64_t FileClockNow();

// The file at path, opened for reading, when it is still the file that
// stamp was taken of when a read began at readBeganNs, with nothing of it
// changed since; else an invalid descriptor. A stamp is trusted only when
// the file's last change came well before the read began (at least the 2
// seconds of the coarsest file times): a change in the same tick as the
// read would leave the same times behind.
UniqueFd OpenIfUnchanged(const std::string& path, const FileStamp& stamp, std::int64_t readBeganNs);

// The file a document was read from, as it was when the reading began:
// kept from the open (never from a save, which leaves another file behind),
// it tells whether the file still holds the bytes the document's file
// pieces were read from.
struct FileOrigin {
    std::string path;
    FileStamp stamp;
    std::int64_t readBeganNs = 0;
};
inline UniqueFd OpenIfUnchanged(const FileOrigin& origin) {
    return OpenIfUnchanged(origin.path, origin.stamp, origin.readBeganNs);
}

}  // namespace corvane
