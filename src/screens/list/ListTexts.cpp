/*
 * Small stateless functions that turn a catalogue kind, or one field of an item, into the text or
 * number a list screen draws; the lookup tables follow the order of Kind's values, and at() throws
 * for a value beyond their three entries.
 */
#include "screens/list/ListTexts.h"

#include "base/logic/CountText.h"

#include <array>
#include <cmath>

namespace vesk::ui::list
{

QString titleOf(Kind kind)
{
    static const std::array<QString, 3> titles
        = { QStringLiteral("Live TV"), QStringLiteral("Movies"), QStringLiteral("Series") };
    return titles.at(kind);
}

QString iconOf(Kind kind)
{
    static const std::array<QString, 3> icons
        = { QStringLiteral("tv"), QStringLiteral("movie"), QStringLiteral("series") };
    return icons.at(kind);
}

QString unitOf(Kind kind)
{
    // "Live TV" cannot be counted, so live has its own word; the other units are the titles in
    // lower case, so rewording a title rewords the footer too.
    return kind == Kind::Live ? QStringLiteral("channels") : titleOf(kind).toLower();
}

QString emptyText(const QString &category)
{
    return category == QLatin1String("fav")
        ? QStringLiteral("No favorites yet. Right-click an item (or press F) to add it.")
        : QStringLiteral("Nothing here.");
}

QString unitOfOne(Kind kind)
{
    static const std::array<QString, 3> units
        = { QStringLiteral("channel"), QStringLiteral("movie"), QStringLiteral("series") };
    return units.at(kind);
}

QString footerCount(qsizetype count, Kind kind, const QLocale &locale)
{
    return countText(count, unitOfOne(kind), unitOf(kind), locale);
}

QString ratingText(double rating)
{
    if (!std::isfinite(rating))
        return {};
    // Above 10 the rating is taken as out of 100: 85 becomes 8.5, while 10 stays "10.0". Zero and
    // negative ratings give no badge.
    if (rating > 10)
        rating /= 10;
    return rating > 0 ? QString::number(rating, 'f', 1) : QString();
}

QString channelNumber(qint64 number)
{
    return number > 0 ? QString::number(number) : QString();
}

QString channelName(const QString &name)
{
    return name.toHtmlEscaped();
}

double maxCellWidth(Kind kind)
{
    return kind == Kind::Live ? 190 : 180;
}

double cellRatio(Kind kind)
{
    return kind == Kind::Live ? 1.0 : 0.68;
}

int columnCount(double width, Kind kind)
{
    // Written as a negation so that NaN ends here too, before the cast to int below.
    if (!(width > 0))
        return 1;
    // Rounds up so that no card exceeds its maximum: 1000 wide for live is 1000 / 206 = 4.85, so 5
    // columns of 200, gap included. Rounding down would give 4 of 250.
    return std::max(1, int(std::ceil(width / (maxCellWidth(kind) + gridGap))));
}

} // namespace vesk::ui::list
