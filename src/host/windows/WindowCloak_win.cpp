#include "host/desktop/WindowCloak.h"

#include <windows.h>

#include <dwmapi.h>

namespace vesk::host
{

bool cloakWindow(std::uintptr_t nativeWindow, bool cloaked)
{
    // The desktop window manager composes a cloaked window as usual but leaves it off the screen, so
    // its first frame is drawn before anyone sees it. Windows 8 and later.
    const BOOL value = cloaked;
    return SUCCEEDED(DwmSetWindowAttribute(reinterpret_cast<HWND>(nativeWindow), DWMWA_CLOAK, &value, sizeof value));
}

} // namespace vesk::host
