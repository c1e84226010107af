#include "player/VideoView.h"

#include "player/MpvEngine.h"
#include "player/SwitchTrace.h"
#include "player/VideoRenderer.h"

#include <QQuickWindow>

namespace vesk
{

VideoView::VideoView(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
    , m_repaint(std::make_shared<RepaintRequest>(this))
{
}

VideoView::~VideoView()
{
    // From now on mpv's frame notices go nowhere; the renderer may outlive the item.
    m_repaint->detach();
}

QObject *VideoView::engine() const
{
    return m_engine;
}

void VideoView::setEngine(QObject *engine)
{
    auto *mpv = qobject_cast<MpvEngine *>(engine);
    if (mpv == m_engine)
        return;
    m_engine = mpv;
    emit engineChanged();
    update();
}

void VideoView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickFramebufferObject::itemChange(change, value);
    // The switch trace ends with the first frame the window shows once the picture counts as shown.
    if (change != ItemSceneChange)
        return;
    disconnect(m_frameSwapped);
    if (value.window)
        m_frameSwapped = connect(
            value.window, &QQuickWindow::frameSwapped, this, [] { SwitchTrace::mark(SwitchTrace::Step::windowShown); },
            Qt::DirectConnection);
}

QQuickFramebufferObject::Renderer *VideoView::createRenderer() const
{
    return new VideoRenderer(m_repaint);
}

} // namespace vesk
