#include "screens/details/DetailsLayout.h"

#include <algorithm>
#include <cmath>

namespace vesk::ui
{

namespace details
{

namespace
{

// The window the page is laid out for, and the page's margins left and right of the column there.
constexpr double baseWidth = 1360;
constexpr double baseHeight = 820;
constexpr double leftMargin = 24;
constexpr double rightMargin = 60;
// Beyond this the page would only grow coarse; the column is centred instead.
constexpr double maxScale = 1.5;

double sizeOrZero(double size)
{
    return std::isfinite(size) && size > 0 ? size : 0;
}

} // namespace

PageLayout pageLayout(double width, double height)
{
    width = sizeOrZero(width);
    height = sizeOrZero(height);
    // The smaller of the two ratios, so the grown page still fits the window's height as it fits 820.
    const double scale = std::clamp(std::min(width / baseWidth, height / baseHeight), 1.0, maxScale);
    const double room = std::max(0.0, width - leftMargin - rightMargin);
    const double columnWidth = std::min(room / scale, baseWidth - leftMargin - rightMargin);
    return { scale, leftMargin + (room - columnWidth * scale) / 2, columnWidth };
}

} // namespace details

void DetailsLayout::setPageWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    update();
}

void DetailsLayout::setPageHeight(double height)
{
    if (height == m_height)
        return;
    m_height = height;
    update();
}

void DetailsLayout::update()
{
    const details::PageLayout layout = details::pageLayout(m_width, m_height);
    if (layout == m_layout)
        return;
    m_layout = layout;
    emit layoutChanged();
}

} // namespace vesk::ui
