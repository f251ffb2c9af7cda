/*
 * Releases a descriptor through one Close(), which the destructor and move assignment share.
 */
#include "core/unique_fd.h"

#include <cerrno>

#include "core/posix_calls.h"

namespace corvane {

UniqueFd::~UniqueFd() { Close(); }

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

int UniqueFd::Close() {
    if (m_fd < 0) return 0;
    const int rc = Posix().Close(m_fd);
    // Cleared even on error, so a later Close() returns 0 without another system call.
    m_fd = -1;
    return rc == 0 || errno == EINTR ? 0 : errno;
}

}  // namespace corvane
