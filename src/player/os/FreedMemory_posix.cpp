// glibc: per-thread arenas whose freed memory stays cached until trimmed. Other C libraries need nothing.
#include "player/os/FreedMemory.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vesk::FreedMemory
{

void limitCaching()
{
#if defined(__GLIBC__)
    // Fixed thresholds, not glibc's adaptive ones: decoded frames of several megabytes would raise both,
    // and then each arena keeps that much free memory at its top for good.
    mallopt(M_ARENA_MAX, 4);
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
}

void release()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace vesk::FreedMemory
