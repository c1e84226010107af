#include "instance/ForegroundPermission.h"

#include <windows.h>

namespace vesk
{

void allowForegroundWindow(long long processId)
{
    // Refused when this process has no foreground right of its own; then the window only flashes.
    AllowSetForegroundWindow(static_cast<DWORD>(processId));
}

} // namespace vesk
