#pragma once
// What the player and its item builders read and change of the application state. AppStateAccess
// serves it from AppState; tests give their own.

#include "guide/GuideStore.h"
#include "guide/ShortGuideQueue.h"
#include "guide/TvGuide.h"
#include "player/MediaTracks.h"
#include "sources/ContentSource.h"

#include <QString>
#include <memory>

namespace vesk
{

class PlayerState
{
public:
    virtual ~PlayerState() = default;

    // The open content source; null without a session.
    virtual std::shared_ptr<ContentSource> source() const = 0;
    // Stored resume position in whole seconds, 0 when there is none.
    virtual qint64 resumeOf(const QString &key) const = 0;
    // Stores, keeps or clears a resume position; whole seconds.
    virtual void saveResume(const QString &key, qint64 position, qint64 duration) = 0;
    virtual bool isFavLive(qint64 channelId) const = 0;
    virtual void toggleFavLive(qint64 channelId) = 0;
    // The extension of live stream addresses ("ts" or "m3u8").
    virtual QString liveExt() const = 0;
    // Moves the channel to the front of the recently watched list.
    virtual void markWatchedLive(qint64 channelId) = 0;
    // The programmes of a live channel's guide that overlap [from, to) (seconds since the epoch), in order.
    virtual QList<GuideProgramme> guideProgrammes(qint64 channelId, qint64 from, qint64 to) const = 0;

    // The preferred languages of sound and subtitles, ISO 639-2 codes; empty for automatic.
    virtual QString audioLanguage() const = 0;
    virtual QString subtitleLanguage() const = 0;
    // The volume (0 to 100) and mute, kept across items and runs.
    virtual int volume() const = 0;
    virtual bool muted() const = 0;
    virtual void saveSound(int volume, bool muted) = 0;
    // The picture chosen for an item, kept while the program runs; the key names the item.
    virtual Picture pictureOf(const QString &itemKey) const = 0;
    virtual void savePicture(const QString &itemKey, const Picture &picture) = 0;
    // The XMLTV programme guide of the open service; empty while there is none.
    virtual std::shared_ptr<const TvGuide> guide() const
    {
        static const auto none = std::make_shared<const TvGuide>();
        return none;
    }
    // Where rows ask the server's short guide of channels the XMLTV guide does not cover; may be null.
    virtual ShortGuideQueue *shortGuides() const { return nullptr; }
};

} // namespace vesk
