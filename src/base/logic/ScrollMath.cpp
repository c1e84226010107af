/*
 * Plain arithmetic on content coordinates, with no state.
 */
#include "base/logic/ScrollMath.h"

#include <algorithm>

namespace vesk::ui
{

double centredOffset(double itemStart, double itemLength, double viewLength, ScrollRange range)
{
    const double wanted = itemStart + itemLength / 2 - viewLength / 2;
    // std::clamp needs ordered bounds, so a max below min counts as min.
    return std::clamp(wanted, range.min, std::max(range.min, range.max));
}

} // namespace vesk::ui
