// vesk-probe catchup xtream ADDRESS USER PASSWORD|- CHANNEL START END [ts|m3u8]
// vesk-probe catchup m3u FILE-OR-ADDRESS CHANNEL START END
// The addresses the app would open, in the order it tries them, for the programme from START to END
// (ISO 8601, "2027-01-02T18:00:00Z" or with an offset) of a live channel (its id or its name), with the
// time zone the server's times are written in and the seconds skipped after opening. One JSON line.

#include "ProbeCommands.h"
#include "ProbeSources.h"
#include "RecordJson.h"

#include "catchup/PanelTimeZone.h"
#include "models/Exceptions.h"
#include "sources/XtreamApi.h"
#include "sources/m3u/PlaylistSource.h"

#include <QDateTime>

namespace vesk::probe
{
namespace
{

QDateTime momentArgument(const QString &text)
{
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        throw UsageError();
    return moment.toUTC();
}

Shared<LiveChannel> channelNamed(const SharedList<LiveChannel> &channels, const QString &idOrName)
{
    bool isId = false;
    const qint64 id = idOrName.toLongLong(&isId);
    for (const Shared<LiveChannel> &channel : channels) {
        if ((isId && channel->id == id) || channel->name.toString() == idOrName)
            return channel;
    }
    throw PlaylistException(QStringLiteral("No live channel %1.").arg(idOrName));
}

Json targetJson(const LiveChannel &channel, const catchup::Target &target, const QString &zone)
{
    Json json = Json::object();
    json["type"] = "Catchup";
    json["channel"] = channel.id;
    json["name"] = text(channel.name.toString());
    json["archiveDays"] = int(channel.archive.days);
    json["timeZone"] = text(zone);
    json["skipSeconds"] = target.skipSeconds;
    json["addresses"] = Json::array();
    for (const QString &address : target.addresses)
        json["addresses"].push_back(text(address));
    return json;
}

QCoro::Task<int> runCatchup(QStringList arguments)
{
    const QString kind = arguments.value(0);
    const qsizetype first = kind == u"xtream" ? 4 : 2; // where CHANNEL is
    if ((kind != u"xtream" && kind != u"m3u") || arguments.size() < first + 3
        || arguments.size() > first + (kind == u"xtream" ? 4 : 3))
        throw UsageError();
    const QDateTime start = momentArgument(arguments[first + 1]);
    const QDateTime end = momentArgument(arguments[first + 2]);
    if (end <= start)
        throw UsageError();
    const catchup::Programme programme { start, end, start };
    const QDateTime now = QDateTime::currentDateTimeUtc();

    if (kind == u"xtream") {
        const QString extension = arguments.value(first + 3, QStringLiteral("ts"));
        const auto api = std::make_shared<XtreamApi>(arguments[1], arguments[2], passwordArgument(arguments[3]));
        co_await api->authenticate();
        const Shared<LiveChannel> channel = channelNamed(co_await api->liveStreams(), arguments[first]);
        printLine(targetJson(
            *channel, api->catchupTarget(*channel, programme, extension, now), catchup::zoneKey(api->timeZone())));
        api->close();
    } else {
        const Shared<Playlist> playlist = co_await playlistFrom(arguments[1]);
        const Shared<LiveChannel> channel = channelNamed(playlist->live, arguments[first]);
        // A playlist's catch-up times are the guide's, in UTC, moved by its catchup-correction.
        printLine(targetJson(
            *channel, PlaylistSource::catchupTarget(*playlist, *channel, programme, now), QStringLiteral("UTC")));
    }
    co_return 0;
}

const bool registered = registerProbeCommand(QStringLiteral("catchup"),
    QStringLiteral("catchup xtream ADDRESS USER PASSWORD|- CHANNEL START END [ts|m3u8]\n"
                   "  vesk-probe catchup m3u FILE-OR-ADDRESS CHANNEL START END"),
    &runCatchup);

} // namespace
} // namespace vesk::probe
