#pragma once
// The one way into the player: PlayerScreen::open puts a new player screen on top of the navigation
// stack, for a list of items and the index to start at. The screen reads the application's AppState
// from the QML engine of the screen that opens it.

#include "PlayItem.h"
#include "PlayerController.h"

#include <QCoroTask>

namespace vesk
{

class PlayerScreen
{
public:
    // context: any object of the opening screen (made by its QML engine). Completes when the player
    // screen has closed; callers need not wait for it. An empty list or an index outside it opens
    // nothing.
    static QCoro::Task<> open(QObject *context, QList<PlayItem> items, int index);

    // The engine of every player screen: libmpv, drawing into the screen's video view.
    static std::unique_ptr<PlayerEngine> makeEngine();
};

} // namespace vesk
