// Default options of the sanitizers, linked into every program of the sanitized build: a test run
// by ctest, by hand or started by another test (the host, the local service) stops at the first
// finding and reads the same suppressions. Variables such as ASAN_OPTIONS still override them.
// Last, OpenSSL's exit-time cleanup is turned off, for the reason given below.

#define SIN_SANITIZAR extern "C" __attribute__((used, visibility("default"), no_sanitize("address", "undefined")))

SIN_SANITIZAR const char *__asan_default_options()
{
    // Leaks are checked at exit (LSan); the symbolizer names the frames the suppressions match.
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1"
           ":abort_on_error=0:halt_on_error=1:print_suppressions=0"
           ":external_symbolizer_path=" ASISTELO_SIMBOLIZADOR;
}

SIN_SANITIZAR const char *__lsan_default_options()
{
    return "print_suppressions=0:suppressions=" ASISTELO_SUPRESIONES_LSAN;
}

SIN_SANITIZAR const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:report_error_type=1:suppressions=" ASISTELO_SUPRESIONES_UBSAN;
}

// OpenSSL frees every thread's state when the process exits and then forgets the rest. A thread
// still ending at that moment, such as the HTTP thread of a network manager destroyed at the end of
// a test, leaves its error queue and random generators orphaned, and the leak check that runs next
// reports them (a few runs in a hundred on a loaded machine). Without that exit-time cleanup each
// thread frees its own state as it ends and the library's globals stay reachable. The reference is
// weak: programs that do not link OpenSSL leave it empty.
#include <openssl/crypto.h>
#pragma weak OPENSSL_init_crypto

__attribute__((constructor)) static void openSslSinLimpiezaAlSalir()
{
    if (OPENSSL_init_crypto)
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}
