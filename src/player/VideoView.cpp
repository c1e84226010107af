#include "VideoView.h"

#include "MpvEngine.h"
#include "VideoRenderer.h"

#include <QQuickWindow>
#include <cmath>

namespace vesk
{

VideoView::VideoView(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
    , m_repaint(std::make_shared<RepaintRequest>(this))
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
    for (const QMetaObject::Connection &connection : std::as_const(m_engineConnections))
        disconnect(connection);
    m_engineConnections.clear();
    m_engine = mpv;
    if (mpv) {
        m_engineConnections = {
            connect(mpv, &MpvEngine::playingChanged, this, &VideoView::updateKeepAwake),
            connect(mpv, &QObject::destroyed, this, &VideoView::updateKeepAwake),
            connect(mpv, &MpvEngine::timeChanged, this, &VideoView::timeChanged),
            connect(mpv, &MpvEngine::pausedChanged, this, &VideoView::pausedChanged),
            connect(mpv, &MpvEngine::volumeChanged, this, &VideoView::volumeChanged),
        };
    }
    updateKeepAwake();
    emit engineChanged();
    emit timeChanged();
    emit pausedChanged();
    emit volumeChanged();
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

double VideoView::position() const
{
    return m_engine ? m_engine->position() : 0;
}

double VideoView::duration() const
{
    return m_engine ? m_engine->duration() : 0;
}

QString VideoView::timeText() const
{
    return clockText(position()) + QStringLiteral(" / ") + clockText(duration());
}

QString VideoView::clockText(double seconds)
{
    const qint64 whole = seconds > 0 ? qint64(std::floor(seconds)) : 0;
    const qint64 hours = whole / 3600;
    const QString minutesSeconds
        = QStringLiteral("%1:%2")
              .arg(hours > 0 ? (whole / 60) % 60 : whole / 60, hours > 0 ? 2 : 1, 10, QChar(u'0'))
              .arg(whole % 60, 2, 10, QChar(u'0'));
    return hours > 0 ? QString::number(hours) + u':' + minutesSeconds : minutesSeconds;
}

bool VideoView::paused() const
{
    return m_engine && m_engine->paused();
}

double VideoView::volume() const
{
    return m_engine ? m_engine->volume() : 100;
}

void VideoView::setVolume(double volume)
{
    if (m_engine)
        m_engine->setVolume(volume);
}

void VideoView::togglePause()
{
    if (m_engine)
        m_engine->setPaused(!m_engine->paused());
}

void VideoView::seek(double seconds)
{
    if (m_engine)
        m_engine->seek(qBound(0.0, seconds, qMax(0.0, duration() - 1)));
}

void VideoView::toggleMute()
{
    if (!m_engine)
        return;
    if (m_engine->volume() > 0) {
        m_volumeBeforeMute = m_engine->volume();
        m_engine->setVolume(0);
    } else {
        m_engine->setVolume(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : 100);
    }
}

bool VideoView::fullScreen() const
{
    return window() && window()->visibility() == QWindow::FullScreen;
}

void VideoView::toggleFullScreen()
{
    QQuickWindow *w = window();
    if (!w)
        return;
    if (w->visibility() == QWindow::FullScreen) {
        w->setVisibility(m_madeFullScreen ? m_visibilityBeforeFullScreen : QWindow::Windowed);
        m_madeFullScreen = false;
    } else {
        m_visibilityBeforeFullScreen = w->visibility();
        m_madeFullScreen = true;
        w->showFullScreen();
    }
}

void VideoView::leaveFullScreen()
{
    if (m_madeFullScreen && fullScreen())
        toggleFullScreen();
}

bool VideoView::controlKey(int key)
{
    switch (key) {
    case Qt::Key_Space:
        togglePause();
        return true;
    case Qt::Key_Left:
        seek(position() - 10);
        return true;
    case Qt::Key_Right:
        seek(position() + 10);
        return true;
    case Qt::Key_M:
        toggleMute();
        return true;
    default:
        return false;
    }
}

void VideoView::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        if (m_window)
            disconnect(m_window, &QWindow::visibilityChanged, this, &VideoView::fullScreenChanged);
        m_window = value.window;
        if (m_window)
            connect(m_window, &QWindow::visibilityChanged, this, &VideoView::fullScreenChanged);
        emit fullScreenChanged();
    }
    QQuickFramebufferObject::itemChange(change, value);
}

} // namespace vesk
