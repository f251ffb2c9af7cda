#include "core/read_guard.h"

#include <setjmp.h>
#include <signal.h>

#include <atomic>
#include <mutex>

namespace corvane {
namespace {

// Where the innermost guarded kernel on this thread goes on after a SIGBUS.
struct Recovery {
    sigjmp_buf jump;
    Recovery* outer;
};

thread_local Recovery* t_recovery = nullptr;

struct sigaction thePrevious;
std::once_flag theInstallation;

// Hands the signal on as the handler before this one would have had it.
void PassOn(int signal, siginfo_t* info, void* context) {
    if (thePrevious.sa_flags & SA_SIGINFO) {
        thePrevious.sa_sigaction(signal, info, context);
        return;
    }
    if (thePrevious.sa_handler == SIG_IGN) return;
    if (thePrevious.sa_handler != SIG_DFL) {
        thePrevious.sa_handler(signal);
        return;
    }
    // The default action ends the process. A fault comes back as soon as the
    // faulting access is made again on return; a signal that another
    // process sent is sent again.
    ::signal(signal, SIG_DFL);
    if (info->si_code <= 0) ::raise(signal);
}

void OnBusError(int signal, siginfo_t* info, void* context) {
    // A fault (not a signal that was sent) while a guarded kernel runs: its
    // read of a mapped page that the file no longer has.
    Recovery* const recovery = t_recovery;
    if (recovery != nullptr && info->si_code > 0) {
        t_recovery = recovery->outer;
        siglongjmp(recovery->jump, 1);
    }
    PassOn(signal, info, context);
}

void Install() {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    // The handler is left by a jump, so the signal must not stay blocked;
    // then the jump need not restore the signal mask either, which keeps a
    // guarded call free of system calls.
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &thePrevious);
}

}  // namespace

bool RunGuarded(void (*kernel)(void* context), void* context) {
    // The handler goes in front of whatever handles SIGBUS when the first
    // kernel runs, and stays for the rest of the run.
    std::call_once(theInstallation, Install);
    Recovery recovery;
    recovery.outer = t_recovery;
    if (sigsetjmp(recovery.jump, 0) != 0) return false;
    t_recovery = &recovery;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    kernel(context);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_recovery = recovery.outer;
    return true;
}

}  // namespace corvane
