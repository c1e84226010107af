/*
 * Moves through a fixed list of items and opens the current one on the engine. play(), retry() and
 * go() all end in open(), which resets the error, starts the wait for a first picture and emits
 * opened(). Zap steps and typed digits only collect input until their single-shot timers fire and
 * call go(). The engine's reports come in through fail, setBuffering, onPosition and onCompleted,
 * and _setState turns them into error and spinner signals. After stop() the timers are silent and
 * these entry points change nothing.
 */
#include "player/PlaySequence.h"

#include "logging/Logging.h"

#include <QTimer>

namespace vesk
{

// Members are initialised in the order the class declares them, so m_now must stay declared before
// m_lastSave, which calls it.
PlaySequence::PlaySequence(QList<PlayItem> items, int index, std::shared_ptr<PlayerState> state, PlayerTimings timings,
    PlayerClock::Now now, QObject *parent)
    : QObject(parent)
    , m_items(std::move(items))
    , m_state(std::move(state))
    , m_now(std::move(now))
    , m_index(index)
    , m_shown(index)
    , m_zapTimer(makeTimer(timings.zap, &PlaySequence::_endZap))
    , m_digitTimer(makeTimer(timings.digits, &PlaySequence::_endDigits))
    , m_firstPictureTimer(makeTimer(timings.firstPicture, &PlaySequence::_giveUp))
    , m_stallTimer(makeTimer(timings.stall, &PlaySequence::_giveUp))
    , m_lastSave(m_now())
{
    Q_ASSERT(!m_items.isEmpty() && index >= 0 && index < m_items.size());
    m_channels = new ChannelListModel(m_items, m_index, this);
}

QTimer *PlaySequence::makeTimer(std::chrono::milliseconds interval, void (PlaySequence::*fired)())
{
    auto *timer = new QTimer(this);
    timer->setInterval(interval);
    timer->setSingleShot(true);
    // The check sits in this one wrapper, so the handlers passed in need not test m_stopped
    // themselves.
    connect(timer, &QTimer::timeout, this, [this, fired] {
        if (!m_stopped)
            (this->*fired)();
    });
    return timer;
}

void PlaySequence::stop()
{
    m_stopped = true;
    m_zapTimer->stop();
    m_digitTimer->stop();
    m_firstPictureTimer->stop();
    m_stallTimer->stop();
}

void PlaySequence::retry()
{
    const PlayItem &current = item();
    // Once a position has been saved since opening, play() would be wrong here: an item with
    // startSeconds 600 would go back to 600 although a later position is stored.
    if (m_stopped || !current.resumeKey || !m_savedSinceOpened) {
        play();
        return;
    }
    open(m_state->resumeOf(*current.resumeKey));
}

void PlaySequence::play()
{
    if (m_stopped)
        return;
    const PlayItem &current = item();
    qint64 start = 0;
    // An explicit start of 1 or more wins over the stored position, and an item without a resume
    // key starts at 0, which open() passes on as no start at all.
    if (current.resumeKey) {
        if (current.startSeconds >= 1)
            start = current.startSeconds;
        else if (!current.ignoreStoredPosition)
            start = m_state->resumeOf(*current.resumeKey);
    }
    open(start);
}

void PlaySequence::open(qint64 start)
{
    if (m_stopped)
        return;
    const PlayItem &current = item();
    _setShown(m_index);
    m_channels->setCurrent(m_index);
    m_savedSinceOpened = false;
    const std::shared_ptr<ContentSource> source = m_state->source();
    const Headers headers = source ? source->headersFor(current.url) : Headers();
    m_switchTrace.opened();
    m_stallTimer->stop();
    if (m_engine) {
        // The old error is cleared and the timer started before the engine opens the address, so a
        // failure reported during that call is not overwritten.
        _setState(std::nullopt, true);
        m_firstPictureTimer->start();
        m_engine->open(current.url, start >= 1 ? std::optional<qint64>(start) : std::nullopt, headers);
    } else {
        _setState(engineErrorText, true);
    }

    if (current.onStart)
        current.onStart();
    emit opened();
}

void PlaySequence::go(int i)
{
    if (m_stopped || i < 0 || i >= itemCount())
        return;
    // Must come before m_index changes, because item() and the engine's position still belong to
    // the item being left.
    saveResume();
    const bool moved = i != m_index;
    m_index = i;
    if (moved)
        emit indexChanged();
    play();
}

void PlaySequence::saveResume()
{
    const PlayItem &current = item();
    if (!current.resumeKey || !m_engine)
        return;
    m_state->saveResume(*current.resumeKey, m_engine->positionMs() / 1000, m_engine->durationMs() / 1000);
    m_savedSinceOpened = true;
}

void PlaySequence::fail(const QString &message)
{
    if (m_stopped)
        return;
    m_firstPictureTimer->stop();
    m_stallTimer->stop();
    _setState(message, m_buffering);
}

void PlaySequence::setBuffering(bool buffering)
{
    if (m_stopped)
        return;
    if (!buffering) {
        m_switchTrace.shown();
        m_firstPictureTimer->stop();
        m_stallTimer->stop();
    } else if (!m_firstPictureTimer->isActive() && !m_error) {
        // Reached only when the wait for the first picture is over, so the two limits do not run
        // together. A repeated buffering report starts the stall time afresh.
        m_stallTimer->start();
    }
    _setState(m_error, buffering);
}

void PlaySequence::_giveUp()
{
    if (m_error || !m_engine)
        return;
    qCDebug(lcPlayer) << "the stream gave no picture in time, or stalled too long";
    m_firstPictureTimer->stop();
    m_stallTimer->stop();
    m_engine->stop();
    _setState(errorText, false);
}

void PlaySequence::onPosition(qint64 positionMs)
{
    const PlayItem &current = item();
    if (m_stopped || !current.resumeKey)
        return;
    const QDateTime now = m_now();
    // secsTo counts whole seconds, so 9.9 s still returns and 10 s saves. This keeps frequent
    // position reports from writing each time.
    if (m_lastSave.secsTo(now) <= 9)
        return;
    m_lastSave = now;
    m_state->saveResume(*current.resumeKey, positionMs / 1000, m_engine ? m_engine->durationMs() / 1000 : 0);
    m_savedSinceOpened = true;
}

void PlaySequence::onCompleted(bool completed)
{
    // Live items and the last item stay where they are; otherwise go() saves the finished item's
    // position and plays the next.
    if (m_stopped || !completed || live() || m_index >= itemCount() - 1)
        return;
    go(m_index + 1);
}

void PlaySequence::zapBy(int step)
{
    if (m_stopped)
        return;
    // Counted from the preview, not the playing item, so quick steps add up: from 5, three steps
    // forward show 8 and cause one switch. The list does not wrap at its ends.
    const int target = qBound(0, m_shown + step, itemCount() - 1);
    _setShown(target);
    m_zapTarget = target;
    m_switchTrace.asked();
    m_zapTimer->start();
}

void PlaySequence::_endZap()
{
    go(m_zapTarget);
}

void PlaySequence::typeDigit(int digit)
{
    if (m_stopped)
        return;
    m_digits += QString::number(digit);
    // Only the last four digits are kept: typing 1 2 3 4 5 leaves 2345.
    if (m_digits.size() > 4)
        m_digits.remove(0, 1);
    emit digitsChanged();
    m_switchTrace.asked();
    m_digitTimer->start();
}

void PlaySequence::_endDigits()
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
    // A channel's own number takes precedence, and the first match wins. Otherwise the number is a
    // place in the list counted from 1, so 7 means index 6; if that does not fit either, nothing
    // is switched.
    if (target < 0 && number >= 1 && number <= itemCount())
        target = int(number) - 1;
    m_digits.clear();
    emit digitsChanged();
    if (target >= 0)
        go(target);
}

QString PlaySequence::headerTitle() const
{
    const PlayItem &current = item();
    return current.subtitle.isEmpty() ? current.title : current.title + QStringLiteral("  ·  ") + current.subtitle;
}

void PlaySequence::_setShown(int shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

void PlaySequence::_setState(std::optional<QString> error, bool buffering)
{
    const bool errorMoved = error != m_error;
    // Spinner visibility depends on both fields, so it is compared before and after. Signals go
    // out once both are set, so listeners see a consistent state.
    const bool spinnerWas = spinnerVisible();
    m_error = std::move(error);
    m_buffering = buffering;
    if (errorMoved)
        emit errorChanged();
    if (spinnerWas != spinnerVisible())
        emit spinnerVisibleChanged();
}

} // namespace vesk
