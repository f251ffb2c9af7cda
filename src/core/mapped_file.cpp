#include "core/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/posix_calls.h"

namespace corvane {

std::vector<FileExtent> FindDataExtents(int fd, std::int64_t size, std::size_t maxExtents,
                                        std::size_t maxRounds) {
    std::vector<FileExtent> extents;
    // The rest of the file from `from` on, counted as data.
    auto restAsData = [&](std::int64_t from) {
        if (!extents.empty() && (extents.size() == maxExtents ||
                                 extents.back().offset + extents.back().length == from)) {
            extents.back().length = size - extents.back().offset;
        } else {
            extents.push_back({from, size - from});
        }
    };
    std::int64_t at = 0;
    for (std::size_t round = 0; at < size; ++round) {
        // A file holed finely all over is not asked about without end.
        if (round == maxRounds) {
            restAsData(at);
            break;
        }
        off_t data = ::lseek(fd, at, SEEK_DATA);
        if (data < 0) {
            // ENXIO: nothing but a hole from here on. Any other failure (a
            // file system that cannot tell) counts the rest as data.
            if (errno == ENXIO) break;
            data = at;
        }
        if (data >= size) break;
        off_t hole = ::lseek(fd, data, SEEK_HOLE);
        if (hole < 0 || hole > size) hole = size;
        // Nothing further to learn: the file holds data past what was found.
        if (hole <= data) hole = size;
        const bool joins =
            !extents.empty() &&
            data - (extents.back().offset + extents.back().length) < MappedFile::kMinHole;
        if (joins) {
            extents.back().length = hole - extents.back().offset;
        } else if (extents.size() == maxExtents) {
            restAsData(data);
            break;
        } else {
            extents.push_back({data, hole - data});
        }
        at = hole;
    }
    return extents;
}

std::optional<MappedFile> MappedFile::Open(const std::string& path, int* error) {
    *error = 0;
    int fd = -1;
    *error = RetryInterrupted(
        [&] { return fd = Posix().Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0); });
    if (*error) return std::nullopt;
    MappedFile file;
    file.m_fd = UniqueFd(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        *error = errno;
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode)) {
        *error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    file.m_size = st.st_size;
    file.m_identity = IdentityOf(st);
    file.m_stamp = StampOf(st);
    if (file.m_size > 0) {
        void* data =
            ::mmap(nullptr, static_cast<std::size_t>(file.m_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) {
            *error = errno;
            return std::nullopt;
        }
        file.m_data = static_cast<const std::uint8_t*>(data);
    }
    file.m_extents = FindDataExtents(fd, file.m_size);
    return file;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_fd(std::move(other.m_fd)),
      m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_identity(other.m_identity),
      m_stamp(other.m_stamp),
      m_extents(std::move(other.m_extents)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Unmap();
        m_fd = std::move(other.m_fd);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_identity = other.m_identity;
        m_stamp = other.m_stamp;
        m_extents = std::move(other.m_extents);
    }
    return *this;
}

MappedFile::~MappedFile() { Unmap(); }

void MappedFile::Unmap() {
    if (m_data != nullptr)
        ::munmap(const_cast<std::uint8_t*>(m_data), static_cast<std::size_t>(m_size));
    m_data = nullptr;
}

int MappedFile::ReadAt(std::int64_t offset, void* to, std::int64_t n) const {
    auto* out = static_cast<std::uint8_t*>(to);
    while (n > 0) {
        const ssize_t got =
            Posix().PRead(m_fd.get(), out, static_cast<std::size_t>(n), static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) {
            std::memset(out, 0, static_cast<std::size_t>(n));
            return EIO;
        }
        out += got;
        offset += got;
        n -= got;
    }
    return 0;
}

void MappedFile::DropPages(std::int64_t offset, std::int64_t n) const {
    static const std::int64_t page = ::sysconf(_SC_PAGESIZE);
    const std::int64_t from = std::max<std::int64_t>(0, (offset + page - 1) / page * page);
    // A stretch to the end of the file takes its last page, however short.
    const std::int64_t end = std::min(offset + n, m_size);
    const std::int64_t to = (end == m_size ? end + page - 1 : end) / page * page;
    if (m_data == nullptr || to <= from) return;
    // The mapping is private and read-only: a dropped page holds nothing of
    // ours and is read from the file again when next touched. The cache
    // lets a page go only once no mapping holds it.
    ::madvise(const_cast<std::uint8_t*>(m_data) + from, static_cast<std::size_t>(to - from),
              MADV_DONTNEED);
    ::posix_fadvise(m_fd.get(), static_cast<off_t>(from), static_cast<off_t>(to - from),
                    POSIX_FADV_DONTNEED);
}

}  // namespace corvane
