#pragma once
// The video engine's set-up for the whole process, the second step of the start: the video view draws
// with OpenGL (chosen before the first window exists), libmpv reads and writes numbers the C way, and
// the libmpv found at run time speaks the client API this program was built for. Also registers the
// player's QML module.

namespace vesk::VideoEngine
{

// Before the first window (and before QGuiApplication).
void prepareProcess();
// After QGuiApplication, which sets the locale from the environment. Returns whether players can be
// made; when not, the reason has been logged and every player screen shows its error panel.
bool initialise();
// Whether initialise() found the engine usable; true while it has not run.
bool available();

} // namespace vesk::VideoEngine
