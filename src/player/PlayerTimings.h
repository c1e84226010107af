#pragma once
// How long the player's timers run. Tests shorten them.

#include <chrono>

namespace vesk
{

struct PlayerTimings {
    std::chrono::milliseconds overlay { 5000 }; // the live overlay stays after the last activity
    std::chrono::milliseconds zap { 550 }; // a zap switches after the last step
    std::chrono::milliseconds digits { 1400 }; // number entry ends after the last digit
    std::chrono::milliseconds clock { 20000 }; // the clock and the guide lines move on
    std::chrono::milliseconds controls { 3000 }; // on-demand controls hide after the last mouse movement
    std::chrono::milliseconds streamInfo { 1000 }; // the stream information follows the engine this often
    std::chrono::milliseconds soundSave { 500 }; // a new volume is kept once it rests this long
    // A stream fails when its first picture has not come this long after it was opened (a server that
    // trickles, or sends header lines without end, never trips the engine's network time-out) ...
    std::chrono::milliseconds firstPicture { 45000 };
    // ... or when, once playing, it waits for data this long without a break.
    std::chrono::milliseconds stall { 30000 };
};

} // namespace vesk
