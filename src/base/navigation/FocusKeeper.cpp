#include "base/navigation/FocusKeeper.h"

#include "base/elements/ArrowExit.h"
#include "base/elements/FocusCardBase.h"
#include "base/elements/FocusChain.h"
#include "base/elements/FocusPoint.h"
#include "base/logic/DirectionalFocus.h"

#include <QQuickWindow>
#include <QTimer>

namespace vesk::ui
{

namespace
{

// An element that holds the focus on purpose: one Tab visits, or a screen's own focus point. Anything
// else (a view, a page, the stack) only got it because the element holding it went away.
bool holdsOnPurpose(const QQuickItem *item)
{
    return item && (item->activeFocusOnTab() || qobject_cast<const FocusPoint *>(item));
}

QVariant keyOf(const QQuickItem *item)
{
    const auto *card = qobject_cast<const FocusCardBase *>(item);
    return card ? card->itemKey() : QVariant();
}

// The element an area hands the focus to once it has none left: the target of its first exit.
QQuickItem *areaExitOf(const QQuickItem *area)
{
    for (; area && !qobject_cast<const FocusPoint *>(area); area = area->parentItem()) {
        for (FocusDirection direction :
            { FocusDirection::Left, FocusDirection::Up, FocusDirection::Right, FocusDirection::Down }) {
            if (QQuickItem *exit = ArrowExit::of(area, direction))
                return entryOf(exit);
        }
    }
    return nullptr;
}

// The focus on the point itself: a focus scope hands it on to the child that had it last, so that
// child lets it go first.
void focusOnItself(QQuickItem *point)
{
    while (QQuickItem *child = point->scopedFocusItem())
        child->setFocus(false);
    point->forceActiveFocus(Qt::OtherFocusReason);
}

int rowOf(const QQuickItem *item)
{
    bool known = false;
    const int index = item->property("index").toInt(&known);
    return known ? index : -1;
}

// The scrolling that brings a focused card into view, when it runs.
QObject *scrollAnimationOf(const QObject *area)
{
    if (QObject *running
        = area->findChild<QObject *>(QStringLiteral("vesk-scroll-contentY"), Qt::FindDirectChildrenOnly))
        return running;
    return area->findChild<QObject *>(QStringLiteral("vesk-scroll-contentX"), Qt::FindDirectChildrenOnly);
}

bool scrollAnimationRuns(const QObject *area)
{
    return scrollAnimationOf(area) != nullptr;
}

} // namespace

FocusKeeper::FocusKeeper(QQuickItem *stack, QObject *parent)
    : QObject(parent)
    , m_stack(stack)
{
    if (QQuickWindow *window = stack->window())
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusKeeper::focusChanged);
}

QQuickItem *FocusKeeper::pageOf(QQuickItem *item) const
{
    for (; item && m_stack; item = item->parentItem()) {
        if (item->parentItem() == m_stack)
            return item;
    }
    return nullptr;
}

FocusKeeper::Memory FocusKeeper::memoryOf(QQuickItem *item, QQuickItem *page) const
{
    Memory memory { item, page, scrollingAreaOf(item), nullptr, false, rowOf(item), {} };
    for (QQuickItem *around = item; around && around != page->parentItem(); around = around->parentItem()) {
        if (qobject_cast<FocusPoint *>(around)) {
            memory.point = around;
            memory.hadPoint = true;
            break;
        }
    }
    memory.facts.rect = sceneRect(item);
    memory.facts.key = keyOf(item);
    memory.facts.area = memory.area ? 0 : -1;
    return memory;
}

FocusKeeper::Memory FocusKeeper::remember(QQuickItem *page) const
{
    QQuickItem *focused = m_stack && m_stack->window() ? m_stack->window()->activeFocusItem() : nullptr;
    if (!page || !focused || pageOf(focused) != page)
        return { nullptr, page, nullptr, nullptr, false, -1, {} };
    if (focused == m_held.item)
        return m_held;
    return memoryOf(focused, page);
}

void FocusKeeper::pageOpened(QQuickItem *page)
{
    QQuickItem *focused = page && page->window() ? page->window()->activeFocusItem() : nullptr;
    if (focused && page->isAncestorOf(focused) && holdsOnPurpose(focused))
        return;
    if (QQuickItem *point = focusPointOf(page))
        point->forceActiveFocus(Qt::OtherFocusReason);
}

void FocusKeeper::restore(const Memory &memory)
{
    if (!memory.page)
        return;
    // Nothing of the page had the focus, or the page shows another screen now (the element went with
    // its screen, or with everything around it): the page's focus point takes it, as when it opened.
    const bool replaced = memory.item
        ? !memory.page->isAncestorOf(memory.item)
        : !memory.facts.rect.isValid() || (memory.hadPoint && !memory.point) || !memory.area;
    if (replaced) {
        pageOpened(memory.page);
        return;
    }
    m_held = memory;
    relocate(memory);
}

void FocusKeeper::focusChanged()
{
    if (!m_relocating)
        scheduleCheck();
}

void FocusKeeper::scheduleCheck()
{
    if (m_checkPending)
        return;
    m_checkPending = true;
    QTimer::singleShot(0, this, &FocusKeeper::check);
}

void FocusKeeper::check()
{
    m_checkPending = false;
    QQuickItem *focused = m_stack && m_stack->window() ? m_stack->window()->activeFocusItem() : nullptr;
    QQuickItem *page = pageOf(focused);
    // Dialogs and the menus of the window are not pages: their own focus rules hold there.
    if (!page || !page->isVisible())
        return;
    if (!holdsOnPurpose(focused)) {
        if (m_held.page == page)
            relocate(m_held);
        else
            pageOpened(page);
        return;
    }
    const bool isFocusPoint = qobject_cast<FocusPoint *>(focused);
    if (focused == m_held.item && !isFocusPoint && (!inSight(focused, page) || keyOf(focused) != m_held.facts.key)) {
        if (userScrolls(focused))
            park(focused, page);
        else
            relocate(m_held);
        return;
    }
    follow(focused);
}

