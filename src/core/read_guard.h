#pragma once

namespace corvane {

// Runs kernel(context), a plain loop that reads the memory of Mapped spans
// (byte_source.h): copying out, scanning or comparing. Returns false when
// one of its reads failed because the mapped file no longer has those
// bytes; whatever the kernel wrote is then incomplete. The kernel holds no
// object with a destructor and calls nothing that allocates or locks, since
// a failed read leaves it at once.
bool RunGuarded(void (*kernel)(void* context), void* context);

// RunGuarded for any callable that keeps those rules.
template <class Kernel>
bool RunGuarded(Kernel& kernel) {
    return RunGuarded([](void* context) { (*static_cast<Kernel*>(context))(); }, &kernel);
}

}  // namespace corvane
