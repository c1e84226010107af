#include "player/PlayerController.h"

#include "logging/Logging.h"

#include <QKeyEvent>

namespace vesk
{

PlayerController::PlayerController(QList<PlayItem> items, int index, std::shared_ptr<PlayerState> state,
    EngineFactory makeEngine, PlayerTimings timings, Clock clock, QObject *parent)
    : QObject(parent)
    , m_makeEngine(std::move(makeEngine))
    , m_clock(new PlayerClock(clock, timings.clock, this))
    , m_sequence(new PlaySequence(std::move(items), index, state, timings, clock, this))
    , m_overlay(new LiveOverlayState(m_sequence, m_clock, state, timings, this))
    , m_onDemand(new OnDemandState(state, timings, this))
    , m_picture(new PictureState(m_sequence, state, this))
    , m_tracks(new TracksPanelState(m_picture, state, this))
    , m_streamInfo(new StreamInfoState(timings, this))
    , m_catchup(new CatchupState(m_sequence, m_overlay, state, clock, this))
{
    m_sequence->setFailover([catchup = m_catchup] { return catchup->failed(); });
    _forwardChanges();
}

PlayerController::~PlayerController()
{
    // Does nothing when close() has already run.
    tearDown();
}

void PlayerController::_forwardChanges()
{
    for (const auto signal : { &PlaySequence::indexChanged, &PlaySequence::shownChanged, &PlaySequence::errorChanged,
             &PlaySequence::spinnerVisibleChanged, &PlaySequence::digitsChanged })
        connect(m_sequence, signal, this, &PlayerController::changed);
    for (const auto signal : { &LiveOverlayState::overlayShownChanged, &LiveOverlayState::drawerOpenChanged,
             &LiveOverlayState::nowPlayingChanged, &LiveOverlayState::guideLinesChanged })
        connect(m_overlay, signal, this, &PlayerController::changed);
    connect(m_onDemand, &OnDemandState::controlsShownChanged, this, &PlayerController::changed);
    connect(m_tracks, &TracksPanelState::openChanged, this, &PlayerController::changed);
    connect(m_streamInfo, &StreamInfoState::visibleChanged, this, &PlayerController::changed);
    connect(m_sequence, &PlaySequence::liveChanged, this, &PlayerController::changed);
    connect(m_catchup, &CatchupState::programmeChanged, this, &PlayerController::changed);
    // A programme of the archive starts with its controls up, as its title and times are there.
    connect(m_catchup, &CatchupState::activeChanged, m_onDemand, [this] {
        if (m_catchup->active())
            m_onDemand->showControls();
    });
    for (const auto signal : { &OnDemandState::timeChanged, &OnDemandState::pausedChanged,
             &OnDemandState::volumeChanged, &OnDemandState::playingChanged })
        connect(m_onDemand, signal, this, &PlayerController::playbackChanged);
}

PlayerEngine *PlayerController::player()
{
    // Made on first use. After a failed attempt m_player is still null, so the next call asks the
    // factory again.
    return m_player ? m_player.get() : createPlayer();
}

PlayerEngine *PlayerController::createPlayer()
{
    // The libmpv engine sets its options on itself as it is made.
    m_player = m_makeEngine();
    if (!m_player)
        qCWarning(lcPlayer) << "the video engine could not be made";
    m_sequence->setEngine(m_player.get());
    m_onDemand->setEngine(m_player.get());
    m_picture->setEngine(m_player.get());
    m_tracks->setEngine(m_player.get());
    m_streamInfo->setEngine(m_player.get());
    m_catchup->setEngine(m_player.get());
    emit engineChanged();
    return m_player.get();
}

void PlayerController::start()
{
    if (m_started || m_closed)
        return;
    m_started = true;
    m_clock->start();
    if (PlayerEngine *engine = player())
        _subscribe(engine);
    const std::optional<CatchupProgramme> &programme = m_sequence->item().catchup;
    if (!programme || !m_catchup->watch(*programme))
        m_sequence->play();
}

void PlayerController::_subscribe(PlayerEngine *engine)
{
    PlaySequence *sequence = m_sequence;
    OnDemandState *onDemand = m_onDemand;
    CatchupState *catchup = m_catchup;
    m_subscriptions = {
        // An archive form the server refuses moves on to the next.
        connect(engine, &PlayerEngine::errorOccurred, sequence,
            [sequence, catchup] {
                if (!catchup->failed())
                    sequence->fail(errorText);
            }),
        connect(engine, &PlayerEngine::bufferingChanged, sequence, &PlaySequence::setBuffering),
        connect(engine, &PlayerEngine::bufferingChanged, catchup, &CatchupState::onBuffering),
        connect(engine, &PlayerEngine::positionChanged, sequence, &PlaySequence::onPosition),
        connect(engine, &PlayerEngine::positionChanged, catchup, &CatchupState::onPosition),
        connect(engine, &PlayerEngine::completedChanged, sequence, &PlaySequence::onCompleted),
        connect(engine, &PlayerEngine::completedChanged, catchup, &CatchupState::onCompleted),
        connect(engine, &PlayerEngine::startFailed, sequence, [sequence] { sequence->fail(engineErrorText); }),
        connect(engine, &PlayerEngine::positionChanged, onDemand, &OnDemandState::timeChanged),
        connect(engine, &PlayerEngine::durationChanged, onDemand, &OnDemandState::timeChanged),
        connect(engine, &PlayerEngine::pausedChanged, onDemand, &OnDemandState::pausedChanged),
        connect(engine, &PlayerEngine::volumeChanged, onDemand, &OnDemandState::volumeChanged),
        connect(engine, &PlayerEngine::playingChanged, onDemand, &OnDemandState::playingChanged),
    };
}

void PlayerController::close()
{
    // closed() is sent from within tearDown, so it arrives before closeRequested().
    tearDown();
    emit closeRequested();
}

void PlayerController::tearDown()
{
    if (m_closed)
        return;
    m_sequence->saveResume();
    m_closed = true;
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();
    m_clock->stop();
    m_sequence->stop();
    m_overlay->stop();
    m_onDemand->stop();
    m_picture->stop();
    m_tracks->stop();
    m_streamInfo->stop();
    m_catchup->stop();
    if (m_player) {
        m_sequence->setEngine(nullptr);
        m_onDemand->setEngine(nullptr);
        m_picture->setEngine(nullptr);
        m_tracks->setEngine(nullptr);
        m_streamInfo->setEngine(nullptr);
        m_catchup->setEngine(nullptr);
        m_player->release();
        // Not deleted at once: the engine may be in the middle of delivering an event.
        m_player.release()->deleteLater();
        emit engineChanged();
    }
    emit closed();
}

void PlayerController::retry()
{
    // An engine that could not be made is tried again.
    if (!m_player && !m_closed && createPlayer())
        _subscribe(m_player.get());
    if (m_catchup->active())
        m_catchup->retry();
    else
        m_sequence->retry();
}

void PlayerController::watchFromStart()
{
    if (!m_closed && m_catchup->watchFromStart())
        m_onDemand->showControls();
}

void PlayerController::pickChannel(int row)
{
    if (m_closed)
        return;
    m_overlay->closeDrawer();
    m_sequence->go(row);
}

void PlayerController::setFullScreen(bool fullScreen)
{
    if (m_fullScreen == fullScreen)
        return;
    m_fullScreen = fullScreen;
    emit fullScreenChanged();
}

void PlayerController::wheelTurned(double steps)
{
    if (!live() && !m_closed)
        m_onDemand->changeVolumeBy(steps * volumeStep);
}

void PlayerController::pointerMoved(double x, double y)
{
    // Hover updates also come while the pointer rests and the picture changes under it.
    const QPointF at(x, y);
    if (m_closed || m_pointer == at)
        return;
    m_pointer = at;
    if (live())
        m_overlay->show();
    else
        m_onDemand->showControls();
}

// --- The key table. ----------------------------------------------------------------------------------

bool PlayerController::keyPressed(int key, int modifiers, const QString &text, bool autoRepeat)
{
    // The event lives on the stack and is handled before this returns. The result tells the caller
    // whether the key was used.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text, autoRepeat);
    return handleKey(event);
}

bool PlayerController::handleKey(const QKeyEvent &event)
{
    return _onKey(event) || (!m_sequence->item().channel && _controlKey(event));
}

bool PlayerController::_onKey(const QKeyEvent &event)
{
    // Key-down and key-repeat only; a repeat is a key-down with the repeat mark.
    if (event.type() != QEvent::KeyPress || m_closed)
        return false;
    const int key = event.key();
    // F11 and Alt+Enter switch full screen for live and on-demand items alike; before the Enter of the
    // channel list and of the tracks panel.
    if (key == Qt::Key_F11
        || ((key == Qt::Key_Return || key == Qt::Key_Enter) && event.modifiers().testFlag(Qt::AltModifier))) {
        if (!event.isAutoRepeat())
            emit fullScreenToggleRequested();
        return true;
    }
    if (_panelKey(event) || _catchupKey(event))
        return true;
    // A channel's archive zaps as its live stream does.
    const bool isLive = m_sequence->item().channel != nullptr;
    if (key == Qt::Key_Escape) {
        if (m_streamInfo->isVisible())
            m_streamInfo->hide();
        else if (isLive && m_overlay->drawerOpen())
            m_overlay->closeDrawer();
        else if (m_fullScreen)
            // Out of full screen first; the next Escape closes the player.
            emit fullScreenToggleRequested();
        else
            close();
        return true;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        const int step = key == Qt::Key_PageUp ? -1 : 1;
        if (isLive) {
            m_sequence->zapBy(step);
            m_overlay->show();
        } else {
            m_sequence->go(index() + step);
        }
        return true;
    }
    // The panel and the stream information show and hide once per press, however long it is held.
    if (key == Qt::Key_A || key == Qt::Key_I) {
        if (!event.isAutoRepeat())
            key == Qt::Key_A ? m_tracks->toggle() : m_streamInfo->toggle();
        return true;
    }
    if (_pictureKey(event))
        return true;
    if (!isLive)
        return false;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        m_sequence->zapBy(key == Qt::Key_Up ? -1 : 1);
        m_overlay->show();
        return true;
    }
    if (m_catchup->active())
        return false;
    // The main Enter key is Key_Return; the keypad's is Key_Enter.
    if (key == Qt::Key_L || key == Qt::Key_Return) {
        m_overlay->toggleDrawer();
        return true;
    }
    if (key == Qt::Key_F) {
        m_overlay->toggleFavourite();
        return true;
    }
    if (key == Qt::Key_S) {
        if (!event.isAutoRepeat())
            watchFromStart();
        if (!m_catchup->active())
            m_overlay->show();
        return true;
    }
    if (key == Qt::Key_G) {
        if (!event.isAutoRepeat())
            emit guideRequested();
        return true;
    }
    const QString text = event.text();
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        m_sequence->typeDigit(text[0].unicode() - u'0');
        return true;
    }
    m_overlay->show();
    return false;
}

