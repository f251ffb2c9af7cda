#pragma once

#include <sys/types.h>

#include <string>

#include "core/unique_fd.h"

namespace corvane {

// A file under a temporary name beside the file that it is to become or to
// keep: ".NAME.TAG-PID-N" in that file's folder. It is removed again when
// the object goes, unless it was renamed into place or kept on purpose.
class PendingFile {
  public:
    PendingFile() = default;
    ~PendingFile();
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&& other) noexcept;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // A new empty file, open for reading and writing, with the given mode
    // less the umask. Invalid, with *error set, when none can be made.
    static PendingFile Create(const std::string& beside, const char* tag, mode_t mode, int* error);
    // A second name for the existing file, without a descriptor.
    static PendingFile Link(const std::string& file, const std::string& beside, const char* tag,
                            int* error);

    bool valid() const { return !m_path.empty(); }
    int fd() const { return m_fd.get(); }
    const std::string& path() const { return m_path; }
    // A second name of another file rather than a file of its own.
    bool linked() const { return m_linked; }

    // Closes the descriptor; returns its error.
    int Close() { return m_fd.Close(); }
    // Renames the file over target. On failure (the error is returned) it is
    // still pending.
    int CommitTo(const std::string& target);
    // Leaves the file under its temporary name for good; returns that name.
    std::string Keep();
    // Removes it now.
    void Discard();

  private:
    UniqueFd m_fd;
    std::string m_path;
    bool m_linked = false;
};

}  // namespace corvane
