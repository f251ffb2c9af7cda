#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/posix_calls.h"

namespace corvane::test {

// The file layer's system calls with failures put in: while the object
// lives, every call goes through it. The calls of the kinds that count are
// numbered as they come, from 0; the call numbered failAt (and, with
// failOnward, every one after it) fails with `error`. kShortWrite makes a
// read or write move only half of what it was asked (at least one byte)
// instead, and EINTR fails the call without doing anything, as a signal
// would; the layer must ride out both.
//
// fsync does nothing but count: what is tested is the order of the steps,
// not the disk, and many saves run.
class FailingPosix : public PosixCalls {
  public:
    static constexpr int kShortWrite = -1;

    enum class Op {
        kOpen,
        kClose,
        kRead,
        kWrite,
        kCopy,
        kSync,
        kTruncate,
        kAllocate,
        kChmod,
        kChown,
        kAttribute,
        kRename,
        kLink,
        kUnlink,
    };

    FailingPosix() : m_previous(SetPosixCallsForTesting(this)) {}
    ~FailingPosix() override { SetPosixCallsForTesting(m_previous); }
    FailingPosix(const FailingPosix&) = delete;
    FailingPosix& operator=(const FailingPosix&) = delete;

    // Which kinds are numbered; all but unlink (the clean-up) unless set.
    std::set<Op> counted = {Op::kOpen,      Op::kClose,    Op::kRead,     Op::kWrite, Op::kCopy,
                            Op::kSync,      Op::kTruncate, Op::kAllocate, Op::kChmod, Op::kChown,
                            Op::kAttribute, Op::kRename,   Op::kLink};
    int failAt = -1;
    bool failOnward = false;
    int error = EIO;
    // A folder that may not be written: no file can be created in it
    // (EACCES), whatever failAt says. Empty: none.
    std::string lockedFolder;

    // What happened: one line per numbered call ("#3 rename ..."), and how
    // many there were.
    std::vector<std::string> log;
    int calls = 0;

    int Open(const char* path, int flags, mode_t mode) override {
        if ((flags & O_CREAT) && !lockedFolder.empty() &&
            std::string(path).rfind(lockedFolder + "/", 0) == 0) {
            errno = EACCES;
            return -1;
        }
        if (Fails(Op::kOpen, "open", path)) return Refuse();
        return PosixCalls::Open(path, flags, mode);
    }
    int Close(int fd) override {
        // A failed close has still released the descriptor, as on Linux.
        const int rc = PosixCalls::Close(fd);
        if (Fails(Op::kClose, "close")) return Refuse();
        return rc;
    }
    ssize_t PRead(int fd, void* buffer, std::size_t n, off_t offset) override {
        if (Fails(Op::kRead, "read")) {
            if (error != kShortWrite) return Refuse();
            n = Half(n);
        }
        return PosixCalls::PRead(fd, buffer, n, offset);
    }
    ssize_t PWrite(int fd, const void* data, std::size_t n, off_t offset) override {
        if (Fails(Op::kWrite, "write")) {
            if (error != kShortWrite) return Refuse();
            n = Half(n);
        }
        return PosixCalls::PWrite(fd, data, n, offset);
    }
    ssize_t CopyFileRange(int in, off_t* inOffset, int out, off_t* outOffset,
                          std::size_t n) override {
        if (Fails(Op::kCopy, "copy_file_range")) {
            if (error != kShortWrite) return Refuse();
            n = Half(n);
        }
        return PosixCalls::CopyFileRange(in, inOffset, out, outOffset, n);
    }
    int Fsync(int) override { return Fails(Op::kSync, "fsync") ? Refuse() : 0; }
    int Ftruncate(int fd, off_t size) override {
        if (Fails(Op::kTruncate, "ftruncate")) return Refuse();
        return PosixCalls::Ftruncate(fd, size);
    }
    int Fallocate(int fd, off_t size) override {
        if (Fails(Op::kAllocate, "fallocate")) return Refuse();
        return PosixCalls::Fallocate(fd, size);
    }
    int Fchmod(int fd, mode_t mode) override {
        if (Fails(Op::kChmod, "fchmod")) return Refuse();
        return PosixCalls::Fchmod(fd, mode);
    }
    int Fchown(int fd, uid_t owner, gid_t group) override {
        if (Fails(Op::kChown, "fchown")) return Refuse();
        return PosixCalls::Fchown(fd, owner, group);
    }
    ssize_t Flistxattr(int fd, char* names, std::size_t size) override {
        if (Fails(Op::kAttribute, "flistxattr")) return Refuse();
        return PosixCalls::Flistxattr(fd, names, size);
    }
    ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size) override {
        if (Fails(Op::kAttribute, "fgetxattr", name)) return Refuse();
        return PosixCalls::Fgetxattr(fd, name, value, size);
    }
    int Fsetxattr(int fd, const char* name, const void* value, std::size_t size) override {
        if (Fails(Op::kAttribute, "fsetxattr", name)) return Refuse();
        return PosixCalls::Fsetxattr(fd, name, value, size);
    }
    int Fremovexattr(int fd, const char* name) override {
        if (Fails(Op::kAttribute, "fremovexattr", name)) return Refuse();
        return PosixCalls::Fremovexattr(fd, name);
    }
    int Rename(const char* from, const char* to) override {
        if (Fails(Op::kRename, "rename", from, to)) return Refuse();
        return PosixCalls::Rename(from, to);
    }
    int Link(const char* from, const char* to) override {
        if (Fails(Op::kLink, "link", from, to)) return Refuse();
        return PosixCalls::Link(from, to);
    }
    int Unlink(const char* path) override {
        if (Fails(Op::kUnlink, "unlink", path)) return Refuse();
        return PosixCalls::Unlink(path);
    }

  private:
    bool Fails(Op op, const char* what, const char* a = "", const char* b = "") {
        if (!counted.count(op)) return false;
        const int n = calls++;
        log.push_back("#" + std::to_string(n) + " " + what + " " + a + " " + b);
        return n == failAt || (failOnward && failAt >= 0 && n > failAt);
    }
    int Refuse() const {
        errno = error == kShortWrite ? EIO : error;
        return -1;
    }
    static std::size_t Half(std::size_t n) { return n > 1 ? n / 2 : n; }

    PosixCalls* m_previous;
};

}  // namespace corvane::test
