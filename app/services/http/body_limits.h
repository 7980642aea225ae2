#pragma once

#include <QtGlobal>

namespace orvia {

// The most an answer's body may hold unless its request allows more: JSON answers stay far
// below it, and a broken or hostile server cannot fill the memory.
inline constexpr qint64 DefaultMaxBodyBytes = 8 * 1024 * 1024;
// For answers that are large by nature: the streamer's queue file and images. A big queue file
// is a few MiB; the cap only stops an answer that never ends.
inline constexpr qint64 LargeMaxBodyBytes = 64 * 1024 * 1024;
// An answer past this size is read as JSON, and then into its records, on a worker: below it
// the hand-over would cost more than the reading.
inline constexpr qsizetype OffThreadBodyBytes = 256 * 1024;
// The same for the pages of a list that comes a page at a time while it is drawn (the music
// database's): a page of 1,000 albums is about 210 KB, and reading it here held one of the
// album grid's frames for 40 ms.
inline constexpr qsizetype ListPageOffThreadBodyBytes = 16 * 1024;

} // namespace orvia
