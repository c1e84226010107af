#include "player/MpvEngine.h"

#include "logging/Logging.h"
#include "net/MaskedAddress.h"
#include "net/StreamAddress.h"
#include "player/MpvLibrary.h"
#include "player/MpvLoadfileCommand.h"
#include "player/MpvStream.h"
#include "player/SwitchTrace.h"
#include "player/os/FreedMemory.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

// libmpv's warnings and errors, off unless QT_LOGGING_RULES="vesk.player.mpv.debug=true".
Q_LOGGING_CATEGORY(lcMpv, "vesk.player.mpv", QtWarningMsg)

namespace vesk
{

namespace
{

enum Observed : quint64 {
    timePos = 1,
    durationProp,
    pausedForCache,
    pauseProp,
    volumeProp,
    trackList,
};

// The reply to a track switch, told apart from the replies nobody waits for (0).
constexpr quint64 trackSwitchReply = 1000;

const char *trackProperty(MediaTrack::Kind kind)
{
    return kind == MediaTrack::Kind::audio ? "aid" : kind == MediaTrack::Kind::subtitle ? "sid" : "vid";
}

// Finds the new playlist entry's id in the loadfile reply; -1 means the reply held none.
qint64 entryIdOf(const mpv_node &result)
{
    if (result.format != MPV_FORMAT_NODE_MAP)
        return -1;
    for (int i = 0; i < result.u.list->num; ++i) {
        const mpv_node &value = result.u.list->values[i];
        if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 && value.format == MPV_FORMAT_INT64)
            return value.u.int64;
    }
    return -1;
}

// The last holder of a handle ends it: the engine, or the video view once its render context is gone.
std::shared_ptr<mpv_handle> makeCore(const MpvFunctions *mpv)
{
    mpv_handle *core = mpv ? mpv->create() : nullptr;
    if (!core)
        return nullptr;
    // The deleter captures the function table and not the engine, so it can run after the engine
    // is gone.
    return { core, [mpv](mpv_handle *ended) {
                mpv->terminateDestroy(ended);
                FreedMemory::release();
            } };
}

} // namespace

