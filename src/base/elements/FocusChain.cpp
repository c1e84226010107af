/*
 * Works out where the keyboard focus may go by reading the live item tree, keeping no state
 * between calls, so an answer holds only until the layout or scroll position changes. entryOf
 * makes the choice: it gathers candidates with tabStopsIn and tests them with inSight, which turns
 * down items that keptAside reports and then compares sceneRect boxes. It can also move a list or
 * grid, while the other functions only look.
 */
#include "base/elements/FocusChain.h"

#include "base/elements/FocusCardBase.h"
#include "base/elements/FocusPoint.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace vesk::ui
{

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool keptAside(const QQuickItem *item)
{
    if (const auto *card = qobject_cast<const FocusCardBase *>(item); card && card->isRecycled())
        return true;
    // An item without an index property fails the conversion and counts as in use; only a real
    // negative index marks one its view has let go.
    bool known = false;
    const int index = item->property("index").toInt(&known);
    return known && index < 0;
}

bool inSight(const QQuickItem *item, const QQuickItem *within)
{
    if (!item || !item->isVisible() || !item->isEnabled() || !item->window())
        return false;
    if (keptAside(item))
        return false;
    const QRectF own = sceneRect(item);
    // Starts from the limiting box and shrinks with each clipping ancestor, so an element cut by
    // two nested areas is judged by what both leave over.
    QRectF seen = own.intersected(within ? sceneRect(within) : QRectF(QPointF(0, 0), item->window()->size()));
    for (const QQuickItem *area = item->parentItem(); area && area != within && !seen.isEmpty();
         area = area->parentItem()) {
        if (area->clip())
            seen = seen.intersected(sceneRect(area));
    }
    // Half of it across and down; an element larger than its area counts once it fills a quarter of
    // the window.
    const QSizeF window = item->window()->size();
    // A 200 by 100 card showing 100 by 100 passes at exactly half. A 1000 by 3000 element filling
    // a 1000 by 800 window fails on height (1600 < 3000) but passes on area.
    return !seen.isEmpty()
        && ((seen.width() * 2 >= own.width() && seen.height() * 2 >= own.height())
            || seen.width() * seen.height() * 4 >= window.width() * window.height());
}

QList<QQuickItem *> tabStopsIn(QQuickItem *within)
{
    QList<QQuickItem *> stops;
    if (!within)
        return stops;
    // The focus chain runs in a ring and also visits items outside the area. Remembering visited
    // items, the starting one included, ends the walk after one round or at any smaller loop.
    QSet<QQuickItem *> seen { within };
    for (QQuickItem *item = within->nextItemInFocusChain(true); item && !seen.contains(item);
         item = item->nextItemInFocusChain(true)) {
        seen.insert(item);
        if (within->isAncestorOf(item) && item->activeFocusOnTab())
            stops.append(item);
    }
    return stops;
}

QQuickItem *scrollingAreaOf(const QQuickItem *item)
{
    for (QQuickItem *area = item ? item->parentItem() : nullptr; area; area = area->parentItem()) {
        // Compared by class name, as the type is not in Qt's public headers; lists and grids
        // inherit from it and match too.
        if (area->inherits("QQuickFlickable"))
            return area;
    }
    return nullptr;
}

QQuickItem *focusPointOf(QQuickItem *page)
{
    if (!page || qobject_cast<FocusPoint *>(page))
        return page;
    QList<QQuickItem *> level = page->childItems();
    // Goes down level by level, so the focus point nearest to the page wins over one nested deeper
    // in an earlier branch.
    while (!level.isEmpty()) {
        QList<QQuickItem *> next;
        for (QQuickItem *child : level) {
            if (qobject_cast<FocusPoint *>(child))
                return child;
            next += child->childItems();
        }
        level = next;
    }
    return page;
}

QQuickItem *entryOf(QQuickItem *target)
{
    if (!target)
        return nullptr;
    if (target->activeFocusOnTab())
        return inSight(target) ? target : nullptr;
    if (auto *current = target->property("currentItem").value<QQuickItem *>()) {
        // The selected entry scrolled away: the list brings it back first.
        if (!inSight(current) && target->inherits("QQuickItemView"))
            QMetaObject::invokeMethod(
                target, "positionViewAtIndex", Q_ARG(int, target->property("currentIndex").toInt()), Q_ARG(int, 4));
        // Tested again because the scrolling may not have helped, for example when the item is
        // disabled; the search below then takes over.
        if (inSight(current))
            return current;
    }
    // With tops at 100.0 and 100.3 two cards share a row, so the one at left 20 beats the one at
    // left 240.
    QQuickItem *first = nullptr;
    QRectF firstRect;
    for (QQuickItem *item : tabStopsIn(target)) {
        if (!inSight(item))
            continue;
        const QRectF rect = sceneRect(item);
        // Reading order: rows from the top, then from the left; cards of a row share their top edge.
        if (!first || rect.top() < firstRect.top() - 0.5
            || (qAbs(rect.top() - firstRect.top()) <= 0.5 && rect.left() < firstRect.left())) {
            first = item;
            firstRect = rect;
        }
    }
    return first;
}

} // namespace vesk::ui
