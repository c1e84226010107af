#pragma once
// The focusable elements of a page as the focus rules see them: the elements Tab visits, whether one is
// in sight, the scrolling area it sits in, the page's own focus point and the element an area hands the
// focus to.

#include <QList>
#include <QRectF>

class QQuickItem;

namespace vesk::ui
{

// The item's own box in the window; text items report only their text as bounding rectangle.
QRectF sceneRect(const QQuickItem *item);
// A card its view keeps aside for reuse, or removed and not yet destroyed.
bool keptAside(const QQuickItem *item);
// Visible, enabled, not kept aside by its view, and at least half in sight inside every clipping area
// around it up to `within` (the window's content when null), and inside `within` itself.
bool inSight(const QQuickItem *item, const QQuickItem *within = nullptr);
// The elements Tab visits inside `within` (visible and enabled ones only), in Tab order.
QList<QQuickItem *> tabStopsIn(QQuickItem *within);
// The innermost scrolling area around the item, null when there is none.
QQuickItem *scrollingAreaOf(const QQuickItem *item);
// The page's own focus point: the page when it is one, else its first descendant that is one.
QQuickItem *focusPointOf(QQuickItem *page);
// The element `target` hands the focus to: the target itself when Tab visits it and it is in sight,
// the current item of a list or grid, or else its first element in sight in reading order; null when
// it has none.
QQuickItem *entryOf(QQuickItem *target);

} // namespace vesk::ui
