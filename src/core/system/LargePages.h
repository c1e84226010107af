#pragma once
// Large blocks of memory straight from the system, for memory that is filled at once and kept as a whole.

#include <cstddef>

namespace vesk
{

// The size of the blocks mapBlock gives: one huge page where the system has them.
inline constexpr std::size_t largeBlockBytes = std::size_t(2) << 20;

// A block of `bytes` (a multiple of largeBlockBytes), zeroed, aligned to 64 KB at least, and backed by
// huge pages where the system allows it: one page fault for the block instead of one per 4 KB page. Null
// when the system gives no memory.
void *mapBlock(std::size_t bytes);
void unmapBlock(void *block, std::size_t bytes);
// Gives the system back the pages of a block from mapBlock (`bytes` long) that lie wholly past its first
// `used` bytes; they must not be touched again. unmapBlock still takes the whole block.
void releaseBlockTail(void *block, std::size_t bytes, std::size_t used);

} // namespace vesk
