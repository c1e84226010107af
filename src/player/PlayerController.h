#pragma once
// The state and behaviour of one open player screen: which item plays, opening it on the engine with
// its start position and headers, saving resume positions, moving on at the end of an item, the
// programme guide, and everything the keyboard and the mouse do (overlay, zapping, number entry,
// channel list, and the on-demand controls: pause, seek, volume). The one key table of the player is
// here. The QML screen only draws these properties and forwards input.

#include "player/ChannelListModel.h"
#include "player/PlayItem.h"
#include "player/PlayerEngine.h"
#include "player/PlayerState.h"
#include "player/PlayerTimings.h"
#include "player/SwitchTrace.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class QKeyEvent;

namespace vesk
{

class PlayerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through PlayerScreen::open.")

    Q_PROPERTY(QObject *engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(ChannelListModel *channels READ channels CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount CONSTANT)

    // The item and the screen's state.
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int shown READ shown NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool spinnerVisible READ spinnerVisible NOTIFY changed)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY changed)
    Q_PROPERTY(bool drawerOpen READ drawerOpen NOTIFY changed)
    Q_PROPERTY(QString digits READ digits NOTIFY changed)
    Q_PROPERTY(bool controlsShown READ controlsShown NOTIFY changed)
    // The window is in full screen; the screen keeps it up to date.
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)
    // The on-demand controls, in seconds; timeText is "12:05 / 1:45:00".
    Q_PROPERTY(double position READ position NOTIFY playbackChanged)
    Q_PROPERTY(double duration READ duration NOTIFY playbackChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY playbackChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY playbackChanged)
    Q_PROPERTY(double volume READ volume NOTIFY playbackChanged)
    // An item is loaded and not paused: the display stays awake.
    Q_PROPERTY(bool playing READ playing NOTIFY playbackChanged)
    Q_PROPERTY(QString clock READ clock NOTIFY changed)
    Q_PROPERTY(bool channelListButton READ channelListButton CONSTANT)
    Q_PROPERTY(bool previousNextButtons READ previousNextButtons NOTIFY changed)

    // The channel in the bottom panel: the playing one, or the zap preview.
    Q_PROPERTY(bool shownHasChannel READ shownHasChannel NOTIFY changed)
    Q_PROPERTY(QString shownNumber READ shownNumber NOTIFY changed)
    Q_PROPERTY(QString shownName READ shownName NOTIFY changed)
    Q_PROPERTY(QString shownIcon READ shownIcon NOTIFY changed)
    Q_PROPERTY(QString nowPlaying READ nowPlaying NOTIFY changed)

    // The guide lines, only while no zap preview is shown.
    Q_PROPERTY(bool guideVisible READ guideVisible NOTIFY changed)
    Q_PROPERTY(bool hasCurrentProgramme READ hasCurrentProgramme NOTIFY changed)
    Q_PROPERTY(QString programmeTimes READ programmeTimes NOTIFY changed)
    Q_PROPERTY(QString programmeTitle READ programmeTitle NOTIFY changed)
    Q_PROPERTY(double programmeProgress READ programmeProgress NOTIFY changed)
    Q_PROPERTY(QString nextProgramme READ nextProgramme NOTIFY changed)

