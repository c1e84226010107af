/*
 * Lets a test run the player's logic with no media, network or stored settings. The test sets
 * public fields to choose what the fakes answer, and reads other fields to see what was asked of
 * them. The fake state hands out the source, whose guide requests stay suspended until the test
 * answers them, while the engine changes its fields at once and signals some of those changes. The
 * functions at the end build play items and tracks whose addresses and keys follow from the ids
 * passed in.
 */
#pragma once
// Stand-ins for what the player controller talks to: an engine that records what it is asked and
// emits events on demand, a content source whose programme-guide answers the test releases one by
// one, and the player's view of the application state.

#include "async/SignalHere.h"
#include "models/Exceptions.h"
#include "player/PlayItem.h"
#include "player/PlayerEngine.h"
#include "player/PlayerState.h"
#include "state/Latch.h"

#include <QMap>
#include <QSet>
#include <memory>
#include <utility>

namespace vesk::test
{

// An empty start stays distinct from a start of 0.
struct OpenCall {
    QString url;
    std::optional<qint64> start;
    Headers headers;
};

// Time does not run here: position and duration change only when open() resets them or the test
// writes them. The lists of calls are never cleared, so they cover the engine's whole life.
class FakeEngine : public PlayerEngine
{
public:
    void open(const QString &url, std::optional<qint64> start, const Headers &headers) override
    {
        opens.append({ url, start, headers });
        // The requested start is only recorded. Even with one given, the position reads 0 until
        // the test sets it, and no signal is emitted.
        position = 0;
        duration = 0;
    }
    qint64 positionMs() const override { return position; }
    qint64 durationMs() const override { return duration; }
    bool paused() const override { return isPaused; }
    void setPaused(bool paused) override
    {
        // Stored before the signal, so a slot that calls paused() sees the new value. The signal
        // also comes when the value is unchanged.
        isPaused = paused;
        emit pausedChanged(paused);
    }
    // Leaves position alone; a test that wants the seek to take effect sets it.
    void seek(qint64 positionMs) override { seeks.append(positionMs); }
    double volume() const override { return level; }
    void setVolume(double volume) override
    {
        level = volume;
        emit volumeChanged(volume);
    }
    // Stays true after stop() and release(), since neither clears opens.
    bool playing() const override { return !isPaused && !opens.isEmpty(); }
    QList<MediaTrack> tracks() const override { return trackList; }
    // Switches at once, as the engine reports it; a switch to an id in failingIds fails.
    void selectTrack(MediaTrack::Kind kind, qint64 id) override
    {
        // Recorded before the failure check, so failed switches are listed too.
        selections.append({ kind, id });
        // Matches the id alone, whatever the kind: a failing 1 fails audio track 1 and subtitle
        // track 1 alike. The selected flags stay as they were.
        if (failingIds.contains(id)) {
            emit trackSwitchFailed();
            return;
        }
        // Only tracks of the same kind change. Choosing audio 2 in filmTracks() clears audio 1 and
        // leaves the video track selected; an id that matches none clears the whole kind.
        for (MediaTrack &track : trackList) {
            if (track.kind == kind)
                track.selected = track.id == id;
        }
        emit tracksChanged();
    }
    void setTrackLanguages(const TrackLanguages &chosen) override { languages = chosen; }
    void setPicture(Aspect shape, int zoomPercent) override
    {
        aspect = shape;
        zoom = zoomPercent;
    }
    StreamDetails details() const override { return streamDetails; }
    void stop() override { ++stops; }
    void release() override
    {
        ++releases;
        if (releaseCount)
            ++*releaseCount;
    }

    QList<OpenCall> opens;
    qint64 position = 0;
    qint64 duration = 0;
    bool isPaused = false;
    double level = 100;
    QList<qint64> seeks;
    QList<MediaTrack> trackList;
    QList<std::pair<MediaTrack::Kind, qint64>> selections;
    QSet<qint64> failingIds;
    TrackLanguages languages;
    Aspect aspect = Aspect::automatic;
    int zoom = 100;
    StreamDetails streamDetails;
    int releases = 0;
    int stops = 0;
    // Counts releases beyond the engine's life (it is deleted soon after its release).
    std::shared_ptr<int> releaseCount;
};

// The catalogue calls finish at once with empty results. For a guide, fill guides or failingGuides
// before calling answer(), which reads them at that moment.
class FakeSource : public ContentSource
{
public:
    QCoro::Task<SharedList<Category>> liveCategories() override { co_return {}; }
    QCoro::Task<SharedList<LiveChannel>> liveStreams() override { co_return {}; }
    QCoro::Task<SharedList<Category>> vodCategories() override { co_return {}; }
    QCoro::Task<SharedList<Movie>> vodStreams() override { co_return {}; }
    QCoro::Task<SharedList<Category>> seriesCategories() override { co_return {}; }
    QCoro::Task<SharedList<Series>> series() override { co_return {}; }
    QCoro::Task<Seasons> seriesEpisodes(qint64) override { co_return {}; }
    QCoro::Task<std::optional<MovieInfo>> vodInfo(qint64) override { co_return std::nullopt; }

