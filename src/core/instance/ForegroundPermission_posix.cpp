#include "instance/ForegroundPermission.h"

namespace vesk
{

void allowForegroundWindow(long long)
{
    // The window system decides on activation requests by itself.
}

} // namespace vesk
