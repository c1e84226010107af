/*
 * Forwards the player's reads and writes to the AppState behind m_state, testing that weak pointer
 * on each call because the state may be gone by then. Without it, reads give neutral values and
 * writes are dropped. Pictures take another path: they live in one hash shared by every instance,
 * so they work with or without a state.
 */
#include "player/AppStateAccess.h"

#include "guide/TvGuide.h"
#include "state/AppState.h"

#include <QHash>

namespace vesk
{

namespace
{

// Pictures are chosen for the run of the program only, and for every player screen of it.
QHash<QString, Picture> &pictures()
{
    // Built on the first call and kept until the program exits.
    static QHash<QString, Picture> chosen;
    return chosen;
}

} // namespace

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

QList<GuideProgramme> AppStateAccess::guideProgrammes(qint64 channelId, qint64 from, qint64 to) const
{
    // The local shared pointer keeps this guide alive through the lookup even if the state
    // replaces its own meanwhile.
    const std::shared_ptr<const TvGuide> guide = m_state ? m_state->guide() : nullptr;
    return guide ? guide->programmes(channelId, from, to) : QList<GuideProgramme>();
}

QString AppStateAccess::audioLanguage() const
{
    return m_state ? m_state->audioLanguage() : QString();
}

QString AppStateAccess::subtitleLanguage() const
{
    return m_state ? m_state->subtitleLanguage() : QString();
}

int AppStateAccess::volume() const
{
    // Full volume, not silence, is the answer without a state.
    return m_state ? m_state->playerVolume() : 100;
}

bool AppStateAccess::muted() const
{
    return m_state && m_state->playerMuted();
}

void AppStateAccess::saveSound(int volume, bool muted)
{
    if (m_state)
        m_state->setPlayerSound(volume, muted);
}

Picture AppStateAccess::pictureOf(const QString &itemKey) const
{
    return pictures().value(itemKey);
}

void AppStateAccess::savePicture(const QString &itemKey, const Picture &picture)
{
    // Only pictures that differ from the default are stored; pictureOf() gives a default Picture
    // for a missing key, so removing the entry reads back the same.
    if (picture == Picture())
        pictures().remove(itemKey);
    else
        pictures().insert(itemKey, picture);
}

std::shared_ptr<const TvGuide> AppStateAccess::guide() const
{
    return m_state ? m_state->guide() : PlayerState::guide();
}

ShortGuideQueue *AppStateAccess::shortGuides() const
{
    return m_state ? m_state->sessionGuide().shortGuides() : nullptr;
}

} // namespace vesk
