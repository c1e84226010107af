/*
 * Turns an mpv node array of track maps into a list of MediaTrack values in mpv's order. Three
 * small readers check a node's format tag before touching its union, because only the member named
 * by the tag is valid. They also accept the nullptr that member() gives for a key it does not
 * find, so lookups can be nested without checks in between.
 */
#include "player/MpvTracks.h"

#include <QtGlobal>

namespace vesk
{

namespace
{

// One member of an mpv node map, or nullptr.
const mpv_node *member(const mpv_node &map, const char *name)
{
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], name) == 0)
            return &map.u.list->values[i];
    }
    return nullptr;
}

QString textOf(const mpv_node *node)
{
    return node && node->format == MPV_FORMAT_STRING ? QString::fromUtf8(node->u.string) : QString();
}

qint64 integerOf(const mpv_node *node)
{
    return node && node->format == MPV_FORMAT_INT64 ? node->u.int64 : 0;
}

bool flagOf(const mpv_node *node)
{
    return node && node->format == MPV_FORMAT_FLAG && node->u.flag != 0;
}

} // namespace

QList<MediaTrack> mpvTracks(const mpv_node &list)
{
    QList<MediaTrack> tracks;
    int listed[3] = {};
    if (list.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < list.u.list->num; ++i) {
            const mpv_node &entry = list.u.list->values[i];
            const QString type = textOf(member(entry, "type"));
            MediaTrack track;
            if (type == QLatin1String("video"))
                track.kind = MediaTrack::Kind::video;
            else if (type == QLatin1String("audio"))
                track.kind = MediaTrack::Kind::audio;
            else if (type == QLatin1String("sub"))
                track.kind = MediaTrack::Kind::subtitle;
            else
                continue;
            // The kind doubles as the index, so its values must stay within 0 to 2. Each kind has
            // its own count, so a long run of subtitles cannot push out an audio track.
            if (listed[int(track.kind)]++ >= MediaTracks::listedPerKind)
                continue;
            track.id = integerOf(member(entry, "id"));
            track.language = textOf(member(entry, "lang"));
            track.title = textOf(member(entry, "title"));
            track.codec = textOf(member(entry, "codec"));
            // Bounded while still 64 bits wide, so the narrowing to int cannot overflow: -1
            // becomes 0 and 100 becomes 64.
            track.channels = int(qBound(qint64(0), integerOf(member(entry, "demux-channel-count")), qint64(64)));
            track.selected = flagOf(member(entry, "selected"));
            tracks.append(track);
        }
    }
    return tracks;
}

} // namespace vesk
