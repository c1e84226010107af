#include "base/elements/ArrowFocus.h"

#include "base/elements/ArrowExit.h"
#include "base/elements/FocusChain.h"
#include "base/elements/FocusPoint.h"
#include "base/logic/DirectionalFocus.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vesk::ui
{

namespace
{

std::optional<FocusDirection> directionOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return FocusDirection::Left;
    case Qt::Key_Right:
        return FocusDirection::Right;
    case Qt::Key_Up:
        return FocusDirection::Up;
    case Qt::Key_Down:
        return FocusDirection::Down;
    default:
        return std::nullopt;
    }
}

QQuickItem *itemViewOf(const QQuickItem *item)
{
    for (QQuickItem *view = item->parentItem(); view; view = view->parentItem()) {
        if (view->inherits("QQuickItemView"))
            return view;
    }
    return nullptr;
}

bool focusOn(QQuickItem *target)
{
    if (!target)
        return false;
    target->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

// The exit of the innermost area around `from` that has one for the direction and that `target` (the
// ordinary move) would leave.
QQuickItem *exitLeaving(const QQuickItem *from, const QQuickItem *target, FocusDirection direction)
{
    for (const QQuickItem *area = from; area; area = area->parentItem()) {
        if (qobject_cast<const FocusPoint *>(area))
            return nullptr;
        QQuickItem *exit = ArrowExit::of(area, direction);
        if (!exit || (target && (target == area || area->isAncestorOf(target))))
            continue;
        if (QQuickItem *entry = entryOf(exit); entry && entry != from)
            return entry;
    }
    return nullptr;
}

// The card at `index` of `view`, made first when the view has not made it yet.
QQuickItem *cardAt(QQuickItem *view, int index)
{
    QQuickItem *card = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, index));
    if (!card) {
        // Contain: the view moves only as far as it must; the card then centres itself.
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4));
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, index));
    }
    return card;
}

// Inside a list or grid the neighbour is found by its index, not by where the view has drawn it: a key
// held down outruns the scrolling, and the next row may not be made yet. -1 when the move leaves the
// view (the first column, the top row, the ends).
int neighbourIndex(const QQuickItem *view, int index, FocusDirection direction)
{
    const int count = view->property("count").toInt();
    int target = -1;
    if (view->inherits("QQuickGridView")) {
        const double cellWidth = view->property("cellWidth").toDouble();
        // As the grid counts its columns: its whole width, margins included.
        const int columns = cellWidth > 0 ? std::max(1, int(std::floor(view->width() / cellWidth))) : 1;
        switch (direction) {
        case FocusDirection::Left:
            target = index % columns == 0 ? -1 : index - 1;
            break;
        case FocusDirection::Right:
            target = index % columns == columns - 1 ? -1 : index + 1;
            break;
        case FocusDirection::Up:
            target = index - columns;
            break;
        case FocusDirection::Down:
            target = index + columns;
            break;
        }
    } else {
        const bool across = view->property("orientation").toInt() == Qt::Horizontal;
        const bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
        if (across == vertical)
            return -1;
        target = direction == FocusDirection::Left || direction == FocusDirection::Up ? index - 1 : index + 1;
    }
    return target >= 0 && target < count ? target : -1;
}

bool moveByDirection(QQuickItem *from, FocusDirection direction)
{
    if (auto *point = qobject_cast<FocusPoint *>(from)) {
        if (point->keepsFocus())
            return false;
        if (point->resume())
            return true;
        if (QQuickItem *exit = ArrowExit::of(from, direction))
            return focusOn(entryOf(exit));
        return focusOn(entryOf(from));
    }
    if (!from->activeFocusOnTab())
        return false;
    bool known = false;
    const int index = from->property("index").toInt(&known);
    if (QQuickItem *view = itemViewOf(from); view && known && index >= 0) {
        if (const int target = neighbourIndex(view, index, direction); target >= 0)
            return focusOn(cardAt(view, target));
    }
    QList<QQuickItem *> items;
    QList<QRectF> rects;
    // Elements out of sight count: the focused card may still be scrolling into view.
    for (QQuickItem *item : tabStopsIn(from->window()->contentItem())) {
        if (item != from && !keptAside(item)) {
            items.append(item);
            rects.append(sceneRect(item));
        }
    }
    const qsizetype nearest = nearestInDirection(sceneRect(from), rects, direction);
    QQuickItem *target = nearest >= 0 ? items[nearest] : nullptr;
    if (QQuickItem *exit = exitLeaving(from, target, direction))
        target = exit;
    return focusOn(target);
}

// Page Up and Down, Home and End inside the list or grid that holds `from`.
bool moveByPage(QQuickItem *from, int key)
{
    QQuickItem *view = itemViewOf(from);
    bool known = false;
    const int index = from->property("index").toInt(&known);
    if (!view || !known)
        return false;
    const int count = view->property("count").toInt();
    if (count <= 0)
        return false;
    int step = 1;
    if (view->inherits("QQuickGridView")) {
        const double cellWidth = view->property("cellWidth").toDouble();
        const double cellHeight = view->property("cellHeight").toDouble();
        const int columns = cellWidth > 0 ? std::max(1, int(std::floor(view->width() / cellWidth))) : 1;
        const int rows = cellHeight > 0 ? std::max(1, int(std::floor(view->height() / cellHeight))) : 1;
        step = columns * rows;
    } else {
        const bool across = view->property("orientation").toInt() == Qt::Horizontal;
        const double cell = (across ? from->width() : from->height()) + view->property("spacing").toDouble();
        step = cell > 0 ? std::max(1, int(std::floor((across ? view->width() : view->height()) / cell))) : 1;
    }
    int target = index;
    switch (key) {
    case Qt::Key_PageUp:
        target = index - step;
        break;
    case Qt::Key_PageDown:
        target = index + step;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    default:
        target = count - 1;
        break;
    }
    target = std::clamp(target, 0, count - 1);
    if (target == index)
        return true;
    QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, target), Q_ARG(int, 4));
    focusOn(cardAt(view, target));
    return true;
}

} // namespace

bool moveFocusByArrow(QQuickItem *from, int key)
{
    if (!from || !from->window())
        return false;
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End)
        return moveByPage(from, key);
    const std::optional<FocusDirection> direction = directionOf(key);
    return direction && moveByDirection(from, *direction);
}

} // namespace vesk::ui
