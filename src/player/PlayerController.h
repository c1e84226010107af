#pragma once
// One open player screen. Its state lives in parts, each signalling its own changes: the play sequence
// (which item plays, zapping, number entry, error and buffering), the live overlay (its showing, the
// channel list, the guide lines), the on-demand controls, the clock, the picture, the tracks panel and
// the stream information. The controller makes the
// engine, hands its events to the parts, tears everything down once, and holds the player's one key
// table: input from the screen comes in here and goes on to the part it is for. The QML screen draws
// the parts' properties.

#include "player/CatchupState.h"
#include "player/LiveOverlayState.h"
#include "player/OnDemandState.h"
#include "player/PictureState.h"
#include "player/PlaySequence.h"
#include "player/PlayerClock.h"
#include "player/StreamInfoState.h"
#include "player/TracksPanelState.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace vesk
{

class PlayerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through PlayerScreen::open.")

    Q_PROPERTY(QObject *engine READ engine NOTIFY engineChanged)
    // With their namespace: the QML tooling of Qt 6.4 finds a property's type by the name written here.
    Q_PROPERTY(vesk::PlaySequence *sequence READ sequence CONSTANT)
    Q_PROPERTY(vesk::LiveOverlayState *overlay READ overlay CONSTANT)
    Q_PROPERTY(vesk::OnDemandState *onDemand READ onDemand CONSTANT)
    Q_PROPERTY(vesk::PlayerClock *clock READ clock CONSTANT)
    Q_PROPERTY(vesk::PictureState *picture READ picture CONSTANT)
    Q_PROPERTY(vesk::TracksPanelState *tracks READ tracks CONSTANT)
    Q_PROPERTY(vesk::StreamInfoState *streamInfo READ streamInfo CONSTANT)
    Q_PROPERTY(vesk::CatchupState *catchup READ catchup CONSTANT)
    // The window is in full screen; the screen keeps it up to date.
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)

