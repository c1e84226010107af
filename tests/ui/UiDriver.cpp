#include "UiDriver.h"

#include "ItemSearch.h"
#include "ModelTesters.h"
#include "app/WindowOptions.h"
#include "base/navigation/Navigation.h"
#include "state/AppState.h"

#include <QTest>

namespace vesk::test
{

UiDriver::UiDriver(const preview::Scenario &scenario, const QString &imageCache, Window window)
    : m_log(std::make_shared<preview::SignInLog>())
{
    const QString cache = imageCache.isEmpty() ? m_folder.path() + QStringLiteral("/pictures") : imageCache;
    m_shell = std::make_unique<ui::AppShell>(
        QStringList(), preview::makeCannedState(scenario, m_folder.path(), m_log), cache);
    if (!m_shell->createWindow())
        qFatal("the root view could not be created");
    m_shell->showWindow();
    if (window == Window::Tested)
        m_shell->window()->resize(ui::WindowOptions().size);
    if (!QTest::qWaitForWindowExposed(m_shell->window()))
        qFatal("the window was never shown");
    testModelsOf(m_shell->window());
}

UiDriver::~UiDriver()
{
    m_shell.reset();
}

QQuickItem *UiDriver::find(const QString &objectName) const
{
    return preview::findItem(m_shell->window()->contentItem(), objectName);
}

QString UiDriver::text(const QString &objectName) const
{
    const QQuickItem *item = find(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(objectName);
}

bool UiDriver::shown(const QString &objectName) const
{
    const QQuickItem *item = find(objectName);
    return item && item->isVisible();
}

QString UiDriver::rootScreen() const
{
    const QQuickItem *gate = find(QStringLiteral("rootGate"));
    const auto *current = gate ? gate->property("current").value<QQuickItem *>() : nullptr;
    return current ? current->objectName() : QString();
}

int UiDriver::depth() const
{
    return ui::Navigation::instance().depth();
}

QUrl UiDriver::pageUrl(const QString &name)
{
    return QUrl(QStringLiteral("qrc:/test/pages/%1.qml").arg(name));
}

bool UiDriver::settled()
{
    return QTest::qWaitFor([] { return !ui::Navigation::instance().busy(); });
}

QQuickItem *UiDriver::pushPage(const QString &name, const QVariantMap &properties)
{
    QQuickItem *page = ui::Navigation::instance().push(pageUrl(name), properties);
    if (!page)
        qFatal("the page %s could not be opened", qPrintable(name));
    // The page takes input once it has faded in.
    if (!settled())
        qFatal("the page never finished opening");
    return page;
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
