/*
 * Builds the details of one movie, trying a second member name where servers differ and cutting
 * each text to a limit, so that one huge answer cannot fill the record.
 */
#include "models/MovieInfo.h"

#include "models/Limits.h"

namespace vesk
{
namespace
{

// The fallback member counts only when the first one is absent or null, not when it is empty.
JsonValue firstPresent(const JsonObject &json, const char *key, const char *fallback)
{
    const JsonValue value = json[key];
    // A "plot" of "" is kept and "description" is not read; a null "plot" does fall back.
    return isPresent(value) ? value : json[fallback];
}

QString backdropOf(const JsonValue &value)
{
    simdjson::dom::array list;
    // The backdrop may come as a list or as a single text. A list gives its first entry, an empty
    // list an empty text.
    if (value.get(list) == simdjson::SUCCESS)
        return list.size() == 0 ? QString() : _s(list.at(0));
    return _s(value);
}

} // namespace

MovieInfo MovieInfo::fromJson(const JsonObject &json)
{
    return MovieInfo {
        .plot = cutText(_s(firstPresent(json, "plot", "description")), maxTextCharacters),
        .genre = cutText(_s(json["genre"]), maxNameCharacters),
        .cast = cutText(_s(firstPresent(json, "cast", "actors")), maxTextCharacters),
        .director = cutText(_s(json["director"]), maxNameCharacters),
        .releaseDate = cutText(_s(firstPresent(json, "releasedate", "release_date")), maxNameCharacters),
        .duration = cutText(_s(json["duration"]), maxNameCharacters),
        .backdrop = cutText(backdropOf(json["backdrop_path"]), maxTextCharacters),
    };
}

} // namespace vesk
