#pragma once
// The guide grid's arithmetic, without a window: which programmes of a channel show in the time window
// and where, the day strip, and the steps the keys move by. Times are seconds since the epoch (UTC).

#include "guide/TvGuide.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace vesk::ui::guide
{

// The keys move the time cursor by half an hour, a day by a day.
inline constexpr qint64 stepSeconds = 30 * 60;
inline constexpr qint64 daySeconds = 24 * 3600;

// One block of a channel's row within the window.
struct Block {
    qint64 start = 0; // the programme's own times, not cut to the window
    qint64 stop = 0;
    double x = 0; // from the window's left edge, in pixels
    double width = 0;
    QString title;
    // It began before the window's left edge: its title is drawn whole from the edge, after a "‹".
    bool continued = false;
    // A channel without programmes in the window: one block across it.
    bool noInformation = false;

    bool operator==(const Block &) const = default;
};

// The blocks of `programmes` (sorted, not overlapping) in [from, from + seconds), `pixelsPerSecond`
// wide; one "No information" block when none falls inside.
QList<Block> blocks(const QList<GuideProgramme> &programmes, qint64 from, qint64 seconds, double pixelsPerSecond);

// The start of the half hour that holds `time`.
qint64 floorToStep(qint64 time);

// One entry of the day strip.
struct Day {
    qint64 start = 0; // local midnight
    QString label; // "Today", "Tomorrow", "Yesterday", else "Mon 4"
    bool operator==(const Day &) const = default;
};

// The days from the one that holds `first` to the one that holds `last`, in `zone`, labelled from
// `now`'s day; at least the day of `now`.
QList<Day> days(qint64 first, qint64 last, qint64 now, const QTimeZone &zone);

// "20:00–21:30", in `zone`.
QString timeRange(qint64 start, qint64 stop, const QTimeZone &zone);

} // namespace vesk::ui::guide
