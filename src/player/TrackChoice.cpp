#include "player/TrackChoice.h"

#include "models/Languages.h"

namespace vesk
{

namespace
{

// The engine's tags of each language in order, each once; a tag of a language not known is taken as
// it is written.
QStringList tagsOf(std::initializer_list<QString> languages)
{
    QStringList tags;
    for (const QString &language : languages) {
        if (language.trimmed().isEmpty())
            continue;
        const QString known = Languages::engineTags(language);
        for (const QString &tag : known.isEmpty() ? QStringList { language.trimmed() } : known.split(u',')) {
            if (!tags.contains(tag))
                tags.append(tag);
        }
    }
    return tags;
}

} // namespace

void TrackChoice::chose(const MediaTrack &track)
{
    if (track.kind == MediaTrack::Kind::audio) {
        m_chosenAudio = track.language;
    } else if (track.kind == MediaTrack::Kind::subtitle) {
        m_chosenSubtitles = track.language;
        m_subtitlesOff = false;
    }
}

void TrackChoice::choseNoSubtitles()
{
    m_chosenSubtitles.clear();
    m_subtitlesOff = true;
}

TrackLanguages TrackChoice::languages(const QString &preferredAudio, const QString &preferredSubtitles) const
{
    return { tagsOf({ m_chosenAudio, preferredAudio }), tagsOf({ m_chosenSubtitles, preferredSubtitles }),
        m_subtitlesOff };
}

} // namespace vesk
