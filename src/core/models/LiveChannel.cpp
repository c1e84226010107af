#include "models/LiveChannel.h"

#include "models/Text.h"

namespace vesk
{

LiveChannel LiveChannel::fromJson(const JsonObject &json, TextPool *pool)
{
    return LiveChannel {
        .id = _i(json["stream_id"]),
        .name = trimmed(_s(json["name"])),
        .icon = _s(json["stream_icon"]),
        .categoryId = _s(json["category_id"], pool),
        .number = _i(json["num"]),
    };
}

} // namespace vesk
