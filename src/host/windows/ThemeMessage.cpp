/*
 * Accepts a colourisation change outright, but a setting change only when lParam is non-null and
 * points to exactly "ImmersiveColorSet".
 */
#include "host/windows/ThemeMessage.h"

#include <cwchar>

namespace vesk::host
{

bool isThemeChangeMessage(UINT message, LPARAM lParam)
{
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    if (message != WM_SETTINGCHANGE || lParam == 0)
        return false;
    return std::wcscmp(reinterpret_cast<const wchar_t *>(lParam), L"ImmersiveColorSet") == 0;
}

} // namespace vesk::host
