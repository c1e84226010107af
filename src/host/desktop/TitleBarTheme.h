#pragma once
// The main window's title bar follows the Windows app mode (light or dark).

#include <cstdint>
#include <optional>

namespace vesk::host
{

enum class TitleBarLook { unchanged, light, dark };

// The look for the registry value "AppsUseLightTheme": 0 means the user chose dark apps, any other
// number light ones. Without a readable value the window keeps whatever look the system gave it.
TitleBarLook titleBarLookFor(std::optional<std::uint32_t> appsUseLightTheme);

// Reads the app mode and sets the native window's title bar to match. Call it once the native window
// exists and before it is shown, and again whenever the mode may have changed. Does nothing off Windows.
void applyTitleBarTheme(std::uintptr_t nativeWindow);

} // namespace vesk::host
