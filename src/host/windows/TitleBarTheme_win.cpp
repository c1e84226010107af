#include "host/desktop/TitleBarTheme.h"

#include <windows.h>

#include <dwmapi.h>

namespace vesk::host
{

namespace
{

// DWMWA_USE_IMMERSIVE_DARK_MODE, which older SDK headers do not name.
constexpr DWORD immersiveDarkModeAttribute = 20;

std::optional<std::uint32_t> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status
        = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

} // namespace

void applyTitleBarTheme(std::uintptr_t nativeWindow)
{
    const TitleBarLook look = titleBarLookFor(readAppsUseLightTheme());
    if (look == TitleBarLook::unchanged)
        return;
    const BOOL dark = look == TitleBarLook::dark;
    // Fails harmlessly on Windows versions without the attribute: the title bar stays light there.
    DwmSetWindowAttribute(reinterpret_cast<HWND>(nativeWindow), immersiveDarkModeAttribute, &dark, sizeof dark);
}

} // namespace vesk::host
