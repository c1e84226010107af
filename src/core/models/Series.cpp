#include "models/Series.h"

namespace vesk
{

Series Series::fromJson(const JsonObject &json, TextPool *pool)
{
    const JsonValue releaseDate = json["releaseDate"];
    return Series {
        .id = _i(json["series_id"]),
        .name = _t(json["name"], pool, true),
        .cover = _picture(json["cover"], pool),
        .categoryId = _s(json["category_id"], pool),
        .plot = _t(json["plot"], pool),
        .genre = _s(json["genre"], pool),
        .rating = _d(json["rating"]),
        .releaseDate = _s(isPresent(releaseDate) ? releaseDate : json["release_date"], pool),
    };
}

} // namespace vesk
