// The list of freed blocks the sanitizer build keeps from reuse is held to 16 MiB (256 by
// default): the tests that bound a download's memory measure the process's resident size, which
// would count every block on that list.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16";
}
