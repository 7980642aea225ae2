#include "runner/launcher/library_read_ahead.h"
#include "runner/launcher/runner_module.h"
// RunnerLibraries: the libraries the runner module and the app library link, in the order the
// loader loads them (made at build time by cmake/orvia_runner_libraries.cmake).
#include "runner_libraries.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

// The program the user starts: it asks for the libraries of the runner, then loads the runner
// and hands it the run. Built without Qt or the C++ library, it needs only the C library loaded
// (from a warm cache, started without a runner beside it, it ends in 1.8 ms, its read-ahead
// done), and its threads read the runner's libraries while the loader loads them.

namespace {
namespace ORVIA_UNIT {

// The runner's module: beside the program in the build tree, in the app's folder when
// installed (cmake/OrviaInstall.cmake). False when the program cannot tell its own folder.
bool findRunnerModule(std::array<char, PATH_MAX> &path)
{
    std::array<char, PATH_MAX> program{};
    const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size() - 1);
    if (length <= 0)
        return false;
    char *const slash = std::strrchr(program.data(), '/');
    if (!slash)
        return false;
    *slash = '\0';
    const int beside = std::snprintf(
        path.data(), path.size(), "%s/%s", program.data(), ORVIA_RUNNER_MODULE_NAME);
    if (beside > 0 && size_t(beside) < path.size() && ::access(path.data(), F_OK) == 0)
        return true;
    const int installed = std::snprintf(path.data(), path.size(), "%s/%s/%s", program.data(),
        ORVIA_INSTALLED_APP_FOLDER, ORVIA_RUNNER_MODULE_NAME);
    return installed > 0 && size_t(installed) < path.size();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    std::array<char, PATH_MAX> module{};
    if (!findRunnerModule(module)) {
        std::fputs("orvia_one: cannot tell the program's own folder\n", stderr);
        return 127;
    }
    // The loader's cache of library paths, which it reads first, then the runner and its
    // libraries.
    std::array<const char *, std::size(RunnerLibraries) + 2> files{
        "/etc/ld.so.cache", module.data()};
    std::copy(std::begin(RunnerLibraries), std::end(RunnerLibraries), files.begin() + 2);
    const orvia::runner::LibraryReadAhead readAhead(files);

    void *const runner = ::dlopen(module.data(), RTLD_LAZY | RTLD_LOCAL);
    const auto run = runner
        ? reinterpret_cast<OrviaRunnerMain>(::dlsym(runner, ORVIA_RUNNER_ENTRY_NAME))
        : nullptr;
    if (!run) {
        std::fprintf(stderr, "orvia_one: %s\n", ::dlerror());
        return 127;
    }
    return run(argc, argv);
}
