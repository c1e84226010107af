#include "host/desktop/WindowCloak.h"

namespace vesk::host
{

// X11 window managers and Wayland compositors offer nothing of the kind to every window (see
// FirstFrameReveal for what is done there).
bool cloakWindow(std::uintptr_t, bool)
{
    return false;
}

} // namespace vesk::host
