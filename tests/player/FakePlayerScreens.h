#pragma once
// Player screens that a UI test opens play on fake engines: `engine` follows the newest one. Zapping
// waits 50 ms and the overlay stays up 10 s, so a test sees both without waiting long.

#include "PlayerFakes.h"
#include "player/PlayerScreen.h"

#include <QPointer>
#include <chrono>

namespace vesk::test
{

inline void playOnFakeEngines(QPointer<FakeEngine> &engine)
{
    using namespace std::chrono_literals;
    PlayerTimings timings;
    timings.zap = 50ms;
    timings.overlay = 10s;
    PlayerScreen::setTimings(timings);
    PlayerScreen::setEngineFactory([&engine] {
        auto made = std::make_unique<FakeEngine>();
        engine = made.get();
        return made;
    });
}

} // namespace vesk::test
