#pragma once
// The time zone an Xtream server writes its archive times in. Servers name it in the login answer's
// `server_info` (an IANA name gives the offset at each programme's own start, across a change to or
// from summer time); where the name means nothing to us the offset is read off the server's clock.

#include <QString>
#include <QTimeZone>

namespace vesk::catchup
{

// `name` is `server_info.timezone`; `timeNow` the server's wall clock ("2027-01-02 18:30:05",
// `time_now`) and `timestampNow` the same moment in seconds since the epoch (`timestamp_now`). The zone
// named when it is one Qt knows by that name; else the difference of the two clocks, to the nearest
// quarter hour; else UTC.
QTimeZone panelTimeZone(const QString &name, const QString &timeNow, qint64 timestampNow);

// The zone as kept with a session: its IANA name, or "UTC+HH:MM" for a fixed offset.
QString zoneKey(const QTimeZone &zone);
QTimeZone zoneFromKey(const QString &key);

} // namespace vesk::catchup
