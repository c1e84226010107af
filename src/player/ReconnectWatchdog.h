#pragma once
// Guards a server against the network layer's reconnects. With reconnecting switched on, a server that
// sends some data and then drops the connection is reconnected to at once, again and again, because
// each successful read resets the network layer's own back-off. The watchdog counts the reconnects of
// the playing item and says when they come too often; the engine then gives up with an error.

#include <QString>
#include <chrono>
#include <deque>

namespace vesk
{

class ReconnectWatchdog
{
public:
    using Clock = std::chrono::steady_clock;

    // More than `limit` reconnects within `window` is too many.
    explicit ReconnectWatchdog(int limit = 5, std::chrono::milliseconds window = std::chrono::seconds(60));

    void setLimit(int limit, std::chrono::milliseconds window);
    // Forgets the reconnects counted so far (a new item starts).
    void reset();
    // Counts one reconnect; true once there were too many.
    bool record(Clock::time_point at = Clock::now());

    // Whether a libmpv log line is the network layer announcing a reconnect.
    static bool isReconnectMessage(const char *prefix, const char *text);

private:
    int m_limit;
    std::chrono::milliseconds m_window;
    std::deque<Clock::time_point> m_times;
};

} // namespace vesk
