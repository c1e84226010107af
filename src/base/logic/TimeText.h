#pragma once
// How times are written across the app: the clock of the player and the guide (fmtTime), and lengths
// and positions of movies and episodes (durationText).

#include <QString>

class QDateTime;
class QTime;

namespace vesk::ui
{

// "09:05" for 9 hours 5 minutes: hours (24-hour clock) and minutes, two digits each. The fields are
// taken as t gives them; callers pass local times.
QString fmtTime(const QTime &t);
QString fmtTime(const QDateTime &t);

// A number of whole seconds: "m:ss" below an hour (75 gives "1:15"), "h:mm:ss" from one hour on (3725
// gives "1:02:05"). Below 0 counts as 0.
QString durationText(qint64 seconds);

} // namespace vesk::ui
