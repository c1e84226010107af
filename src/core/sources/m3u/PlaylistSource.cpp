/*
 * Downloads one M3U playlist and answers catalogue, address and guide queries from it. The
 * catalogue operations await load(), which joins the download held in m_pending or starts one
 * through _run() and _fetch(). The plain const operations read m_playlist instead, so they give
 * empty results until a download has succeeded. m_pending doubles as the cache: it stays set after
 * a success and is dropped by a failure or by expire(), while m_playlist is replaced only by a
 * newer accepted playlist.
 */
#include "sources/m3u/PlaylistSource.h"
#include "logging/Logging.h"

#include "async/Background.h"
#include "models/Exceptions.h"
#include "net/ArrivingBody.h"
#include "net/ByteSize.h"
#include "net/HttpClient.h"

#include <QCoroSignal>

namespace vesk
{

namespace
{

// The playlist reader takes each piece out of the body as soon as it has come, so the download need not
// run far ahead of it: a small buffer, and fewer fresh pages to fault in.
constexpr qint64 playlistBacklog = qint64(1) << 20;

} // namespace

// One download that any number of callers await; it outlives the caller that started it.
class PlaylistSource::Download : public QObject
{
    Q_OBJECT

public:
    // Set before `finished` is emitted, so a caller that comes later reads the outcome and does
    // not wait for a signal that has already gone out.
    bool done = false;
    Shared<Playlist> playlist;
    std::exception_ptr failure;

signals:
    void finished();
};

// The fetch time starts at the epoch, so until a first success expire() finds an age of decades
// and forgets whatever is pending.
PlaylistSource::PlaylistSource(QString url, std::chrono::milliseconds downloadLimit, qint64 maxBytes)
    : m_url(std::move(url))
    , m_downloadLimit(downloadLimit)
    , m_maxBytes(maxBytes)
    , m_client(std::make_unique<HttpClient>())
    , m_fetchedAt(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
{
}

PlaylistSource::~PlaylistSource() = default;

// Both tests are needed: a lone "#EXTM3U" line is recognised but has no entries, and stray text
// may give entries without being recognised.
void PlaylistSource::checkIsPlaylist(const Playlist &playlist)
{
    if (playlist.total() == 0 || !playlist.recognised)
        throw PlaylistException(QStringLiteral("This playlist is empty or is not an M3U playlist."));
}

// Works only while a shared_ptr owns the source; otherwise shared_from_this() throws
// std::bad_weak_ptr. The cast is needed because the base class hands out its own type.
std::shared_ptr<PlaylistSource> PlaylistSource::self()
{
    return std::static_pointer_cast<PlaylistSource>(shared_from_this());
}

QCoro::Task<Shared<Playlist>> PlaylistSource::load()
{
    // Held in the coroutine frame, so the source lives on while this call is suspended, even if
    // its owner lets go.
    const auto keepAlive = self();
    // A local copy, because m_pending can be reset or replaced during the wait.
    std::shared_ptr<Download> download = m_pending;
    if (!download) {
        download = m_pending = std::make_shared<Download>();
        _run(download); // runs on its own; every caller, this one included, waits for `finished`
    }
    // _run() starts at once and may end before it first suspends, as it does for an invalid
    // address. `finished` has then been emitted with nobody listening, and waiting for it would
    // never end.
    if (!download->done)
        co_await qCoro(download.get(), &Download::finished);
    if (download->failure)
        std::rethrow_exception(download->failure);
    // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return, which would empty the download.
    co_return Shared<Playlist>(download->playlist);
}

QCoro::Task<> PlaylistSource::_run(std::shared_ptr<Download> download)
{
    // Nobody awaits this task, so it must keep the source alive itself and let no exception out; a
    // failure is stored for the callers to rethrow.
    const auto keepAlive = self();
    try {
        download->playlist = co_await _fetch();
    } catch (...) {
        download->failure = std::current_exception();
        // After expire() a newer download may have taken this place; a late failure of the old one
        // must not discard it.
        if (m_pending == download)
            m_pending.reset();
    }
    download->done = true;
    emit download->finished();
}

// With a minimum of 30 s, a playlist fetched 10 s ago stays (10,000 < 30,000 ms) and one fetched
// 45 s ago is forgotten. Callers already waiting hold their own pointer to the download and still
// get its result.
void PlaylistSource::expire(std::chrono::milliseconds minimumAge)
{
    if (m_fetchedAt.msecsTo(QDateTime::currentDateTimeUtc()) >= minimumAge.count())
        m_pending.reset();
}

QCoro::Task<Shared<Playlist>> PlaylistSource::_fetch()
{
    // Checked before the worker starts, so this throw leaves no reader waiting for bytes.
    const QUrl address(m_url);
    if (!address.isValid() || address.scheme().isEmpty())
        throw PlaylistException(QStringLiteral("The playlist address is not valid."));

    // The playlist is read on a worker while it downloads; the worker waits for bytes, so it runs on the
    // waiting pool. It is always awaited before this frame ends, also when the download fails.
    const auto arriving = std::make_shared<ArrivingBody>(playlistBacklog);
    auto work = [arriving]() -> Shared<Playlist> { return share(_parseArriving(*arriving)); };
    QCoro::Task<Shared<Playlist>> reading = inBackground(std::move(work), waitingPool());
    HttpResponse response;
    // The problem is noted here and thrown later: the reader must be awaited first, and C++ allows
    // no co_await inside a catch handler.
    std::optional<QString> problem;
    try {
        // The client sends its user agent, the one header of this request.
        response = co_await m_client->get(HttpRequest(address)
                                              .withTimeout(m_downloadLimit)
                                              .withMaxRedirects(5)
                                              .withMaxBodyBytes(m_maxBytes)
                                              .withBodyConsumer(arriving.get()));
    } catch (const HttpError &error) {
        qCDebug(lcSources) << "playlist download failed:" << error.detail();
        switch (error.kind()) {
        case HttpError::Kind::TooLarge:
            problem = QStringLiteral("This playlist is larger than %1.").arg(byteSizeText(m_maxBytes));
            break;
        case HttpError::Kind::Tls:
            problem = QStringLiteral("Could not connect securely to the playlist server.");
            break;
        case HttpError::Kind::Redirects:
            problem = QStringLiteral("The playlist server keeps redirecting the download.");
            break;
        default:
            problem = QStringLiteral("Could not download the playlist. Check your internet connection.");
            break;
        }
    }
    if (!problem && response.status != 200)
        problem = QStringLiteral("The playlist server answered with an error (HTTP %1).").arg(response.status);
    if (problem) {
        // Wakes the reader with Abandoned, so the await below can end. That exception is swallowed
        // because the caller should see the download's problem.
        arriving->abandon();
        try {
            co_await std::move(reading);
        } catch (const ArrivingBody::Abandoned &) {
        }
        throw PlaylistException(*problem);
    }
    // The body is read as UTF-8 whatever the answer declares.
    arriving->finish();
    Shared<Playlist> playlist = co_await std::move(reading);
    // Checked before anything is stored, so a rejected answer leaves the previous playlist and its
    // fetch time in place.
    checkIsPlaylist(*playlist);
    m_fetchedAt = QDateTime::currentDateTimeUtc();
    m_playlist = playlist;
    co_return playlist;
}

// This and the five list operations below share one download, so calling all six at once costs a
// single request.
QCoro::Task<SharedList<Category>> PlaylistSource::liveCategories()
{
    co_return (co_await load())->liveCategories;
}

QCoro::Task<SharedList<LiveChannel>> PlaylistSource::liveStreams()
{
    co_return (co_await load())->live;
}

QCoro::Task<SharedList<Category>> PlaylistSource::vodCategories()
{
    co_return (co_await load())->vodCategories;
}

QCoro::Task<SharedList<Movie>> PlaylistSource::vodStreams()
{
    co_return (co_await load())->movies;
}

QCoro::Task<SharedList<Category>> PlaylistSource::seriesCategories()
{
    co_return (co_await load())->seriesCategories;
}

QCoro::Task<SharedList<Series>> PlaylistSource::series()
{
    co_return (co_await load())->series;
}

QCoro::Task<Seasons> PlaylistSource::seriesEpisodes(qint64 seriesId)
{
    const Shared<Playlist> playlist = co_await load();
    Seasons seasons;
    // An unknown series id yields an empty list here, and so no seasons.
    for (const auto &[season, episodes] : playlist->episodes.value(seriesId))
        seasons.insert(season, episodes);
    co_return seasons;
}

QCoro::Task<std::optional<MovieInfo>> PlaylistSource::vodInfo(qint64 movieId)
{
    const Shared<Playlist> playlist = co_await load();
    const Shared<Movie> movie = playlist->movieById.value(movieId);
    if (!movie)
        co_return std::nullopt;
    MovieInfo info;
    // The group name is the only detail filled in; an unknown movie id has already returned
    // nullopt.
    info.genre = playlist->categoryNames.value(movie->categoryId);
    co_return info;
}

QCoro::Task<QList<EpgEntry>> PlaylistSource::shortEpg(qint64)
{
    co_return QList<EpgEntry>();
}

// The extension is ignored here and in the two operations below, since the playlist gives the
// whole address. An unknown id gives an empty text.
QString PlaylistSource::liveUrl(qint64 id, const QString &) const
{
    return m_playlist ? m_playlist->liveUrls.value(id) : QString();
}

QString PlaylistSource::movieUrl(qint64 id, const QString &) const
{
    return m_playlist ? m_playlist->movieUrls.value(id) : QString();
}

QString PlaylistSource::episodeUrl(const QString &id, const QString &) const
{
    return m_playlist ? m_playlist->episodeUrls.value(id) : QString();
}

Headers PlaylistSource::headersFor(const QString &url) const
{
    // Looked up by the exact address text, so an address altered in any way finds no headers.
    return m_playlist ? m_playlist->headers.value(url) : Headers();
}

GuideHints PlaylistSource::guideHints() const
{
    if (!m_playlist)
        return {};
    return GuideHints { m_playlist->guideUrls, m_playlist->tvgNames, m_playlist->guideShifts };
}

catchup::Target PlaylistSource::catchupTarget(
    const LiveChannel &channel, const catchup::Programme &programme, const QString &, const QDateTime &now) const
{
    return m_playlist ? catchupTarget(*m_playlist, channel, programme, now) : catchup::Target();
}

catchup::Target PlaylistSource::catchupTarget(
    const Playlist &playlist, const LiveChannel &channel, const catchup::Programme &programme, const QDateTime &now)
{
    if (!channel.archive.available())
        return {};
    // A channel without a template passes a null text to expanded().
    const catchup::Archive archive = channel.archive.expanded(playlist.archiveSources.value(channel.id));
    return catchup::playlistTarget(playlist.liveUrls.value(channel.id), archive, programme, now);
}

void PlaylistSource::close()
{
    m_client->close();
}

} // namespace vesk

#include "PlaylistSource.moc"
