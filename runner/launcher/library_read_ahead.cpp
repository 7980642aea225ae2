/*
 * Spreads the read-ahead of a list of files over a few threads. The constructor starts them,
 * askForFiles() takes files off the shared list through the counter m_next, and the destructor
 * joins the threads, so the object must stay in place while they run.
 */
#include "runner/launcher/library_read_ahead.h"

#include "runner/launcher/elf_segments.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <span>

namespace orvia::runner {

LibraryReadAhead::LibraryReadAhead(std::span<const char *const> files) : m_files(files)
{
    pthread_attr_t attributes;
    const bool small = ::pthread_attr_init(&attributes) == 0;
    // Each thread calls a few system calls and nothing else.
    if (small)
        ::pthread_attr_setstacksize(&attributes, 64 * 1024);
    const size_t threads = std::min(Threads, m_files.size());
    // Stops at the first thread that cannot be started, which keeps the first m_started entries of
    // m_threads valid for the join.
    while (m_started < threads
        && ::pthread_create(
               &m_threads[m_started], small ? &attributes : nullptr, &askForFiles, this)
            == 0)
        ++m_started;
    if (small)
        ::pthread_attr_destroy(&attributes);
}

LibraryReadAhead::~LibraryReadAhead()
{
    for (pthread_t thread : std::span(m_threads.data(), m_started))
        ::pthread_join(thread, nullptr);
}

void LibraryReadAhead::askForLoaderParts(int fd)
{
    LoadedSegments loaded;
    // Without usable segments the whole file is asked for: a length of 0 means up to its end.
    if (!readLoadedSegments(fd, loaded) || loaded.count == 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
        return;
    }
    for (int i = 0; i < loaded.count; ++i) {
        const LoadedSegment &segment = loaded.segments[size_t(i)];
        if (i == 0 || segment.writable)
            ::posix_fadvise(fd, segment.offset, segment.size, POSIX_FADV_WILLNEED);
    }
}

void *LibraryReadAhead::askForFiles(void *readAhead)
{
    auto &self = *static_cast<LibraryReadAhead *>(readAhead);
    // The atomic increment hands an index to one thread alone, so no file is asked for twice
    // through this loop.
    for (size_t i = self.m_next++; i < self.m_files.size(); i = self.m_next++) {
        const int fd = ::open(self.m_files[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        askForLoaderParts(fd);
        ::close(fd);
    }
    return nullptr;
}

} // namespace orvia::runner
