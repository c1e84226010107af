/*
 * Builds the short texts of the details screens: chips, button labels and episode headings. An
 * empty string stands for an unknown value, and addKnown() drops it, so the chip lists hold only
 * what is known. Times in seconds go through dur(), which gives chips, resume labels and headings
 * the same clock format.
 */
#include "screens/details/DetailsTexts.h"

#include "screens/list/ListTexts.h"

#include <QRegularExpression>
#include <algorithm>

namespace vesk::ui::details
{

// Hours appear only from one hour up, and the leading part is not padded: 125 gives 2:05 and 3725
// gives 1:02:05. Negative input counts as 0 and gives 0:00.
QString dur(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    const qint64 h = seconds / 3600;
    const qint64 m = seconds % 3600 / 60;
    const qint64 s = seconds % 60;
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (h < 1)
        return QStringLiteral("%1:%2").arg(m).arg(twoDigits(s));
    return QStringLiteral("%1:%2:%3").arg(h).arg(twoDigits(m), twoDigits(s));
}

QString ratingChip(double rating)
{
    // The same rating rule as the cards of the lists.
    const QString text = list::ratingText(rating);
    return text.isEmpty() ? QString() : QStringLiteral("★ ") + text;
}

QString yearOf(const QString &releaseDate)
{
    // Takes the first four characters without checking that they are digits: 2019-05-03 gives
    // 2019, and a shorter text gives no year.
    return releaseDate.size() >= 4 ? releaseDate.left(4) : QString();
}

QString durationChip(const QString &serverText)
{
    // Static, so the pattern is compiled once. Minutes and seconds must be 00 to 59; other texts,
    // such as 90 min, are shown trimmed but otherwise unchanged.
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,3}):([0-5]\\d):([0-5]\\d)$"));
    const QString text = serverText.trimmed();
    const QRegularExpressionMatch match = clock.match(text);
    if (!match.hasMatch())
        return text;
    const qint64 seconds
        = match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60 + match.captured(3).toLongLong();
    // 01:45:30 becomes 6330 seconds and reads 1:45:30, while 00:00:00 counts as unknown and leaves
    // no chip.
    return seconds > 0 ? dur(seconds) : QString();
}

QString seasonCount(qsizetype count)
{
    return QStringLiteral("%1 season%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

namespace
{

void addKnown(QStringList &chips, const QString &chip)
{
    if (!chip.isEmpty())
        chips.append(chip);
}

} // namespace

QStringList movieChips(const Movie &movie, const std::optional<MovieInfo> &info)
{
    QStringList chips;
    addKnown(chips, ratingChip(movie.rating));
    // Until the info is there, the rating is the only chip that can appear.
    if (info) {
        addKnown(chips, yearOf(info->releaseDate));
        addKnown(chips, durationChip(info->duration));
        addKnown(chips, info->genre);
    }
    return chips;
}

QStringList seriesChips(const Series &series, std::optional<qsizetype> seasons)
{
    QStringList chips;
    addKnown(chips, ratingChip(series.rating));
    addKnown(chips, yearOf(series.releaseDate));
    addKnown(chips, series.genre);
    // An absent count adds no chip, whereas a count of zero is shown as 0 seasons.
    if (seasons)
        chips.append(seasonCount(*seasons));
    return chips;
}

QString moviePlayLabel(qint64 storedSeconds)
{
    // Less than one stored second means there is nothing to resume; 754 gives Resume 12:34.
    return storedSeconds < 1 ? QStringLiteral("Play") : QStringLiteral("Resume ") + dur(storedSeconds);
}

QString seriesPlayLabel(qint64 season, std::optional<qint64> firstEpisodeNum)
{
    if (!firstEpisodeNum)
        return QStringLiteral("Play");
    return QStringLiteral("Play S%1 E%2").arg(season).arg(*firstEpisodeNum);
}

QString favoriteLabel(bool favorite)
{
    return favorite ? QStringLiteral("In favorites") : QStringLiteral("Add to favorites");
}

QString favoriteIcon(bool favorite)
{
    return favorite ? QStringLiteral("heart") : QStringLiteral("heartBorder");
}

QString seasonLabel(qint64 season)
{
    return QStringLiteral("Season %1").arg(season);
}

QString episodeHeading(qint64 episodeNum, qint64 storedSeconds)
{
    const QString heading = QStringLiteral("Episode %1").arg(episodeNum);
    // Uses the same one-second limit as moviePlayLabel(), so both agree on when a position counts.
    return storedSeconds < 1 ? heading : heading + QStringLiteral("  ·  resume at ") + dur(storedSeconds);
}

} // namespace vesk::ui::details
