#pragma once

#include <pthread.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <span>

namespace orvia::runner {

// Asks the kernel, from a few threads at once, for the parts of libraries that the dynamic
// loader reads as it loads them: a loader opens one library after the other, and from a cold
// page cache waits at each for the disk twice or more (the file's inode and its folder's entry
// on the way, then every page it touches). Asked for side by side, those waits overlap, and
// the loader, coming after, finds most of it read. From a warm cache the asking takes about
// 3 ms of CPU time over all the threads, beside the loader's own work. A file that is not there
// is passed over.
class LibraryReadAhead
{
public:
    // Starts asking for `files`, which outlive this object, in their order.
    explicit LibraryReadAhead(std::span<const char *const> files);
    // Waits for the asking, which does not wait for the reads.
    ~LibraryReadAhead();
    LibraryReadAhead(const LibraryReadAhead &) = delete;
    LibraryReadAhead &operator=(const LibraryReadAhead &) = delete;

    // Asks for the loader's parts of the file open as `fd`: of an ELF object its first loaded
    // segment (the headers, the dynamic symbols and the relocations) and its writable ones (the
    // data the relocations write), of any other file (the loader's cache) all of it.
    static void askForLoaderParts(int fd);

private:
    static void *askForFiles(void *readAhead);

    // About as many reads as a disk's queue takes at once; they spend their time waiting.
    static constexpr size_t Threads = 16;
    std::span<const char *const> m_files;
    std::atomic<size_t> m_next = 0;
    std::array<pthread_t, Threads> m_threads = {};
    size_t m_started = 0;
};

} // namespace orvia::runner
