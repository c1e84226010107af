// vesk-probe xtream [--summary] ADDRESS USER PASSWORD|- [login|live|vod|series|info ID|episodes ID|epg ID]
// Logs in as the app does, then runs one operation of the Xtream client. A password of "-" is read from
// the environment variable VESK_PROBE_PASSWORD when it is set, otherwise from the first line of standard
// input: a password given as an argument is visible to every user of the machine (ps).

#include "ProbeCommands.h"
#include "RecordJson.h"

#include "sources/XtreamApi.h"

#include <iostream>
#include <string>

namespace vesk::probe
{
namespace
{

QString passwordArgument(const QString &argument)
{
    if (argument != u"-")
        return argument;
    if (qEnvironmentVariableIsSet("VESK_PROBE_PASSWORD"))
        return qEnvironmentVariable("VESK_PROBE_PASSWORD");
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// Runs one client operation per call and prints its result. runXtream strips the flag, takes the
// first three arguments as the login, authenticates, and only then matches the operation, so a
// wrong operation name or ID is reported after the login. The three listing operations fetch
// categories before items and share printListing, which gets the stream address through a
// callback. The operations that need an ID get it from idArgument, whose UsageError travels up
// through runXtream to main.
qint64 idArgument(const QStringList &arguments, qsizetype index)
{
    bool ok = false;
    const qint64 id = arguments.value(index).toLongLong(&ok);
    // A missing argument reads as an empty string, which fails the conversion. The size test makes
    // the ID the last argument: with index 4 there must be exactly five.
    if (!ok || arguments.size() != index + 1)
        throw UsageError();
    return id;
}

// Category lines, then item lines with their stream address (or only the counts).
template <class Item, class Address>
void printListing(const SharedList<Category> &categories, const SharedList<Item> &items, bool summary, Address address)
{
    // Both lists have been fetched in full by now; the flag shortens the output, and the address
    // callback is not called.
    if (summary) {
        printLine(summaryJson(categories.size(), items.size()));
        return;
    }
    for (const Shared<Category> &category : categories)
        printLine(recordJson(*category));
    for (const Shared<Item> &item : items) {
        Json json = recordJson(*item);
        // A null string means the item has no address, and the key is left out. An empty string
        // that is not null would still be printed.
        if (const QString url = address(*item); !url.isNull())
            json["url"] = text(url);
        printLine(json);
    }
}

QCoro::Task<int> runXtream(QStringList arguments)
{
    const bool summary = arguments.value(0) == u"--summary";
    if (summary)
        arguments.removeFirst();
    if (arguments.size() < 3)
        throw UsageError();
    const QString operation = arguments.value(3, QStringLiteral("login"));

    const auto api = std::make_shared<XtreamApi>(arguments[0], arguments[1], passwordArgument(arguments[2]));
    const AccountInfo account = co_await api->authenticate();

    if (operation == u"login" && arguments.size() <= 4) {
        Json json = recordJson(account);
        json["host"] = text(api->host());
        json["xui"] = api->xui();
        json["guideUrls"] = Json::array();
        for (const QString &url : api->guideHints().urls)
            json["guideUrls"].push_back(text(url));
        printLine(json);
    } else if (operation == u"live" && arguments.size() == 4) {
        const SharedList<Category> categories = co_await api->liveCategories();
        const SharedList<LiveChannel> channels = co_await api->liveStreams();
        printListing(categories, channels, summary,
            [&](const LiveChannel &channel) { return api->liveUrl(channel.id, QStringLiteral("ts")); });
    } else if (operation == u"vod" && arguments.size() == 4) {
        const SharedList<Category> categories = co_await api->vodCategories();
        const SharedList<Movie> movies = co_await api->vodStreams();
        printListing(
            categories, movies, summary, [&](const Movie &movie) { return api->movieUrl(movie.id, movie.extension); });
    } else if (operation == u"series" && arguments.size() == 4) {
        const SharedList<Category> categories = co_await api->seriesCategories();
        const SharedList<Series> series = co_await api->series();
        // A series has no stream of its own on an Xtream server; its episodes do.
        printListing(categories, series, summary, [](const Series &) { return QString(); });
    } else if (operation == u"info") {
        const std::optional<MovieInfo> info = co_await api->vodInfo(idArgument(arguments, 4));
        printLine(info ? recordJson(*info) : Json(nullptr));
    } else if (operation == u"episodes") {
        const Seasons seasons = co_await api->seriesEpisodes(idArgument(arguments, 4));
        for (const SharedList<Episode> &season : seasons) {
            for (const Shared<Episode> &episode : season)
                printLine(recordJson(*episode));
        }
    } else if (operation == u"epg") {
        const QList<EpgEntry> entries = co_await api->shortEpg(idArgument(arguments, 4));
        for (const EpgEntry &entry : entries)
            printLine(recordJson(entry));
    } else {
        throw UsageError();
    }
    api->close();
    co_return 0;
}

const bool registered = registerProbeCommand(QStringLiteral("xtream"),
    QStringLiteral("xtream [--summary] ADDRESS USER PASSWORD|- [login|live|vod|series|info ID|episodes ID|epg ID]"),
    &runXtream);

} // namespace
} // namespace vesk::probe
