#pragma once
// Which languages the engine picks tracks by, for the items a player screen opens: the language of the
// track the user last chose in this player (so the next episode, or the channel zapped to, keeps it when
// it has a track in it), then the preferred language of the settings, then the engine's own default.
// Subtitles turned off stay off.

#include "player/MediaTracks.h"

namespace vesk
{

class TrackChoice
{
public:
    // The user chose this track, and it plays. A track without a language leaves nothing to carry on.
    void chose(const MediaTrack &track);
    void choseNoSubtitles();

    // With the preferred languages of the settings (empty: automatic).
    TrackLanguages languages(const QString &preferredAudio, const QString &preferredSubtitles) const;

private:
    QString m_chosenAudio;
    QString m_chosenSubtitles;
    bool m_subtitlesOff = false;
};

} // namespace vesk
