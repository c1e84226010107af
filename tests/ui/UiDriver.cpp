#include "UiDriver.h"

#include "ItemSearch.h"
#include "state/AppState.h"

#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QTest>

namespace vesk::test
{

UiDriver::UiDriver(const preview::Scenario &scenario, const QString &imageCache)
    : _log(std::make_shared<preview::SignInLog>())
{
    const QString cache = imageCache.isEmpty() ? _folder.path() + QStringLiteral("/pictures") : imageCache;
    _shell = std::make_unique<ui::AppShell>(
        QStringList(), preview::makeCannedState(scenario, _folder.path(), _log), cache);
    if (!_shell->createWindow())
        qFatal("the root view could not be created");
    _shell->showWindow();
    if (!QTest::qWaitForWindowExposed(_shell->window()))
        qFatal("the window was never shown");
    // The app's navigation stack, reached as its screens reach it.
    QQmlComponent probe(_shell->engine());
    probe.setData("import QtQuick\nimport Vesk.Ui\n"
                  "QtObject {\n"
                  "  readonly property int depth: Navigation.depth\n"
                  "  readonly property bool busy: Navigation.stack !== null && Navigation.stack.busy\n"
                  "  function push(page) { return Navigation.push(page) }\n"
                  "}\n",
        QUrl(QStringLiteral("qrc:/test/NavigationProbe.qml")));
    _navigation.reset(probe.create());
    if (!_navigation)
        qFatal("%s", qPrintable(probe.errorString()));
}

UiDriver::~UiDriver()
{
    _navigation.reset();
    _shell.reset();
}

QQuickItem *UiDriver::find(const QString &objectName) const
{
    return preview::findItem(_shell->window()->contentItem(), objectName);
}

QString UiDriver::rootScreen() const
{
    const QQuickItem *gate = find(QStringLiteral("rootGate"));
    const auto *current = gate ? gate->property("current").value<QQuickItem *>() : nullptr;
    return current ? current->objectName() : QString();
}

int UiDriver::depth() const
{
    return _navigation->property("depth").toInt();
}

QQuickItem *UiDriver::pushPage(const QByteArray &qml)
{
    auto component = std::make_unique<QQmlComponent>(_shell->engine());
    component->setData(qml, QUrl(QStringLiteral("qrc:/test/Page.qml")));
    if (component->isError())
        qFatal("%s", qPrintable(component->errorString()));
    QVariant page;
    QMetaObject::invokeMethod(
        _navigation.get(), "push", Q_RETURN_ARG(QVariant, page), Q_ARG(QVariant, QVariant::fromValue(component.get())));
    _pages.push_back(std::move(component));
    // The page takes input once it has faded in.
    if (!QTest::qWaitFor([this] { return !_navigation->property("busy").toBool(); }))
        qFatal("the page never finished opening");
    return page.value<QQuickItem *>();
}

void UiDriver::click(QQuickItem *item, Qt::MouseButton button)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window(), button, {}, centre.toPoint());
}

QString UiDriver::focusedName() const
{
    const QQuickItem *focused = _shell->window()->activeFocusItem();
    return focused ? focused->objectName() : QString();
}

void UiDriver::type(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window(), c.toLatin1());
}

} // namespace vesk::test
