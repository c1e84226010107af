#pragma once
// The main window appears with its first drawn frame, not before. Shown at once, it would stand empty
// (in the system's colour, or showing what lay beneath it) while its first frame is drawn, which with
// a software renderer takes hundreds of milliseconds.

#include <chrono>

class QQuickWindow;

namespace vesk::host
{

// Call before the window is first shown. On Windows the window is cloaked until its first frame has
// been swapped; on X11 it is fully transparent until then, which a compositing window manager honours
// (without one, as on a bare X server, it appears when mapped). Wayland puts a window on the screen
// only with its first frame anyway. Should no frame come within `limit` (a renderer that cannot
// draw, say), the window is revealed then.
void revealWithFirstFrame(QQuickWindow *window, std::chrono::milliseconds limit = std::chrono::seconds(3));

} // namespace vesk::host
