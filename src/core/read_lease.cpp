#include "core/read_lease.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace corvane {
namespace {

// The signal that tells of a lease breaking: one of the queued signals that
// nothing else in the program takes (SIGIO, the default, ends a process
// that has no handler for it).
int LeaseSignal() { return SIGRTMAX - 2; }

// The pipe that the handler writes to: [0] is read by the program.
int thePipe[2] = {-1, -1};
std::once_flag theInstallation;

void OnLeaseBreaking(int, siginfo_t*, void*) {
    const int saved = errno;
    const char note = 1;
    // A full pipe already has a notice waiting.
    [[maybe_unused]] const ssize_t written = ::write(thePipe[1], &note, 1);
    errno = saved;
}

void Install() {
    if (::pipe2(thePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_sigaction = OnLeaseBreaking;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(LeaseSignal(), &action, nullptr);
}

bool Installed() {
    std::call_once(theInstallation, Install);
    return thePipe[0] >= 0;
}

}  // namespace

bool TakeReadLease(int fd) {
    if (!Installed()) return false;
    // The signal is set before the lease, so that no break goes untold.
    if (::fcntl(fd, F_SETSIG, LeaseSignal()) != 0) return false;
    return ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
}

void ReleaseLease(int fd) {
    // Without a lease there is nothing to let go, and nothing is changed.
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
}

bool LeaseBroken(int fd) { return ::fcntl(fd, F_GETLEASE) != F_RDLCK; }

int LeaseNoticeFd() { return Installed() ? thePipe[0] : -1; }

void DrainLeaseNotices() {
    if (!Installed()) return;
    char notes[64];
    while (::read(thePipe[0], notes, sizeof notes) > 0) {
    }
}

}  // namespace corvane
