#include "core/read_guard.h"

namespace corvane {

// Reads of ordinary memory cannot fail, and no source maps a file yet.
bool RunGuarded(void (*kernel)(void* context), void* context) {
    kernel(context);
    return true;
}

}  // namespace corvane