const MpvFileOptions &MpvEngine::engineOptions()
{
    static const MpvFileOptions options = {
        { QStringLiteral("user-agent"), QStringLiteral("VeskTV-Windows/1.0") },
        { QStringLiteral("network-timeout"), QStringLiteral("20") },
        { QStringLiteral("cache"), QStringLiteral("yes") },
        { QStringLiteral("cache-secs"), QStringLiteral("30") },
        { QStringLiteral("demuxer-max-bytes"), QStringLiteral("96MiB") },
        { QStringLiteral("stream-lavf-o"), QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_delay_max=5") },
        // The item left is cut off at once instead of given a tenth of a second to end on its own: a live
        // HLS stream's reader waits for its next segment and never ends in that time, so every zap waited
        // it out before the new channel was even asked for.
        { QStringLiteral("demuxer-termination-timeout"), QStringLiteral("0") },
        // Pictures are decoded in software, so no hardware interop is needed; probing them loads every
        // vendor's driver library and prints on stderr for each one that is missing.
        { QStringLiteral("gpu-hwdec-interop"), QStringLiteral("no") },
        // Without a working sound device the picture still plays, but libmpv would then end every item
        // with "audio output initialization failed" instead of its end of file; playing silently keeps
        // an item that played to its end a finished one, so the next episode follows.
        { QStringLiteral("audio-fallback-to-null"), QStringLiteral("yes") },
    };
    return options;
}

const MpvFileOptions &MpvEngine::confinementOptions()
{
    // What a stream opens in turn (HLS segments and keys, the entries of a playlist it turns out to be)
    // stays on the network: the network protocols alone, and a playlist from the network may not name
    // local files. No scripts run: neither the user's nor the built-in ones.
    static const MpvFileOptions options = {
        { QStringLiteral("demuxer-lavf-o"),
            QStringLiteral("protocol_whitelist=[http,https,tls,tcp,udp,rtp,srtp,crypto,httpproxy,rtmp,rtmps,rtmpe,"
                           "rtmpt,rtmpte,rtmpts,ffrtmpcrypt,ffrtmphttp,rtsp,rtsps,srt,mmsh,mmst]") },
        { QStringLiteral("load-unsafe-playlists"), QStringLiteral("no") },
        { QStringLiteral("load-scripts"), QStringLiteral("no") },
        { QStringLiteral("load-stats-overlay"), QStringLiteral("no") },
        { QStringLiteral("load-osd-console"), QStringLiteral("no") },
        { QStringLiteral("load-auto-profiles"), QStringLiteral("no") },
        { QStringLiteral("osc"), QStringLiteral("no") },
        { QStringLiteral("config"), QStringLiteral("no") },
    };
    return options;
}

MpvEngine::MpvEngine(Output output, const MpvFileOptions &extraOptions, QObject *parent)
    : PlayerEngine(parent)
    , m_output(output)
    , m_mpv(MpvLibrary::functions())
    , m_core(makeCore(m_mpv))
{
    m_renderWait.setSingleShot(true);
    m_renderWait.setInterval(std::chrono::seconds(5));
    connect(&m_renderWait, &QTimer::timeout, this, [this] {
        qCWarning(lcPlayer) << "the video view's render context was not ready in time";
        dropHeldItem();
    });
    if (!m_core) {
        qCWarning(lcPlayer) << "the video engine could not be created";
        return;
    }
    if (output == Output::videoView) {
        setOption(QStringLiteral("vo"), QStringLiteral("libmpv"));
    } else {
        setOption(QStringLiteral("vo"), QStringLiteral("null"));
        setOption(QStringLiteral("ao"), QStringLiteral("null"));
    }
    for (const auto &[name, value] : engineOptions())
        setOption(name, value);
    // An address that fails to open must never be handed to an external downloader program.
    setOption(QStringLiteral("ytdl"), QStringLiteral("no"));
    for (const auto &[name, value] : confinementOptions())
        setOption(name, value);
    for (const auto &[name, value] : extraOptions)
        setOption(name, value);

    mpv_handle *h = m_core.get();
    if (m_mpv->initialize(h) < 0) {
        qCWarning(lcPlayer) << "the video engine could not be started";
        m_core.reset();
        return;
    }
    m_mpv->observeProperty(h, timePos, "time-pos", MPV_FORMAT_DOUBLE);
    m_mpv->observeProperty(h, durationProp, "duration", MPV_FORMAT_DOUBLE);
    m_mpv->observeProperty(h, pausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    m_mpv->observeProperty(h, pauseProp, "pause", MPV_FORMAT_FLAG);
    m_mpv->observeProperty(h, volumeProp, "volume", MPV_FORMAT_DOUBLE);
    m_mpv->observeProperty(h, trackList, "track-list", MPV_FORMAT_NODE);
    m_figures.observe(*m_mpv, h);
    // Warnings carry the network layer's reconnects (see ReconnectWatchdog).
    m_mpv->requestLogMessages(h, "warn");
    m_mpv->setWakeupCallback(h, &MpvEngine::wakeup, this);
    // The first property values were queued before the callback was in place.
    m_drainQueued = true;
    QMetaObject::invokeMethod(this, &MpvEngine::drainEvents, Qt::QueuedConnection);
}

MpvEngine::~MpvEngine()
{
    release();
}

void MpvEngine::setOption(const QString &name, const QString &value)
{
    // A refused option is only logged, so an mpv that lacks one can still start.
    const int rc = m_mpv->setOptionString(m_core.get(), name.toUtf8().constData(), value.toUtf8().constData());
    if (rc < 0)
        qCDebug(lcMpv) << "option" << name << "=" << value << "refused:" << m_mpv->errorString(rc);
}

void MpvEngine::setReconnectLimit(int limit, std::chrono::milliseconds window)
{
    m_watchdog.setLimit(limit, window);
}

void MpvEngine::setRenderWaitLimit(std::chrono::milliseconds limit)
{
    m_renderWait.setInterval(limit);
}

void MpvEngine::open(const QString &url, std::optional<qint64> startSeconds, const Headers &headers)
{
    if (!m_core) {
        // Made but never started: reported at each attempt, so "Retry" says it again.
        emit startFailed();
        return;
    }
    PendingLoad next { url, mpvHeaderOptions(headers) };
    if (startSeconds)
        next.options.prepend({ QStringLiteral("start"), QString::number(*startSeconds) });
    if (!m_languages.audio.isEmpty())
        next.options.append({ QStringLiteral("alang"), m_languages.audio.join(u',') });
    if (m_languages.subtitlesOff)
        next.options.append({ QStringLiteral("sid"), QStringLiteral("no") });
    else if (!m_languages.subtitles.isEmpty())
        next.options.append({ QStringLiteral("slang"), m_languages.subtitles.join(u',') });
    const bool hadFigures = m_figures.reset();
    if (!m_tracks.isEmpty() || hadFigures) {
        m_tracks.clear();
        emit tracksChanged();
        emit detailsChanged();
    }

    // Whatever comes from the previous item from now on is stale.
    m_entryId = std::numeric_limits<qint64>::max();
    m_started = false;
    m_failed = false;
    m_waiting = true;
    m_cacheWait = false;
    m_watchdog.reset();
    m_positionMs = 0;
    setDuration(0);
    if (m_completed) {
        m_completed = false;
        emit completedChanged(false);
    }
    updateBuffering();

    if (!isAllowedStreamAddress(url)) {
        // Network streams only: the engine would also play local files, or run a filter graph that
        // writes them, for whatever line a playlist holds.
        qCDebug(lcPlayer) << "stream address refused, not a network stream:" << maskedAddress(url);
        stop();
        fail(QStringLiteral("The address is not a network stream."));
        return;
    }
    if (drawsIntoView() && m_renderFailed) {
        m_waiting = false;
        updateBuffering();
        emit startFailed();
    } else if (drawsIntoView() && !m_renderReady) {
        m_pending = std::move(next);
        if (!m_renderWait.isActive())
            m_renderWait.start();
    } else {
        load(next);
    }
}

void MpvEngine::load(const PendingLoad &item)
{
    MpvLoadfileCommand command(item.url, item.options);
    mpv_node result {};
    const int rc = m_mpv->commandNode(m_core.get(), command.node(), &result);
    if (rc < 0) {
        fail(QString::fromUtf8(m_mpv->errorString(rc)));
        return;
    }
    m_entryId = entryIdOf(result);
    m_mpv->freeNodeContents(&result);
    SwitchTrace::mark(SwitchTrace::Step::loadReturned);
}

void MpvEngine::renderContextReady()
{
    m_renderReady = true;
    m_renderWait.stop();
    if (m_pending && m_core) {
        // Taken out of m_pending before load(), whose error signal can run slots that call back
        // into the engine.
        const PendingLoad item = std::move(*m_pending);
        m_pending.reset();
        load(item);
    }
}

void MpvEngine::renderContextFailed()
{
    // Remembered, so that a later open() for the view reports startFailed at once instead of
    // waiting.
    m_renderFailed = true;
    dropHeldItem();
}

void MpvEngine::dropHeldItem()
{
    m_renderWait.stop();
    // With no item held, a timeout or a failed context stays silent; startFailed is for an item
    // someone is waiting for.
    if (!m_pending || !m_core)
        return;
    m_pending.reset();
    m_waiting = false;
    updateBuffering();
    emit startFailed();
}

void MpvEngine::stop()
{
    m_renderWait.stop();
    m_pending.reset();
    if (!m_core)
        return;
    // Whatever the stopped item still reports is stale.
    m_entryId = std::numeric_limits<qint64>::max();
    const char *stop[] = { "stop", nullptr };
    m_mpv->command(m_core.get(), stop);
    m_waiting = false;
    m_cacheWait = false;
    setLoaded(false);
    updateBuffering();
}

// A second call, such as the destructor's after an explicit release, finds no core and only stops
// the timer.
void MpvEngine::release()
{
    m_renderWait.stop();
    if (!m_core)
        return;
    mpv_handle *h = m_core.get();
    // The callback holds a bare pointer to this engine, and the handle may live on in the view, so
    // it is removed before the engine lets go.
    m_mpv->setWakeupCallback(h, nullptr, nullptr);
    const char *stop[] = { "stop", nullptr };
    // Playback has to be stopped explicitly, since dropping the handle does not end mpv while the
    // view holds it.
    m_mpv->command(h, stop);
    m_pending.reset();
    // The video view may still hold the handle; it is destroyed once its render context is gone.
    m_core.reset();
    setLoaded(false);
}

void MpvEngine::setPaused(bool paused)
{
    if (!m_core)
        return;
    int flag = paused ? 1 : 0;
    // mpv copies the flag during the call. m_paused and pausedChanged follow only when mpv reports
    // the property back.
    m_mpv->setPropertyAsync(m_core.get(), 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvEngine::setVolume(double volume)
{
    if (!m_core)
        return;
    double value = qBound(0.0, volume, 100.0);
    m_mpv->setPropertyAsync(m_core.get(), 0, "volume", MPV_FORMAT_DOUBLE, &value);
}

void MpvEngine::setProperty(const char *name, const QByteArray &value, quint64 reply)
{
    const char *text = value.constData();
    m_mpv->setPropertyAsync(m_core.get(), reply, name, MPV_FORMAT_STRING, &text);
}

void MpvEngine::selectTrack(MediaTrack::Kind kind, qint64 id)
{
    // Only a track the item has: libmpv would take any other id and play without that kind at all.
    const bool off = kind == MediaTrack::Kind::subtitle && id == 0;
    const bool known = std::any_of(m_tracks.cbegin(), m_tracks.cend(),
        [&](const MediaTrack &track) { return track.kind == kind && track.id == id; });
    if (!m_core || !m_started || kind == MediaTrack::Kind::video || (!off && !known)) {
        qCDebug(lcPlayer) << "track switch refused:" << trackProperty(kind) << id;
        emit trackSwitchFailed();
        return;
    }
    setProperty(trackProperty(kind), off ? QByteArray("no") : QByteArray::number(id), trackSwitchReply);
}

void MpvEngine::setPicture(Aspect aspect, int zoomPercent)
{
    if (!m_core)
        return;
    const QByteArray shape = aspect == Aspect::wide ? "16:9" : aspect == Aspect::standard ? "4:3" : "-1";
    setProperty("video-aspect-override", shape);
    // Fill keeps the picture's shape and crops it to the whole view.
    setProperty("panscan", aspect == Aspect::fill ? "1.0" : "0.0");
    // The engine's zoom is a power of two.
    setProperty("video-zoom", QByteArray::number(std::log2(qMax(zoomPercent, 1) / 100.0), 'f', 4));
}

StreamDetails MpvEngine::details() const
{
    return m_figures.details(m_tracks);
}

void MpvEngine::setTracks(QList<MediaTrack> tracks)
{
    if (tracks == m_tracks)
        return;
    m_tracks = std::move(tracks);
    emit tracksChanged();
    emit detailsChanged();
}

void MpvEngine::seek(qint64 positionMs)
{
    // Before the current item has started, a seek could still land on the one it replaces.
    if (!m_core || !m_started)
        return;
    // Milliseconds become seconds with three decimals: 83456 gives 83.456, and -500 gives 0.000.
    const QByteArray target = QByteArray::number(qMax<qint64>(0, positionMs) / 1000.0, 'f', 3);
    const char *command[] = { "seek", target.constData(), "absolute", nullptr };
    m_mpv->commandAsync(m_core.get(), 0, command);
}

void MpvEngine::wakeup(void *engine)
{
    // Called on one of mpv's threads: only post the draining to the UI thread, once at a time.
    auto *self = static_cast<MpvEngine *>(engine);
    if (!self->m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(self, &MpvEngine::drainEvents, Qt::QueuedConnection);
}

void MpvEngine::drainEvents()
{
    // Cleared before the queue is read: an event arriving during the loop then posts another drain
    // and is not left lying.
    m_drainQueued = false;
    // A slot connected to an event may release the engine; the loop then ends.
    while (m_core) {
        // Timeout 0 polls without blocking. The event lasts only until the next waitEvent() or the
        // end of the handle, so handlers must read its data before they emit signals.
        const mpv_event *event = m_mpv->waitEvent(m_core.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handle(*event);
    }
}

void MpvEngine::handle(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_START_FILE: {
        const auto *start = static_cast<const mpv_event_start_file *>(event.data);
        if (belongsToCurrent(start->playlist_entry_id)) {
            m_started = true;
            SwitchTrace::mark(SwitchTrace::Step::fileStarted);
        }
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        if (m_started) {
            SwitchTrace::mark(SwitchTrace::Step::fileLoaded);
            setLoaded(true);
        }
        break;
    case MPV_EVENT_SEEK:
        if (m_started) {
            m_waiting = true;
            updateBuffering();
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (m_started) {
            SwitchTrace::mark(SwitchTrace::Step::playbackRestarted);
            m_waiting = false;
            updateBuffering();
        }
        break;
    case MPV_EVENT_END_FILE:
        onEndFile(event);
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        onPropertyChange(event);
        break;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (event.reply_userdata == trackSwitchReply && event.error < 0) {
            qCDebug(lcPlayer) << "track switch failed:" << m_mpv->errorString(event.error);
            emit trackSwitchFailed();
        }
        break;
    case MPV_EVENT_LOG_MESSAGE:
        onLogMessage(event);
        break;
    default:
        break;
    }
}

void MpvEngine::onEndFile(const mpv_event &event)
{
    const auto *end = static_cast<const mpv_event_end_file *>(event.data);
    if (!belongsToCurrent(end->playlist_entry_id))
        return;
    // Other reasons, such as a stop command or replacement by a new item, change nothing here. An
    // item already marked as failed cannot become completed either.
    if (end->reason == MPV_END_FILE_REASON_ERROR) {
        fail(QString::fromUtf8(m_mpv->errorString(end->error)));
    } else if (end->reason == MPV_END_FILE_REASON_EOF && !m_failed) {
        m_waiting = false;
        m_cacheWait = false;
        setLoaded(false);
        updateBuffering();
        // The last reported time can fall short of the end: 59750 of 60000 ms is moved to 60000.
        // An unknown duration of 0 leaves the position alone.
        if (m_durationMs > 0 && m_positionMs < m_durationMs) {
            m_positionMs = m_durationMs;
            emit positionChanged(m_positionMs);
        }
        // Slots run by the signals above may have released the engine, so the core is tested
        // again.
        if (m_core && !m_completed) {
            m_completed = true;
            emit completedChanged(true);
        }
    }
}

void MpvEngine::onPropertyChange(const mpv_event &event)
{
    const auto *property = static_cast<const mpv_event_property *>(event.data);
    const bool isDouble = property->format == MPV_FORMAT_DOUBLE;
    const bool isFlag = property->format == MPV_FORMAT_FLAG;
    if (m_figures.take(event.reply_userdata, *property)) {
        emit detailsChanged();
        return;
    }
    switch (event.reply_userdata) {
    case timePos:
        // Before the current item starts, or once it is gone, the last known position stays.
        if (isDouble && m_started) {
            const qint64 previous = m_positionMs;
            m_positionMs = qint64(*static_cast<double *>(property->data) * 1000);
            // Position events go out four times a second, not with every frame.
            if (m_positionMs / 250 != previous / 250)
                emit positionChanged(m_positionMs);
        }
        break;
    case durationProp:
        if (isDouble && m_started)
            setDuration(qint64(*static_cast<double *>(property->data) * 1000));
        break;
    case pausedForCache:
        m_cacheWait = isFlag && *static_cast<int *>(property->data) != 0;
        if (m_started)
            SwitchTrace::mark(m_cacheWait ? SwitchTrace::Step::cacheWaitStarted : SwitchTrace::Step::cacheWaitEnded);
        updateBuffering();
        break;
    case pauseProp:
        if (isFlag) {
            const bool wasPlaying = playing();
            m_paused = *static_cast<int *>(property->data) != 0;
            emit pausedChanged(m_paused);
            if (playing() != wasPlaying)
                emit playingChanged(playing());
        }
        break;
    case volumeProp:
        if (isDouble) {
            m_volume = *static_cast<double *>(property->data);
            emit volumeChanged(m_volume);
        }
        break;
    case trackList:
        if (m_started && property->format == MPV_FORMAT_NODE)
            setTracks(mpvTracks(*static_cast<mpv_node *>(property->data)));
        break;
    default:
        break;
    }
}

void MpvEngine::onLogMessage(const mpv_event &event)
{
    const auto *message = static_cast<const mpv_event_log_message *>(event.data);
    if (message->log_level <= MPV_LOG_LEVEL_ERROR)
        qCDebug(lcMpv).noquote() << message->prefix << maskAddressesIn(QString::fromUtf8(message->text).trimmed());
    if (!m_started || m_failed || !ReconnectWatchdog::isReconnectMessage(message->prefix, message->text))
        return;
    if (m_watchdog.record()) {
        const char *stop[] = { "stop", nullptr };
        m_mpv->command(m_core.get(), stop);
        fail(QStringLiteral("The server keeps dropping the connection."));
    }
}

void MpvEngine::fail(const QString &message)
{
    // Set before the updates below: it forces buffering off and keeps a late end of file from
    // counting as completed.
    m_failed = true;
    m_waiting = false;
    m_cacheWait = false;
    setLoaded(false);
    updateBuffering();
    // The signals sent above may lead a slot to release the engine; the error is then no longer
    // reported.
    if (m_core)
        emit errorOccurred(message);
}

void MpvEngine::updateBuffering()
{
    // Failure and completion override both kinds of waiting, so a leftover cache wait cannot show
    // an ended item as buffering.
    const bool buffering = !m_failed && !m_completed && (m_waiting || m_cacheWait);
    if (buffering != m_buffering && m_core) {
        m_buffering = buffering;
        emit bufferingChanged(buffering);
    }
}

void MpvEngine::setLoaded(bool loaded)
{
    const bool wasPlaying = playing();
    m_loaded = loaded;
    if (playing() != wasPlaying)
        emit playingChanged(playing());
}

void MpvEngine::setDuration(qint64 durationMs)
{
    if (durationMs == m_durationMs)
        return;
    m_durationMs = durationMs;
    emit durationChanged(durationMs);
}

} // namespace vesk
