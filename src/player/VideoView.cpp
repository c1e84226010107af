#include "player/VideoView.h"

#include "player/MpvEngine.h"
#include "player/VideoRenderer.h"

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

QQuickFramebufferObject::Renderer *VideoView::createRenderer() const
{
    return new VideoRenderer(m_repaint);
}

} // namespace vesk
