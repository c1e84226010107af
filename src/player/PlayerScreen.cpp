#include "PlayerScreen.h"

#include "AppStateAccess.h"
#include "MpvEngine.h"
#include "state/AppState.h"

#include <QCoroSignal>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Vesk_PlayerPlugin)

namespace vesk
{

std::unique_ptr<PlayerEngine> PlayerScreen::makeEngine()
{
    return std::make_unique<MpvEngine>();
}

QCoro::Task<> PlayerScreen::open(QObject *context, QList<PlayItem> items, int index)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine || index < 0 || index >= items.size())
        co_return;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Player/PlayerOpener.qml")));
    std::unique_ptr<QObject> opener(component.create());
    if (!opener)
        co_return;
    auto *appState = qobject_cast<AppState *>(opener->property("appState").value<QObject *>());

    auto *controller = new PlayerController(
        std::move(items), index, std::make_shared<AppStateAccess>(appState), &PlayerScreen::makeEngine);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    QVariant page;
    QMetaObject::invokeMethod(opener.get(), "push", Q_RETURN_ARG(QVariant, page),
        Q_ARG(QVariant, QVariant::fromValue<QObject *>(controller)));
    auto *screen = page.value<QQuickItem *>();
    if (!screen) {
        delete controller;
        co_return;
    }
    // The controller ends with its screen, which the navigation stack destroys once it is closed.
    controller->setParent(screen);
    if (!controller->isClosed())
        co_await qCoro(controller, &PlayerController::closed);
}

} // namespace vesk
