#pragma once

#include "catchup/Archive.h"
#include "models/Json.h"
#include "models/Shared.h"
#include "models/SharedText.h"
#include "models/TextPool.h"
#include "models/Utf8Text.h"

#include <QString>

namespace vesk
{

// One live channel of a catalogue.
struct LiveChannel {
    qint64 id = 0;
    Utf8Text name;
    Utf8Text icon;
    SharedText categoryId;
    qint64 number = 0;
    // Its channel in an XMLTV programme guide: the playlist's "tvg-id" or the Xtream server's
    // "epg_channel_id".
    Utf8Text guideId {};
    // What its service keeps of past programmes: the Xtream listing's "tv_archive" fields or the playlist
    // entry's catch-up attributes.
    catchup::ChannelArchive archive {};

    // Texts come from `pool` when given: repeated ones shared, the rest kept in its arena (see TextPool).
    static LiveChannel fromJson(const JsonObject &json, TextPool *pool = nullptr);
};

} // namespace vesk
