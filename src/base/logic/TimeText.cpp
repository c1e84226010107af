/*
 * Formats clock times and lengths as text with fixed separators, independent of the locale.
 */
#include "base/logic/TimeText.h"

#include <QDateTime>
#include <QTime>

namespace vesk::ui
{

QString fmtTime(const QTime &t)
{
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString fmtTime(const QDateTime &t)
{
    return fmtTime(t.time());
}

QString durationText(qint64 seconds)
{
    const qint64 whole = qMax<qint64>(0, seconds);
    const qint64 hours = whole / 3600;
    // 3725 seconds: 1 hour, the remaining 125 / 60 gives 2 minutes, and 3725 % 60 gives 5 seconds.
    const qint64 minutes = (whole % 3600) / 60;
    const QString secondsText = QStringLiteral("%1").arg(whole % 60, 2, 10, QLatin1Char('0'));
    // Minutes get a leading zero only after an hours part.
    if (hours < 1)
        return QStringLiteral("%1:%2").arg(minutes).arg(secondsText);
    return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(secondsText);
}

} // namespace vesk::ui
