#pragma once
// Tells which window messages may mean that the Windows app mode changed.

#include <windows.h>

namespace vesk::host
{

// The desktop window manager's colourisation change, and the "ImmersiveColorSet" setting change that
// Windows broadcasts when the user switches between light and dark apps.
bool isThemeChangeMessage(UINT message, LPARAM lParam);

} // namespace vesk::host
