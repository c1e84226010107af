/*
 * Translates libmpv's nodes and property changes into the player's own track list and stream
 * figures. Observing registers each property under a base id plus its place in an enum; taking a
 * change reverses that sum to find the figure, stores it and refreshes the derived totals. The
 * codecs are not observed here but are joined in from the track list when details are asked for.
 */
#include "player/MpvStream.h"

#include "player/MpvLibrary.h"

#include <QtGlobal>

namespace vesk
{

namespace
{

// One member of an mpv node map, or nullptr.
const mpv_node *member(const mpv_node &map, const char *name)
{
    // The node's content is a union, so its format must be checked before the list pointer is
    // read.
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], name) == 0)
            return &map.u.list->values[i];
    }
    return nullptr;
}

// Like the two readers below, accepts the nullptr that member() returns for a missing key, and
// treats a value of another format as missing too.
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

// Offsets from m_firstId: with a base of 100, width is 100, outputDrops is 108 and figureCount
// gives 109, the first id past the range. A new figure goes before figureCount and needs a line in
// observe() and a case in take().
enum Figure : quint64 {
    width,
    height,
    frameRate,
    containerFrameRate,
    videoBitrate,
    audioBitrate,
    cacheAhead,
    decoderDrops,
    outputDrops,
    figureCount
};

} // namespace

QList<MediaTrack> mpvTracks(const mpv_node &list)
{
    QList<MediaTrack> tracks;
    // One counter per kind, indexed by the kind's number, so those numbers must stay within 0 to
    // 2.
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
            // The engine numbers tracks from 1; without a number a track cannot be chosen.
            track.id = integerOf(member(entry, "id"));
            // An entry without a usable id ends the test early and does not use up a place. The
            // count is compared before it grows: with a limit of 2, counts 0 and 1 pass and the
            // third entry is skipped.
            if (track.id <= 0 || listed[int(track.kind)]++ >= MediaTracks::listedPerKind)
                continue;
            track.language = textOf(member(entry, "lang"));
            track.title = textOf(member(entry, "title"));
            track.codec = textOf(member(entry, "codec"));
            // Clamped while still 64 bits wide, so the narrowing to int cannot overflow: -1
            // becomes 0 and 100 becomes 64.
            track.channels = int(qBound(qint64(0), integerOf(member(entry, "demux-channel-count")), qint64(64)));
            track.selected = flagOf(member(entry, "selected"));
            tracks.append(track);
        }
    }
    return tracks;
}

// Each format here must match the variable that take() reads for that figure; one observed as a
// double but read as an integer would stay 0.
void MpvStreamFigures::observe(const MpvFunctions &mpv, mpv_handle *handle) const
{
    mpv.observeProperty(handle, m_firstId + width, "width", MPV_FORMAT_INT64);
    mpv.observeProperty(handle, m_firstId + height, "height", MPV_FORMAT_INT64);
    mpv.observeProperty(handle, m_firstId + frameRate, "estimated-vf-fps", MPV_FORMAT_DOUBLE);
    mpv.observeProperty(handle, m_firstId + containerFrameRate, "container-fps", MPV_FORMAT_DOUBLE);
    mpv.observeProperty(handle, m_firstId + videoBitrate, "video-bitrate", MPV_FORMAT_DOUBLE);
    mpv.observeProperty(handle, m_firstId + audioBitrate, "audio-bitrate", MPV_FORMAT_DOUBLE);
    mpv.observeProperty(handle, m_firstId + cacheAhead, "demuxer-cache-duration", MPV_FORMAT_DOUBLE);
    mpv.observeProperty(handle, m_firstId + decoderDrops, "decoder-frame-drop-count", MPV_FORMAT_INT64);
    mpv.observeProperty(handle, m_firstId + outputDrops, "frame-drop-count", MPV_FORMAT_INT64);
}

bool MpvStreamFigures::take(quint64 id, const mpv_event_property &property)
{
    // Ids outside the range are refused untouched, so the caller can share one event stream with
    // properties of its own.
    if (id < m_firstId || id >= m_firstId + figureCount)
        return false;
    // The data is read only when the format matches. A change that carries no value therefore sets
    // the figure to 0 instead of leaving the last one standing.
    const qint64 integer = property.format == MPV_FORMAT_INT64 ? *static_cast<qint64 *>(property.data) : 0;
    const double real = property.format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(property.data) : 0;
    switch (Figure(id - m_firstId)) {
    case width:
        m_known.width = int(integer);
        break;
    case height:
        m_known.height = int(integer);
        break;
    case frameRate:
        m_measuredFrameRate = real;
        break;
    case containerFrameRate:
        m_declaredFrameRate = real;
        break;
    case videoBitrate:
        m_videoBitrate = real;
        break;
    case audioBitrate:
        m_audioBitrate = real;
        break;
    case cacheAhead:
        m_known.bufferSeconds = real;
        break;
    case decoderDrops:
        m_droppedByDecoder = integer;
        break;
    case outputDrops:
        m_droppedByOutput = integer;
        break;
    // Ruled out by the range check above; listed so that the switch names every enumerator.
    case figureCount:
        break;
    }
    // The measured rate needs steady frames; while it has none (a busy machine, a start) the file's own
    // says what the picture should run at.
    m_known.frameRate = m_measuredFrameRate > 0 ? m_measuredFrameRate : m_declaredFrameRate;
    // Recomputed on every change, since either part may have moved: 4000000 for video and 128000
    // for audio give 4128000, and a missing part counts as 0.
    m_known.bitrate = m_videoBitrate + m_audioBitrate;
    m_known.droppedFrames = m_droppedByDecoder + m_droppedByOutput;
    return true;
}

bool MpvStreamFigures::reset()
{
    // Compared before the wipe, so the result tells the caller whether there was anything to
    // clear.
    const bool known = m_known != StreamDetails();
    *this = MpvStreamFigures(m_firstId);
    return known;
}

StreamDetails MpvStreamFigures::details(const QList<MediaTrack> &tracks) const
{
    // Works on a copy, so codecs never enter m_known and cannot outlast the track list they came
    // from. If several tracks of a kind are selected, the last one counts.
    StreamDetails details = m_known;
    for (const MediaTrack &track : tracks) {
        if (!track.selected)
            continue;
        if (track.kind == MediaTrack::Kind::video) {
            details.videoCodec = track.codec;
        } else if (track.kind == MediaTrack::Kind::audio) {
            details.audioCodec = track.codec;
            details.audioChannels = track.channels;
        }
    }
    return details;
}

} // namespace vesk
