#pragma once
// The video engine on libmpv. It owns the mpv handle, sets the engine options, opens items with their
// start offset and request headers, and turns mpv's events into the engine events on the UI thread.
// The video view draws its picture through the handle (see VideoView); until the view's render
// context exists, opening an item is held back, because libmpv would otherwise fail the load. An engine
// that cannot be started, or whose render context fails or is not ready in time, reports startFailed.

#include "player/MpvHeaderOptions.h"
#include "player/MpvStream.h"
#include "player/PlayerEngine.h"
#include "player/ReconnectWatchdog.h"

#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>

struct mpv_handle;
struct mpv_event;

namespace vesk
{

struct MpvFunctions;

class MpvEngine : public PlayerEngine
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The player makes its engine.")

public:
    // Where the picture goes: into a VideoView, or nowhere (no video and no sound, for tests).
    enum class Output { videoView, none };

    // extraOptions are set after the engine options, before the engine starts.
    explicit MpvEngine(
        Output output = Output::videoView, const MpvFileOptions &extraOptions = {}, QObject *parent = nullptr);
    ~MpvEngine() override;

    // The engine options of every player, in the order they are set.
    static const MpvFileOptions &engineOptions();
    // The options that keep a stream from reaching local files or running scripts, set after those.
    static const MpvFileOptions &confinementOptions();

    void open(const QString &url, std::optional<qint64> startSeconds, const Headers &headers) override;
    qint64 positionMs() const override { return m_positionMs; }
    qint64 durationMs() const override { return m_durationMs; }
    bool paused() const override { return m_paused; }
    void setPaused(bool paused) override;
    void seek(qint64 positionMs) override;
    double volume() const override { return m_volume; }
    void setVolume(double volume) override;
    // true while a file is loaded and not paused.
    bool playing() const override { return m_loaded && !m_paused; }
    QList<MediaTrack> tracks() const override { return m_tracks; }
    void selectTrack(MediaTrack::Kind kind, qint64 id) override;
    void setTrackLanguages(const TrackLanguages &languages) override { m_languages = languages; }
    void setPicture(Aspect aspect, int zoomPercent) override;
    StreamDetails details() const override;
    void stop() override;
    void release() override;

    // A stream whose connection drops more than `limit` times within `window` fails.
    void setReconnectLimit(int limit, std::chrono::milliseconds window);
    // How long an opened item waits for the video view's render context before the engine gives up.
    void setRenderWaitLimit(std::chrono::milliseconds limit);

    // --- For the video view. -----------------------------------------------------------------------
    // The handle, shared so that it outlives the render context that the view frees on its own thread.
    std::shared_ptr<mpv_handle> core() const { return m_core; }
    // libmpv's functions; set whenever core() is.
    const MpvFunctions *functions() const { return m_mpv; }
    bool drawsIntoView() const { return m_output == Output::videoView; }
    // The view's render context exists: held items are opened now.
    Q_INVOKABLE void renderContextReady();
    // The view's render context could not be made: nothing can be shown.
    Q_INVOKABLE void renderContextFailed();

private:
    struct PendingLoad {
        QString url;
        MpvFileOptions options;
    };

    void setOption(const QString &name, const QString &value);
    void load(const PendingLoad &load);
    void drainEvents();
    void handle(const mpv_event &event);
    void onPropertyChange(const mpv_event &event);
    void onLogMessage(const mpv_event &event);
    void onEndFile(const mpv_event &event);
    bool belongsToCurrent(qint64 entryId) const { return entryId >= m_entryId; }
    void updateBuffering();
    void setLoaded(bool loaded);
    void fail(const QString &message);
    // Gives up the item held for the render context: the engine cannot show it.
    void dropHeldItem();
    void setDuration(qint64 durationMs);
    void setProperty(const char *name, const QByteArray &value, quint64 reply = 0);
    void setTracks(QList<MediaTrack> tracks);
    static void wakeup(void *engine);

    Output m_output;
    const MpvFunctions *m_mpv; // nullptr when libmpv is not usable
    std::shared_ptr<mpv_handle> m_core;
    std::atomic<bool> m_drainQueued { false };
    bool m_renderReady = false;
    bool m_renderFailed = false;
    std::optional<PendingLoad> m_pending;
    QTimer m_renderWait;
    ReconnectWatchdog m_watchdog;

    // The playlist entry of the item being played; events of earlier entries are stale.
    qint64 m_entryId = std::numeric_limits<qint64>::max();
    bool m_started = false; // the current entry's file has started: its properties count
    bool m_failed = false; // an error was reported for the current entry
    bool m_waiting = false; // opened or seeking, until playback (re)starts
    bool m_cacheWait = false;
    bool m_buffering = false;
    bool m_completed = false;
    bool m_loaded = false;
    bool m_paused = false;
    double m_volume = 100;
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    QList<MediaTrack> m_tracks;
    TrackLanguages m_languages;
    // The reply ids of the stream's figures, after those of the other observed properties.
    static constexpr quint64 streamFiguresReply = 100;
    MpvStreamFigures m_figures { streamFiguresReply };
};

} // namespace vesk
