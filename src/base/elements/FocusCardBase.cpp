#include "base/elements/FocusCardBase.h"

#include "base/elements/FocusPoint.h"
#include "base/logic/ScrollMath.h"

#include <QCursor>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPropertyAnimation>
#include <QQuickWindow>
#include <QTimer>

namespace vesk::ui
{

namespace
{

// Duration of the scroll that centres a card that gained the keyboard focus.
constexpr int scrollMs = 160;

// One running scroll per scrolling area and direction: a new request replaces the running one.
void animateTo(QObject *flickable, const char *property, double target)
{
    const QString name = QStringLiteral("vesk-scroll-") + QLatin1String(property);
    if (auto *running = flickable->findChild<QPropertyAnimation *>(name, Qt::FindDirectChildrenOnly))
        delete running;
    if (qFuzzyCompare(flickable->property(property).toDouble() + 1, target + 1))
        return;
    auto *animation = new QPropertyAnimation(flickable, property, flickable);
    animation->setObjectName(name);
    animation->setDuration(scrollMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

double number(const QObject *object, const char *property)
{
    return object->property(property).toDouble();
}

} // namespace

FocusCardBase::FocusCardBase(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setAcceptHoverEvents(true);
}

void FocusCardBase::setAutofocus(bool autofocus)
{
    if (m_autofocus == autofocus)
        return;
    m_autofocus = autofocus;
    emit autofocusChanged();
}

void FocusCardBase::setFocusScale(double scale)
{
    if (qFuzzyCompare(m_focusScale, scale))
        return;
    m_focusScale = scale;
    emit focusScaleChanged();
}

void FocusCardBase::setItemKey(const QVariant &key)
{
    if (m_itemKey == key)
        return;
    m_itemKey = key;
    emit itemKeyChanged();
}

void FocusCardBase::setRecycled(bool recycled)
{
    if (m_recycled == recycled)
        return;
    m_recycled = recycled;
    if (recycled)
        setHovered(false);
    emit recycledChanged();
}

void FocusCardBase::takeFocusInPlace()
{
    m_inPlace = true;
    forceActiveFocus(Qt::OtherFocusReason);
    m_inPlace = false;
}

bool FocusCardBase::hasTap() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&FocusCardBase::tap));
}

bool FocusCardBase::hasSecondaryTap() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&FocusCardBase::secondaryTap));
}

void FocusCardBase::componentComplete()
{
    QQuickItem::componentComplete();
    // Later, so that the screen around the card has been built and its focus point has taken the focus.
    m_autofocusPending = m_autofocus;
    if (m_autofocusPending)
        QTimer::singleShot(0, this, &FocusCardBase::tryAutofocus);
}

// The request is made once, when the card is first shown: a card made hidden (on a page under another,
// in a panel not shown yet) asks when it appears.
void FocusCardBase::tryAutofocus()
{
    if (!m_autofocusPending || !window() || !isVisible())
        return;
    m_autofocusPending = false;
    if (nothingElseHoldsFocus())
        forceActiveFocus(Qt::OtherFocusReason);
}

// The focus "held by nothing" sits on the window itself or on a container around this card (the
// screen's own focus point), never on another element, nor on a focus point that keeps its focus.
bool FocusCardBase::nothingElseHoldsFocus() const
{
    const QQuickItem *focused = window()->activeFocusItem();
    if (!focused || focused == window()->contentItem())
        return true;
    if (!focused->isAncestorOf(this))
        return false;
    const auto *point = qobject_cast<const FocusPoint *>(focused);
    return !point || !point->keepsFocus();
}

void FocusCardBase::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemActiveFocusHasChanged) {
        setFocused(value.boolValue);
        if (value.boolValue && !m_inPlace)
            bringIntoView();
    } else if (change == ItemVisibleHasChanged && !value.boolValue) {
        setHovered(false);
    } else if (change == ItemVisibleHasChanged && m_autofocusPending) {
        QTimer::singleShot(0, this, &FocusCardBase::tryAutofocus);
    }
}

void FocusCardBase::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        // A held key repeats; one press is one trigger.
        if (!event->isAutoRepeat())
            emit tap();
        return;
    default:
        event->ignore();
    }
}

void FocusCardBase::mousePressEvent(QMouseEvent *event)
{
    m_pressedButton = event->button();
    event->accept();
}

void FocusCardBase::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = m_pressedButton;
    m_pressedButton = Qt::NoButton;
    event->accept();
    if (button != event->button() || !contains(event->position()))
        return;
    if (button == Qt::LeftButton)
        emit tap();
    else if (button == Qt::RightButton)
        emit secondaryTap();
}

// A scrolling area took the press over (the user drags it): no click.
void FocusCardBase::mouseUngrabEvent()
{
    m_pressedButton = Qt::NoButton;
}

void FocusCardBase::hoverEnterEvent(QHoverEvent *event)
{
    setCursor(hasTap() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setHovered(true);
    event->accept();
}

void FocusCardBase::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    event->accept();
}

void FocusCardBase::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    const bool wasHighlighted = isHighlighted();
    m_hovered = hovered;
    emit hoveredChanged();
    if (wasHighlighted != isHighlighted())
        emit highlightedChanged();
}

void FocusCardBase::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    const bool wasHighlighted = isHighlighted();
    m_focused = focused;
    emit focusedChanged();
    if (wasHighlighted != isHighlighted())
        emit highlightedChanged();
}

// Centres the card in every scrolling area around it (lists, grids, rows of rows).
void FocusCardBase::bringIntoView()
{
    for (QQuickItem *area = parentItem(); area; area = area->parentItem()) {
        if (!area->inherits("QQuickFlickable"))
            continue;
        auto *content = area->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const QRectF rect = mapRectToItem(content, QRectF(0, 0, width(), height()));
        if (number(area, "contentHeight") > area->height()) {
            const ScrollRange range { number(area, "originY") - number(area, "topMargin"),
                number(area, "originY") + number(area, "contentHeight") + number(area, "bottomMargin")
                    - area->height() };
            animateTo(area, "contentY", centredOffset(rect.y(), rect.height(), area->height(), range));
        }
        if (number(area, "contentWidth") > area->width()) {
            const ScrollRange range { number(area, "originX") - number(area, "leftMargin"),
                number(area, "originX") + number(area, "contentWidth") + number(area, "rightMargin") - area->width() };
            animateTo(area, "contentX", centredOffset(rect.x(), rect.width(), area->width(), range));
        }
    }
}

} // namespace vesk::ui
