/*
 * Stores up to four exit items per QML item in an attached object. The setters share set(), and
 * of() lets C++ look up the exit for a direction.
 */
#include "base/elements/ArrowExit.h"

#include "base/logic/DirectionalFocus.h"

#include <QQmlEngine>

namespace vesk::ui
{

ArrowExit::ArrowExit(QObject *parent)
    : QObject(parent)
{
}

ArrowExit *ArrowExit::qmlAttachedProperties(QObject *object)
{
    // The item becomes the parent, so the attached object is deleted with it.
    return new ArrowExit(object);
}

QQuickItem *ArrowExit::of(const QQuickItem *item, FocusDirection direction)
{
    // False means look up only: asking an item without exits creates no attached object for it.
    const auto *exit = qobject_cast<const ArrowExit *>(qmlAttachedPropertiesObject<ArrowExit>(item, false));
    if (!exit)
        return nullptr;
    switch (direction) {
    case FocusDirection::Left:
        return exit->left();
    case FocusDirection::Right:
        return exit->right();
    case FocusDirection::Up:
        return exit->up();
    case FocusDirection::Down:
        return exit->down();
    }
    return nullptr;
}

void ArrowExit::set(QPointer<QQuickItem> &slot, QQuickItem *item)
{
    // The slots are QPointers: an exit that is destroyed reads as null, without a changed signal.
    if (slot == item)
        return;
    slot = item;
    emit changed();
}

void ArrowExit::setLeft(QQuickItem *item)
{
    set(m_left, item);
}

void ArrowExit::setRight(QQuickItem *item)
{
    set(m_right, item);
}

void ArrowExit::setUp(QQuickItem *item)
{
    set(m_up, item);
}

void ArrowExit::setDown(QQuickItem *item)
{
    set(m_down, item);
}

} // namespace vesk::ui
