#include "host/desktop/FirstFrameReveal.h"

#include "host/desktop/WindowCloak.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <memory>
#include <utility>

namespace vesk::host
{

void revealWithFirstFrame(QQuickWindow *window, std::chrono::milliseconds limit)
{
    const auto native = std::uintptr_t(window->winId());
    const bool cloaked = cloakWindow(native, true);
    // Only where opacity is a window property for the compositor: on Windows it would make the window
    // a layered one, which OpenGL does not draw into.
    const bool transparent = !cloaked && QGuiApplication::platformName() == QLatin1String("xcb");
    if (!cloaked && !transparent)
        return;
    if (transparent)
        window->setOpacity(0);
    auto reveal = [window, native, cloaked, done = std::make_shared<bool>(false)] {
        if (std::exchange(*done, true))
            return;
        if (cloaked)
            cloakWindow(native, false);
        else
            window->setOpacity(1);
    };
    // frameSwapped comes on the render thread; the window is changed on its own.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, reveal,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(limit, window, reveal);
}

} // namespace vesk::host
