#pragma once

#include <QTest>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/posix_calls.h"

namespace corvane {

// The file layer's calls with one read or write held back: the first call
// that `holds` picks (by the path its descriptor was opened under and the
// offset) waits, on whatever thread makes it, until the test releases it.
// Meanwhile the test acts in the program at a known point of the work, such
// as pressing Cancel halfway through a save. The calls are the real ones
// otherwise; the real ones are back when the object goes (a held call is
// let go first).
class GatedPosix : public PosixCalls {
  public:
    enum class Kind { Read, Write };
    using Holds = std::function<bool(Kind kind, const std::string& path, off_t offset)>;

    explicit GatedPosix(Holds holds)
        : m_holds(std::move(holds)), m_previous(SetPosixCallsForTesting(this)) {}
    ~GatedPosix() override {
        Release();
        SetPosixCallsForTesting(m_previous);
    }
    GatedPosix(const GatedPosix&) = delete;
    GatedPosix& operator=(const GatedPosix&) = delete;

    // Waits, with the events going on, until a call is held; false when none
    // came within the time.
    bool WaitUntilHeld(int ms = 10000) {
        return QTest::qWaitFor([this] { return m_held.load(); }, ms);
    }
    void Release() {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_wake.notify_all();
    }
    bool WasHeld() const { return m_held.load(); }

    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = PosixCalls::Open(path, flags, mode);
        if (fd >= 0) {
            const std::lock_guard lock(m_mutex);
            m_paths[fd] = path;
        }
        return fd;
    }
    ssize_t PRead(int fd, void* buffer, std::size_t n, off_t offset) override {
        MaybeHold(Kind::Read, fd, offset);
        return PosixCalls::PRead(fd, buffer, n, offset);
    }
    ssize_t PWrite(int fd, const void* data, std::size_t n, off_t offset) override {
        MaybeHold(Kind::Write, fd, offset);
        return PosixCalls::PWrite(fd, data, n, offset);
    }

  private:
    void MaybeHold(Kind kind, int fd, off_t offset) {
        std::unique_lock lock(m_mutex);
        if (m_held.load() || !m_holds(kind, m_paths[fd], offset)) return;
        m_held = true;
        m_wake.wait(lock, [this] { return m_released; });
    }

    Holds m_holds;
    PosixCalls* m_previous;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<int, std::string> m_paths;
    std::atomic<bool> m_held{false};
    bool m_released = false;
};

}  // namespace corvane
