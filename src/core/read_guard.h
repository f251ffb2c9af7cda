#pragma once

namespace corvane {

// Runs kernel(context), a plain loop that reads the memory of Mapped spans
// (byte_source.h): copying out, scanning or comparing. Returns false when
// one of its reads failed because the mapped file no longer has those
// bytes; whatever the kernel wrote is then incomplete. The kernel holds no
// object with a destructor and calls nothing that allocates or locks, since
// a failed read leaves it at once.
//
// The failed read is a SIGBUS raised while the kernel runs. The handler
// that catches it is put in front of the one there before when the first
// kernel runs; a SIGBUS outside every kernel, or one that another process
// sent, goes on to that earlier handler (or ends the process, as it would
// have). Kernels may nest, on any number of threads; the innermost one
// running on the thread that faulted is the one left.
bool RunGuarded(void (*kernel)(void* context), void* context);

// RunGuarded for any callable that keeps those rules.
template <class Kernel>
bool RunGuarded(Kernel& kernel) {
    return RunGuarded([](void* context) { (*static_cast<Kernel*>(context))(); }, &kernel);
}

}  // namespace corvane
