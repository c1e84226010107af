// vesk-probe m3u [--summary] FILE-OR-ADDRESS
// Builds the playlist catalogue as the app does: a local file is read directly, an address is downloaded
// through the playlist source. Prints the categories of each kind, then the live channels, movies, series
// and episodes in the playlist's order, then a summary line.

#include "ProbeCommands.h"
#include "ProbeSources.h"
#include "RecordJson.h"

#include "models/Exceptions.h"
#include "sources/m3u/PlaylistSource.h"

#include <QFile>
#include <QFileInfo>

namespace vesk::probe
{
namespace
{

// Headers are looked up by stream address, not by item, so items that share an address print the
// same headers. An address without any gives an empty object.
Json headersJson(const Playlist &playlist, const QString &url)
{
    Json json = Json::object();
    // The map is held in a local because value() returns by value, and both iterators below must
    // come from the same live map.
    const QMap<QString, QString> headers = playlist.headers.value(url);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        json[it.key().toStdString()] = text(it.value());
    return json;
}

// An item's line with its stream address and that address's request headers.
template <class Record> Json playableJson(const Playlist &playlist, const Record &record, const QString &url)
{
    Json json = recordJson(record);
    json["url"] = text(url);
    json["headers"] = headersJson(playlist, url);
    return json;
}

// The caller names the kind because all three category lists hold the same record type.
void printCategories(const SharedList<Category> &categories, M3uKind kind)
{
    for (const Shared<Category> &category : categories) {
        Json json = recordJson(*category);
        json["kind"] = kindName(kind).toStdString();
        printLine(json);
    }
}

Json summary(const Playlist &playlist)
{
    Json json = Json::object();
    json["type"] = "Summary";
    json["live"] = qint64(playlist.live.size());
    json["movies"] = qint64(playlist.movies.size());
    json["series"] = qint64(playlist.series.size());
    // Episodes are stored grouped by series and season, so the count comes from the address map,
    // which is keyed by episode id.
    json["episodes"] = qint64(playlist.episodeUrls.size());
    json["total"] = qint64(playlist.total());
    // Set up front so that a playlist without guide addresses prints [] instead of lacking the
    // field.
    json["guideUrls"] = Json::array();
    for (const QString &url : playlist.guideUrls)
        json["guideUrls"].push_back(text(url));
    return json;
}

void printPlaylist(const Playlist &playlist)
{
    printCategories(playlist.liveCategories, M3uKind::live);
    printCategories(playlist.vodCategories, M3uKind::movie);
    printCategories(playlist.seriesCategories, M3uKind::episode);
    for (const Shared<LiveChannel> &channel : playlist.live)
        printLine(playableJson(playlist, *channel, playlist.liveUrls.value(channel->id)));
    for (const Shared<Movie> &movie : playlist.movies)
        printLine(playableJson(playlist, *movie, playlist.movieUrls.value(movie->id)));
    for (const Shared<Series> &series : playlist.series)
        printLine(recordJson(*series));
    // A second pass over the series puts every episode after the last series line and keeps the
    // series order of the playlist.
    for (const Shared<Series> &series : playlist.series) {
        for (const auto &[season, episodes] : playlist.episodes.value(series->id)) {
            for (const Shared<Episode> &episode : episodes) {
                Json json = playableJson(playlist, *episode, playlist.episodeUrls.value(episode->id));
                // The output is flat, so this id is what ties an episode to its series line.
                json["seriesId"] = series->id;
                printLine(json);
            }
        }
    }
}

} // namespace

QCoro::Task<Shared<Playlist>> playlistFrom(const QString &fileOrAddress)
{
    // Anything that is not an existing file, including a directory or a mistyped path, is treated
    // as an address.
    if (QFileInfo(fileOrAddress).isFile()) {
        QFile file(fileOrAddress);
        if (!file.open(QIODevice::ReadOnly))
            throw PlaylistException(QStringLiteral("Cannot read %1.").arg(fileOrAddress));
        Shared<Playlist> playlist = share(_parseBytes(file.readAll()));
        // This branch bypasses load(), so it runs the check itself before handing the playlist
        // over.
        PlaylistSource::checkIsPlaylist(*playlist);
        co_return playlist;
    }
    const auto source = std::make_shared<PlaylistSource>(fileOrAddress);
    const Shared<Playlist> playlist = co_await source->load();
    source->close();
    co_return playlist;
}

namespace
{

QCoro::Task<int> runM3u(QStringList arguments)
{
    // value(0) yields an empty string when there are no arguments, so that case reaches the size
    // check and ends in UsageError. The option counts only in first place: "list.m3u --summary"
    // leaves two arguments and is refused.
    const bool summaryOnly = arguments.value(0) == u"--summary";
    if (summaryOnly)
        arguments.removeFirst();
    if (arguments.size() != 1)
        throw UsageError();
    // Loading finishes before the first line is printed, so a failure here leaves standard output
    // empty.
    const Shared<Playlist> playlist = co_await playlistFrom(arguments[0]);
    if (!summaryOnly)
        printPlaylist(*playlist);
    printLine(summary(*playlist));
    co_return 0;
}

// The initialiser is run for its side effect: it adds the command to the registry during static
// initialisation, before main looks it up.
const bool registered
    = registerProbeCommand(QStringLiteral("m3u"), QStringLiteral("m3u [--summary] FILE-OR-ADDRESS"), &runM3u);

} // namespace
} // namespace vesk::probe
