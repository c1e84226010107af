/*
 * Starts waiting when the item enters a window and opens after that window's next frame, then
 * never closes again.
 */
#include "screens/shell/FirstFrameGate.h"

#include "base/logic/AfterNextFrame.h"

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
    if (change == ItemSceneChange && data.window)
        watch(data.window);
}

void FirstFrameGate::watch(QQuickWindow *window)
{
    if (m_open || window == m_watched)
        return;
    m_watched = window;
    afterNextFrame(window, this, [this] {
        // An item moved between windows can have two callbacks pending; only the first opens it.
        if (m_open)
            return;
        m_open = true;
        emit openChanged();
    });
}

} // namespace vesk::ui
