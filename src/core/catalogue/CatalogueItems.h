#pragma once
// The items of one catalogue, whichever their kind (the variant's index is the kind), and what the
// screens read alike of a channel, a movie or a series.

#include "catalogue/Kind.h"
#include "models/LiveChannel.h"
#include "models/Movie.h"
#include "models/Series.h"

#include <QString>
#include <variant>

namespace vesk
{

using CatalogueItems = std::variant<SharedList<LiveChannel>, SharedList<Movie>, SharedList<Series>>;

// An empty list of `kind`.
const CatalogueItems &noItems(Kind kind);
inline Kind kindOf(const CatalogueItems &items)
{
    return static_cast<Kind>(items.index());
}
inline qsizetype sizeOf(const CatalogueItems &items)
{
    return std::visit([](const auto &list) { return list.size(); }, items);
}

// The logo, poster or cover address.
inline QString imageOf(const LiveChannel &channel)
{
    return channel.icon.toString();
}
inline QString imageOf(const Movie &movie)
{
    return movie.icon.toString();
}
inline QString imageOf(const Series &series)
{
    return series.cover.toString();
}

// A channel's number; 0 for movies and series.
inline qint64 numberOf(const LiveChannel &channel)
{
    return channel.number;
}
template <class Item> qint64 numberOf(const Item &)
{
    return 0;
}

// A movie's or series' rating as the service gives it; 0 for channels.
inline double ratingOf(const LiveChannel &)
{
    return 0;
}
template <class Item> double ratingOf(const Item &item)
{
    return item.rating;
}

} // namespace vesk
