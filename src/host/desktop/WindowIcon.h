#pragma once
// Gives the main window the program's own icon (icon group 101 of the executable's resources).

#include <cstdint>

namespace vesk::host
{

// Sets the icon of the native window's class, so the title bar, the task bar and Alt+Tab show it.
// Call it once the native window exists. Does nothing off Windows.
void applyWindowIcon(std::uintptr_t nativeWindow);

} // namespace vesk::host
