#pragma once
// Connects to the desktop's session bus ahead of need, on a worker thread. The first Qt Quick control
// asks whether accessibility is on, and on Linux that connects to the session bus on the UI thread and
// waits for it; where no bus runs yet (a bare X server), D-Bus starts one first, which then held back
// the start screen's first frame. Does nothing on Windows, which has no session bus.

namespace vesk::host
{

// Call once, after the application object exists.
void connectSessionBusAhead();

} // namespace vesk::host
