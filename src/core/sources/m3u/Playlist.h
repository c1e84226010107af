#pragma once
// The catalogue of one downloaded playlist: records, categories, seasons, and the address and headers of
// every item. Built once (on a worker thread) and read-only afterwards.

#include "models/Category.h"
#include "models/Episode.h"
#include "models/LiveChannel.h"
#include "models/Movie.h"
#include "models/Series.h"
#include "sources/m3u/Addresses.h"
#include "sources/m3u/M3uEntry.h"
#include "sources/m3u/M3uParser.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <utility>

namespace vesk
{

class ArrivingBody;

// The seasons of one series in order of first appearance, each with its episodes sorted by number.
using SeasonList = QList<std::pair<qint64, SharedList<Episode>>>;

struct Playlist {
    SharedList<Category> liveCategories;
    SharedList<LiveChannel> live;
    SharedList<Category> vodCategories;
    SharedList<Movie> movies;
    SharedList<Category> seriesCategories;
    SharedList<Series> series;
    QHash<qint64, SeasonList> episodes; // by series id
    Addresses<qint64> liveUrls; // live channel id to address
    Addresses<qint64> movieUrls; // movie id to address
    Addresses<QString> episodeUrls; // episode id to address
    QHash<QString, QString> categoryNames; // category id of any kind to its group
    QHash<QString, QMap<QString, QString>> headers; // address to its headers, when it has any
    QHash<qint64, Shared<Movie>> movieById; // for details by id
    // The text is a playlist: it has the "#EXTM3U" header, an "#EXTINF" line before an entry, or an entry
    // that is a network stream address. An HTML page or a JSON answer has none of these.
    bool recognised = false;
    // For the programme guide: the XMLTV addresses of the header, a live channel's "tvg-name" where it
    // differs from its name, and its "tvg-shift" (its own, or the header's) in seconds where not 0.
    QStringList guideUrls;
    QHash<qint64, QString> tvgNames;
    QHash<qint64, qint64> guideShifts;
    // The template of a live channel whose archive has one (catchup-source, its own or the header's).
    QHash<qint64, QString> archiveSources;

    // Every entry became exactly one live channel, movie or episode.
    qsizetype total() const { return live.size() + movies.size() + episodeUrls.size(); }

    static Playlist fromEntries(const QList<M3uEntry> &entries);
};

// Builds a playlist from its entries given batch by batch, in order, as they are read; the result is
// what fromEntries gives for all of them at once.
class PlaylistBuilder
{
public:
    PlaylistBuilder();
    ~PlaylistBuilder();
    PlaylistBuilder(const PlaylistBuilder &) = delete;
    PlaylistBuilder &operator=(const PlaylistBuilder &) = delete;

    void add(const QList<M3uEntry> &entries);
    // One entry as read from the playlist's bytes (see readM3uEntryBytes).
    void add(M3uEntryBytes &entry);
    // What the playlist's first line says; before the entries.
    void setHeader(const M3uHeader &header);
    // The playlist of every entry added; the builder starts afresh.
    Playlist take();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// A "tvg-shift" in hours ("+1", "-2", "5.5") in seconds, within a day either way; 0 for anything else.
qint64 tvgShiftSeconds(QStringView hours);

// The downloaded body to its playlist: UTF-8 (malformed sequences replaced), parsed and built. The one
// piece of work that runs on the worker thread.
Playlist _parseBytes(QByteArrayView body);
// The same for a body that arrives while it is read (on a worker thread): entries are read and built as
// their lines come, and each piece is released once read. Throws ArrivingBody::Abandoned when the body is.
Playlist _parseArriving(ArrivingBody &body);

// The same for a body that is no longer needed: it is freed once its catalogue is built.
Playlist _parseBytes(QByteArray &&body);

} // namespace vesk
