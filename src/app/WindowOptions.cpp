/*
 * Sizes and centres the main window in the free area of its screen. placeWindow does the
 * arithmetic for both window functions: applyWindowOptions uses it for the first placement, and
 * keepFrameOnScreen repeats it once a frame has been shown and the real frame margins can be read.
 */
#include "app/WindowOptions.h"

#include <QQuickWindow>
#include <QScreen>
#include <memory>

namespace vesk::ui
{

QPoint centredOrigin(const QRect &available, const QSize &size)
{
    return { available.x() + (available.width() - size.width()) / 2,
        available.y() + (available.height() - size.height()) / 2 };
}

WindowPlacement placeWindow(const QRect &available, const WindowOptions &options, const QMargins &frame)
{
    // At least 1 × 1, so a frame larger than the free area still leaves a valid size.
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    const QSize size = options.size.boundedTo(room);
    // The window is centred together with its frame, then moved inwards by the left and top
    // margins: in a free area 1040 high, an 820 high window with a 30 high title bar has its frame
    // at 95 and its content at 125.
    const QPoint frameOrigin = centredOrigin(available, size.grownBy(frame));
    // A minimum above the opening size would push the window past the free area; with 900 × 600
    // free, 1000 × 640 becomes 900 × 600.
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

void keepFrameOnScreen(QQuickWindow *window, const WindowOptions &options)
{
    // frameSwapped comes on the render thread; the window is placed on its own.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, options, connection] {
            QObject::disconnect(*connection);
            const QScreen *screen = window->screen();
            const QMargins frame = window->frameMargins();
            // Only a frame with a title bar, the part the user holds the window by, is kept on screen.
            if (!screen || frame.top() <= frame.bottom() || window->windowStates() != Qt::WindowNoState)
                return;
            const QRect available = screen->availableGeometry();
            if (available.contains(window->frameGeometry()))
                return;
            const WindowPlacement placement = placeWindow(available, options, frame);
            window->setMinimumSize(placement.minimumSize);
            window->resize(placement.geometry.size());
            // The geometry describes the content, while setFramePosition expects the frame's
            // corner, so the margins are taken off again.
            window->setFramePosition(placement.geometry.topLeft() - QPoint(frame.left(), frame.top()));
        },
        Qt::QueuedConnection);
}

} // namespace vesk::ui
