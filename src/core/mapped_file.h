#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/file_stamp.h"
#include "core/posix_file.h"
#include "core/unique_fd.h"

namespace corvane {

// A stretch of a file that holds data. The rest of a sparse file is holes,
// which read as zero bytes and take no room on the disk.
struct FileExtent {
    std::int64_t offset = 0;
    std::int64_t length = 0;
    friend bool operator==(const FileExtent&, const FileExtent&) = default;
};

// A file opened for reading and mapped into memory whole, privately and
// read-only, with its descriptor kept open: the bytes of a file too large to
// be read into memory. Nothing here writes to the file; another program may
// still change it, or make it shorter, and then a read of a page past its
// new end raises SIGBUS: the mapped bytes are read only inside RunGuarded
// (read_guard.h), which turns that into a failed read.
class MappedFile {
  public:
    // Holes shorter than this are counted as data, and the data stretches
    // that a file is told in are at most kMaxExtents (the rest of a file
    // that is holed that finely is one stretch): the list stays small
    // whatever the file.
    static constexpr std::int64_t kMinHole = std::int64_t{64} << 10;
    static constexpr std::size_t kMaxExtents = 65536;
    // And the file system is asked about at most this many stretches.
    static constexpr std::size_t kMaxRounds = 4 * kMaxExtents;

    // Opens and maps the regular file at path, and finds its data stretches
    // (SEEK_DATA and SEEK_HOLE; a file system that tells of no holes gives
    // one stretch for the whole file). Nothing, with *error set, when the
    // file cannot be opened or mapped; a folder gives EISDIR, another kind
    // of file that is not regular EINVAL.
    static std::optional<MappedFile> Open(const std::string& path, int* error);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::int64_t Size() const { return m_size; }
    int Fd() const { return m_fd.get(); }
    FileIdentity Identity() const { return m_identity; }
    // The file as it was mapped: the same look that gave Size(), so that a
    // later change of the file shows against it.
    const FileStamp& Stamp() const { return m_stamp; }
    // The data stretches found at open, in order, none of them empty.
    const std::vector<FileExtent>& DataExtents() const { return m_extents; }
    // The first of the Size() mapped bytes (null for an empty file), to be
    // read only inside RunGuarded.
    const std::uint8_t* Data() const { return m_data; }

    // Reads n bytes at offset through the descriptor (pread), never touching
    // the mapping: for the few bytes that a window shows. 0, or the error;
    // EIO when the file has become too short to hold them (the bytes that
    // are gone then read as zeros).
    int ReadAt(std::int64_t offset, void* to, std::int64_t n) const;

    // Lets the system forget the pages of the n bytes at offset (the whole
    // pages inside them): this mapping's and the file's cached ones. Read
    // again, they come back from the file; for a long scan of a file much
    // larger than memory, which would otherwise push everything else out.
    void DropPages(std::int64_t offset, std::int64_t n) const;

  private:
    MappedFile() = default;
    void Unmap();

    UniqueFd m_fd;
    const std::uint8_t* m_data = nullptr;
    std::int64_t m_size = 0;
    FileIdentity m_identity;
    FileStamp m_stamp;
    std::vector<FileExtent> m_extents;
};

// The data stretches of the open file fd of size bytes, as MappedFile finds
// them (the limits smaller only in a test).
std::vector<FileExtent> FindDataExtents(int fd, std::int64_t size,
                                        std::size_t maxExtents = MappedFile::kMaxExtents,
                                        std::size_t maxRounds = MappedFile::kMaxRounds);

}  // namespace corvane
