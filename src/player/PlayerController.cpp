#include "player/PlayerController.h"

#include "base/logic/TimeText.h"
#include "logging/Logging.h"
#include "player/GuideLines.h"

#include <QKeyEvent>
#include <QPointer>

namespace vesk
{

const QString PlayerController::errorText = QStringLiteral("This stream could not be played right now.");
const QString PlayerController::engineErrorText = QStringLiteral("The video player could not be started.");

PlayerController::PlayerController(QList<PlayItem> items, int index, std::shared_ptr<PlayerState> state,
    EngineFactory makeEngine, PlayerTimings timings, Clock clock, QObject *parent)
    : QObject(parent)
    , m_items(std::move(items))
    , m_state(std::move(state))
    , m_makeEngine(std::move(makeEngine))
    , m_timings(timings)
    , m_now(std::move(clock))
    , m_index(index)
    , m_shown(index)
    , m_overlayTimer(makeTimer(timings.overlay, true, &PlayerController::_hideOverlay))
    , m_zapTimer(makeTimer(timings.zap, true, &PlayerController::_endZap))
    , m_digitTimer(makeTimer(timings.digits, true, &PlayerController::_endDigits))
    , m_clockTimer(makeTimer(timings.clock, false, &PlayerController::_redraw))
    , m_controlsTimer(makeTimer(timings.controls, true, &PlayerController::_hideControls))
    , m_lastSave(m_now())
{
    Q_ASSERT(!m_items.isEmpty() && index >= 0 && index < m_items.size());
    m_channels = new ChannelListModel(m_items, m_index, this);
}

PlayerController::~PlayerController()
{
    tearDown();
}

QTimer *PlayerController::makeTimer(
    std::chrono::milliseconds interval, bool singleShot, void (PlayerController::*fired)())
{
    auto *timer = new QTimer(this);
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    connect(timer, &QTimer::timeout, this, [this, fired] {
        if (!m_closed)
            (this->*fired)();
    });
    return timer;
}

PlayerEngine *PlayerController::player()
{
    return m_player ? m_player.get() : createPlayer();
}

PlayerEngine *PlayerController::createPlayer()
{
    // The libmpv engine sets its options on itself as it is made.
    m_player = m_makeEngine();
    if (!m_player)
        qCWarning(lcPlayer) << "the video engine could not be made";
    emit engineChanged();
    return m_player.get();
}

void PlayerController::start()
{
    if (m_started || m_closed)
        return;
    m_started = true;
    m_clockTimer->start();
    if (PlayerEngine *engine = player())
        _subscribe(engine);
    _play();
}

void PlayerController::_subscribe(PlayerEngine *engine)
{
    const auto playback = [this] {
        if (!m_closed)
            emit playbackChanged();
    };
    m_subscriptions = {
        connect(engine, &PlayerEngine::errorOccurred, this,
            [this] {
                if (m_closed)
                    return;
                m_error = errorText;
                emit changed();
            }),
        connect(engine, &PlayerEngine::bufferingChanged, this,
            [this](bool buffering) {
                if (m_closed)
                    return;
                m_buffering = buffering;
                if (!buffering)
                    m_switchTrace.shown();
                emit changed();
            }),
        connect(engine, &PlayerEngine::positionChanged, this, &PlayerController::_onPosition),
        connect(engine, &PlayerEngine::completedChanged, this, &PlayerController::_onCompleted),
        connect(engine, &PlayerEngine::startFailed, this,
            [this] {
                if (m_closed)
                    return;
                m_error = engineErrorText;
                emit changed();
            }),
        connect(engine, &PlayerEngine::positionChanged, this, playback),
        connect(engine, &PlayerEngine::durationChanged, this, playback),
        connect(engine, &PlayerEngine::pausedChanged, this, playback),
        connect(engine, &PlayerEngine::volumeChanged, this, playback),
        connect(engine, &PlayerEngine::playingChanged, this, playback),
    };
}

void PlayerController::_play()
{
    if (m_closed)
        return;
    const PlayItem &item = _item();
    m_error.reset();
    m_buffering = true;
    m_shown = m_index;
    m_guide.clear();
    m_channels->setCurrent(m_index);
    emit changed();

    qint64 start = 0;
    if (item.resumeKey) {
        if (item.startSeconds >= 1)
            start = item.startSeconds;
        else if (!item.ignoreStoredPosition)
            start = m_state->resumeOf(*item.resumeKey);
    }
    const std::shared_ptr<ContentSource> source = m_state->source();
    const Headers headers = source ? source->headersFor(item.url) : Headers();
    m_switchTrace.opened();
    if (m_player)
        m_player->open(item.url, start >= 1 ? std::optional<qint64>(start) : std::nullopt, headers);
    else
        m_error = engineErrorText;

    if (item.onStart)
        item.onStart();
    if (item.channel && source && source->hasGuide())
        _requestGuide(source, item.channel->id);
    _showOverlay();
}

QCoro::Task<> PlayerController::_requestGuide(std::shared_ptr<ContentSource> source, qint64 channelId)
{
    QPointer<PlayerController> self(this);
    QList<EpgEntry> guide;
    try {
        guide = co_await source->shortEpg(channelId);
    } catch (...) {
        qCDebug(lcPlayer) << "guide request failed, the guide stays empty:" << describeCurrentFailure();
        co_return;
    }
    // The answer counts only while the screen is open and the channel asked for still plays.
    if (!self || self->m_closed)
        co_return;
    const PlayItem &current = self->_item();
    if (!current.channel || current.channel->id != channelId)
        co_return;
    self->m_guide = std::move(guide);
    emit self->changed();
}

void PlayerController::_go(int i)
{
    if (m_closed || i < 0 || i >= itemCount())
        return;
    _saveResume();
    m_index = i;
    _play();
}

void PlayerController::_saveResume()
{
    const PlayItem &item = _item();
    if (!item.resumeKey || !m_player)
        return;
    m_state->saveResume(*item.resumeKey, m_player->positionMs() / 1000, m_player->durationMs() / 1000);
}

void PlayerController::_onPosition(qint64 positionMs)
{
    const PlayItem &item = _item();
    if (m_closed || !item.resumeKey)
        return;
    const QDateTime now = m_now();
    if (m_lastSave.secsTo(now) <= 9)
        return;
    m_lastSave = now;
    m_state->saveResume(*item.resumeKey, positionMs / 1000, m_player ? m_player->durationMs() / 1000 : 0);
}

void PlayerController::_onCompleted(bool completed)
{
    if (m_closed || !completed || live() || m_index >= itemCount() - 1)
        return;
    _go(m_index + 1);
}

void PlayerController::close()
{
    tearDown();
    emit closeRequested();
}

void PlayerController::tearDown()
{
    if (m_closed)
        return;
    _saveResume();
    m_closed = true;
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();
    for (QTimer *timer : { m_overlayTimer, m_zapTimer, m_digitTimer, m_clockTimer, m_controlsTimer })
        timer->stop();
    if (m_player) {
        m_player->release();
        // Not deleted at once: the engine may be in the middle of delivering an event.
        m_player.release()->deleteLater();
        emit engineChanged();
    }
    emit closed();
}

// --- Overlay, keys, zapping, number entry, channel list. ---------------------------------------------

void PlayerController::_showOverlay()
{
    if (m_closed)
        return;
    m_overlayShown = true;
    emit changed();
    m_overlayTimer->start();
}

void PlayerController::_hideOverlay()
{
    m_overlayShown = false;
    emit changed();
}

bool PlayerController::keyPressed(int key, int modifiers, const QString &text, bool autoRepeat)
{
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text, autoRepeat);
    return handleKey(event);
}

