/*
 * Turns events of the play sequence and the clock into the overlay's state and change signals. An
 * opened item clears the guide, then fills it from the XMLTV guide or, failing that, from an
 * asynchronous request to the source; clock ticks look for a newer XMLTV guide. Both ways end in
 * _setGuide(), and the text getters read the result through lines(), which caches it. Overlay and
 * drawer are separate flags that overlayVisible() joins with the sequence's live and error state.
 * After stop(), ticks, opened items and late answers change nothing here.
 */
#include "player/LiveOverlayState.h"

#include "base/logic/TimeText.h"
#include "logging/Logging.h"

#include <QPointer>
#include <QTimer>

namespace vesk
{

LiveOverlayState::LiveOverlayState(const PlaySequence *sequence, const PlayerClock *clock,
    std::shared_ptr<PlayerState> state, PlayerTimings timings, QObject *parent)
    : QObject(parent)
    , m_sequence(sequence)
    , m_clock(clock)
    , m_state(std::move(state))
    , m_overlayTimer(new QTimer(this))
{
    m_overlayTimer->setInterval(timings.overlay);
    m_overlayTimer->setSingleShot(true);
    connect(m_overlayTimer, &QTimer::timeout, this, [this] {
        if (!m_stopped)
            _setOverlayShown(false);
    });
    connect(sequence, &PlaySequence::opened, this, &LiveOverlayState::_onOpened);
    // The bottom panel follows the preview, and the guide lines show again once the switch is made.
    for (const auto signal : { &PlaySequence::shownChanged, &PlaySequence::indexChanged }) {
        connect(sequence, signal, this, [this] {
            emit shownChanged();
            emit nowPlayingChanged();
        });
    }
    for (const auto signal : { &PlaySequence::liveChanged, &PlaySequence::errorChanged })
        connect(sequence, signal, this, &LiveOverlayState::overlayVisibleChanged);
    // The lines move on with the clock only while there are lines to move.
    connect(clock, &PlayerClock::ticked, this, [this] {
        if (m_stopped)
            return;
        _followGuide();
        if (!m_guide.isEmpty())
            emit guideLinesChanged();
    });
}

void LiveOverlayState::stop()
{
    m_stopped = true;
    m_overlayTimer->stop();
}

void LiveOverlayState::show()
{
    if (m_stopped)
        return;
    _setOverlayShown(true);
    m_overlayTimer->start();
}

void LiveOverlayState::toggleDrawer()
{
    if (!m_stopped)
        _setDrawerOpen(!m_drawerOpen);
}

void LiveOverlayState::closeDrawer()
{
    if (!m_stopped)
        _setDrawerOpen(false);
}

void LiveOverlayState::toggleFavourite()
{
    const LiveChannel *channel = m_sequence->item().channel.get();
    if (m_stopped || !channel)
        return;
    m_state->toggleFavLive(channel->id);
    // The heart is part of the nowPlaying text, so that property has to be announced as changed.
    emit nowPlayingChanged();
    show();
}

bool LiveOverlayState::overlayVisible() const
{
    // An open drawer keeps the overlay visible after the timer has run out; an error or an item
    // that is not live hides it whatever the two flags say.
    return m_sequence->live() && (m_overlayShown || m_drawerOpen) && !m_sequence->hasError();
}

void LiveOverlayState::_setOverlayShown(bool shown)
{
    if (m_overlayShown == shown)
        return;
    // Visibility is compared before and after because this flag alone may not decide it: with the
    // drawer open, the timer's end changes overlayShown but not overlayVisible.
    const bool wasVisible = overlayVisible();
    m_overlayShown = shown;
    emit overlayShownChanged();
    if (wasVisible != overlayVisible())
        emit overlayVisibleChanged();
}

void LiveOverlayState::_setDrawerOpen(bool open)
{
    if (m_drawerOpen == open)
        return;
    // The mirror case of _setOverlayShown(): while the overlay is shown anyway, opening the drawer
    // emits drawerOpenChanged alone.
    const bool wasVisible = overlayVisible();
    m_drawerOpen = open;
    emit drawerOpenChanged();
    if (wasVisible != overlayVisible())
        emit overlayVisibleChanged();
}

// A new item starts with an empty guide; a live one asks for its own, and the overlay shows.
void LiveOverlayState::_onOpened()
{
    if (m_stopped)
        return;
    // Cleared first, so the previous channel's lines do not stay while a request runs or when the
    // new item has no guide.
    _setGuide({});
    // Reset before _takeXmltv(), which may set it again; left true from the previous channel, it
    // would make _requestGuide() drop its answer.
    m_fromXmltv = false;
    m_xmltv = m_state->guide();
    // Noted here so that _followGuide() does not pass the same guide on again before the next
    // minute. Second 125 gives minute 2, and the list below gets 120.
    m_xmltvMinute = m_clock->now().toSecsSinceEpoch() / 60;
    m_sequence->channels()->setShortGuides(m_state->shortGuides());
    m_sequence->channels()->setGuide(m_xmltv, m_xmltvMinute * 60);
    const std::shared_ptr<ContentSource> source = m_state->source();
    const LiveChannel *channel = m_sequence->item().channel.get();
    // _takeXmltv() comes first and its success ends the test, so a request goes out only when the
    // XMLTV guide gave no programmes for the channel.
    if (!_takeXmltv() && channel && source && source->hasGuide())
        _requestGuide(source, channel->id);
    show();
}

// A new XMLTV guide reaches the channel list at once, and the rows' programmes move on each minute.
void LiveOverlayState::_followGuide()
{
    std::shared_ptr<const TvGuide> guide = m_state->guide();
    const qint64 now = m_clock->now().toSecsSinceEpoch();
    // Compared by pointer, not by content: another guide object counts as new. With the same one,
    // work is done only when the minute number changes, as from second 119 (minute 1) to 120
    // (minute 2).
    const bool isNew = guide != m_xmltv;
    if (!isNew && now / 60 == m_xmltvMinute)
        return;
    m_xmltv = std::move(guide);
    m_xmltvMinute = now / 60;
    m_sequence->channels()->setGuide(m_xmltv, now);
    // When the new guide lacks the channel, m_guide keeps the entries it had.
    if (isNew)
        _takeXmltv();
}

// The playing channel's programmes from the XMLTV guide, from half a day back to a day and a half on;
// false when it has none of them.
bool LiveOverlayState::_takeXmltv()
{
    const LiveChannel *channel = m_sequence->item().channel.get();
    if (!channel || !m_xmltv || !m_xmltv->covers(channel->id))
        return false;
    const qint64 now = m_clock->now().toSecsSinceEpoch();
    QList<EpgEntry> entries;
    for (const GuideProgramme &programme : m_xmltv->programmes(channel->id, now - 12 * 3600, now + 36 * 3600))
        entries.append({ programme.title, QDateTime::fromSecsSinceEpoch(programme.start).toLocalTime(),
            QDateTime::fromSecsSinceEpoch(programme.stop).toLocalTime() });
    if (entries.isEmpty())
        return false;
    // From here on, an answer still on its way to _requestGuide() is ignored instead of replacing
    // these entries.
    m_fromXmltv = true;
    _setGuide(std::move(entries));
    return true;
}

QCoro::Task<> LiveOverlayState::_requestGuide(std::shared_ptr<ContentSource> source, qint64 channelId)
{
    // This object may be destroyed while the coroutine waits, so afterwards members are reached
    // only through self, once it has been checked. The source is a by-value parameter, which keeps
    // it alive for the whole wait.
    QPointer<LiveOverlayState> self(this);
    QList<EpgEntry> guide;
    try {
        guide = co_await source->shortEpg(channelId);
    } catch (...) {
        qCDebug(lcPlayer) << "guide request failed, the guide stays empty:" << describeCurrentFailure();
        co_return;
    }
    // The answer counts only while the screen is open and the channel asked for still plays.
    if (!self || self->m_stopped)
        co_return;
    const LiveChannel *current = self->m_sequence->item().channel.get();
    if (!current || current->id != channelId || self->m_fromXmltv)
        co_return;
    self->_setGuide(std::move(guide));
}

void LiveOverlayState::_setGuide(QList<EpgEntry> guide)
{
    if (guide.isEmpty() && m_guide.isEmpty())
        return;
    m_guide = std::move(guide);
    // An invalid time differs from any valid one, so the next lines() call works the lines out
    // again even within the same second.
    m_linesAt = {};
    emit guideLinesChanged();
}

const GuideLines &LiveOverlayState::lines() const
{
    QDateTime now = m_clock->now();
    // Milliseconds are cut off so that reads within one second share a result: 20:15:07.250 and
    // 20:15:07.900 both become 20:15:07.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    if (now != m_linesAt) {
        m_lines = GuideLines::at(m_guide, now);
        m_linesAt = now;
    }
    return m_lines;
}

