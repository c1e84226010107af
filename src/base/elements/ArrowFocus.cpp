#include "base/elements/ArrowFocus.h"

#include "base/logic/DirectionalFocus.h"

#include <QQuickItem>
#include <QSet>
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

// The item's own box in the window; text items report only their text as bounding rectangle.
QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

bool moveFocusByArrow(QQuickItem *from, int key)
{
    const std::optional<FocusDirection> direction = directionOf(key);
    if (!direction || !from || !from->activeFocusOnTab())
        return false;
    QList<QQuickItem *> items;
    QList<QRectF> rects;
    QSet<QQuickItem *> seen { from };
    for (QQuickItem *item = from->nextItemInFocusChain(true); item && !seen.contains(item);
         item = item->nextItemInFocusChain(true)) {
        seen.insert(item);
        if (item->isVisible() && item->isEnabled()) {
            items.append(item);
            rects.append(sceneRect(item));
        }
    }
    const qsizetype index = nearestInDirection(sceneRect(from), rects, *direction);
    if (index < 0)
        return false;
    items[index]->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace vesk::ui
