#include "VideoView.h"

#include "MpvEngine.h"
#include "VideoRenderer.h"

namespace vesk {

VideoView::VideoView(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_repaint(std::make_shared<RepaintRequest>(this))
{
    connect(this, &QQuickItem::visibleChanged, this, &VideoView::updateKeepAwake);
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
    disconnect(m_playingConnection);
    m_engine = mpv;
    if (mpv) {
        m_playingConnection = connect(mpv, &MpvEngine::playingChanged, this, &VideoView::updateKeepAwake);
        connect(mpv, &QObject::destroyed, this, &VideoView::updateKeepAwake);
    }
    updateKeepAwake();
    emit engineChanged();
    update();
}

QQuickFramebufferObject::Renderer *VideoView::createRenderer() const
{
    return new VideoRenderer(m_repaint);
}

void VideoView::updateKeepAwake()
{
    m_keepAwake.setActive(m_engine && m_engine->playing() && isVisible());
}

} // namespace vesk
