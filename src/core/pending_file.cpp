/*
 * Makes temporary files or hard links in the folder of a given file, then renames them into place,
 * keeps them or unlinks them. Create and Link try fresh names until one is free; CommitTo, Keep or
 * Discard then settles what becomes of the name. A non-empty m_path marks an object that still has
 * a name to remove, and the destructor acts on that alone.
 */
#include "core/pending_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include "core/posix_calls.h"
#include "core/posix_file.h"

namespace corvane {
namespace {

constexpr int kAttempts = 100;

// An unused-looking name beside the file; the caller's O_EXCL or link()
// makes sure. The file's own name is cut so that the temporary name still
// fits the 255 bytes a name may have.
std::string TemporaryName(const std::string& beside, const char* tag) {
    // Atomic, so that threads of one process draw different numbers; the process id keeps
    // processes apart.
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(beside);
    // The root folder is dropped before the slash is added: "/a.txt" with tag "t" gives
    // "/.a.txt.t-7-0", not "//.a.txt.t-7-0".
    return (folder == "/" ? "" : folder) + "/." + FileNameOf(beside).substr(0, 200) + "." + tag +
           "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

PendingFile::~PendingFile() { Discard(); }

PendingFile::PendingFile(PendingFile&& other) noexcept
    : m_fd(std::move(other.m_fd)), m_path(std::move(other.m_path)), m_linked(other.m_linked) {
    // A moved-from string may still hold text, and other's destructor would then unlink the file
    // that this object now owns.
    other.m_path.clear();
}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        Discard();
        m_fd = std::move(other.m_fd);
        m_path = std::move(other.m_path);
        m_linked = other.m_linked;
        other.m_path.clear();
    }
    return *this;
}

PendingFile PendingFile::Create(const std::string& beside, const char* tag, mode_t mode,
                                int* error) {
    PendingFile file;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = TemporaryName(beside, tag);
        int fd = -1;
        const int err = RetryInterrupted([&] {
            fd = Posix().Open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              mode);
            return fd;
        });
        // Only a taken name is worth another attempt; other errors end the loop at once.
        if (err == EEXIST) continue;
        if (err != 0) {
            *error = err;
            return file;
        }
        file.m_fd = UniqueFd(fd);
        file.m_path = name;
        return file;
    }
    *error = EEXIST;
    return file;
}

PendingFile PendingFile::Link(const std::string& existing, const std::string& beside,
                              const char* tag, int* error) {
    PendingFile file;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = TemporaryName(beside, tag);
        const int err =
            RetryInterrupted([&] { return Posix().Link(existing.c_str(), name.c_str()); });
        if (err == EEXIST) continue;
        if (err != 0) {
            *error = err;
            return file;
        }
        file.m_path = name;
        file.m_linked = true;
        return file;
    }
    *error = EEXIST;
    return file;
}

int PendingFile::CommitTo(const std::string& target) {
    const int err =
        RetryInterrupted([&] { return Posix().Rename(m_path.c_str(), target.c_str()); });
    // The temporary name is gone after the rename, so it must be forgotten before the destructor
    // runs.
    if (err == 0) Keep();
    return err;
}

std::string PendingFile::Keep() {
    // The result of this close is dropped; a caller that needs it calls Close before CommitTo or
    // Keep.
    m_fd.Close();
    return std::exchange(m_path, std::string());
}

void PendingFile::Discard() {
    m_fd.Close();
    if (m_path.empty()) return;
    RetryInterrupted([&] { return Posix().Unlink(m_path.c_str()); });
    m_path.clear();
}

}  // namespace corvane
