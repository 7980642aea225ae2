/*
 * Finds the loadable segments of an ELF file with two positioned reads: the ELF header, then the
 * program header table at the offset it names.
 */
#include "runner/launcher/elf_segments.h"

#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace orvia::runner {

bool readLoadedSegments(int fd, LoadedSegments &out)
{
    // Reset before the first check, so a failed read leaves no segments from an earlier call.
    out.count = 0;
    Elf64_Ehdr header{};
    if (::pread(fd, &header, sizeof header, 0) != ssize_t(sizeof header)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr))
        return false;
    // Read at once: the program headers follow the ELF header, on the same page.
    std::array<Elf64_Phdr, 32> headers{};
    const size_t count = std::min(size_t(header.e_phnum), headers.size());
    const ssize_t length = ssize_t(count * sizeof(Elf64_Phdr));
    // A short read is a failure. A table of no entries reads 0 bytes as expected, so the result is
    // then true with a count of 0.
    if (::pread(fd, headers.data(), size_t(length), off_t(header.e_phoff)) != length)
        return false;
    for (const Elf64_Phdr &segment : std::span(headers.data(), count)) {
        if (segment.p_type != PT_LOAD || out.count == int(out.segments.size()))
            continue;
        out.segments[size_t(out.count++)] = {.offset = off_t(segment.p_offset),
            .size = off_t(segment.p_filesz),
            .writable = (segment.p_flags & PF_W) != 0};
    }
    return true;
}

} // namespace orvia::runner
