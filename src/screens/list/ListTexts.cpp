#include "screens/list/ListTexts.h"

#include "base/logic/CountText.h"

#include <cmath>

namespace vesk::ui::list
{

QString titleOf(ListKind::Kind kind)
{
    switch (kind) {
    case ListKind::Live:
        return QStringLiteral("Live TV");
    case ListKind::Movies:
        return QStringLiteral("Movies");
    case ListKind::Series:
        return QStringLiteral("Series");
    }
    return {};
}

QString iconOf(ListKind::Kind kind)
{
    switch (kind) {
    case ListKind::Live:
        return QStringLiteral("tv");
    case ListKind::Movies:
        return QStringLiteral("movie");
    case ListKind::Series:
        return QStringLiteral("series");
    }
    return {};
}

QString unitOf(ListKind::Kind kind)
{
    return kind == ListKind::Live ? QStringLiteral("channels") : titleOf(kind).toLower();
}

QString emptyText(const QString &category)
{
    return category == QLatin1String("fav")
        ? QStringLiteral("No favorites yet. Right-click an item (or press F) to add it.")
        : QStringLiteral("Nothing here.");
}

QString unitOfOne(ListKind::Kind kind)
{
    switch (kind) {
    case ListKind::Live:
        return QStringLiteral("channel");
    case ListKind::Movies:
        return QStringLiteral("movie");
    case ListKind::Series:
        return QStringLiteral("series");
    }
    return {};
}

QString footerCount(qsizetype count, ListKind::Kind kind, const QLocale &locale)
{
    return countText(count, unitOfOne(kind), unitOf(kind), locale);
}

QString ratingText(double rating)
{
    if (!std::isfinite(rating))
        return {};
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

double maxCellWidth(ListKind::Kind kind)
{
    return kind == ListKind::Live ? 190 : 180;
}

double cellRatio(ListKind::Kind kind)
{
    return kind == ListKind::Live ? 1.0 : 0.68;
}

int columnCount(double width, ListKind::Kind kind)
{
    if (!(width > 0))
        return 1;
    return std::max(1, int(std::ceil(width / (maxCellWidth(kind) + gridGap))));
}

} // namespace vesk::ui::list
