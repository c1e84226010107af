#pragma once
// What libmpv reports of the playing stream, as the player reads it: the track list (the "track-list"
// property as a node), and the stream's figures, each an observed property.

#include "player/MediaTracks.h"

#include <mpv/client.h>

namespace vesk
{

struct MpvFunctions;

// Entries of an unknown type or without an id, and those beyond the listed number of a kind, are left
// out; other missing fields read as empty.
QList<MediaTrack> mpvTracks(const mpv_node &list);

class MpvStreamFigures
{
public:
    // Observes the figures' properties under the reply ids from firstId on.
    explicit MpvStreamFigures(quint64 firstId)
        : m_firstId(firstId)
    {
    }
    void observe(const MpvFunctions &mpv, mpv_handle *handle) const;
    // Takes a change of one of the figures' properties; false for any other. A figure libmpv has no
    // value for (no picture yet, or none at all) reads 0.
    bool take(quint64 id, const mpv_event_property &property);
    // Back to nothing known, for the next item.
    bool reset();
    // The figures, with the codecs of the tracks that play.
    StreamDetails details(const QList<MediaTrack> &tracks) const;

private:
    quint64 m_firstId;
    StreamDetails m_known;
    double m_measuredFrameRate = 0;
    double m_declaredFrameRate = 0;
    double m_videoBitrate = 0;
    double m_audioBitrate = 0;
    qint64 m_droppedByDecoder = 0;
    qint64 m_droppedByOutput = 0;
};

} // namespace vesk
