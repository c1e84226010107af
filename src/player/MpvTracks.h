#pragma once
// Reads libmpv's track list (the "track-list" property as a node) into the player's tracks. Entries
// of an unknown type and those beyond the listed number of a kind are left out; missing fields read
// as empty.

#include "player/MediaTracks.h"

#include <mpv/client.h>

namespace vesk
{

QList<MediaTrack> mpvTracks(const mpv_node &list);

} // namespace vesk
