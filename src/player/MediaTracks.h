#pragma once
// What the engine says about the tracks and the stream of the playing item, what the player asks of
// it for them (track languages, picture), and how the player names them ("English · AC-3 5.1").

#include <QList>
#include <QString>
#include <QStringList>

namespace vesk
{

struct MediaTrack {
    enum class Kind { video, audio, subtitle };
    Kind kind = Kind::audio;
    qint64 id = 0; // the engine's id, unique within its kind
    QString language; // the tag the file gives ("eng", "de"), may be empty
    QString title;
    QString codec; // the decoder's short name ("ac3", "subrip")
    int channels = 0; // audio only; 0 when not known
    bool selected = false;

    friend bool operator==(const MediaTrack &, const MediaTrack &) = default;
};

// How the engine picks the tracks of the items it opens: the first track in one of these languages,
// in order; with none given, its own default. subtitlesOff opens items without subtitles.
struct TrackLanguages {
    QStringList audio;
    QStringList subtitles;
    bool subtitlesOff = false;

    friend bool operator==(const TrackLanguages &, const TrackLanguages &) = default;
};

enum class Aspect { automatic, wide, standard, fill };

struct Picture {
    Aspect aspect = Aspect::automatic;
    int zoom = 100; // percent

    friend bool operator==(const Picture &, const Picture &) = default;
};

// The stream as it plays; zeros and empty texts while not known.
struct StreamDetails {
    int width = 0;
    int height = 0;
    double frameRate = 0;
    QString videoCodec;
    QString audioCodec;
    int audioChannels = 0;
    double bitrate = 0; // bits per second, picture and sound together
    double bufferSeconds = 0; // read ahead of the position
    qint64 droppedFrames = 0;

    friend bool operator==(const StreamDetails &, const StreamDetails &) = default;
};

namespace MediaTracks
{

// More are not listed: a file may declare any number.
constexpr int listedPerKind = 100;

// "AC-3" for "ac3", "H.264" for "h264"; an unknown name in capitals.
QString codecName(const QString &codec);
// "mono", "stereo", "5.1", "7.1", "3 ch"; empty for 0.
QString channelsName(int channels);
// "English · Commentary · AC-3 5.1"; a track without language and title is "Track <ordinal>" (its place
// among the tracks of its kind, from 1).
QString label(const MediaTrack &track, int ordinal);

// "16:9" and the like, as the panel lists them.
QString aspectName(Aspect aspect);
// The next in the cycle automatic → 16:9 → 4:3 → fill → automatic.
Aspect nextAspect(Aspect aspect);

} // namespace MediaTracks

} // namespace vesk
