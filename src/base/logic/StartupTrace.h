#pragma once
// A measuring aid: with VESK_STARTUP_TRACE=1 in the environment, each step of start-up writes to
// standard error how long after the start of main() it was reached, and the first drawn frame also
// the wall-clock time, so a script can measure the whole process from its launch. Without the variable
// nothing is written.

class QQuickWindow;

namespace vesk
{
class AppState;
}

namespace vesk::ui::startup
{

// Notes that start-up has reached `step`; the first call is the origin of the times.
void mark(const char *step);
// Notes the window's first drawn frame (and the moment it was shown) when they come.
void markFirstFrame(QQuickWindow *window);
// Notes the first programme guide that covers a channel, when it is in.
void markFirstGuide(vesk::AppState *state);

} // namespace vesk::ui::startup
