#pragma once

#include <sys/types.h>

#include <array>

namespace orvia::runner {

// Where a loaded segment of an ELF object (a PT_LOAD program header) lies in its file.
struct LoadedSegment
{
    off_t offset = 0;
    off_t size = 0;
    bool writable = false;
};

// The loaded segments of an object, in the order of its program headers (the order of the
// file). An object has four or five; one with more than the room here is cut short.
struct LoadedSegments
{
    std::array<LoadedSegment, 16> segments = {};
    int count = 0;
};

// The loaded segments of the 64-bit ELF object open as `fd`, read with pread (the file's
// offset stays where it was); false for a file that is no such object, or is cut short.
[[nodiscard]] bool readLoadedSegments(int fd, LoadedSegments &out);

} // namespace orvia::runner
