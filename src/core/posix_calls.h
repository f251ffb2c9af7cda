#pragma once

#include <sys/types.h>

#include <cstddef>

namespace corvane {

// The system calls through which the file layer reads, writes, links and
// renames files, as one seam: the real calls unless a test has put its own
// in place, so that any one of them can be made to fail (a full disk, an I/O
// error, a busy mount point, an interrupted or short write). Each returns
// what the call does, -1 with errno set on failure; Fallocate follows that
// rule too, although posix_fallocate itself returns its error.
class PosixCalls {
  public:
    virtual ~PosixCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual int Close(int fd);
    virtual ssize_t PRead(int fd, void* buffer, std::size_t n, off_t offset);
    virtual ssize_t PWrite(int fd, const void* data, std::size_t n, off_t offset);
    virtual ssize_t CopyFileRange(int in, off_t* inOffset, int out, off_t* outOffset,
                                  std::size_t n);
    virtual int Fsync(int fd);
    virtual int Ftruncate(int fd, off_t size);
    virtual int Fallocate(int fd, off_t size);
    virtual int Fchmod(int fd, mode_t mode);
    virtual int Fchown(int fd, uid_t owner, gid_t group);
    virtual ssize_t Flistxattr(int fd, char* names, std::size_t size);
    virtual ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size);
    virtual int Fsetxattr(int fd, const char* name, const void* value, std::size_t size);
    virtual int Fremovexattr(int fd, const char* name);
    virtual int Rename(const char* from, const char* to);
    virtual int Link(const char* from, const char* to);
    virtual int Unlink(const char* path);
};

// The calls in use.
PosixCalls& Posix();

// Tests only: routes the file layer through calls (not owned; null puts the
// real calls back). Returns the calls that were in use.
PosixCalls* SetPosixCallsForTesting(PosixCalls* calls);

}  // namespace corvane
