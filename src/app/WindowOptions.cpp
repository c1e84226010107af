#include "app/WindowOptions.h"

#include <QQuickWindow>
#include <QScreen>

namespace vesk::ui
{

QPoint centredOrigin(const QRect &available, const QSize &size)
{
    return { available.x() + (available.width() - size.width()) / 2,
        available.y() + (available.height() - size.height()) / 2 };
}

WindowPlacement placeWindow(const QRect &available, const WindowOptions &options, const QMargins &frame)
{
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    const QSize size = options.size.boundedTo(room);
    const QPoint frameOrigin = centredOrigin(available, size.grownBy(frame));
    return { QRect(frameOrigin + QPoint(frame.left(), frame.top()), size), options.minimumSize.boundedTo(size) };
}

void applyWindowOptions(QQuickWindow *window, const WindowOptions &options)
{
    window->setWindowStates(Qt::WindowNoState);
    const QScreen *screen = window->screen();
    const WindowPlacement placement = screen ? placeWindow(screen->availableGeometry(), options, window->frameMargins())
                                             : WindowPlacement { QRect(QPoint(), options.size), options.minimumSize };
    window->setMinimumSize(placement.minimumSize);
    window->resize(placement.geometry.size());
    if (screen)
        window->setPosition(placement.geometry.topLeft());
    window->setColor(options.background);
    window->setTitle(options.title);
}

} // namespace vesk::ui
