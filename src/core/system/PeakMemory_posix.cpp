#include "system/PeakMemory.h"

#include <sys/resource.h>

namespace vesk
{

std::int64_t peakMemoryBytes()
{
    rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
#ifdef __APPLE__
    return std::int64_t(usage.ru_maxrss); // bytes there
#else
    return std::int64_t(usage.ru_maxrss) * 1024; // kilobytes on Linux
#endif
}

} // namespace vesk