bool PlayerController::handleKey(const QKeyEvent &event)
{
    return _onKey(event) || (!live() && _controlKey(event));
}

bool PlayerController::_onKey(const QKeyEvent &event)
{
    // Key-down and key-repeat only; a repeat is a key-down with the repeat mark.
    if (event.type() != QEvent::KeyPress || m_closed)
        return false;
    const int key = event.key();
    const bool isLive = live();
    if (key == Qt::Key_Escape) {
        if (isLive && m_drawerOpen) {
            m_drawerOpen = false;
            emit changed();
        } else if (m_fullScreen) {
            // Out of full screen first; the next Escape closes the player.
            emit fullScreenToggleRequested();
        } else {
            close();
        }
        return true;
    }
    // F11 and Alt+Enter switch full screen for live and on-demand items alike; before the Enter of
    // the channel list.
    if (key == Qt::Key_F11
        || ((key == Qt::Key_Return || key == Qt::Key_Enter) && event.modifiers().testFlag(Qt::AltModifier))) {
        if (!event.isAutoRepeat())
            emit fullScreenToggleRequested();
        return true;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        const int step = key == Qt::Key_PageUp ? -1 : 1;
        if (isLive)
            _zapBy(step);
        else
            _go(m_index + step);
        return true;
    }
    if (!isLive)
        return false;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        _zapBy(key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    // The main Enter key is Key_Return; the keypad's is Key_Enter.
    if (key == Qt::Key_L || key == Qt::Key_Return) {
        toggleDrawer();
        return true;
    }
    if (key == Qt::Key_F) {
        m_state->toggleFavLive(_item().channel->id);
        _showOverlay();
        return true;
    }
    const QString text = event.text();
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        _typeDigit(text[0].unicode() - u'0');
        return true;
    }
    _showOverlay();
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
        _showControls();
        // A held key repeats; one press is one toggle.
        if (!event.isAutoRepeat())
            togglePause();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        _showControls();
        const qint64 step = event.key() == Qt::Key_Left ? -seekStepMs : seekStepMs;
        if (m_player)
            seekTo((m_player->positionMs() + step) / 1000.0);
        return true;
    }
    case Qt::Key_M:
        _showControls();
        if (!event.isAutoRepeat())
            toggleMute();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        _changeVolume(event.key() == Qt::Key_Up ? volumeStep : -volumeStep);
        return true;
    default:
        return false;
    }
}

