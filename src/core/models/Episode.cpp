/*
 * Builds an episode from one JSON object, with fallbacks for the extension and the season.
 */
#include "models/Episode.h"

#include "models/Text.h"

namespace vesk
{

Episode Episode::fromJson(const JsonObject &json, qint64 listedSeason)
{
    QString extension = _s(json["container_extension"]);
    if (extension.isEmpty())
        extension = QStringLiteral("mp4");
    const qint64 ownSeason = _i(json["season"]);

    Episode episode;
    episode.id = _s(json["id"]);
    // _i gives 0 for a missing or unreadable season, so an explicit 0 listed under season 3 also
    // becomes 3.
    episode.season = ownSeason != 0 ? ownSeason : listedSeason;
    episode.episodeNum = _i(json["episode_num"]);
    episode.title = trimmed(_s(json["title"]));
    episode.extension = extension;
    JsonObject info;
    // Without an info object, plot, image and duration stay empty.
    if (json["info"].get(info) == simdjson::SUCCESS) {
        episode.plot = _s(info["plot"]);
        episode.image = _s(info["movie_image"]);
        episode.duration = _s(info["duration"]);
    }
    return episode;
}

} // namespace vesk
