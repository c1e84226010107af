#pragma once
// The search across the catalogues by name: what a typed query means and which items it finds.

#include "models/Shared.h"
#include "search/LowerNames.h"

#include <QString>
#include <QStringView>

namespace vesk::search
{

// Results kept per catalogue.
inline constexpr qsizetype maxResults = 60;
// Characters a query needs before anything is searched.
inline constexpr qsizetype minLength = 2;

// The typed text trimmed at both ends and in lower case.
QString needleOf(QStringView query);
// Whether the needle is long enough to search with: at least two characters (an emoji or another
// character outside the basic plane counts as one).
bool isActive(QStringView needle);

// The first `limit` items, in list order, whose name in lower case (from `names`, made of `items`)
// contains `needle`.
template <class Item>
SharedList<Item> firstMatches(
    const SharedList<Item> &items, const LowerNames &names, QStringView needle, qsizetype limit = maxResults)
{
    SharedList<Item> found;
    for (qsizetype index : names.firstMatches(needle.toUtf8(), limit))
        found.append(items.at(index));
    return found;
}

// The same, with the names of `items` made here when they are not ready yet.
template <class Item>
SharedList<Item> firstMatches(const SharedList<Item> &items, QStringView needle, qsizetype limit = maxResults)
{
    return firstMatches(items, *LowerNames::of(items), needle, limit);
}

} // namespace vesk::search
