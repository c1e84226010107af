/*
 * Turns programme times and a time window into pixel blocks, day entries and clock texts for a
 * guide grid. The functions hold no state: the caller passes the window, the scale, the current
 * moment and the time zone on each call, so equal arguments give equal results. Block and step
 * arithmetic stays in epoch seconds, and the zone matters only for day borders and printed times.
 */
#include "screens/guide/GuideLayout.h"

#include <QLocale>
#include <algorithm>

namespace vesk::ui::guide
{

QList<Block> blocks(const QList<GuideProgramme> &programmes, qint64 from, qint64 seconds, double pixelsPerSecond)
{
    const qint64 to = from + seconds;
    QList<Block> out;
    for (const GuideProgramme &programme : programmes) {
        // The window is half open, so a programme that ends exactly at `from` or starts exactly at
        // `to` is left out. The last test drops entries of zero or negative length.
        if (programme.stop <= from || programme.start >= to || programme.stop <= programme.start)
            continue;
        // With from = 3600, seconds = 7200 and 0.1 pixels per second, a programme from 1800 to
        // 5400 is cut to 3600..5400: x 0, width 180, continued.
        const qint64 left = std::max(programme.start, from);
        const qint64 right = std::min(programme.stop, to);
        out.append(Block {
            .start = programme.start,
            .stop = programme.stop,
            .x = double(left - from) * pixelsPerSecond,
            .width = double(right - left) * pixelsPerSecond,
            .title = programme.title,
            .continued = programme.start < from,
            .noInformation = false,
        });
    }
    if (out.isEmpty()) {
        out.append(Block { .start = from,
            .stop = to,
            .x = 0,
            .width = double(seconds) * pixelsPerSecond,
            .title = QStringLiteral("No information"),
            .continued = false,
            .noInformation = true });
    }
    return out;
}

qint64 floorToStep(qint64 time)
{
    // The second remainder keeps times before 1970 rounding down: -100 gives -1800, where a plain
    // remainder would give 0.
    return time - ((time % stepSeconds) + stepSeconds) % stepSeconds;
}

namespace
{

QDate dayOf(qint64 time, const QTimeZone &zone)
{
    return QDateTime::fromSecsSinceEpoch(time, zone).date();
}

} // namespace

QList<Day> days(qint64 first, qint64 last, qint64 now, const QTimeZone &zone)
{
    const QDate today = dayOf(now, zone);
    // A bound of 0 or less counts as unknown and falls back to today. Taking min and max with
    // today keeps today in the strip.
    QDate from = first > 0 ? std::min(dayOf(first, zone), today) : today;
    const QDate to = last > 0 ? std::max(dayOf(last, zone), today) : today;
    // A guide that claims years is cut to the weeks around today.
    from = std::max(from, today.addDays(-31));
    QList<Day> out;
    // The cap of 62 entries bounds the days ahead: with 31 days behind, the last one is today plus
    // 30.
    for (QDate day = from; day <= to && out.size() < 62; day = day.addDays(1)) {
        QString label;
        const qint64 offset = today.daysTo(day);
        if (offset == 0)
            label = QStringLiteral("Today");
        else if (offset == 1)
            label = QStringLiteral("Tomorrow");
        else if (offset == -1)
            label = QStringLiteral("Yesterday");
        else
            label = QLocale::c().toString(day, QStringLiteral("ddd d"));
        // startOfDay() gives the first moment that exists on that day, even where a clock change
        // skips midnight.
        out.append(Day { .start = day.startOfDay(zone).toSecsSinceEpoch(), .label = label });
    }
    return out;
}

QString timeRange(qint64 start, qint64 stop, const QTimeZone &zone)
{
    const QString format = QStringLiteral("HH:mm");
    return QDateTime::fromSecsSinceEpoch(start, zone).toString(format) + QChar(0x2013)
        + QDateTime::fromSecsSinceEpoch(stop, zone).toString(format);
}

} // namespace vesk::ui::guide
