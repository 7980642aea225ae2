// Freed memory is filled in the sanitizer build of these tests: Qt itself is not instrumented,
// so a reply deleted under its own feet (the client's network manager going inside one of its
// signals) would otherwise go on reading stale but intact memory and pass. The list of freed
// blocks kept from reuse is held to 16 MiB (256 by default): the tests that bound a reply's
// memory measure the process's resident size, which would count every block on that list.
extern "C" const char *__asan_default_options()
{
    return "max_free_fill_size=4096:quarantine_size_mb=16";
}