// The on-demand controls' own keys, for the keys the table above passes on. Each shows the controls
// for a while, as a mouse movement does, so the new position, pause state or volume can be seen.
bool PlayerController::_controlKey(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || m_closed)
        return false;
    switch (event.key()) {
    case Qt::Key_Space:
        m_onDemand->showControls();
        // A held key repeats; one press is one toggle.
        if (!event.isAutoRepeat())
            m_onDemand->togglePause();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        m_onDemand->showControls();
        m_onDemand->seekBy(event.key() == Qt::Key_Left ? -seekStepMs : seekStepMs);
        return true;
    case Qt::Key_M:
        m_onDemand->showControls();
        if (!event.isAutoRepeat())
            m_onDemand->toggleMute();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_onDemand->changeVolumeBy(event.key() == Qt::Key_Up ? volumeStep : -volumeStep);
        return true;
    default:
        return false;
    }
}

// While an archive plays: pause, seek over the programme (each seek opens the archive again), its
// start again, and back to live. Each shows the controls for a while.
bool PlayerController::_catchupKey(const QKeyEvent &event)
{
    if (!m_catchup->active())
        return false;
    const bool once = !event.isAutoRepeat();
    switch (event.key()) {
    case Qt::Key_Space:
        if (once)
            m_onDemand->togglePause();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        m_catchup->seekBy(event.key() == Qt::Key_Left ? -seekStepMs : seekStepMs);
        break;
    case Qt::Key_S:
        if (once)
            m_catchup->seekTo(0);
        break;
    case Qt::Key_End:
        if (once)
            m_catchup->goLive();
        return true;
    case Qt::Key_M:
        if (once)
            m_onDemand->toggleMute();
        break;
    default:
        return false;
    }
    m_onDemand->showControls();
    return true;
}

// While the tracks panel is open, its keys move its cursor, choose the row there and close it; the
// other keys keep their meaning.
bool PlayerController::_panelKey(const QKeyEvent &event)
{
    if (!m_tracks->isOpen())
        return false;
    switch (event.key()) {
    case Qt::Key_Escape:
        m_tracks->close();
        return true;
    case Qt::Key_A:
        if (!event.isAutoRepeat())
            m_tracks->close();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_tracks->moveCursor(event.key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event.isAutoRepeat())
            m_tracks->chooseAtCursor();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (m_tracks->cursorOnZoom())
            m_picture->zoomBy(event.key() == Qt::Key_Left ? -1 : 1);
        return true;
    default:
        return false;
    }
}

// The picture's keys: R the next shape, + and - the zoom (also = for + without Shift).
bool PlayerController::_pictureKey(const QKeyEvent &event)
{
    const QString text = event.text();
    if (event.key() == Qt::Key_R) {
        if (!event.isAutoRepeat())
            m_picture->nextAspect();
        return true;
    }
    if (text == u"+" || text == u"=") {
        m_picture->zoomBy(1);
        return true;
    }
    if (text == u"-") {
        m_picture->zoomBy(-1);
        return true;
    }
    return false;
}

} // namespace vesk
