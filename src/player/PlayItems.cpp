/*
 * Builds the PlayItem lists for live channels, movies and seasons, taking addresses from the
 * content source that PlayerState gives. The AppState overloads wrap the state in an
 * AppStateAccess and call the PlayerState versions. Live items carry a channel and a start
 * callback, while movies and episodes carry a resume key, which PlaySequence uses to look up and
 * save positions.
 */
#include "player/PlayItems.h"

#include "player/AppStateAccess.h"

namespace vesk
{

QString movieResumeKey(qint64 movieId)
{
    return QStringLiteral("movie:%1").arg(movieId);
}

QString episodeResumeKey(const QString &episodeId)
{
    return QStringLiteral("ep:") + episodeId;
}

QList<PlayItem> liveItems(const std::shared_ptr<PlayerState> &state, const SharedList<LiveChannel> &channels)
{
    const std::shared_ptr<ContentSource> source = state->source();
    if (!source)
        return {};
    const QString extension = state->liveExt();
    QList<PlayItem> items;
    items.reserve(channels.size());
    for (const Shared<LiveChannel> &channel : channels) {
        PlayItem item;
        item.title = channel->name.toString();
        item.subtitle = QStringLiteral("Live TV");
        item.url = source->liveUrl(channel->id, extension);
        item.channel = channel;
        // The callback runs long after this function returns, so it shares ownership of the state
        // and copies the id.
        item.onStart = [state, id = channel->id] { state->markWatchedLive(id); };
        items.append(std::move(item));
    }
    return items;
}

QList<PlayItem> liveItems(AppState &state, const SharedList<LiveChannel> &channels)
{
    // The adapter must be shared here because the items' callbacks keep it. Movie and season items
    // hold no callback, so a temporary adapter is enough for them.
    return liveItems(std::make_shared<AppStateAccess>(&state), channels);
}

QList<PlayItem> movieItems(const PlayerState &state, const Movie &movie, MovieStart start)
{
    const std::shared_ptr<ContentSource> source = state.source();
    if (!source)
        return {};
    PlayItem item;
    item.title = movie.name.toString();
    item.subtitle = QStringLiteral("Movie");
    item.url = source->movieUrl(movie.id, movie.extension);
    item.resumeKey = movieResumeKey(movie.id);
    if (start == MovieStart::resume)
        item.startSeconds = state.resumeOf(*item.resumeKey);
    else
        item.ignoreStoredPosition = true;
    return { item };
}

QList<PlayItem> movieItems(AppState &state, const Movie &movie, MovieStart start)
{
    return movieItems(AppStateAccess(&state), movie, start);
}

QString episodeLine(const Episode &episode)
{
    const QString line = QStringLiteral("S%1 · E%2").arg(episode.season).arg(episode.episodeNum);
    // The title is appended rather than passed through arg(), so a title containing "%1" stays as
    // it is.
    return episode.title.isEmpty() ? line : line + QStringLiteral("  ") + episode.title;
}

QList<PlayItem> seasonItems(const PlayerState &state, const Series &series, const SharedList<Episode> &episodes)
{
    const std::shared_ptr<ContentSource> source = state.source();
    if (!source)
        return {};
    QList<PlayItem> items;
    items.reserve(episodes.size());
    for (const Shared<Episode> &episode : episodes) {
        PlayItem item;
        item.title = series.name.toString();
        item.subtitle = episodeLine(*episode);
        item.url = source->episodeUrl(episode->id, episode->extension);
        // startSeconds stays 0, so the stored position is looked up when the episode opens, not
        // when the list is built.
        item.resumeKey = episodeResumeKey(episode->id);
        items.append(std::move(item));
    }
    return items;
}

QList<PlayItem> seasonItems(AppState &state, const Series &series, const SharedList<Episode> &episodes)
{
    return seasonItems(AppStateAccess(&state), series, episodes);
}

} // namespace vesk