    // Each request waits until the test answers it with answer(). Requests still waiting when the source
    // goes are answered with an empty guide, so that none stays suspended for ever; a waiting request
    // keeps its source alive, so whoever ends a player calls answerAll().
    QCoro::Task<QList<EpgEntry>> shortEpg(qint64 channelId) override
    {
        guideRequests.append(channelId);
        // Held by both the map and this coroutine, so the latch outlives its removal from the map
        // until the request has finished.
        const auto pending = std::make_shared<PendingGuide>();
        pendingGuides.insert(channelId, pending);
        co_await SignalHere(&pending->latch, &Latch::opened, pending->latch.isOpen());
        // Read only after the wait, when answer() has filled them in. After answerAll() both still
        // have their defaults, so the request ends with an empty guide even for a channel in
        // failingGuides.
        if (pending->fails)
            throw XtreamException(QStringLiteral("The guide is not available."));
        co_return pending->guide;
    }
    void answer(qint64 channelId)
    {
        // values() returns a copy, so entries can be removed during the loop. Every request
        // waiting for the channel gets the answer; with none waiting, nothing is remembered for a
        // later one.
        for (const auto &pending : pendingGuides.values(channelId)) {
            // Removed, then filled, and opened last: code that runs on the opening finds the
            // result complete, and a new request it makes is a separate entry.
            pendingGuides.remove(channelId, pending);
            pending->guide = guides.value(channelId);
            pending->fails = failingGuides.contains(channelId);
            pending->latch.open();
        }
    }
    // Answers every request still waiting with an empty guide.
    void answerAll()
    {
        // The map is emptied before any latch opens, so a request made in response goes into the
        // new map and is left waiting.
        for (const auto &pending : std::exchange(pendingGuides, {}))
            pending->latch.open();
    }
    ~FakeSource() override { answerAll(); }

    QString liveUrl(qint64 id, const QString &ext) const override
    {
        return QStringLiteral("http://tv.test/live/%1.%2").arg(id).arg(ext);
    }
    QString movieUrl(qint64 id, const QString &ext) const override
    {
        return QStringLiteral("http://tv.test/movie/%1.%2").arg(id).arg(ext);
    }
    QString episodeUrl(const QString &id, const QString &ext) const override
    {
        // Both strings are filled in by one call, so a percent sign in the id is not taken for a
        // placeholder.
        return QStringLiteral("http://tv.test/series/%1.%2").arg(id, ext);
    }
    Headers headersFor(const QString &url) const override { return headers.value(url); }
    // The Xtream forms of the server at `archiveServer`, its times in `archiveZone`.
    catchup::Target catchupTarget(const LiveChannel &channel, const catchup::Programme &programme,
        const QString &extension, const QDateTime &now) const override
    {
        if (!channel.archive.available())
            return {};
        // The password contains characters with a special meaning in URLs, so a test can see how
        // the target carries them.
        const catchup::XtreamShape shape { archiveServer, QStringLiteral("u"), QStringLiteral("p@ss/#1"), channel.id,
            extension };
        return catchup::xtreamTarget(shape, programme, archiveZone, now);
    }
    // Affects catch-up targets only; the live, movie and series addresses above keep their fixed
    // host.
    QString archiveServer = QStringLiteral("http://tv.test");
    QTimeZone archiveZone = QTimeZone::utc();
    bool hasGuide() const override { return guide; }
    // Does not release waiting guide requests; that takes answerAll().
    void close() override { }

