#pragma once
// Where a scrolling area must scroll to so that an item inside it sits in the middle.

namespace vesk::ui
{

struct ScrollRange {
    double min = 0; // the smallest content offset (origin minus the leading margin)
    double max = 0; // the largest content offset (never below min)
};

// The content offset that puts an item spanning [itemStart, itemStart + itemLength) in content
// coordinates at the centre of a view of viewLength, kept inside range so the view never scrolls past
// either end.
double centredOffset(double itemStart, double itemLength, double viewLength, ScrollRange range);

} // namespace vesk::ui
