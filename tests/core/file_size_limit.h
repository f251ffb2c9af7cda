#pragma once

#include <sys/resource.h>

#include <csignal>

namespace corvane::test {

// A limit on the size of the files this process writes, for the life of the
// object: a write past it fails with EFBIG ("File too large") as one onto a
// full disk fails, and for root as well.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        rlimit tight = m_saved;
        tight.rlim_cur = bytes;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok() const { return m_ok; }

  private:
    rlimit m_saved{};
    void (*m_signal)(int);
    bool m_ok = false;
};

}  // namespace corvane::test