void PlayerController::togglePause()
{
    if (!m_player || m_closed)
        return;
    m_player->setPaused(!m_player->paused());
    // Shown while paused; once playing again they hide after the usual while.
    if (!live())
        _showControls();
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
        _changeVolume(steps * volumeStep);
}

// The volume moves, and the controls show it for the usual while, as after M.
void PlayerController::_changeVolume(double by)
{
    _showControls();
    if (m_player && !m_closed)
        setVolume(m_player->volume() + by);
}

// Within the item: not before its start, and not past a second before its end, where the item would
// end at once.
void PlayerController::seekTo(double seconds)
{
    if (!m_player || m_closed)
        return;
    qint64 target = qMax<qint64>(0, qint64(seconds * 1000));
    if (const qint64 duration = m_player->durationMs(); duration > 0)
        target = qMin(target, qMax<qint64>(0, duration - 1000));
    m_player->seek(target);
}

void PlayerController::setVolume(double volume)
{
    if (m_player && !m_closed)
        m_player->setVolume(qBound(0.0, volume, 100.0));
}

void PlayerController::toggleMute()
{
    if (!m_player || m_closed)
        return;
    if (m_player->volume() > 0) {
        m_volumeBeforeMute = m_player->volume();
        m_player->setVolume(0);
    } else {
        m_player->setVolume(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : 100);
    }
}

void PlayerController::retry()
{
    // An engine that could not be made is tried again.
    if (!m_player && !m_closed && createPlayer())
        _subscribe(m_player.get());
    _play();
}

void PlayerController::previous()
{
    _go(m_index - 1);
}

void PlayerController::next()
{
    _go(m_index + 1);
}

void PlayerController::_typeDigit(int digit)
{
    m_digits += QString::number(digit);
    if (m_digits.size() > 4)
        m_digits.remove(0, 1);
    emit changed();
    m_switchTrace.asked();
    m_digitTimer->start();
}

void PlayerController::_endDigits()
{
    bool ok = false;
    qint64 number = m_digits.toLongLong(&ok);
    if (!ok)
        number = 0;
    int target = -1;
    for (int i = 0; i < itemCount(); ++i) {
        if (m_items[i].channel && m_items[i].channel->number == number) {
            target = i;
            break;
        }
    }
    if (target < 0 && number >= 1 && number <= itemCount())
        target = int(number) - 1;
    m_digits.clear();
    emit changed();
    if (target >= 0)
        _go(target);
}

