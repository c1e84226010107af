#include "models/Movie.h"

namespace vesk
{

Movie Movie::fromJson(const JsonObject &json, TextPool *pool)
{
    QString extension = _s(json["container_extension"], pool);
    if (extension.isEmpty())
        extension = QStringLiteral("mp4");
    return Movie {
        .id = _i(json["stream_id"]),
        .name = _t(json["name"], pool, true),
        .icon = _picture(json["stream_icon"], pool),
        .categoryId = _s(json["category_id"], pool),
        .extension = extension,
        .rating = _d(json["rating"]),
        .added = _i(json["added"]),
    };
}

} // namespace vesk
