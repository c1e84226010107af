/*
 * Keeps the current aspect and zoom, and passes them to the engine whenever they change or a new
 * engine is set. When the sequence opens an item, its picture is fetched from PlayerState under
 * itemKey; a choice by the user is saved there under the same key.
 */
#include "player/PictureState.h"

namespace vesk
{

PictureState::PictureState(const PlaySequence *sequence, std::shared_ptr<PlayerState> state, QObject *parent)
    : QObject(parent)
    , m_sequence(sequence)
    , m_state(std::move(state))
{
    connect(sequence, &PlaySequence::opened, this, [this] {
        if (!m_stopped)
            _set(m_state->pictureOf(itemKey(m_sequence->item())), false);
    });
}

QString PictureState::itemKey(const PlayItem &item)
{
    if (item.channel)
        return QStringLiteral("live:%1").arg(item.channel->id);
    return item.resumeKey.value_or(item.url);
}

void PictureState::setEngine(PlayerEngine *engine)
{
    m_engine = engine;
    _apply();
}

void PictureState::setAspect(Aspect aspect)
{
    if (!m_stopped)
        _set({ aspect, m_picture.zoom }, true);
}

void PictureState::zoomBy(int steps)
{
    // From 190, two steps would give 210 and stop at 200.
    if (!m_stopped)
        _set({ m_picture.aspect, qBound(minZoom, m_picture.zoom + steps * zoomStep, maxZoom) }, true);
}

void PictureState::resetZoom()
{
    if (!m_stopped)
        _set({ m_picture.aspect, 100 }, true);
}

void PictureState::_set(const Picture &picture, bool keep)
{
    // Saved before the equality test, so choosing the picture already in use is still recorded for
    // this item.
    if (keep)
        m_state->savePicture(itemKey(m_sequence->item()), picture);
    if (picture == m_picture)
        return;
    m_picture = picture;
    _apply();
    emit changed();
}

void PictureState::_apply()
{
    if (m_engine)
        m_engine->setPicture(m_picture.aspect, m_picture.zoom);
}

} // namespace vesk
