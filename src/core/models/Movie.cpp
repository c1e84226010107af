/*
 * Builds one movie record from a JSON object, reading each member leniently.
 */
#include "models/Movie.h"

namespace vesk
{

Movie Movie::fromJson(const JsonObject &json, TextPool *pool)
{
    SharedText extension = _shared(json["container_extension"], pool);
    // An absent or empty extension becomes "mp4", so the field is never empty. Taking it from the
    // pool lets the movies that need it share one text.
    if (extension.isEmpty())
        extension = pool ? pool->shared(QStringLiteral("mp4")) : SharedText(QStringLiteral("mp4"));
    return Movie {
        .id = _i(json["stream_id"]),
        .name = _t(json["name"], pool, true),
        .icon = _picture(json["stream_icon"], pool),
        .categoryId = _shared(json["category_id"], pool),
        .extension = std::move(extension),
        .rating = _d(json["rating"]),
        .added = _i(json["added"]),
    };
}

} // namespace vesk
