#pragma once
// The address of a past programme of a channel that has an archive: one pure function of the channel,
// the programme's start and end, where in it to begin, the source's time zone and now. Every form a
// service may answer is built here; the player tries them in order.

#include "catchup/Archive.h"
#include "catchup/XtreamShape.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

namespace vesk::catchup
{

// What to play of the archive.
struct Programme {
    QDateTime start;
    QDateTime end;
    // Where to begin: the start, or a later moment when the user seeks; never after now.
    QDateTime from;
};

struct Target {
    // The addresses to try, the first that plays wins.
    QStringList addresses;
    // Archives begin on whole minutes: the seconds to skip after opening to reach `from`.
    qint64 skipSeconds = 0;
};

// Minutes asked of an Xtream archive beyond the programme's end, and the most any server gives at once.
inline constexpr int xtreamExtraMinutes = 5;
inline constexpr int xtreamMostMinutes = 480;

// For a channel of an Xtream server; `zone` is the server's (panelTimeZone).
Target xtreamTarget(const XtreamShape &shape, const Programme &programme, const QTimeZone &zone, const QDateTime &now);

// For a playlist channel with its archive attributes; empty when it has no archive.
Target playlistTarget(
    const QString &channelUrl, const Archive &archive, const Programme &programme, const QDateTime &now);

// The placeholders of a catch-up template filled in ({utc}, ${start}, {Y}…, {duration:60},
// ${(b)yyyyMMddHHmmss:UTC} and the rest): what Default and Append modes do with their source.
QString fillPlaceholders(const QString &pattern, const QDateTime &start, const QDateTime &end, const QDateTime &now);

} // namespace vesk::catchup
