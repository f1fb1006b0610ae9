// Sanitizer settings of the test programs, compiled into each of them.
extern "C" const char* __asan_default_options() {
    return KT_DETECT_LEAKS ? "detect_leaks=1:abort_on_error=0" : "detect_leaks=0:abort_on_error=0";
}
extern "C" const char* __lsan_default_options() { return "suppressions=" KT_LSAN_SUPP ":print_suppressions=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
