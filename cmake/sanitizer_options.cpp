// Built into every program of a sanitizer build (CORVANE_SANITIZE): how the
// sanitizers look and report, whether a test runs the program or a person
// does. ASAN_OPTIONS and UBSAN_OPTIONS in the environment still come first.

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:"
           "strict_string_checks=1";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
