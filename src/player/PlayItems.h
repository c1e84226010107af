#pragma once
// The items the screens hand to the player, built in one place: the live channels of a list
// (liveItems), a movie, and the episodes of one season, with the keys under which movies and episodes
// keep their resume positions. Each builder reads the application state through PlayerState; the
// overloads for AppState are what the screens use. Without a content source there are no items.

#include "models/Episode.h"
#include "models/LiveChannel.h"
#include "models/Movie.h"
#include "models/Series.h"
#include "player/PlayItem.h"
#include "player/PlayerState.h"

#include <memory>

namespace vesk
{

class AppState;

// "movie:" + the movie's id, "ep:" + the episode's id.
QString movieResumeKey(qint64 movieId);
QString episodeResumeKey(const QString &episodeId);

// One item per channel, in the given order: the live address with the chosen live extension, the
// channel itself, no resume key; each start of a channel (zapping included) marks it watched.
QList<PlayItem> liveItems(const std::shared_ptr<PlayerState> &state, const SharedList<LiveChannel> &channels);
QList<PlayItem> liveItems(AppState &state, const SharedList<LiveChannel> &channels);

// Where a movie starts: at its stored resume position ("Play", "Resume"), or at its beginning ("Play
// from start", which keeps saving the position as the movie plays).
enum class MovieStart { resume, beginning };

// The list of the one movie.
QList<PlayItem> movieItems(const PlayerState &state, const Movie &movie, MovieStart start);
QList<PlayItem> movieItems(AppState &state, const Movie &movie, MovieStart start);

// One item per episode of a season, in the given order: titled with the series' name, each starting at
// its own stored position, so the player moves on from one episode to the next.
QList<PlayItem> seasonItems(const PlayerState &state, const Series &series, const SharedList<Episode> &episodes);
QList<PlayItem> seasonItems(AppState &state, const Series &series, const SharedList<Episode> &episodes);

// "S1 · E3", followed by two blanks and the episode's title when it has one.
QString episodeLine(const Episode &episode);

} // namespace vesk
