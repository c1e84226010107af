#include "screens/list/ListTexts.h"

#include <cmath>

namespace vesk::ui::list
{

QString titleOf(Kind kind)
{
    switch (kind) {
    case Kind::Live:
        return QStringLiteral("Live TV");
    case Kind::Movies:
        return QStringLiteral("Movies");
    case Kind::Series:
        return QStringLiteral("Series");
    }
    return {};
}

QString iconOf(Kind kind)
{
    switch (kind) {
    case Kind::Live:
        return QStringLiteral("tv");
    case Kind::Movies:
        return QStringLiteral("movie");
    case Kind::Series:
        return QStringLiteral("series");
    }
    return {};
}

QString unitOf(Kind kind)
{
    return kind == Kind::Live ? QStringLiteral("channels") : titleOf(kind).toLower();
}

QString emptyText(const QString &category)
{
    return category == QLatin1String("fav")
        ? QStringLiteral("No favorites yet. Right-click an item (or press F) to add it.")
        : QStringLiteral("Nothing here.");
}

QString footerCount(qsizetype count, Kind kind)
{
    return QString::number(count) + QLatin1Char(' ') + unitOf(kind);
}

QString ratingText(double rating)
{
    if (!std::isfinite(rating))
        return {};
    if (rating > 10)
        rating /= 10;
    return rating > 0 ? QString::number(rating, 'f', 1) : QString();
}

QString channelCaption(qint64 number, const QString &name)
{
    const QString escaped = name.toHtmlEscaped();
    if (number <= 0)
        return escaped;
    return QStringLiteral("<b><font color=\"#FF9F00\">%1</font></b>&nbsp;&nbsp;%2").arg(number).arg(escaped);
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
    if (!(width > 0))
        return 1;
    return std::max(1, int(std::ceil(width / (maxCellWidth(kind) + gridGap))));
}

} // namespace vesk::ui::list