// The user drags, flicks or turns the wheel in an area around the element.
bool FocusKeeper::userScrolls(const QQuickItem *item) const
{
    for (QQuickItem *area = scrollingAreaOf(item); area; area = scrollingAreaOf(area)) {
        if (area->property("moving").toBool() && !scrollAnimationRuns(area))
            return true;
    }
    return false;
}

// The element went out of sight under the mouse: the focus waits on the page's focus point, so no
// other item takes it, and the next arrow key brings the element back.
void FocusKeeper::park(QQuickItem *item, QQuickItem *page)
{
    auto *point = qobject_cast<FocusPoint *>(focusPointOf(page));
    if (!point) {
        relocate(m_held);
        return;
    }
    const Memory held = m_held;
    m_relocating = true;
    focusOnItself(point);
    m_relocating = false;
    follow(point);
    point->park(item, held.area, held.index, held.facts.key);
}

void FocusKeeper::follow(QQuickItem *item)
{
    QQuickItem *page = pageOf(item);
    if (auto *point = qobject_cast<FocusPoint *>(focusPointOf(page)); point && point != item)
        point->clearPark();
    if (item == m_held.item && page == m_held.page) {
        if (inSight(item, page))
            m_held.facts.rect = sceneRect(item);
        m_held.facts.key = keyOf(item);
        m_held.index = rowOf(item);
        return;
    }
    for (const QMetaObject::Connection &connection : std::as_const(m_watch))
        disconnect(connection);
    m_watch.clear();
    m_held = memoryOf(item, page);
    m_watch << connect(item, &QQuickItem::visibleChanged, this, &FocusKeeper::scheduleCheck);
    m_watch << connect(item, &QQuickItem::enabledChanged, this, &FocusKeeper::scheduleCheck);
    m_watch << connect(item, &QQuickItem::xChanged, this, &FocusKeeper::scheduleCheck);
    m_watch << connect(item, &QQuickItem::yChanged, this, &FocusKeeper::scheduleCheck);
    // A card its view removed keeps living a while with the index -1.
    if (const int index = item->metaObject()->indexOfSignal("indexChanged()"); index >= 0)
        m_watch << connect(item, item->metaObject()->method(index), this,
            metaObject()->method(metaObject()->indexOfSlot("scheduleCheck()")));
    if (auto *card = qobject_cast<FocusCardBase *>(item)) {
        m_watch << connect(card, &FocusCardBase::itemKeyChanged, this, &FocusKeeper::scheduleCheck);
        m_watch << connect(card, &FocusCardBase::recycledChanged, this, &FocusKeeper::scheduleCheck);
    }
    // Scrolling by the mouse can take the element out of sight; the scrolling that brings a focused
    // card into view cannot, and only moves it.
    for (QQuickItem *area = scrollingAreaOf(item); area; area = scrollingAreaOf(area)) {
        m_watch << connect(area, SIGNAL(contentXChanged()), this, SLOT(areaScrolled()));
        m_watch << connect(area, SIGNAL(contentYChanged()), this, SLOT(areaScrolled()));
    }
}

void FocusKeeper::areaScrolled()
{
    QObject *running = scrollAnimationOf(sender());
    if (!running) {
        scheduleCheck();
        return;
    }
    if (m_held.item && inSight(m_held.item, m_held.page))
        m_held.facts.rect = sceneRect(m_held.item);
    // Another change of the area while it ran (a refill going back to the top) is looked at once the
    // scrolling has ended.
    connect(running, &QObject::destroyed, this, &FocusKeeper::scheduleCheck, Qt::UniqueConnection);
}

void FocusKeeper::relocate(const Memory &memory)
{
    QQuickItem *page = memory.page;
    if (!page)
        return;
    QQuickItem *point = focusPointOf(page);
    const auto *focusPoint = qobject_cast<FocusPoint *>(point);
    QQuickItem *target = point;
    if (!focusPoint || !focusPoint->keepsFocus()) {
        // Rows removed or refilled a moment ago are laid out first, so the cards are where they show.
        if (memory.area && memory.area->inherits("QQuickItemView"))
            QMetaObject::invokeMethod(memory.area, "forceLayout");
        const QList<QQuickItem *> items = tabStopsIn(page);
        QList<FocusCandidate> candidates;
        candidates.reserve(items.size());
        for (QQuickItem *item : items) {
            candidates.append({ sceneRect(item), keyOf(item),
                memory.area && scrollingAreaOf(item) == memory.area ? 0 : -1, inSight(item, page), item->isEnabled(),
                keptAside(item), point == page || point->isAncestorOf(item) });
        }
        const qsizetype self = memory.item ? items.indexOf(memory.item.data()) : -1;
        const qsizetype exit = memory.area ? items.indexOf(areaExitOf(memory.area)) : -1;
        const qsizetype chosen = chooseFocus(memory.facts, candidates, self, exit);
        if (chosen >= 0)
            target = items[chosen];
    }
    if (!target)
        return;
    m_relocating = true;
    if (auto *card = qobject_cast<FocusCardBase *>(target))
        card->takeFocusInPlace();
    else if (target == point)
        focusOnItself(point);
    else
        target->forceActiveFocus(Qt::OtherFocusReason);
    m_relocating = false;
    follow(target);
}

} // namespace vesk::ui
