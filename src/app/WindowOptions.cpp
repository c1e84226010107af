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

void applyWindowOptions(QQuickWindow *window, const WindowOptions &options)
{
    window->setWindowStates(Qt::WindowNoState);
    window->resize(options.size);
    if (const QScreen *screen = window->screen())
        window->setPosition(centredOrigin(screen->availableGeometry(), options.size));
    window->setMinimumSize(options.minimumSize);
    window->setColor(options.background);
    window->setTitle(options.title);
}

} // namespace vesk::ui
