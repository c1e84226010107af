#pragma once
// The most memory the process has held at once, for tools and benchmarks that report it.

#include <cstdint>

namespace vesk
{

// Peak resident set (Windows: peak working set) in bytes; 0 when the system does not say.
std::int64_t peakMemoryBytes();

} // namespace vesk
