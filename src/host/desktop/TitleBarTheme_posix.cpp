#include "host/desktop/TitleBarTheme.h"

namespace vesk::host
{

// Other systems draw the window frame themselves, in their own theme.
void applyTitleBarTheme(std::uintptr_t)
{
}

} // namespace vesk::host
