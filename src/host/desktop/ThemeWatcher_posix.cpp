/*
 * Leaves the window as it is; nothing is watched here.
 */
#include "host/desktop/ThemeWatcher.h"

namespace vesk::host
{

void installThemeWatcher(QWindow *)
{
}

} // namespace vesk::host
