#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace orvia {

// Hands the heap's free pages back to the system. A large answer read and freed leaves them with
// the allocator, free, for as long as the program runs (a worker thread's heap above all), so
// the memory kept would be the answer's and not the records'. It walks the whole heap: call it
// once after a large read, off the GUI thread.
inline void giveFreedHeapBack()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace orvia
