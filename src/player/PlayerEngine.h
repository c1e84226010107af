#pragma once
// The video engine as the player screen sees it: open an address, pause, seek and set the volume, hear
// about errors, buffering, position, the end of an item and an engine that cannot play at all, read
// the position and duration, the tracks and the stream's details, choose tracks and the picture,
// release it. The libmpv engine implements it; tests drive the player
// screen with a fake.

#include "player/MediaTracks.h"
#include "sources/ContentSource.h"

#include <QObject>
#include <QString>
#include <optional>

namespace vesk
{

class PlayerEngine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Opens the media at url and plays it at once, replacing whatever was playing. startSeconds, when
    // given, is where playback begins; headers go with every request made for this item.
    virtual void open(const QString &url, std::optional<qint64> startSeconds, const Headers &headers) = 0;

    // Where playback is and how long the item is, in milliseconds; the duration is 0 while unknown.
    virtual qint64 positionMs() const = 0;
    virtual qint64 durationMs() const = 0;

    virtual bool paused() const = 0;
    virtual void setPaused(bool paused) = 0;
    // Jumps to a position of the current item, in milliseconds.
    virtual void seek(qint64 positionMs) = 0;
    // 0 (silent) to 100.
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    // An item is loaded and not paused.
    virtual bool playing() const = 0;

    // The tracks of the current item, as the engine last reported them.
    virtual QList<MediaTrack> tracks() const = 0;
    // Switches the current item to one of its audio or subtitle tracks at once; id 0 turns subtitles
    // off. A switch the engine cannot make reports trackSwitchFailed and leaves the tracks as they were.
    virtual void selectTrack(MediaTrack::Kind kind, qint64 id) = 0;
    // How the tracks of the items opened from now on are chosen.
    virtual void setTrackLanguages(const TrackLanguages &languages) = 0;
    // The picture's shape and its zoom in percent (100: none), from now on.
    virtual void setPicture(Aspect aspect, int zoomPercent) = 0;
    virtual StreamDetails details() const = 0;

    // Ends the current item without an error; the engine stays ready for the next open.
    virtual void stop() = 0;
    // Stops playback and frees the engine; no event follows.
    virtual void release() = 0;

signals:
    // Playback of the current item failed; the text is the engine's own.
    void errorOccurred(const QString &message);
    // The engine cannot play anything: it could not be started, or it has nowhere to draw.
    void startFailed();
    void bufferingChanged(bool buffering);
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    // true when the current item has played to its end.
    void completedChanged(bool completed);
    void pausedChanged(bool paused);
    void volumeChanged(double volume);
    void playingChanged(bool playing);
    void tracksChanged();
    void trackSwitchFailed();
    // Any of the details changed; they change many times a second while playing.
    void detailsChanged();
};

} // namespace vesk