void PlayerController::_zapBy(int step)
{
    const int target = qBound(0, m_shown + step, itemCount() - 1);
    m_shown = target;
    emit changed();
    _showOverlay();
    m_zapTarget = target;
    m_switchTrace.asked();
    m_zapTimer->start();
}

void PlayerController::_endZap()
{
    _go(m_zapTarget);
}

void PlayerController::toggleDrawer()
{
    if (m_closed)
        return;
    m_drawerOpen = !m_drawerOpen;
    emit changed();
}

void PlayerController::pickChannel(int row)
{
    if (m_closed)
        return;
    m_drawerOpen = false;
    emit changed();
    _go(row);
}

void PlayerController::pointerMoved(double x, double y)
{
    // Hover updates also come while the pointer rests and the picture changes under it.
    const QPointF at(x, y);
    if (m_closed || m_pointer == at)
        return;
    m_pointer = at;
    if (live()) {
        _showOverlay();
        return;
    }
    _showControls();
}

void PlayerController::_showControls()
{
    if (!m_controlsShown) {
        m_controlsShown = true;
        emit changed();
    }
    m_controlsTimer->start();
}

void PlayerController::_hideControls()
{
    // A paused movie keeps its controls: a still picture without them would look stuck.
    if (m_player && m_player->paused())
        return;
    m_controlsShown = false;
    emit changed();
}

void PlayerController::_redraw()
{
    emit changed();
}

// --- What the screen draws. --------------------------------------------------------------------------

QString PlayerController::headerTitle() const
{
    const PlayItem &item = _item();
    return item.subtitle.isEmpty() ? item.title : item.title + QStringLiteral("  ·  ") + item.subtitle;
}

double PlayerController::position() const
{
    return m_player ? m_player->positionMs() / 1000.0 : 0;
}

double PlayerController::duration() const
{
    return m_player ? m_player->durationMs() / 1000.0 : 0;
}

QString PlayerController::timeText() const
{
    return ui::durationText(qint64(position())) + QStringLiteral(" / ") + ui::durationText(qint64(duration()));
}

QString PlayerController::clock() const
{
    return ui::fmtTime(m_now().toLocalTime());
}

const LiveChannel *PlayerController::shownChannel() const
{
    return m_items[m_shown].channel.get();
}

QString PlayerController::shownNumber() const
{
    const LiveChannel *channel = shownChannel();
    return channel && channel->number > 0 ? QString::number(channel->number) : QString();
}

QString PlayerController::shownName() const
{
    const LiveChannel *channel = shownChannel();
    return channel ? channel->name.toString() : QString();
}

QString PlayerController::shownIcon() const
{
    const LiveChannel *channel = shownChannel();
    return channel ? channel->icon.toString() : QString();
}

QString PlayerController::nowPlaying() const
{
    const LiveChannel *channel = shownChannel();
    const bool favourite = channel && m_state->isFavLive(channel->id);
    return favourite ? QStringLiteral("NOW PLAYING   ♥") : QStringLiteral("NOW PLAYING");
}

bool PlayerController::hasCurrentProgramme() const
{
    return GuideLines::at(m_guide, m_now()).current.has_value();
}

QString PlayerController::programmeTimes() const
{
    const auto current = GuideLines::at(m_guide, m_now()).current;
    return current ? ui::fmtTime(current->start.toLocalTime()) + QStringLiteral(" – ")
            + ui::fmtTime(current->end.toLocalTime()) + QStringLiteral("   ")
                   : QString();
}

QString PlayerController::programmeTitle() const
{
    const auto current = GuideLines::at(m_guide, m_now()).current;
    return current ? current->title : QString();
}

double PlayerController::programmeProgress() const
{
    return GuideLines::at(m_guide, m_now()).progress;
}

QString PlayerController::nextProgramme() const
{
    const auto next = GuideLines::at(m_guide, m_now()).next;
    return next ? QStringLiteral("Next ") + ui::fmtTime(next->start.toLocalTime()) + QStringLiteral("   ") + next->title
                : QString();
}

} // namespace vesk
