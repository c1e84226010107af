#pragma once
// Keeps a window's title bar in step with the Windows app mode while the program runs.

class QWindow;

namespace vesk::host
{

// Applies the title bar look to the window now and again whenever Windows reports that the app mode
// or the colourisation changed. The watcher lives as long as the window. Does nothing off Windows.
void installThemeWatcher(QWindow *window);

} // namespace vesk::host
