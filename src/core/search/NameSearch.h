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

// The first `limit` items, in list order, whose name in lower case contains `needle`.
template <class Item>
SharedList<Item> firstMatches(const SharedList<Item> &items, QStringView needle, qsizetype limit = maxResults)
{
    SharedList<Item> found;
    const auto names = LowerNames::of(items);
    for (qsizetype index : names->firstMatches(needle, limit))
        found.append(items.at(index));
    return found;
}

} // namespace vesk::search
