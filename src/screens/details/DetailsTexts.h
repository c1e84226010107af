#pragma once
// The texts of the movie and series details screens: durations, the fact chips, the button labels and
// the episode rows' first lines.

#include "models/Movie.h"
#include "models/MovieInfo.h"
#include "models/Series.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vesk::ui::details
{

// Whole seconds as "1:15" below an hour and "1:02:05" from an hour on; negative counts as 0.
QString dur(qint64 seconds);
// "★ 7.8"; a rating above 10 is on a scale of 100 (78 shows ★ 7.8). Empty for 0 or less.
QString ratingChip(double rating);
// The first four characters of a release date, when it has them; empty otherwise.
QString yearOf(const QString &releaseDate);
// A movie's duration as the server writes it, with an "hh:mm:ss" written as dur writes it ("00:05:00"
// gives "5:00", "01:52:00" gives "1:52:00"); empty for a duration of 0.
QString durationChip(const QString &serverText);
// "1 season", "3 seasons", "0 seasons".
QString seasonCount(qsizetype count);

// Rating, year, duration, genre: those that are known.
QStringList movieChips(const Movie &movie, const std::optional<MovieInfo> &info);
// Rating, year, genre, and once the episodes are in, the number of seasons.
QStringList seriesChips(const Series &series, std::optional<qsizetype> seasons);

// "Play", or "Resume 1:06:40" when a position of 1 s or more is stored.
QString moviePlayLabel(qint64 storedSeconds);
// "Play S1 E1" for the season's first episode; "Play" when the season has none.
QString seriesPlayLabel(qint64 season, std::optional<qint64> firstEpisodeNum);
QString favoriteLabel(bool favorite);
QString favoriteIcon(bool favorite);
QString seasonLabel(qint64 season);
// "Episode 3", followed by "  ·  resume at 12:05" when a position of 1 s or more is stored.
QString episodeHeading(qint64 episodeNum, qint64 storedSeconds);

} // namespace vesk::ui::details
