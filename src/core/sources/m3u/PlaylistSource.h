#pragma once
// The content source of a playlist session: downloads the M3U playlist once, shares that download among
// every caller, has it parsed on a worker thread and answers every operation from the result.

#include "sources/ContentSource.h"
#include "sources/m3u/Playlist.h"

#include <QDateTime>
#include <chrono>
#include <memory>

namespace vesk
{

class HttpClient;

class PlaylistSource : public ContentSource
{
public:
    // Largest playlist downloaded: the largest real ones (100,000 entries) are about 20 MB.
    static constexpr qint64 defaultMaxBytes = qint64(256) << 20;

    // `downloadLimit` is the total time one download may take, `maxBytes` the largest playlist taken.
    explicit PlaylistSource(QString url, std::chrono::milliseconds downloadLimit = std::chrono::seconds(90),
        qint64 maxBytes = defaultMaxBytes);
    ~PlaylistSource() override;

    // Throws the PlaylistException for a text that gave no entry, or that is no playlist at all (an HTML
    // page, a JSON answer: no "#EXTM3U", no "#EXTINF", no network stream address).
    static void checkIsPlaylist(const Playlist &playlist);

    // The shared download: callers during a download wait for it, callers after a success get its playlist
    // at once, and after a failure the next call downloads again.
    QCoro::Task<Shared<Playlist>> load();

    // Forgets the shared download when the last successful one is at least `minimumAge` old, so the next
    // load downloads again. The address and header operations keep answering from the last playlist.
    void expire(std::chrono::milliseconds minimumAge = std::chrono::milliseconds(0));

    QCoro::Task<SharedList<Category>> liveCategories() override;
    QCoro::Task<SharedList<LiveChannel>> liveStreams() override;
    QCoro::Task<SharedList<Category>> vodCategories() override;
    QCoro::Task<SharedList<Movie>> vodStreams() override;
    QCoro::Task<SharedList<Category>> seriesCategories() override;
    QCoro::Task<SharedList<Series>> series() override;

    QCoro::Task<Seasons> seriesEpisodes(qint64 seriesId) override;
    QCoro::Task<std::optional<MovieInfo>> vodInfo(qint64 movieId) override;
    QCoro::Task<QList<EpgEntry>> shortEpg(qint64 channelId) override;

    QString liveUrl(qint64 id, const QString &extension) const override;
    QString movieUrl(qint64 id, const QString &extension) const override;
    QString episodeUrl(const QString &id, const QString &extension) const override;
    Headers headersFor(const QString &url) const override;
    bool hasGuide() const override { return false; }
    // From the playlist once loaded: the header's guide addresses, the channels' tvg-name and tvg-shift.
    GuideHints guideHints() const override;
    // From the channel's catch-up attributes (and the header's).
    catchup::Target catchupTarget(const LiveChannel &channel, const catchup::Programme &programme,
        const QString &extension, const QDateTime &now) const override;
    // The same for a channel of a playlist built elsewhere.
    static catchup::Target catchupTarget(const Playlist &playlist, const LiveChannel &channel,
        const catchup::Programme &programme, const QDateTime &now);
    void close() override;

private:
    class Download;

    QCoro::Task<> _run(std::shared_ptr<Download> download);
    QCoro::Task<Shared<Playlist>> _fetch();
    std::shared_ptr<PlaylistSource> self();

    QString m_url;
    std::chrono::milliseconds m_downloadLimit;
    qint64 m_maxBytes;
    std::unique_ptr<HttpClient> m_client;
    std::shared_ptr<Download> m_pending;
    Shared<Playlist> m_playlist;
    QDateTime m_fetchedAt;
};

} // namespace vesk
