#pragma once
// Which focusable element an arrow key moves the keyboard focus to: the nearest one in that direction.

#include <QList>
#include <QRectF>

namespace vesk::ui
{

enum class FocusDirection { Left, Right, Up, Down };

// The index in `candidates` (scene rectangles) of the element the focus moves to from `from`, or -1 when
// none lies in that direction. Elements in line with `from` (sharing its row for Left and Right, its
// column for Up and Down) come first, the closest of them along the direction; failing those, the one
// whose centre is nearest.
qsizetype nearestInDirection(const QRectF &from, const QList<QRectF> &candidates, FocusDirection direction);

} // namespace vesk::ui
