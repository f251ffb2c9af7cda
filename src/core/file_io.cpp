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

LoadResult LoadFile(const std::string& path, const ProgressReport& progress) {
    LoadResult result;
    auto fail = [&](LoadError error, const char* verb, const std::string& reason) {
        result.block = CMemBlock();
        result.error = error;
        result.message = std::string(verb) + " \"" + path + "\": " + reason;
        return std::move(result);
    };

    // O_NONBLOCK keeps a named pipe from hanging the open; it changes nothing
    // for a regular file.
    int fd = -1;
    const int openError = RetryInterrupted(
        [&] { return fd = Posix().Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0); });
    if (openError) return fail(LoadError::kCannotOpen, "Cannot open", ErrorText(openError));
    UniqueFd file(fd);
    const std::int64_t readBegan = FileClockNow();
    struct stat st;
    if (::fstat(file.get(), &st) != 0)
        return fail(LoadError::kCannotOpen, "Cannot open", ErrorText(errno));
    if (S_ISDIR(st.st_mode)) return fail(LoadError::kCannotOpen, "Cannot open", ErrorText(EISDIR));
    if (!S_ISREG(st.st_mode))
        return fail(LoadError::kCannotOpen, "Cannot open", "It is not a regular file.");

    const std::string tooLarge =
        "The file is larger than " + std::to_string(CMemBlock::kMaxSize) + " bytes.";
    if (st.st_size > CMemBlock::kMaxSize)
        return fail(LoadError::kTooLarge, "Cannot open", tooLarge);

    std::int64_t wanted = 0;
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
    switch (const int err =
                ReadAll(file.get(), st.st_size, CMemBlock::kMaxSize, room, &got, &meter)) {
        case 0:
            break;
        case ECANCELED:
            result.block = CMemBlock();
            result.error = LoadError::kCancelled;
            return result;
        case EFBIG:
            return fail(LoadError::kTooLarge, "Cannot open", tooLarge);
        case ENOMEM:
            return fail(LoadError::kNoMemory, "Cannot open",
                        "Not enough memory to hold its " + std::to_string(wanted) + " bytes.");
        default:
            return fail(LoadError::kCannotRead, "Cannot read", ErrorText(err));
    }
    // A file that claimed more than it held.
    const auto size = static_cast<std::int32_t>(got);
    if (size < result.block.GetSize()) result.block.Delete(size, result.block.GetSize() - size);
    result.ok = true;
    result.stamp = StampOf(st);
    result.readBeganNs = readBegan;
    return result;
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
    const std::optional<FileStamp> stamp = StampOfFile(file->Fd(), &err);
    if (!stamp) {
        result.message = "Cannot open \"" + path + "\": " + ErrorText(err);
        return result;
    }
    try {
        auto mapped = std::make_shared<CMappedSource>(std::move(*file));
        auto zeros = std::make_shared<CFillSource>(0);
        result.pieces = mapped->Pieces(*zeros);
        result.file = std::move(mapped);
        result.zeros = std::move(zeros);
    } catch (const std::bad_alloc&) {
        result.pieces.clear();
        result.message = "Cannot open \"" + path + "\": " + ErrorText(ENOMEM);
        return result;
    }
    result.ok = true;
    result.stamp = *stamp;
    return result;
}

SaveResult SaveFile(const std::string& path, const void* data, std::int64_t size,
                    const SaveRequest& request) {
    const ByteSpans bytes{{static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)},
                          {}};
    return SaveFile(path, bytes, request);
}

SaveResult SaveFile(const std::string& path, const CMemBlock& block, const SaveRequest& request) {
    return SaveFile(path, block.Spans(), request);
}

}  // namespace corvane
