#pragma once
// The controls of a movie or an episode: whether they show (for a while after the pointer moves or a
// control key; a paused item keeps them, as a still picture without them would look stuck), where
// playback is and how long the item is, pause and volume, and what the controls do with them. It reads
// the engine and signals what the engine reports. The volume and mute are kept across items and runs:
// every engine starts with them. A new volume is stored once it rests (a dragged slider moves it many
// times a second) and when the player closes.

#include "player/PlayerEngine.h"
#include "player/PlayerState.h"
#include "player/PlayerTimings.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <utility>

class QTimer;

namespace vesk
{

class OnDemandState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the player controller.")

    Q_PROPERTY(bool controlsShown READ controlsShown NOTIFY controlsShownChanged)
    // In seconds; timeText is "12:05 / 1:45:00".
    Q_PROPERTY(double position READ position NOTIFY timeChanged)
    Q_PROPERTY(double duration READ duration NOTIFY timeChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    // An item is loaded and not paused: the display stays awake.
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

public:
    OnDemandState(std::shared_ptr<PlayerState> state, PlayerTimings timings, QObject *parent = nullptr);

    // Left and Right move an item this far back and on.
    static constexpr qint64 seekStepMs = 10'000;
    // Arrow Up and Down and a wheel notch, in percent.
    static constexpr double volumeStep = 5;

    // The engine the controls act on, whose events the controller hands on as this object's signals.
    void setEngine(PlayerEngine *engine);
    // Ends the timers and stores a volume not stored yet; the controls no longer act.
    void stop();

    // Shows the controls and starts their time again; while paused they stay.
    void showControls();
    // Shown while paused; once playing again they hide after the usual while.
    void togglePause();
    // Within the item: not before its start, and not past a second before its end, where the item would
    // end at once.
    void seekTo(double seconds);
    void seekBy(qint64 stepMs);
    void setVolume(double volume);
    // The volume moves by `by` percent, and the controls show it for the usual while, as after M.
    void changeVolumeBy(double by);
    // Silences, or gives back the volume it silenced.
    void toggleMute();

    bool controlsShown() const { return m_controlsShown; }
    double position() const { return m_engine ? m_engine->positionMs() / 1000.0 : 0; }
    double duration() const { return m_engine ? m_engine->durationMs() / 1000.0 : 0; }
    QString timeText() const;
    bool paused() const { return m_engine && m_engine->paused(); }
    double volume() const { return m_engine ? m_engine->volume() : 100; }
    bool playing() const { return m_engine && m_engine->playing(); }

signals:
    void controlsShownChanged();
    void timeChanged();
    void pausedChanged();
    void volumeChanged();
    void playingChanged();

private:
    void _setControlsShown(bool shown);
    void _keepSound(double volume, bool muted);
    void _storeSound();
    bool _acts() const { return m_engine && !m_stopped; }

    std::shared_ptr<PlayerState> m_state;
    QPointer<PlayerEngine> m_engine;
    QTimer *m_controlsTimer;
    QTimer *m_soundTimer;
    bool m_controlsShown = false;
    // The sound to store: the volume and whether it is silenced.
    std::optional<std::pair<int, bool>> m_soundToStore;
    double m_volumeBeforeMute = 100;
    bool m_stopped = false;
};

} // namespace vesk
