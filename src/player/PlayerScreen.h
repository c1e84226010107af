#pragma once
// The one way into the player: PlayerScreen::open puts a new player screen on top of the navigation
// stack for a list of items and the index to start at, with the standard page transition. The same
// from QML, through the singleton `Player`: Player.open(items, index), where items is a list that a
// view model built (see PlayItems.h). The screen reads the application's AppState from the engine of
// the navigation stack.

#include "player/PlayItem.h"
#include "player/PlayerController.h"

#include <QCoroTask>
#include <QObject>
#include <QtQmlIntegration>

namespace vesk
{

class PlayerScreen : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Player)
    QML_SINGLETON

public:
    using QObject::QObject;

    // Completes when the player screen has closed; callers need not wait for it. An empty list, an
    // index outside it or a missing navigation stack opens nothing.
    static QCoro::Task<> open(QList<PlayItem> items, int index);
    // From QML: items is a QList<PlayItem> in a variant.
    Q_INVOKABLE void open(const QVariant &items, int index);

    // The engine of every player screen: libmpv, drawing into the screen's video view; none when the
    // video engine is not usable (VideoEngine::initialise). Tests put in
    // their own engines and timings; an empty factory or default timings restore the real ones.
    static std::unique_ptr<PlayerEngine> makeEngine();
    static void setEngineFactory(PlayerController::EngineFactory factory);
    static void setTimings(PlayerTimings timings);
};

} // namespace vesk
