#include "models/Series.h"

#include "models/Text.h"

namespace vesk
{

Series Series::fromJson(const JsonObject &json, TextPool *pool)
{
    const JsonValue releaseDate = json["releaseDate"];
    return Series {
        .id = _i(json["series_id"]),
        .name = trimmed(_s(json["name"])),
        .cover = _s(json["cover"]),
        .categoryId = _s(json["category_id"], pool),
        .plot = _s(json["plot"]),
        .genre = _s(json["genre"], pool),
        .rating = _d(json["rating"]),
        .releaseDate = _s(isPresent(releaseDate) ? releaseDate : json["release_date"]),
    };
}

} // namespace vesk
