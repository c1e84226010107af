/*
 * Drives the on-screen controls, pause, seeking and volume through a borrowed engine that may be
 * null or go away. Actions that touch the engine first ask _acts(), so they do nothing without an
 * engine or after stop(). Two single-shot timers delay work: one hides the controls, the other
 * writes the last volume to PlayerState. Volume changes go to the engine at once and wait in
 * m_soundToStore until that timer or stop() stores them.
 */
#include "player/OnDemandState.h"

#include "base/logic/TimeText.h"

#include <QTimer>

namespace vesk
{

OnDemandState::OnDemandState(std::shared_ptr<PlayerState> state, PlayerTimings timings, QObject *parent)
    : QObject(parent)
    , m_state(std::move(state))
    , m_controlsTimer(new QTimer(this))
    , m_soundTimer(new QTimer(this))
{
    m_soundTimer->setInterval(timings.soundSave);
    m_soundTimer->setSingleShot(true);
    connect(m_soundTimer, &QTimer::timeout, this, &OnDemandState::_storeSound);
    m_controlsTimer->setInterval(timings.controls);
    m_controlsTimer->setSingleShot(true);
    connect(m_controlsTimer, &QTimer::timeout, this, [this] {
        // A timeout during a pause is spent without effect, and the timer does not repeat. That is
        // why togglePause calls showControls, which starts a new countdown.
        if (!m_stopped && !paused())
            _setControlsShown(false);
    });
}

void OnDemandState::setEngine(PlayerEngine *engine)
{
    m_engine = engine;
    if (engine && !m_stopped) {
        m_volumeBeforeMute = m_state->volume();
        engine->setVolume(m_state->muted() ? 0 : m_volumeBeforeMute);
    }
}

void OnDemandState::stop()
{
    m_stopped = true;
    m_controlsTimer->stop();
    m_soundTimer->stop();
    // Called directly because the timer that would have done it has just been stopped. The
    // exchange in _storeSound empties the pending value, so nothing is stored twice.
    _storeSound();
}

void OnDemandState::_keepSound(double volume, bool muted)
{
    m_soundToStore = { qRound(volume), muted };
    m_soundTimer->start();
}

void OnDemandState::_storeSound()
{
    if (const auto sound = std::exchange(m_soundToStore, std::nullopt))
        m_state->saveSound(sound->first, sound->second);
}

void OnDemandState::showControls()
{
    if (m_stopped)
        return;
    _setControlsShown(true);
    m_controlsTimer->start();
}

void OnDemandState::_setControlsShown(bool shown)
{
    if (m_controlsShown == shown)
        return;
    m_controlsShown = shown;
    emit controlsShownChanged();
}

void OnDemandState::togglePause()
{
    if (!_acts())
        return;
    m_engine->setPaused(!m_engine->paused());
    showControls();
}

void OnDemandState::seekTo(double seconds)
{
    if (!_acts())
        return;
    qint64 target = qMax<qint64>(0, qint64(seconds * 1000));
    // For a 60000 ms item, a seek to 70 s gives 70000 and is cut to 59000. A length of 0 sets no
    // upper limit.
    if (const qint64 length = m_engine->durationMs(); length > 0)
        target = qMin(target, qMax<qint64>(0, length - 1000));
    m_engine->seek(target);
}

void OnDemandState::seekBy(qint64 stepMs)
{
    if (_acts())
        seekTo((m_engine->positionMs() + stepMs) / 1000.0);
}

void OnDemandState::setVolume(double volume)
{
    if (!_acts())
        return;
    volume = qBound(0.0, volume, 100.0);
    m_engine->setVolume(volume);
    _keepSound(volume, false);
}

void OnDemandState::changeVolumeBy(double by)
{
    showControls();
    if (_acts())
        setVolume(m_engine->volume() + by);
}

void OnDemandState::toggleMute()
{
    if (!_acts())
        return;
    if (m_engine->volume() > 0) {
        m_volumeBeforeMute = m_engine->volume();
        m_engine->setVolume(0);
        // The level from before the mute is stored, not 0, so a later engine can start silent and
        // still return to it.
        _keepSound(m_volumeBeforeMute, true);
    } else {
        const double level = m_volumeBeforeMute > 0 ? m_volumeBeforeMute : 100;
        m_engine->setVolume(level);
        _keepSound(level, false);
    }
}

QString OnDemandState::timeText() const
{
    return ui::durationText(qint64(position())) + QStringLiteral(" / ") + ui::durationText(qint64(duration()));
}

} // namespace vesk
