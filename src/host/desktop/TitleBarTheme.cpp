/*
 * Maps the registry value to a title bar look; a missing value gives unchanged.
 */
#include "host/desktop/TitleBarTheme.h"

namespace vesk::host
{

TitleBarLook titleBarLookFor(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return TitleBarLook::unchanged;
    return *appsUseLightTheme == 0 ? TitleBarLook::dark : TitleBarLook::light;
}

} // namespace vesk::host
