/*
 * Owns the way between pages: it builds a QML page stack inside a window and opens and closes
 * pages on it through the QML engine. install() has to succeed before push() can open anything.
 * Each push records the focus of the page below and the transition used, and back() and
 * popToRoot() spend those records to play the transition and hand the focus back. The records must
 * therefore stay in step with the stack's own depth.
 */
#include "base/navigation/Navigation.h"

#include "base/logic/PageTrace.h"
#include "logging/Logging.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// Every user of the bottom module goes through Navigation, so its plug-in is imported here.
Q_IMPORT_QML_PLUGIN(Vesk_BasePlugin)

namespace vesk::ui
{

namespace
{

const QUrl pageStackFile(QStringLiteral("qrc:/qt/qml/Vesk/Base/PageStack.qml"));

} // namespace

Navigation &Navigation::instance()
{
    static Navigation navigation;
    return navigation;
}

Navigation *Navigation::create(QQmlEngine *, QJSEngine *)
{
    Navigation *navigation = &instance();
    // The object is a function-local static, so the engine must not delete it as it may objects it
    // owns.
    QJSEngine::setObjectOwnership(navigation, QJSEngine::CppOwnership);
    return navigation;
}

bool Navigation::install(QQuickItem *parent, const QUrl &root)
{
    // A window's own content item is made by the window, not by the engine that made the window.
    QQmlEngine *engine = parent ? qmlEngine(parent) : nullptr;
    if (!engine && parent && parent->window())
        engine = qmlEngine(parent->window());
    if (!engine) {
        qCWarning(lcUi) << "the page stack needs a parent made by a QML engine";
        return false;
    }
    QQmlComponent component(engine, pageStackFile);
    QObject *object = component.beginCreate(engine->rootContext());
    auto *stack = qobject_cast<QQuickItem *>(object);
    if (!stack) {
        qCWarning(lcUi).noquote() << "the page stack cannot be made:" << component.errorString();
        delete object;
        return false;
    }
    // Owned by the window's content, so the stack and its pages end with the window.
    stack->setParent(parent);
    stack->setParentItem(parent);
    // Set between beginCreate and completeCreate, so the stack has its root page by the time its
    // creation completes.
    component.setInitialProperties(stack, { { QStringLiteral("initialItem"), root.toString() } });
    component.completeCreate();

    // Installing again does not delete the former stack, so its signals are cut off here;
    // otherwise it would still report depth and busy changes for the new one.
    if (m_stack)
        disconnect(m_stack, nullptr, this, nullptr);
    delete m_keeper;
    m_stack = stack;
    m_keeper = new FocusKeeper(stack, stack);
    // The records describe pages of the former stack and mean nothing for this one.
    m_pages.clear();
    connect(stack, SIGNAL(depthChanged()), this, SIGNAL(depthChanged()));
    connect(stack, SIGNAL(busyChanged()), this, SIGNAL(busyChanged()));
    // Once the stack is gone depth() gives 0, and listeners have to hear of that too.
    connect(stack, &QObject::destroyed, this, &Navigation::depthChanged);
    stack->forceActiveFocus(Qt::OtherFocusReason);
    emit depthChanged();
    return true;
}

QQmlEngine *Navigation::engine() const
{
    return m_stack ? qmlEngine(m_stack) : nullptr;
}

int Navigation::depth() const
{
    return m_stack ? m_stack->property("depth").toInt() : 0;
}

bool Navigation::busy() const
{
    return m_stack && m_stack->property("busy").toBool();
}

QQuickItem *Navigation::currentPage() const
{
    return m_stack ? m_stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

// StackView's push and pop are JavaScript functions: called through the engine.
QJSValue Navigation::callStack(const char *function, const QJSValueList &arguments)
{
    QJSEngine *engine = qjsEngine(m_stack);
    const QJSValue stack = engine->toScriptValue(static_cast<QObject *>(m_stack.data()));
    // The stack is passed as the call's "this" object, as a QML method expects. A failure comes
    // back as an error value, which push() turns into a null item.
    const QJSValue result = stack.property(QLatin1String(function)).callWithInstance(stack, arguments);
    if (result.isError())
        qCWarning(lcUi).noquote() << "the page stack refused" << function + QStringLiteral(":") << result.toString();
    return result;
}

void Navigation::setTransition(Transition transition)
{
    // The stack must exist, and the callers check that. It is set before each push or pop so that
    // the call finds it in place.
    m_stack->setProperty("transition", int(transition));
}

QQuickItem *Navigation::push(const QVariant &page, const QVariantMap &properties, Transition transition)
{
    if (!m_stack) {
        qCDebug(lcUi) << "no page stack: nothing opened";
        return nullptr;
    }
    QJSEngine *engine = qjsEngine(m_stack);
    // A file's address goes as text; a Component as itself.
    const QJSValue target = page.metaType() == QMetaType::fromType<QUrl>() ? QJSValue(page.toUrl().toString())
                                                                           : engine->toScriptValue(page);
    // Timing starts before the push, so the time taken to load and create the page counts.
    pagetrace::Opening trace(target.isString() ? target.toString() : QStringLiteral("a component"));
    // Read before the push: afterwards currentPage() would no longer be the page being covered.
    const FocusKeeper::Memory focusBelow = m_keeper->remember(currentPage());
    setTransition(transition);
    auto *item
        = qobject_cast<QQuickItem *>(callStack("push", { target, engine->toScriptValue(properties) }).toQObject());
    if (!item)
        return nullptr;
    // One record for each page above the root: after two pushes the depth is 3 and there are two
    // records. A failed push has returned already and leaves none.
    m_pages.append({ item, focusBelow, transition });
    m_keeper->pageOpened(item);
    trace.made(item->window());
    return item;
}

void Navigation::back()
{
    // The root page stays: at depth 1 there is nothing below to go back to.
    if (!m_stack || depth() <= 1 || m_pages.isEmpty())
        return;
    const Page top = m_pages.takeLast();
    setTransition(top.transition);
    callStack("pop", {});
    m_keeper->restore(top.focusBelow);
}

void Navigation::popToRoot()
{
    if (!m_stack || depth() <= 1 || m_pages.isEmpty())
        return;
    // The first record was made when the root page was covered, so it holds the root's focus,
    // while the last one holds the transition of the page now leaving.
    const Page first = m_pages.first();
    setTransition(m_pages.last().transition);
    m_pages.clear();
    // A null argument makes StackView pop everything down to its first item; without an argument
    // it would pop one page.
    callStack("pop", { QJSValue(QJSValue::NullValue) });
    m_keeper->restore(first.focusBelow);
}

} // namespace vesk::ui
