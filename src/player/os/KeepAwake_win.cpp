// Windows: the execution state of the UI thread, which is the thread that changes it.
#include "player/os/KeepAwake.h"

#include <windows.h>

namespace vesk
{

struct KeepAwake::Platform {
};

KeepAwake::KeepAwake() = default;

KeepAwake::~KeepAwake()
{
    setActive(false);
}

void KeepAwake::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    SetThreadExecutionState(active ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED : ES_CONTINUOUS);
}

} // namespace vesk
