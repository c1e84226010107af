/*
 * Reports the process's peak working set in bytes through K32GetProcessMemoryInfo, or 0 when that
 * call fails.
 */
#include "system/PeakMemory.h"

#include <windows.h>

#include <psapi.h>

namespace vesk
{

std::int64_t peakMemoryBytes()
{
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return std::int64_t(counters.PeakWorkingSetSize);
}

} // namespace vesk
