#pragma once

namespace corvane {

// An open file descriptor with one owner, closed when the owner goes.
class UniqueFd {
  public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

    // Closes now and returns the close's own error (0 for none), which for
    // some file systems is where a failed write first shows. An interrupted
    // close has still released the descriptor and counts as done.
    int Close();

  private:
    int m_fd;
};

}  // namespace corvane
