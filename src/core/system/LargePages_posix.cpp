#include "system/LargePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace vesk
{

void *mapBlock(std::size_t bytes)
{
    // Mapped with room to spare and trimmed, so that the block starts on a huge-page boundary.
    const std::size_t mapped = bytes + largeBlockBytes;
    void *area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t aligned = (start + largeBlockBytes - 1) & ~(std::uintptr_t(largeBlockBytes) - 1);
    if (aligned > start)
        munmap(area, aligned - start);
    const std::uintptr_t tail = aligned + bytes;
    if (tail < start + mapped)
        munmap(reinterpret_cast<void *>(tail), start + mapped - tail);
    void *block = reinterpret_cast<void *>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, bytes, MADV_HUGEPAGE); // a hint; without huge pages the block works all the same
#endif
    return block;
}

void unmapBlock(void *block, std::size_t bytes)
{
    munmap(block, bytes);
}

void releaseBlockTail(void *block, std::size_t bytes, std::size_t used)
{
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t from = (used + page - 1) / page * page;
    if (from >= bytes)
        return;
#ifdef MADV_NOHUGEPAGE
    // Else the kernel's collapsing of huge pages would soon fill the block again, with zeros.
    madvise(block, bytes, MADV_NOHUGEPAGE);
#endif
    madvise(static_cast<char *>(block) + from, bytes - from, MADV_DONTNEED);
}

} // namespace vesk