public:
    using EngineFactory = std::function<std::unique_ptr<PlayerEngine>()>;
    using Clock = std::function<QDateTime()>;

    PlayerController(QList<PlayItem> items, int index, std::shared_ptr<PlayerState> state, EngineFactory makeEngine,
        PlayerTimings timings = {}, Clock clock = &QDateTime::currentDateTime, QObject *parent = nullptr);
    ~PlayerController() override;

    static const QString errorText;
    // What the error panel says when the engine cannot play at all.
    static const QString engineErrorText;
    // Left and Right move an on-demand item this far back and on.
    static constexpr qint64 seekStepMs = 10'000;
    // Arrow Up and Down and a wheel notch on an on-demand item, in percent.
    static constexpr double volumeStep = 5;

    // The engine player, made on first use; null when it could not be made.
    PlayerEngine *player();
    PlayerEngine *createPlayer();

    // Set-up when the screen is first shown: engine events, the clock, the first item.
    Q_INVOKABLE void start();
    // Asks the screen to close; the screen's removal then tears the player down.
    Q_INVOKABLE void close();
    // Saves the position, drops the engine events, stops the timers and releases the engine. Once.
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
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void toggleDrawer();
    Q_INVOKABLE void pickChannel(int row);
    // The on-demand controls.
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void seekTo(double seconds);
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void toggleMute();
    // The wheel over the video of an on-demand item: `steps` notches up (down when negative).
    Q_INVOKABLE void wheelTurned(double steps);

    // Properties.
    QObject *engine() const { return m_player.get(); }
    ChannelListModel *channels() const { return m_channels; }
    int itemCount() const { return int(m_items.size()); }
    bool live() const { return _item().channel != nullptr; }
    int index() const { return m_index; }
    int shown() const { return m_shown; }
    QString headerTitle() const;
    QString error() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    bool buffering() const { return m_buffering; }
    bool spinnerVisible() const { return m_buffering && !m_error; }
    bool overlayShown() const { return m_overlayShown; }
    bool overlayVisible() const { return live() && (m_overlayShown || m_drawerOpen) && !m_error; }
    bool drawerOpen() const { return m_drawerOpen; }
    QString digits() const { return m_digits; }
    bool controlsShown() const { return m_controlsShown; }
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool fullScreen);
    QString clock() const;
    bool channelListButton() const { return live() && itemCount() > 1; }
    bool previousNextButtons() const { return !live() && itemCount() > 1; }
    bool shownHasChannel() const { return shownChannel() != nullptr; }
    QString shownNumber() const;
    QString shownName() const;
    QString shownIcon() const;
    QString nowPlaying() const;
    bool guideVisible() const { return m_shown == m_index; }
    bool hasCurrentProgramme() const;
    QString programmeTimes() const;
    QString programmeTitle() const;
    double programmeProgress() const;
    QString nextProgramme() const;
    const QList<EpgEntry> &guide() const { return m_guide; }
    double position() const;
    double duration() const;
    QString timeText() const;
    bool paused() const { return m_player && m_player->paused(); }
    double volume() const { return m_player ? m_player->volume() : 100; }
    bool playing() const { return m_player && m_player->playing(); }

signals:
    // Redraw: any of the properties may have changed.
    void changed();
    void engineChanged();
    // Position, duration, pause, volume or playing changed.
    void playbackChanged();
    void closeRequested();
    // A key asks to switch full screen on or off (F11, Alt+Enter, Escape in full screen).
    void fullScreenToggleRequested();
    void fullScreenChanged();
    // The player was torn down.
    void closed();

private:
    // The player's own steps, named as its design names them.
    void _play();
    void _go(int i);
    void _saveResume();
    void _showOverlay();
    bool _onKey(const QKeyEvent &event);
    bool _controlKey(const QKeyEvent &event);
    void _typeDigit(int digit);
    void _zapBy(int step);

    const PlayItem &_item() const { return m_items[m_index]; }
    void _subscribe(PlayerEngine *engine);
    const LiveChannel *shownChannel() const;
    void _onPosition(qint64 positionMs);
    void _onCompleted(bool completed);
    void _endDigits();
    QCoro::Task<> _requestGuide(std::shared_ptr<ContentSource> source, qint64 channelId);
    QTimer *makeTimer(std::chrono::milliseconds interval, bool singleShot, void (PlayerController::*fired)());
    void _hideOverlay();
    void _endZap();
    void _showControls();
    void _changeVolume(double by);
    void _hideControls();
    void _redraw();

    const QList<PlayItem> m_items;
    std::shared_ptr<PlayerState> m_state;
    EngineFactory m_makeEngine;
    PlayerTimings m_timings;
    Clock m_now;
    ChannelListModel *m_channels;

    std::unique_ptr<PlayerEngine> m_player;
    int m_index;
    int m_shown;
    std::optional<QString> m_error;
    bool m_buffering = true;
    bool m_overlayShown = true;
    bool m_drawerOpen = false;
    QList<EpgEntry> m_guide;
    QString m_digits;
    QList<QMetaObject::Connection> m_subscriptions;
    QTimer *m_overlayTimer;
    QTimer *m_zapTimer;
    QTimer *m_digitTimer;
    QTimer *m_clockTimer;
    QTimer *m_controlsTimer;
    QDateTime m_lastSave;
    int m_zapTarget = 0;
    std::optional<QPointF> m_pointer;
    bool m_controlsShown = false;
    bool m_fullScreen = false;
    double m_volumeBeforeMute = 100;
    bool m_started = false;
    bool m_closed = false;
    SwitchTrace m_switchTrace;
};

} // namespace vesk
