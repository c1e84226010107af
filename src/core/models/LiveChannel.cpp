/*
 * Builds one live channel record from a JSON object, passing each member through a lenient reader
 * so that an absent or odd value does not stop the load.
 */
#include "models/LiveChannel.h"

namespace vesk
{

LiveChannel LiveChannel::fromJson(const JsonObject &json, TextPool *pool)
{
    return LiveChannel {
        .id = _i(json["stream_id"]),
        .name = _t(json["name"], pool, true),
        .icon = _picture(json["stream_icon"], pool),
        .categoryId = _shared(json["category_id"], pool),
        .number = _i(json["num"]),
        .guideId = _t(json["epg_channel_id"], pool),
        .archive
        = catchup::ChannelArchive::of(catchup::archiveFromXtream(json["tv_archive"], json["tv_archive_duration"])),
    };
}

} // namespace vesk
