/*
 * Forwards each virtual call to its system call and keeps the one pointer that decides which
 * object answers. Callers reach that object through Posix(), and SetPosixCallsForTesting swaps it.
 * The pointer is a plain global with no lock, so swap it only while no other thread is making
 * calls. Interrupted and short calls are passed on as they come; repeating them is left to the
 * caller.
 */
#include "core/posix_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace corvane {
namespace {

PosixCalls theRealCalls;
PosixCalls* theCalls = &theRealCalls;

}  // namespace

int PosixCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

int PosixCalls::Close(int fd) { return ::close(fd); }

ssize_t PosixCalls::PRead(int fd, void* buffer, std::size_t n, off_t offset) {
    return ::pread(fd, buffer, n, offset);
}

ssize_t PosixCalls::PWrite(int fd, const void* data, std::size_t n, off_t offset) {
    return ::pwrite(fd, data, n, offset);
}

ssize_t PosixCalls::CopyFileRange(int in, off_t* inOffset, int out, off_t* outOffset,
                                  std::size_t n) {
    // A non-null offset is advanced in place and the descriptor's own position stays put; null
    // uses and moves that position.
    return ::copy_file_range(in, inOffset, out, outOffset, n, 0);
}

int PosixCalls::Fsync(int fd) { return ::fsync(fd); }

int PosixCalls::Ftruncate(int fd, off_t size) { return ::ftruncate(fd, size); }

int PosixCalls::Fallocate(int fd, off_t size) {
    // posix_fallocate does not report through errno, so its result is copied there for callers
    // such as RetryInterrupted.
    const int err = ::posix_fallocate(fd, 0, size);
    if (err == 0) return 0;
    errno = err;
    return -1;
}

int PosixCalls::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int PosixCalls::Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }

ssize_t PosixCalls::Flistxattr(int fd, char* names, std::size_t size) {
    return ::flistxattr(fd, names, size);
}

ssize_t PosixCalls::Fgetxattr(int fd, const char* name, void* value, std::size_t size) {
    return ::fgetxattr(fd, name, value, size);
}

int PosixCalls::Fsetxattr(int fd, const char* name, const void* value, std::size_t size) {
    // Flags of 0 create the attribute or replace an existing one.
    return ::fsetxattr(fd, name, value, size, 0);
}

int PosixCalls::Fremovexattr(int fd, const char* name) { return ::fremovexattr(fd, name); }

int PosixCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }

int PosixCalls::Link(const char* from, const char* to) { return ::link(from, to); }

int PosixCalls::Unlink(const char* path) { return ::unlink(path); }

PosixCalls& Posix() { return *theCalls; }

PosixCalls* SetPosixCallsForTesting(PosixCalls* calls) {
    PosixCalls* old = theCalls;
    theCalls = calls ? calls : &theRealCalls;
    // The built-in object is reported as null, so passing the result back here restores the
    // earlier state.
    return old == &theRealCalls ? nullptr : old;
}

}  // namespace corvane
