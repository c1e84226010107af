#include "models/MovieInfo.h"

namespace vesk
{
namespace
{

// The fallback member counts only when the first one is absent or null, not when it is empty.
JsonValue firstPresent(const JsonObject &json, const char *key, const char *fallback)
{
    const JsonValue value = json[key];
    return isPresent(value) ? value : json[fallback];
}

QString backdropOf(const JsonValue &value)
{
    simdjson::dom::array list;
    if (value.get(list) == simdjson::SUCCESS)
        return list.size() == 0 ? QString() : _s(list.at(0));
    return _s(value);
}

} // namespace

MovieInfo MovieInfo::fromJson(const JsonObject &json)
{
    return MovieInfo {
        .plot = _s(firstPresent(json, "plot", "description")),
        .genre = _s(json["genre"]),
        .cast = _s(firstPresent(json, "cast", "actors")),
        .director = _s(json["director"]),
        .releaseDate = _s(firstPresent(json, "releasedate", "release_date")),
        .duration = _s(json["duration"]),
        .backdrop = backdropOf(json["backdrop_path"]),
    };
}

} // namespace vesk