public:
    using EngineFactory = std::function<std::unique_ptr<PlayerEngine>()>;
    using Clock = PlayerClock::Now;

    PlayerController(QList<PlayItem> items, int index, std::shared_ptr<PlayerState> state, EngineFactory makeEngine,
        PlayerTimings timings = {}, Clock clock = &QDateTime::currentDateTime, QObject *parent = nullptr);
    ~PlayerController() override;

    static inline const QString &errorText = PlaySequence::errorText;
    static inline const QString &engineErrorText = PlaySequence::engineErrorText;
    static constexpr qint64 seekStepMs = OnDemandState::seekStepMs;
    static constexpr double volumeStep = OnDemandState::volumeStep;

    // The engine player, made on first use; null when it could not be made.
    PlayerEngine *player();
    PlayerEngine *createPlayer();

    // Set-up when the screen is first shown: engine events, the clock, the first item.
    Q_INVOKABLE void start();
    // Asks the screen to close; the screen's removal then tears the player down.
    Q_INVOKABLE void close();
    // Saves the position, drops the engine events, stops the parts and releases the engine. Once.
    Q_INVOKABLE void tearDown();
    bool isClosed() const { return m_closed; }

    // Input from the screen. A key the player handles stops there; the others go on to the focus
    // handling around it.
    bool handleKey(const QKeyEvent &event);
    Q_INVOKABLE bool keyPressed(int key, int modifiers, const QString &text, bool autoRepeat);
    // The pointer is at (x, y); the same place again is no movement.
    Q_INVOKABLE void pointerMoved(double x, double y);
    // The error panel's "Retry": opens the current item again.
    Q_INVOKABLE void retry();
    // The header's buttons.
    Q_INVOKABLE void previous() { m_sequence->go(index() - 1); }
    Q_INVOKABLE void next() { m_sequence->go(index() + 1); }
    Q_INVOKABLE void toggleDrawer() { m_overlay->toggleDrawer(); }
    Q_INVOKABLE void pickChannel(int row);
    // The on-demand controls.
    Q_INVOKABLE void togglePause() { m_onDemand->togglePause(); }
    Q_INVOKABLE void seekTo(double seconds) { m_onDemand->seekTo(seconds); }
    Q_INVOKABLE void setVolume(double volume) { m_onDemand->setVolume(volume); }
    Q_INVOKABLE void toggleMute() { m_onDemand->toggleMute(); }
    // The wheel over the video of an on-demand item: `steps` notches up (down when negative).
    Q_INVOKABLE void wheelTurned(double steps);
    // The tracks panel and the picture.
    Q_INVOKABLE void toggleTracks() { m_tracks->toggle(); }
    Q_INVOKABLE void chooseTrackRow(int row) { m_tracks->choose(row); }
    Q_INVOKABLE void zoomBy(int steps) { m_picture->zoomBy(steps); }
    Q_INVOKABLE void toggleStreamInfo() { m_streamInfo->toggle(); }
    // The archive: "Watch from start", the seek bar over the programme and "LIVE".
    Q_INVOKABLE void watchFromStart();
    Q_INVOKABLE void seekProgrammeTo(double seconds) { m_catchup->seekTo(seconds); }
    Q_INVOKABLE void goLive() { m_catchup->goLive(); }

    QObject *engine() const { return m_player.get(); }
    PlaySequence *sequence() const { return m_sequence; }
    LiveOverlayState *overlay() const { return m_overlay; }
    OnDemandState *onDemand() const { return m_onDemand; }
    PlayerClock *clock() const { return m_clock; }
    PictureState *picture() const { return m_picture; }
    TracksPanelState *tracks() const { return m_tracks; }
    StreamInfoState *streamInfo() const { return m_streamInfo; }
    CatchupState *catchup() const { return m_catchup; }
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool fullScreen);

    // The parts' state as the app's C++ side reads it.
    ChannelListModel *channels() const { return m_sequence->channels(); }
    int itemCount() const { return m_sequence->itemCount(); }
    bool live() const { return m_sequence->live(); }
    int index() const { return m_sequence->index(); }
    int shown() const { return m_sequence->shown(); }
    QString headerTitle() const { return m_sequence->headerTitle(); }
    QString error() const { return m_sequence->error(); }
    bool hasError() const { return m_sequence->hasError(); }
    bool spinnerVisible() const { return m_sequence->spinnerVisible(); }
    QString digits() const { return m_sequence->digits(); }
    bool channelListButton() const { return m_sequence->channelListButton(); }
    bool previousNextButtons() const { return m_sequence->previousNextButtons(); }
    bool overlayShown() const { return m_overlay->overlayShown(); }
    bool overlayVisible() const { return m_overlay->overlayVisible(); }
    bool drawerOpen() const { return m_overlay->drawerOpen(); }
    QString shownName() const { return m_overlay->shownName(); }
    QString nowPlaying() const { return m_overlay->nowPlaying(); }
    bool guideVisible() const { return m_overlay->guideVisible(); }
    bool hasCurrentProgramme() const { return m_overlay->hasCurrentProgramme(); }
    QString programmeTimes() const { return m_overlay->programmeTimes(); }
    QString programmeTitle() const { return m_overlay->programmeTitle(); }
    double programmeProgress() const { return m_overlay->programmeProgress(); }
    QString nextProgramme() const { return m_overlay->nextProgramme(); }
    const QList<EpgEntry> &guide() const { return m_overlay->guide(); }
    bool controlsShown() const { return m_onDemand->controlsShown(); }
    double position() const { return m_onDemand->position(); }
    double duration() const { return m_onDemand->duration(); }
    QString timeText() const { return m_onDemand->timeText(); }
    bool paused() const { return m_onDemand->paused(); }
    double volume() const { return m_onDemand->volume(); }
    bool playing() const { return m_onDemand->playing(); }

signals:
    // A part's state changed (the clock's ticks aside): the screen keeps the keyboard focus through it.
    void changed();
    void engineChanged();
    // The on-demand part's position, duration, pause, volume or playing changed.
    void playbackChanged();
    void closeRequested();
    // A key asks to switch full screen on or off (F11, Alt+Enter, Escape in full screen).
    void fullScreenToggleRequested();
    // G on a live item: the screen closes the player and opens the programme guide.
    void guideRequested();
    void fullScreenChanged();
    // The player was torn down.
    void closed();

private:
    void _subscribe(PlayerEngine *engine);
    void _forwardChanges();
    bool _onKey(const QKeyEvent &event);
    bool _controlKey(const QKeyEvent &event);
    bool _panelKey(const QKeyEvent &event);
    bool _pictureKey(const QKeyEvent &event);
    bool _catchupKey(const QKeyEvent &event);

    std::unique_ptr<PlayerEngine> m_player;
    EngineFactory m_makeEngine;
    PlayerClock *m_clock;
    PlaySequence *m_sequence;
    LiveOverlayState *m_overlay;
    OnDemandState *m_onDemand;
    PictureState *m_picture;
    TracksPanelState *m_tracks;
    StreamInfoState *m_streamInfo;
    CatchupState *m_catchup;
    QList<QMetaObject::Connection> m_subscriptions;
    std::optional<QPointF> m_pointer;
    bool m_fullScreen = false;
    bool m_started = false;
    bool m_closed = false;
};

} // namespace vesk
