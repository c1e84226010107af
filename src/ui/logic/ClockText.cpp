/*
 * Formats a time as zero-padded hours and minutes; the QDateTime overload hands its time part to
 * the QTime one.
 */
#include "ClockText.h"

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

} // namespace vesk::ui
