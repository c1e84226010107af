// Windows: the C runtime's heap keeps freed blocks until asked to give back what it can.
#include "player/os/FreedMemory.h"

#include <malloc.h>

namespace vesk::FreedMemory
{

void limitCaching()
{
}

void release()
{
    _heapmin();
}

} // namespace vesk::FreedMemory
