/*
 * Builds an episode from a JSON object, with fallbacks for a missing extension or season.
 */
#include "models/Episode.h"

#include "models/Limits.h"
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
    episode.id = cutText(_s(json["id"]), maxNameCharacters);
    // _i gives 0 for a missing or unreadable season, so 0 counts as none: with listedSeason 3, "2"
    // stays 2 and 0 becomes 3.
    episode.season = ownSeason != 0 ? ownSeason : listedSeason;
    episode.episodeNum = _i(json["episode_num"]);
    episode.title = cutText(trimmed(_s(json["title"])), maxNameCharacters);
    episode.extension = extension;
    JsonObject info;
    // Without an info object these three texts stay empty and the episode is still returned.
    if (json["info"].get(info) == simdjson::SUCCESS) {
        episode.plot = cutText(_s(info["plot"]), maxTextCharacters);
        episode.image = cutText(_s(info["movie_image"]), maxTextCharacters);
        episode.duration = cutText(_s(info["duration"]), maxNameCharacters);
    }
    return episode;
}

} // namespace vesk
