#pragma once
// The navigation stack of the app: the root screen at the bottom, every other screen a page above it.
// One per process, the same object from C++ (Navigation::instance()) and from QML (the singleton
// `Navigation`). It makes the stack (PageStack.qml) inside the window, opens pages with the 180 ms fade
// or with the standard page transition, closes the top page (never the root) or every page above the
// root, and gives the page below back the keyboard focus it had when the page above it was opened (by
// the one focus rule of FocusKeeper when that element is gone).

#include "base/navigation/FocusKeeper.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

namespace vesk::ui
{

class Navigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum Transition {
        Fade, // the page fades in over the page below in 180 ms, and out again when closed
        Standard, // the page slides in from the right and the page below out to the left, and back
    };
    Q_ENUM(Transition)

    static Navigation &instance();
    // The QML singleton is the same object, owned by C++.
    static Navigation *create(QQmlEngine *, QJSEngine *);

    // Makes the stack inside `parent` (filling it) with the QML file `root` as its first screen; a
    // stack made before is no longer driven. False when the stack cannot be made.
    bool install(QQuickItem *parent, const QUrl &root);

    QQuickItem *stack() const { return m_stack; }
    // The engine of the stack's window; null before install().
    QQmlEngine *engine() const;
    // Pages on the stack, the root included; 0 before install().
    int depth() const;
    // A transition is running.
    bool busy() const;
    Q_INVOKABLE QQuickItem *currentPage() const;

    // Opens `page` (the address of a QML file, or a Component) on top with `properties` set on it, and
    // gives it the keyboard focus unless it took the focus itself. Returns the page, null when none
    // was made.
    Q_INVOKABLE QQuickItem *push(
        const QVariant &page, const QVariantMap &properties = {}, Transition transition = Fade);
    // Closes the top page, the way it came in; the root is never closed.
    Q_INVOKABLE void back();
    // Closes every page above the root.
    Q_INVOKABLE void popToRoot();

signals:
    void depthChanged();
    void busyChanged();

private:
    struct Page {
        QPointer<QQuickItem> item;
        // What had the keyboard focus on the page below when this page was opened.
        FocusKeeper::Memory focusBelow;
        Transition transition;
    };

    Navigation() = default;
    QJSValue callStack(const char *function, const QJSValueList &arguments);
    void setTransition(Transition transition);

    QPointer<QQuickItem> m_stack;
    QPointer<FocusKeeper> m_keeper;
    QList<Page> m_pages; // above the root, bottom first
};

} // namespace vesk::ui
