#include "models/Movie.h"

#include "models/Text.h"

namespace vesk
{

Movie Movie::fromJson(const JsonObject &json, TextPool *pool)
{
    QString extension = _s(json["container_extension"], pool);
    if (extension.isEmpty())
        extension = QStringLiteral("mp4");
    return Movie {
        .id = _i(json["stream_id"]),
        .name = trimmed(_s(json["name"])),
        .icon = _s(json["stream_icon"]),
        .categoryId = _s(json["category_id"], pool),
        .extension = extension,
        .rating = _d(json["rating"]),
        .added = _i(json["added"]),
    };
}

} // namespace vesk
