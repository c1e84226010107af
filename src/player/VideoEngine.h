#pragma once
// The video engine's set-up for the whole process: the video view draws with OpenGL (chosen before
// the first window exists), libmpv reads and writes numbers the C way, and libmpv itself is loaded
// only once it may be needed, off the UI thread. Also registers the player's QML module.

namespace vesk::VideoEngine
{

// Before the first window (and before QGuiApplication).
void prepareProcess();
// After QGuiApplication, which sets the locale from the environment.
void initialise();
// Starts loading libmpv in the background: when a screen that can play opens, or a player. Not at start:
// libmpv and its libraries cost about 35 MB that a user who only looks at the home screen never needs.
void loadInBackground();
// Whether players can be made: libmpv is loaded and speaks this program's client API. Waits for a
// load under way. When not, the reason has been logged and every player screen shows its error panel.
bool available();

} // namespace vesk::VideoEngine