    // Only what hasGuide() reports: shortEpg() accepts requests even when this is false.
    bool guide = true;
    QMap<QString, Headers> headers;
    QMap<qint64, QList<EpgEntry>> guides;
    QSet<qint64> failingGuides;
    QList<qint64> guideRequests;

private:
    // One guide request waiting for its answer; the request itself holds it too.
    struct PendingGuide {
        Latch latch;
        QList<EpgEntry> guide;
        bool fails = false;
    };
    // A multimap, because a channel can be asked for again before its first request is answered.
    QMultiMap<qint64, std::shared_ptr<PendingGuide>> pendingGuides;
};

struct SaveCall {
    QString key;
    qint64 position;
    qint64 duration;
    bool operator==(const SaveCall &) const = default;
};

// Saved pictures, sound and favourites are read back by the matching getters; saved resume
// positions are not.
class FakeState : public PlayerState
{
public:
    std::shared_ptr<ContentSource> source() const override { return currentSource; }
    qint64 resumeOf(const QString &key) const override { return resume.value(key); }
    void saveResume(const QString &key, qint64 position, qint64 duration) override
    {
        // Only logged. resumeOf() reads resume, so it keeps its old answer until the test changes
        // that map.
        saves.append({ key, position, duration });
    }
    bool isFavLive(qint64 id) const override { return favourites.contains(id); }
    void toggleFavLive(qint64 id) override
    {
        // remove() returns false when the id was absent, and only then is it added.
        if (!favourites.remove(id))
            favourites.insert(id);
    }
    QString liveExt() const override { return extension; }
    void markWatchedLive(qint64 id) override { watched.append(id); }
    QList<GuideProgramme> guideProgrammes(qint64 id, qint64 from, qint64 to) const override
    {
        QList<GuideProgramme> overlapping;
        for (const GuideProgramme &programme : programmesOf.value(id)) {
            // Touching ends do not count as overlap: for 100 to 200, a programme from 50 to 100 is
            // left out and one from 50 to 101 is included.
            if (programme.start < to && programme.stop > from)
                overlapping.append(programme);
        }
        return overlapping;
    }
    QString audioLanguage() const override { return preferredAudio; }
    QString subtitleLanguage() const override { return preferredSubtitles; }
    int volume() const override { return soundVolume; }
    bool muted() const override { return soundMuted; }
    void saveSound(int volume, bool muted) override
    {
        soundVolume = volume;
        soundMuted = muted;
    }
    Picture pictureOf(const QString &itemKey) const override { return pictures.value(itemKey); }
    void savePicture(const QString &itemKey, const Picture &picture) override { pictures.insert(itemKey, picture); }
    // With xmltv unset, the base class decides what guide there is.
    std::shared_ptr<const TvGuide> guide() const override { return xmltv ? xmltv : PlayerState::guide(); }
    ShortGuideQueue *shortGuides() const override { return shortGuideQueue; }

    std::shared_ptr<ContentSource> currentSource;
    std::shared_ptr<const TvGuide> xmltv;
    // Not owned: the test keeps the queue alive for as long as it may be used through here.
    ShortGuideQueue *shortGuideQueue = nullptr;
    QString extension = QStringLiteral("ts");
    QList<qint64> watched;
    QMap<QString, qint64> resume;
    QList<SaveCall> saves;
    QSet<qint64> favourites;
    QString preferredAudio;
    QString preferredSubtitles;
    int soundVolume = 100;
    bool soundMuted = false;
    QMap<QString, Picture> pictures;
    QMap<qint64, QList<GuideProgramme>> programmesOf; // what guideProgrammes answers, by channel
};

inline QDebug operator<<(QDebug debug, const SaveCall &call)
{
    return debug << call.key << call.position << call.duration;
}

// A live channel item as the list screens make them.
inline PlayItem liveItem(qint64 id, qint64 number, QList<qint64> *watched = nullptr)
{
    LiveChannel channel;
    channel.id = id;
    channel.number = number;
    channel.name = QStringLiteral("Channel %1").arg(id);
    PlayItem item;
    // Must come before the channel is moved into the item below.
    item.title = channel.name.toString();
    item.subtitle = QStringLiteral("Live TV");
    item.url = QStringLiteral("http://tv.test/live/%1.ts").arg(id);
    item.channel = share(std::move(channel));
    // The callback keeps the bare pointer, so the list must outlive the item and its copies.
    if (watched)
        item.onStart = [watched, id] { watched->append(id); };
    return item;
}

// An id of "7" gives the subtitle ending E7 and the resume key "ep:7", which cannot clash with a
// movie's key.
inline PlayItem episodeItem(const QString &id)
{
    PlayItem item;
    item.title = QStringLiteral("The Series");
    item.subtitle = QStringLiteral("S1 · E%1").arg(id);
    item.url = QStringLiteral("http://tv.test/series/%1.mkv").arg(id);
    item.resumeKey = QStringLiteral("ep:") + id;
    return item;
}

// The start is in seconds, whereas the engine counts its positions in milliseconds.
inline PlayItem movieItem(qint64 id, qint64 startSeconds = 0)
{
    PlayItem item;
    item.title = QStringLiteral("Movie %1").arg(id);
    item.subtitle = QStringLiteral("Movie");
    item.url = QStringLiteral("http://tv.test/movie/%1.mp4").arg(id);
    item.resumeKey = QStringLiteral("movie:%1").arg(id);
    item.startSeconds = startSeconds;
    return item;
}

inline MediaTrack track(MediaTrack::Kind kind, qint64 id, const QString &language, const QString &title,
    const QString &codec, int channels = 0, bool selected = false)
{
    MediaTrack made;
    made.kind = kind;
    made.id = id;
    made.language = language;
    made.title = title;
    made.codec = codec;
    made.channels = channels;
    made.selected = selected;
    return made;
}

// A film with two sound tracks and a subtitle track, the first sound track playing.
inline QList<MediaTrack> filmTracks()
{
    using Kind = MediaTrack::Kind;
    // Ids repeat across kinds, so a track is identified by kind and id together. The subtitle
    // track starts unselected.
    return { track(Kind::video, 1, {}, {}, "h264", 0, true), track(Kind::audio, 1, "eng", {}, "ac3", 6, true),
        track(Kind::audio, 2, "ger", "Commentary", "aac", 2), track(Kind::subtitle, 1, {}, {}, "subrip") };
}

} // namespace vesk::test
