/*
 * Keeps one empty list per kind, in the variant's order, so the returned reference stays valid.
 */
#include "catalogue/CatalogueItems.h"

#include <array>

namespace vesk
{

const CatalogueItems &noItems(Kind kind)
{
    static const std::array<CatalogueItems, 3> none
        = { SharedList<LiveChannel>(), SharedList<Movie>(), SharedList<Series>() };
    return none.at(kind);
}

} // namespace vesk
