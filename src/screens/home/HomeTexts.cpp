/*
 * Builds the home screen's short texts from plain values, with the current time passed in. A
 * tile's status and badge both start from the same CatalogueFacts, and an empty string means there
 * is nothing to show.
 */
#include "screens/home/HomeTexts.h"

#include "base/logic/CountText.h"

#include <QDate>
#include <array>

namespace vesk::ui::home
{

namespace
{

// Monday comes first because QDate::dayOfWeek() counts from 1 for Monday.
constexpr std::array<const char *, 7> weekdays { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
constexpr std::array<const char *, 12> months { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
    "Nov", "Dec" };

} // namespace

QString dateLine(const QDate &date)
{
    // An invalid date has day and month 0, which would index the tables at -1.
    if (!date.isValid())
        return {};
    return QStringLiteral("%1, %2 %3 %4")
        .arg(QLatin1String(weekdays.at(date.dayOfWeek() - 1)))
        .arg(date.day())
        .arg(QLatin1String(months.at(date.month() - 1)))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString greeting(int hour)
{
    if (hour < 12)
        return QStringLiteral("Good morning");
    if (hour < 18)
        return QStringLiteral("Good afternoon");
    return QStringLiteral("Good evening");
}

QString ago(qint64 loadedAtMs, qint64 nowMs)
{
    if (loadedAtMs == 0)
        return {};
    // Whole minutes, rounded down: 59999 ms is still "just now", and 119 minutes read "1 h ago". A
    // load time ahead of the clock also reads "just now".
    const qint64 minutes = (nowMs - loadedAtMs) / 60000;
    if (minutes < 1)
        return QStringLiteral("Updated just now");
    if (minutes < 60)
        return QStringLiteral("Updated %1 min ago").arg(minutes);
    return QStringLiteral("Updated %1 h ago").arg(minutes / 60);
}

QString tileStatus(const CatalogueFacts &facts, qint64 nowMs)
{
    // Loading is tested first, so a retry after an error shows its progress and not the old
    // failure.
    if (facts.loading)
        return QStringLiteral("Loading…");
    if (facts.failed)
        return QStringLiteral("Could not load — click to retry");
    // The load time of a catalogue emptied by a new session belongs to the session before.
    return facts.loaded ? ago(facts.loadedAt, nowMs) : QString();
}

QString badgeText(const CatalogueFacts &facts, const QString &one, const QString &many, const QLocale &locale)
{
    return facts.loaded ? countText(facts.count, one, many, locale) : QString();
}

} // namespace vesk::ui::home
