#pragma once
// Work that waits until a window has drawn its next frame: what a screen starts only once it is on
// the screen (loading, a spinner), so that the frame is not held back by it.

#include <QObject>
#include <QQuickWindow>
#include <utility>

namespace vesk::ui
{

// Runs `action` once on `context`'s thread after `window` has swapped its next frame (frameSwapped
// comes on the render thread, so the call is queued), and asks for that frame: a window that shows
// nothing new would draw none.
template <class Action> void afterNextFrame(QQuickWindow *window, const QObject *context, Action action)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, context, std::move(action), Qt::SingleShotConnection);
    window->update();
}

} // namespace vesk::ui
