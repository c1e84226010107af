#include "FirstFrameGate.h"

#include <QQuickWindow>

namespace vesk::ui
{

FirstFrameGate::FirstFrameGate(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void FirstFrameGate::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // The window is null when the item leaves a scene.
    if (change == ItemSceneChange && data.window)
        watch(data.window);
}

void FirstFrameGate::watch(QQuickWindow *window)
{
    if (m_open || window == m_watched)
        return;
    m_watched = window;
    // frameSwapped comes on the render thread; the gate opens on its own.
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            if (m_open)
                return;
            m_open = true;
            emit openChanged();
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // A window that shows nothing new would draw no frame.
    window->update();
}

} // namespace vesk::ui
