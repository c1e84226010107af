#include "system/LargePages.h"

#include <windows.h>

namespace vesk
{

// Large pages need a privilege that programs do not have, so these are ordinary pages, committed at
// once; VirtualAlloc aligns to 64 KB, which is all the callers rely on besides the size.
void *mapBlock(std::size_t bytes)
{
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void unmapBlock(void *block, std::size_t)
{
    VirtualFree(block, 0, MEM_RELEASE);
}

void releaseBlockTail(void *block, std::size_t bytes, std::size_t used)
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    const std::size_t from = (used + page - 1) / page * page;
    if (from < bytes)
        VirtualFree(static_cast<char *>(block) + from, bytes - from, MEM_DECOMMIT);
}

} // namespace vesk