QString LiveOverlayState::shownNumber() const
{
    const LiveChannel *channel = m_sequence->shownChannel();
    // A number of 0 or below gives the same empty text as no channel at all.
    return channel && channel->number > 0 ? QString::number(channel->number) : QString();
}

QString LiveOverlayState::shownName() const
{
    const LiveChannel *channel = m_sequence->shownChannel();
    return channel ? channel->name.toString() : QString();
}

QString LiveOverlayState::shownIcon() const
{
    const LiveChannel *channel = m_sequence->shownChannel();
    return channel ? channel->icon.toString() : QString();
}

QString LiveOverlayState::nowPlaying() const
{
    const LiveChannel *channel = m_sequence->shownChannel();
    const bool favourite = channel && m_state->isFavLive(channel->id);
    return favourite ? QStringLiteral("NOW PLAYING   ♥") : QStringLiteral("NOW PLAYING");
}

QString LiveOverlayState::programmeTimes() const
{
    const auto &current = lines().current;
    return current ? ui::fmtTime(current->start.toLocalTime()) + QStringLiteral(" – ")
            + ui::fmtTime(current->end.toLocalTime()) + QStringLiteral("   ")
                   : QString();
}

QString LiveOverlayState::programmeTitle() const
{
    const auto &current = lines().current;
    return current ? current->title : QString();
}

QString LiveOverlayState::nextProgramme() const
{
    const auto &next = lines().next;
    return next ? QStringLiteral("Next ") + ui::fmtTime(next->start.toLocalTime()) + QStringLiteral("   ") + next->title
                : QString();
}

} // namespace vesk
