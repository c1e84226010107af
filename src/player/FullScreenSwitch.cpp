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
    return m_window && m_window->visibility() == QWindow::FullScreen;
}

void FullScreenSwitch::toggle()
{
    if (!m_window)
        return;
    if (fullScreen()) {
        m_window->setVisibility(m_madeFullScreen ? m_visibilityBefore : QWindow::Windowed);
        m_madeFullScreen = false;
    } else {
        m_visibilityBefore = m_window->visibility();
        m_madeFullScreen = true;
        m_window->showFullScreen();
    }
}

void FullScreenSwitch::leave()
{
    if (m_madeFullScreen && fullScreen())
        toggle();
}

void FullScreenSwitch::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        if (m_window)
            disconnect(m_window, &QWindow::visibilityChanged, this, &FullScreenSwitch::fullScreenChanged);
        m_window = value.window;
        if (m_window)
            connect(m_window, &QWindow::visibilityChanged, this, &FullScreenSwitch::fullScreenChanged);
        emit fullScreenChanged();
    }
    QQuickItem::itemChange(change, value);
}

} // namespace vesk
