/*
 * Builds one series record from a JSON object, sharing the texts that tend to repeat across a
 * catalogue.
 */
#include "models/Series.h"

namespace vesk
{

Series Series::fromJson(const JsonObject &json, TextPool *pool)
{
    // Read ahead because two spellings are accepted: "release_date" counts only when "releaseDate"
    // is absent or null, not when it is empty.
    const JsonValue releaseDate = json["releaseDate"];
    return Series {
        .id = _i(json["series_id"]),
        .name = _t(json["name"], pool, true),
        .cover = _picture(json["cover"], pool),
        .categoryId = _shared(json["category_id"], pool),
        .plot = _t(json["plot"], pool),
        .genre = _shared(json["genre"], pool),
        .rating = _d(json["rating"]),
        .releaseDate = _shared(isPresent(releaseDate) ? releaseDate : json["release_date"], pool),
    };
}

} // namespace vesk
