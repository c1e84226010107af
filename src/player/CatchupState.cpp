/*
 * Plays a programme from a channel's archive by trying candidate addresses in turn. watch() sets
 * the programme, _open() builds the list of forms and _openForm() opens the current one; engine
 * reports then either confirm it through _check() or move on through failed(). Once a form is
 * confirmed, positions are turned into clock time to decide when to go on to the next programme or
 * to live. m_programme marks the archive as active, and _end() clears it before live playback
 * resumes.
 */
#include "player/CatchupState.h"

#include "base/logic/TimeText.h"
#include "logging/Logging.h"
#include "net/StreamAddress.h"

#include <algorithm>

namespace vesk
{

// The sequence and the overlay are held as plain pointers and used unchecked, so both must outlive
// this object.
CatchupState::CatchupState(PlaySequence *sequence, const LiveOverlayState *overlay, std::shared_ptr<PlayerState> state,
    PlayerClock::Now now, QObject *parent)
    : QObject(parent)
    , m_sequence(sequence)
    , m_overlay(overlay)
    , m_state(std::move(state))
    , m_now(std::move(now))
{
    // The sequence opened something else (a switch, a zap, the live stream): the archive is left.
    connect(m_sequence, &PlaySequence::opened, this, [this] {
        if (active())
            _end();
    });
    // Whether the running programme can be watched from its start moves with the channel and its guide.
    connect(m_sequence, &PlaySequence::indexChanged, this, &CatchupState::programmeChanged);
    connect(m_overlay, &LiveOverlayState::guideLinesChanged, this, &CatchupState::programmeChanged);
}

// Both lookups count the start but not the end: with programmes at 20:00–21:00 and 21:00–22:00,
// the moment 21:00 gives the second. _atTheEnd() relies on this to find the follower by asking for
// the end of the current one.
std::optional<CatchupProgramme> CatchupState::programmeAt(const QDateTime &moment) const
{
    const LiveChannel *channel = m_sequence->item().channel.get();
    if (!channel)
        return std::nullopt;
    const qint64 at = moment.toSecsSinceEpoch();
    for (const GuideProgramme &programme : m_state->guideProgrammes(channel->id, at, at + 1)) {
        if (programme.start <= at && at < programme.stop)
            return CatchupProgramme { programme.title, QDateTime::fromSecsSinceEpoch(programme.start, QTimeZone::utc()),
                QDateTime::fromSecsSinceEpoch(programme.stop, QTimeZone::utc()) };
    }
    // The overlay's short guide is searched only when the state's guide has nothing on at that
    // moment.
    for (const EpgEntry &entry : m_overlay->guide()) {
        if (entry.start <= moment && moment < entry.end)
            return CatchupProgramme { entry.title, entry.start, entry.end };
    }
    return std::nullopt;
}

bool CatchupState::canWatchFromStart() const
{
    const LiveChannel *channel = m_sequence->item().channel.get();
    return !m_stopped && channel && channel->archive.available() && programmeAt(m_now()).has_value();
}

bool CatchupState::watchFromStart()
{
    const std::optional<CatchupProgramme> running = programmeAt(m_now());
    return running && watch(*running);
}

bool CatchupState::watch(const CatchupProgramme &programme, qint64 offsetSeconds)
{
    const Shared<LiveChannel> channel = m_sequence->item().channel;
    const QDateTime now = m_now();
    if (m_stopped || !channel || !channel->archive.available() || !programme.start.isValid() || programme.start >= now
        || programme.end <= programme.start)
        return false;
    // Older than the archive reaches.
    if (programme.end.addDays(channel->archive.days) < now)
        return false;
    // Read before m_programme is set, since that is what makes active() true; going from one
    // programme to the next must not emit activeChanged.
    const bool wasActive = active();
    m_programme = programme;
    m_sequence->setArchive(true);
    if (!wasActive)
        emit activeChanged();
    emit programmeChanged();
    m_state->markWatchedLive(channel->id);
    _open(offsetSeconds);
    return true;
}

void CatchupState::_open(qint64 offsetSeconds)
{
    const std::shared_ptr<ContentSource> source = m_state->source();
    const LiveChannel *channel = m_sequence->item().channel.get();
    const QDateTime now = m_now();
    // watch() lets in only programmes that have begun, which keeps the lower bound at or below
    // now, as std::clamp requires.
    const QDateTime from = std::clamp(m_programme->start.addSecs(offsetSeconds), m_programme->start, now);
    m_forms.clear();
    m_form = 0;
    catchup::Target target;
    if (source && channel)
        target
            = source->catchupTarget(*channel, { m_programme->start, m_programme->end, from }, m_state->liveExt(), now);
    // The form that worked last for this source goes first; the others keep their order.
    const int working = source ? source->workingCatchupForm() : 0;
    // If form 2 of 0, 1, 2 worked last, the order becomes 2, 0, 1. Each form keeps its index in
    // the source's list, because that index, not its place here, is what _check() reports back.
    for (int i = 0; i < target.addresses.size(); ++i) {
        if (!isAllowedStreamAddress(target.addresses[i])) {
            qCDebug(lcPlayer) << "an archive address that is no stream address left out";
            continue;
        }
        const Form form { i, target.addresses[i] };
        if (i == working)
            m_forms.prepend(form);
        else
            m_forms.append(form);
    }
    m_skipSeconds = target.skipSeconds;
    // For a start at 20:10:25 with 25 seconds to skip, the stream begins at 20:10:00, and engine
    // position 25 s means 20:10:25 again.
    m_openedAt = from.addSecs(-target.skipSeconds);
    // The programme stays set here, so the archive remains active and retry() can build the forms
    // anew.
    if (m_forms.isEmpty()) {
        m_opened.clear();
        m_sequence->fail(unavailableText);
        return;
    }
    _openForm();
}

void CatchupState::_openForm()
{
    m_confirmed = false;
    m_opened = m_forms[m_form].address;
    m_sequence->openArchive(m_opened, m_skipSeconds);
    emit positionChanged();
}

// False leaves the error to the caller: a confirmed form that breaks later is a playback failure,
// not a reason to try another address.
bool CatchupState::failed()
{
    if (!active() || m_stopped || m_confirmed || m_forms.isEmpty())
        return false;
    qCDebug(lcPlayer) << "archive form" << m_forms[m_form].index << "refused";
    if (++m_form < m_forms.size())
        _openForm();
    else
        m_sequence->fail(unavailableText);
    return true;
}

// Passing position 0 means this check can confirm the form by its duration but can never take it
// for a live stream.
void CatchupState::onBuffering(bool buffering)
{
    // An engine that stops buffering because the stream failed is no longer playing.
    if (!buffering && active() && !m_confirmed && m_engine && m_engine->playing())
        _check(0);
}

void CatchupState::_check(qint64 positionMs)
{
    if (m_forms.isEmpty())
        return;
    // A known duration is the sign of an archive; the source is then told which form to put first
    // next time.
    if (m_engine->durationMs() > 0) {
        m_confirmed = true;
        if (const std::shared_ptr<ContentSource> source = m_state->source())
            source->setWorkingCatchupForm(m_forms[m_form].index);
        return;
    }
    // A stream that still has no end once it has played a while is the live one, which some servers
    // send for an archive they lack.
    if (positionMs >= liveCheckMs)
        failed();
}

void CatchupState::onPosition(qint64 positionMs)
{
    if (!active() || m_stopped)
        return;
    if (!m_confirmed && m_engine) {
        // The skipped seconds do not count as played: with 25 to skip, the engine must reach 27 s
        // before a stream without an end is refused.
        _check(positionMs - m_skipSeconds * 1000);
        if (!m_confirmed)
            return;
    }
    emit positionChanged();
    const QDateTime at = m_openedAt.addMSecs(positionMs);
    const QDateTime now = m_now();
    // A programme still running goes live once playback is within 20 seconds of now, so 20:29:45
    // at 20:30:00 switches over. A finished one plays to its own end instead.
    if (m_programme->end > now) {
        if (at.secsTo(now) <= liveEdgeSeconds)
            goLive();
    } else if (at >= m_programme->end) {
        _atTheEnd();
    }
}

void CatchupState::onCompleted(bool completed)
{
    if (!completed || !active() || m_stopped)
        return;
    // A stream that ends before it was confirmed counts as a refused form, so the next one is
    // tried.
    if (!m_confirmed) {
        failed();
        return;
    }
    // A running programme's archive ends where the live stream is.
    if (m_programme->end > m_now())
        goLive();
    else
        _atTheEnd();
}

void CatchupState::_atTheEnd()
{
    // watch() refuses a follower that has not begun or is out of the archive's reach, and live
    // playback takes over.
    const std::optional<CatchupProgramme> next = programmeAt(m_programme->end);
    if (!next || !watch(*next))
        goLive();
}

void CatchupState::goLive()
{
    if (!active() || m_stopped)
        return;
    // Ending first makes active() false, so the opened handler has nothing left to end when the
    // live stream opens.
    _end();
    m_sequence->play();
}

void CatchupState::_end()
{
    m_programme.reset();
    m_forms.clear();
    m_opened.clear();
    m_confirmed = false;
    m_sequence->setArchive(false);
    emit activeChanged();
    emit programmeChanged();
    emit positionChanged();
}

void CatchupState::seekTo(double seconds)
{
    if (!active() || m_stopped)
        return;
    const qint64 offset = std::clamp<qint64>(qint64(seconds), 0, m_programme->start.secsTo(m_programme->end));
    // A target past now gives a negative distance and so goes live too. For a start at 20:00 and
    // now 20:30, offset 1790 is 10 seconds away and goes live, while 1700 is 100 seconds away and
    // reopens the archive.
    if (m_programme->end > m_now() && m_programme->start.addSecs(offset).secsTo(m_now()) <= liveEdgeSeconds) {
        goLive();
        return;
    }
    _open(offset);
}

void CatchupState::seekBy(qint64 stepMs)
{
    if (active())
        seekTo(position() + double(stepMs) / 1000);
}

void CatchupState::retry()
{
    // The position is worked out before _open() replaces the values it is derived from.
    if (active())
        _open(qint64(position()));
}

QString CatchupState::times() const
{
    if (!m_programme)
        return {};
    return ui::fmtTime(m_programme->start.toLocalTime()) + QStringLiteral(" – ")
        + ui::fmtTime(m_programme->end.toLocalTime());
}

double CatchupState::duration() const
{
    return m_programme ? double(m_programme->start.secsTo(m_programme->end)) : 0;
}

double CatchupState::position() const
{
    if (!m_programme)
        return 0;
    // Until the form is confirmed the engine's position is not used; the skip stands in for it,
    // which gives the requested place. For offset 625 with 25 to skip, the stream starts at 600
    // and the result is 625.
    const qint64 engineMs = m_engine && m_confirmed ? m_engine->positionMs() : m_skipSeconds * 1000;
    const double at = double(m_programme->start.msecsTo(m_openedAt.addMSecs(engineMs))) / 1000;
    return std::clamp(at, 0.0, duration());
}

} // namespace vesk
