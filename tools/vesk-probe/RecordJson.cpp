/*
 * Turns catalogue records into JSON objects and writes them out. Each recordJson overload starts
 * from typed() and then adds its fields; ordered_json keeps insertion order, so "type" comes first
 * and the order of the assignments is the order in the output. Building and writing are separate:
 * only printLine touches the stream, which lets a command add its own keys to a record before
 * printing it.
 */
#include "RecordJson.h"

#include <iostream>

namespace vesk::probe
{
namespace
{

Json typed(const char *type)
{
    Json json = Json::object();
    json["type"] = type;
    return json;
}

// ISO 8601 in local time, without a zone ("2026-01-11T23:00:00").
Json localTime(const QDateTime &time)
{
    // The conversion is also what drops the zone, because Qt::ISODate appends Z to a UTC time but
    // nothing to a local one. On a machine one hour ahead of UTC, 22:00 UTC prints as 23:00:00. An
    // invalid time gives an empty string.
    return text(time.toLocalTime().toString(Qt::ISODate));
}

} // namespace

// A null QString and an empty one both become "", never a JSON null.
Json text(const QString &value)
{
    return value.toStdString();
}

Json text(const Utf8Text &value)
{
    return text(value.toString()); // malformed sequences replaced, as everywhere else
}

Json recordJson(const Category &category)
{
    Json json = typed("Category");
    json["id"] = text(category.id);
    json["name"] = text(category.name);
    return json;
}

Json recordJson(const LiveChannel &channel)
{
    Json json = typed("LiveChannel");
    json["id"] = channel.id;
    json["name"] = text(channel.name);
    json["icon"] = text(channel.icon);
    json["categoryId"] = text(channel.categoryId);
    json["number"] = channel.number;
    return json;
}

Json recordJson(const Movie &movie)
{
    Json json = typed("Movie");
    json["id"] = movie.id;
    json["name"] = text(movie.name);
    json["icon"] = text(movie.icon);
    json["categoryId"] = text(movie.categoryId);
    json["extension"] = text(movie.extension);
    json["rating"] = movie.rating;
    json["added"] = movie.added;
    return json;
}

Json recordJson(const Series &series)
{
    Json json = typed("Series");
    json["id"] = series.id;
    json["name"] = text(series.name);
    json["cover"] = text(series.cover);
    json["categoryId"] = text(series.categoryId);
    json["plot"] = text(series.plot);
    json["genre"] = text(series.genre);
    json["rating"] = series.rating;
    json["releaseDate"] = text(series.releaseDate);
    return json;
}

Json recordJson(const Episode &episode)
{
    Json json = typed("Episode");
    // Always a JSON string, unlike the ids of channels, movies and series, which are stored
    // without conversion to text.
    json["id"] = text(episode.id);
    json["season"] = episode.season;
    json["episodeNum"] = episode.episodeNum;
    json["title"] = text(episode.title);
    json["extension"] = text(episode.extension);
    json["plot"] = text(episode.plot);
    json["image"] = text(episode.image);
    json["duration"] = text(episode.duration);
    return json;
}

Json recordJson(const MovieInfo &info)
{
    Json json = typed("MovieInfo");
    json["plot"] = text(info.plot);
    json["genre"] = text(info.genre);
    json["cast"] = text(info.cast);
    json["director"] = text(info.director);
    json["releaseDate"] = text(info.releaseDate);
    json["duration"] = text(info.duration);
    json["backdrop"] = text(info.backdrop);
    return json;
}

Json recordJson(const EpgEntry &entry)
{
    Json json = typed("EpgEntry");
    json["title"] = text(entry.title);
    json["start"] = localTime(entry.start);
    json["end"] = localTime(entry.end);
    return json;
}

Json recordJson(const AccountInfo &account)
{
    Json json = typed("AccountInfo");
    json["status"] = text(account.status);
    json["maxConnections"] = account.maxConnections;
    json["activeConnections"] = account.activeConnections;
    // Created as an array explicitly, because a default Json is null: an account with no formats
    // then prints [] here.
    Json formats = Json::array();
    for (const QString &format : account.allowedOutputFormats)
        formats.push_back(text(format));
    json["allowedOutputFormats"] = formats;
    return json;
}

// The m3u command builds its own object with the same "type" but other keys, so the type name
// alone does not fix the set of keys.
Json summaryJson(qsizetype categories, qsizetype items)
{
    Json json = typed("Summary");
    json["categories"] = qint64(categories);
    json["items"] = qint64(items);
    return json;
}

void printLine(const Json &value)
{
    // An indent of -1 keeps the value on one line, and line breaks inside strings are escaped.
    // Non-ASCII text is written as UTF-8, and the replace handler substitutes invalid bytes where
    // the default handler would throw. Nothing is flushed here; main flushes the stream once the
    // command has finished.
    std::cout << value.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

} // namespace vesk::probe
