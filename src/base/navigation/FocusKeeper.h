#pragma once
// Keeps the keyboard focus of the window on an element a person can see and use. It follows the
// element that holds the focus; when that element is hidden, disabled, removed, filled with another
// item, kept aside by its view or scrolled out of sight by the mouse, or when the focus falls onto a
// container (a view, the page), it moves the focus by the one focus rule (FocusPolicy). Navigation
// asks it to remember a page's focus when a page opens above and to bring it back when that closes.

#include "base/logic/FocusPolicy.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace vesk::ui
{

class FocusKeeper : public QObject
{
    Q_OBJECT

public:
    // What held the focus on a page, to bring it back later.
    struct Memory {
        QPointer<QQuickItem> item;
        QPointer<QQuickItem> page;
        QPointer<QQuickItem> area;
        // The screen's focus point around the element: when it is gone, so is the screen.
        QPointer<QQuickItem> point;
        bool hadPoint = false;
        int index = -1; // its row in a list or grid
        FocusMemory facts;
    };

    // Keeps the focus on the pages of `stack` (the navigation's page stack).
    explicit FocusKeeper(QQuickItem *stack, QObject *parent = nullptr);

    // The element holding the focus on `page`, as it is now; an empty memory when none does.
    Memory remember(QQuickItem *page) const;
    // Gives the focus back on the memory's page: to the element it had, else by the focus rule.
    void restore(const Memory &memory);
    // A page opened: its focus point takes the focus unless an element of the page holds it.
    void pageOpened(QQuickItem *page);

private slots:
    void areaScrolled();
    void scheduleCheck();

private:
    void focusChanged();
    void follow(QQuickItem *item);
    void check();
    void relocate(const Memory &memory);
    bool userScrolls(const QQuickItem *item) const;
    void park(QQuickItem *item, QQuickItem *page);
    Memory memoryOf(QQuickItem *item, QQuickItem *page) const;
    QQuickItem *pageOf(QQuickItem *item) const;

    QPointer<QQuickItem> m_stack;
    Memory m_held; // what holds the focus, as last seen
    QList<QMetaObject::Connection> m_watch;
    bool m_checkPending = false;
    bool m_relocating = false;
};

} // namespace vesk::ui
