#include "player/ReconnectWatchdog.h"

#include <cstring>

namespace vesk
{

ReconnectWatchdog::ReconnectWatchdog(int limit, std::chrono::milliseconds window)
    : m_limit(limit)
    , m_window(window)
{
}

void ReconnectWatchdog::setLimit(int limit, std::chrono::milliseconds window)
{
    m_limit = limit;
    m_window = window;
    m_times.clear();
}

void ReconnectWatchdog::reset()
{
    m_times.clear();
}

bool ReconnectWatchdog::record(Clock::time_point at)
{
    m_times.push_back(at);
    while (!m_times.empty() && at - m_times.front() > m_window)
        m_times.pop_front();
    return int(m_times.size()) > m_limit;
}

bool ReconnectWatchdog::isReconnectMessage(const char *prefix, const char *text)
{
    // FFmpeg's HTTP layer logs "http: Will reconnect at <offset> in <n> second(s), error=..." before
    // every attempt; libmpv passes it on under the prefix "ffmpeg".
    return prefix && text && std::strncmp(prefix, "ffmpeg", 6) == 0 && std::strstr(text, "Will reconnect at");
}

} // namespace vesk
