/*
 * Loads a regular file whole into a memory block, or maps it and hands out its pieces, and passes
 * saves of plain buffers and blocks on in span form. LoadFile opens the path itself while
 * LoadMappedFile borrows a mapping's descriptor; both then go through ReadWhole, which checks the
 * file, reads it and stamps the result. Failures come back in the result, with a message ready to
 * show except after a cancel.
 */
#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <new>
#include <optional>
#include <utility>

#include "core/posix_calls.h"
#include "core/unique_fd.h"

namespace corvane {

namespace {

LoadResult Failed(LoadError error, const char* verb, const std::string& path,
                  const std::string& reason) {
    LoadResult result;
    result.error = error;
    result.message = std::string(verb) + " \"" + path + "\": " + reason;
    return result;
}

// Reads the open file whole, as LoadFile does once it has found it;
// readBegan is when the reading began (FileClockNow).
LoadResult ReadWhole(int fd, const std::string& path, const ProgressReport& progress,
                     std::int64_t readBegan) {
    // Asks the descriptor, not the path, so the checks and the stamp concern the file being read
    // even if the path is renamed meanwhile.
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return Failed(LoadError::kCannotOpen, "Cannot open", path, ErrorText(errno));
    // Opening a directory read-only succeeds, so it has to be caught here.
    if (S_ISDIR(st.st_mode))
        return Failed(LoadError::kCannotOpen, "Cannot open", path, ErrorText(EISDIR));
    if (!S_ISREG(st.st_mode))
        return Failed(LoadError::kCannotOpen, "Cannot open", path, "It is not a regular file.");

    const std::string tooLarge =
        "The file is larger than " + std::to_string(CMemBlock::kMaxSize) + " bytes.";
    // Turns away a file already too large before any memory is taken; ReadAll gets the same limit,
    // since the file can grow while it is read.
    if (st.st_size > CMemBlock::kMaxSize)
        return Failed(LoadError::kTooLarge, "Cannot open", path, tooLarge);

    LoadResult result;
    std::int64_t wanted = 0;
    // Gives ReadAll room for n bytes in total, not n more: a block of 100 bytes asked for 150
    // grows by 50 at its end. The start is returned anew each time because growing may move the
    // block. The size asked for stays in wanted for the out-of-memory message.
    auto room = [&](std::int64_t n) -> std::uint8_t* {
        wanted = n;
        const auto size = static_cast<std::int32_t>(n);
        const bool ok =
            result.block.GetSize() == 0
                ? result.block.Allocate(size)
                : result.block.InsertFill(result.block.GetSize(), 0, size - result.block.GetSize());
        return ok ? result.block.GetData() : nullptr;
    };
    std::int64_t got = 0;
    ProgressMeter meter(progress, st.st_size);
    switch (const int err = ReadAll(fd, st.st_size, CMemBlock::kMaxSize, room, &got, &meter)) {
        case 0:
            break;
        // Lets go of the part already read, so a cancelled load carries no bytes.
        case ECANCELED:
            result.block = CMemBlock();
            result.error = LoadError::kCancelled;
            return result;
        case EFBIG:
            return Failed(LoadError::kTooLarge, "Cannot open", path, tooLarge);
        case ENOMEM:
            return Failed(LoadError::kNoMemory, "Cannot open", path,
                          "Not enough memory to hold its " + std::to_string(wanted) + " bytes.");
        default:
            return Failed(LoadError::kCannotRead, "Cannot read", path, ErrorText(err));
    }
    // A file that claimed more than it held.
    const auto size = static_cast<std::int32_t>(got);
    // With 4096 bytes claimed and 1000 read, the last 3096 go.
    if (size < result.block.GetSize()) result.block.Delete(size, result.block.GetSize() - size);
    result.ok = true;
    // The stamp dates from before the reading, so a later change to the file can show against it.
    result.stamp = StampOf(st);
    result.readBeganNs = readBegan;
    return result;
}

}  // namespace

LoadResult LoadFile(const std::string& path, const ProgressReport& progress) {
    // O_NONBLOCK keeps a named pipe from hanging the open; it changes nothing
    // for a regular file.
    int fd = -1;
    const int openError = RetryInterrupted(
        [&] { return fd = Posix().Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0); });
    if (openError) return Failed(LoadError::kCannotOpen, "Cannot open", path, ErrorText(openError));
    const UniqueFd file(fd);
    // The clock is read before ReadWhole starts, hence before the first byte.
    return ReadWhole(file.get(), path, progress, FileClockNow());
}

// The descriptor stays the mapping's and is not closed here; the caller says when the reading
// began.
LoadResult LoadMappedFile(const MappedFile& file, const std::string& path,
                          const ProgressReport& progress, std::int64_t readBeganNs) {
    return ReadWhole(file.Fd(), path, progress, readBeganNs);
}

MapResult MapFile(const std::string& path) {
    MapResult result;
    int err = 0;
    std::optional<MappedFile> file = MappedFile::Open(path, &err);
    if (!file) {
        result.message =
            "Cannot open \"" + path +
            "\": " + (err == EINVAL ? std::string("It is not a regular file.") : ErrorText(err));
        return result;
    }
    // The file as mapped: a change after the look that sized the mapping
    // shows against it.
    const FileStamp stamp = file->Stamp();
    try {
        // Moving the mapping out empties file, which is why the stamp was copied first.
        auto mapped = std::make_shared<CMappedSource>(std::move(*file));
        auto zeros = std::make_shared<CFillSource>(0);
        // Must come before the moves below, which leave mapped and zeros null.
        result.pieces = mapped->Pieces(*zeros);
        result.file = std::move(mapped);
        result.zeros = std::move(zeros);
    } catch (const std::bad_alloc&) {
        result.pieces.clear();
        result.message = "Cannot open \"" + path + "\": " + ErrorText(ENOMEM);
        return result;
    }
    result.ok = true;
    result.stamp = stamp;
    return result;
}

SaveResult SaveFile(const std::string& path, const void* data, std::int64_t size,
                    const SaveRequest& request) {
    // Wraps the buffer without copying it, so data must stay valid during the call and size must
    // not be negative.
    const ByteSpans bytes{{static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)},
                          {}};
    return SaveFile(path, bytes, request);
}

SaveResult SaveFile(const std::string& path, const CMemBlock& block, const SaveRequest& request) {
    return SaveFile(path, block.Spans(), request);
}

}  // namespace corvane
