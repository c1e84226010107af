#include "UiDriver.h"

#include "ItemSearch.h"
#include "state/AppState.h"

#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QTest>

namespace vesk::test
{

UiDriver::UiDriver(const preview::Scenario &scenario, const QString &imageCache)
    : m_log(std::make_shared<preview::SignInLog>())
{
    const QString cache = imageCache.isEmpty() ? m_folder.path() + QStringLiteral("/pictures") : imageCache;
    m_shell = std::make_unique<ui::AppShell>(
        QStringList(), preview::makeCannedState(scenario, m_folder.path(), m_log), cache);
    if (!m_shell->createWindow())
        qFatal("the root view could not be created");
    m_shell->showWindow();
    if (!QTest::qWaitForWindowExposed(m_shell->window()))
        qFatal("the window was never shown");
    // The app's navigation stack, reached as its screens reach it.
    QQmlComponent probe(m_shell->engine());
    probe.setData("import QtQuick\nimport Vesk.Ui\n"
                  "QtObject {\n"
                  "  readonly property int depth: Navigation.depth\n"
                  "  readonly property bool busy: Navigation.stack !== null && Navigation.stack.busy\n"
                  "  function push(page) { return Navigation.push(page) }\n"
                  "}\n",
        QUrl(QStringLiteral("qrc:/test/NavigationProbe.qml")));
    m_navigation.reset(probe.create());
    if (!m_navigation)
        qFatal("%s", qPrintable(probe.errorString()));
}

UiDriver::~UiDriver()
{
    m_navigation.reset();
    m_shell.reset();
}

QQuickItem *UiDriver::find(const QString &objectName) const
{
    return preview::findItem(m_shell->window()->contentItem(), objectName);
}

QString UiDriver::rootScreen() const
{
    const QQuickItem *gate = find(QStringLiteral("rootGate"));
    const auto *current = gate ? gate->property("current").value<QQuickItem *>() : nullptr;
    return current ? current->objectName() : QString();
}

int UiDriver::depth() const
{
    return m_navigation->property("depth").toInt();
}

QQuickItem *UiDriver::pushPage(const QByteArray &qml)
{
    auto component = std::make_unique<QQmlComponent>(m_shell->engine());
    component->setData(qml, QUrl(QStringLiteral("qrc:/test/Page.qml")));
    if (component->isError())
        qFatal("%s", qPrintable(component->errorString()));
    QVariant page;
    QMetaObject::invokeMethod(m_navigation.get(), "push", Q_RETURN_ARG(QVariant, page),
        Q_ARG(QVariant, QVariant::fromValue(component.get())));
    m_pages.push_back(std::move(component));
    // The page takes input once it has faded in.
    if (!QTest::qWaitFor([this] { return !m_navigation->property("busy").toBool(); }))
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
    const QQuickItem *focused = m_shell->window()->activeFocusItem();
    return focused ? focused->objectName() : QString();
}

void UiDriver::type(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window(), c.toLatin1());
}

} // namespace vesk::test
