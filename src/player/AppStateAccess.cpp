#include "player/AppStateAccess.h"

#include "state/AppState.h"

namespace vesk
{

AppStateAccess::AppStateAccess(AppState *state)
    : m_state(state)
{
}

std::shared_ptr<ContentSource> AppStateAccess::source() const
{
    return m_state ? m_state->source() : nullptr;
}

qint64 AppStateAccess::resumeOf(const QString &key) const
{
    return m_state ? m_state->resumeOf(key) : 0;
}

void AppStateAccess::saveResume(const QString &key, qint64 position, qint64 duration)
{
    if (m_state)
        m_state->saveResume(key, position, duration);
}

bool AppStateAccess::isFavLive(qint64 channelId) const
{
    return m_state && m_state->isFavLive(channelId);
}

void AppStateAccess::toggleFavLive(qint64 channelId)
{
    if (m_state)
        m_state->toggleFavLive(channelId);
}

QString AppStateAccess::liveExt() const
{
    return m_state ? m_state->liveExt() : QString();
}

void AppStateAccess::markWatchedLive(qint64 channelId)
{
    if (m_state)
        m_state->markWatchedLive(channelId);
}

} // namespace vesk
