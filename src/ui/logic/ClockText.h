#pragma once
// The clock format of the player: hours (24-hour clock) and minutes, both with two digits.

#include <QString>

class QDateTime;
class QTime;

namespace vesk::ui
{

// "09:05" for 9 hours 5 minutes; the fields are taken as t gives them (the player passes local times).
QString fmtTime(const QTime &t);
QString fmtTime(const QDateTime &t);

} // namespace vesk::ui
