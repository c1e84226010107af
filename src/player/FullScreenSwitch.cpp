/*
 * Follows the window of the scene this item is in and switches that window's state. Nothing is
 * cached about full screen itself: it is read from the window each time, so changes made elsewhere
 * show too.
 */
#include "player/FullScreenSwitch.h"

#include <QQuickWindow>

namespace vesk
{

FullScreenSwitch::FullScreenSwitch(QQuickItem *parent)
    : QQuickItem(parent)
{
}

bool FullScreenSwitch::fullScreen() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowFullScreen);
}

void FullScreenSwitch::toggle()
{
    if (!m_window)
        return;
    if (fullScreen()) {
        leave();
        return;
    }
    // Maximised or not, as the user had it; minimised cannot be seen here.
    m_maximisedBefore = m_window->windowStates().testFlag(Qt::WindowMaximized);
    // The maximised flag has to be saved before this call changes the window state leave() must
    // restore.
    m_window->showFullScreen();
}

void FullScreenSwitch::leave()
{
    if (!fullScreen())
        return;
    if (m_maximisedBefore)
        m_window->showMaximized();
    else
        m_window->showNormal();
}

void FullScreenSwitch::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        // The old window is disconnected first, or its state changes would still be reported here.
        if (m_window)
            disconnect(m_window, &QWindow::windowStateChanged, this, &FullScreenSwitch::fullScreenChanged);
        m_window = value.window;
        if (m_window)
            connect(m_window, &QWindow::windowStateChanged, this, &FullScreenSwitch::fullScreenChanged);
        // The new window, or having none, may give another answer.
        emit fullScreenChanged();
    }
    QQuickItem::itemChange(change, value);
}

} // namespace vesk
