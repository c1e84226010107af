/*
 * A focus scope that can remember one element and hand the focus back to it later. park stores the
 * element with its place in a view, and resume uses up that record whether or not it succeeds, so
 * a second resume needs a new park first.
 */
#include "base/elements/FocusPoint.h"

#include "base/elements/FocusCardBase.h"
#include "base/elements/FocusChain.h"

namespace vesk::ui
{

FocusPoint::FocusPoint(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
}

void FocusPoint::setKeepsFocus(bool keeps)
{
    if (m_keepsFocus == keeps)
        return;
    m_keepsFocus = keeps;
    emit keepsFocusChanged();
}

void FocusPoint::park(QQuickItem *element, QQuickItem *view, int index, const QVariant &key)
{
    // Both pointers are guarded and own nothing: they turn null when the element or view is
    // destroyed.
    m_parked = element;
    m_parkedView = view;
    m_parkedIndex = index;
    m_parkedKey = key;
}

void FocusPoint::clearPark()
{
    m_parked = nullptr;
    m_parkedView = nullptr;
    m_parkedIndex = -1;
    m_parkedKey = {};
}

bool FocusPoint::resume()
{
    QQuickItem *target = nullptr;
    const auto showsParkedItem = [this](const QQuickItem *item) {
        const auto *card = qobject_cast<const FocusCardBase *>(item);
        return item && item->isVisible() && !keptAside(item) && (card ? card->itemKey() : QVariant()) == m_parkedKey;
    };
    // A valid row is preferred to the stored pointer, since a view may destroy an element that
    // scrolled away or reuse it for another row.
    if (m_parkedView && m_parkedIndex >= 0 && m_parkedView->inherits("QQuickItemView")
        && m_parkedIndex < m_parkedView->property("count").toInt()) {
        // Contain: the view moves only as far as it must; the card then centres itself.
        QMetaObject::invokeMethod(m_parkedView, "positionViewAtIndex", Q_ARG(int, m_parkedIndex), Q_ARG(int, 4));
        // The view has an item only for rows it has created, so this lookup must follow the
        // positioning.
        QMetaObject::invokeMethod(
            m_parkedView, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, target), Q_ARG(int, m_parkedIndex));
    } else {
        target = m_parked;
    }
    clearPark();
    if (!showsParkedItem(target))
        return false;
    target->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace vesk::ui
