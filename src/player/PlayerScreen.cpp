#include "player/PlayerScreen.h"

#include "async/SignalHere.h"
#include "base/AppStateSingleton.h"
#include "base/navigation/Navigation.h"
#include "player/AppStateAccess.h"
#include "player/MpvEngine.h"
#include "player/VideoEngine.h"

#include <QPointer>
#include <QQuickItem>

namespace vesk
{

namespace
{

const QUrl screenFile(QStringLiteral("qrc:/qt/qml/Vesk/Player/PlayerScreen.qml"));

// Empty until setEngineFactory fills it; open then falls back to makeEngine.
PlayerController::EngineFactory &engineFactory()
{
    static PlayerController::EngineFactory factory;
    return factory;
}

PlayerTimings &timings()
{
    static PlayerTimings playerTimings;
    return playerTimings;
}

} // namespace

std::unique_ptr<PlayerEngine> PlayerScreen::makeEngine()
{
    if (!VideoEngine::available())
        return nullptr;
    return std::make_unique<MpvEngine>();
}

void PlayerScreen::setEngineFactory(PlayerController::EngineFactory factory)
{
    engineFactory() = std::move(factory);
}

void PlayerScreen::setTimings(PlayerTimings playerTimings)
{
    timings() = playerTimings;
}

void PlayerScreen::open(const QVariant &items, int index)
{
    // A variant holding another type converts to an empty list, which the other overload refuses.
    // The returned task is dropped, so QML does not wait.
    open(items.value<QList<PlayItem>>(), index);
}

QCoro::Task<> PlayerScreen::open(QList<PlayItem> items, int index)
{
    ui::Navigation &navigation = ui::Navigation::instance();
    AppState *appState = ui::AppStateSingleton::of(navigation.engine());
    if (!appState || index < 0 || index >= items.size())
        co_return;

    // libmpv has usually loaded since the screen that plays opened; else it loads while the player's
    // screen is made.
    if (!engineFactory())
        VideoEngine::loadInBackground();
    PlayerController::EngineFactory factory = engineFactory() ? engineFactory() : &PlayerScreen::makeEngine;
    QPointer<PlayerController> controller = new PlayerController(
        std::move(items), index, std::make_shared<AppStateAccess>(appState), std::move(factory), timings());
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    QQuickItem *screen = navigation.push(screenFile,
        { { QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller) } }, ui::Navigation::Standard);
    if (!screen) {
        delete controller;
        co_return;
    }
    // The controller ends with its screen, which the navigation stack destroys once it is closed.
    controller->setParent(screen);
    // The opener ends with the player, also when the controller closes in its destructor, torn down with
    // its screen.
    if (controller)
        co_await SignalHere(controller.data(), &PlayerController::closed, controller->isClosed());
}

} // namespace vesk
