#include "base/logic/StallProbe.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace vesk::ui
{

namespace
{

constexpr int periodMs = 5;
constexpr qint64 windowMs = 5000;
// A stall this long is written at once, so a script driving the app can tell which action caused it.
constexpr qint64 notedMs = 16;

// The processor time the calling thread has used, in milliseconds; 0 where the system does not say.
double threadBusyMs()
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now {};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
#endif
    return 0;
}

} // namespace

void StallProbe::startIfAsked()
{
    static bool started = false;
    if (started || qEnvironmentVariableIntValue("VESK_STALL_PROBE") != 1 || !QCoreApplication::instance())
        return;
    started = true;
    new StallProbe(QCoreApplication::instance());
}

StallProbe::StallProbe(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(periodMs);
    connect(&m_timer, &QTimer::timeout, this, &StallProbe::tick);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &StallProbe::report);
    m_clock.start();
    m_lastBusy = threadBusyMs();
    m_timer.start();
}

void StallProbe::tick()
{
    const qint64 now = m_clock.elapsed();
    const qint64 stall = std::max<qint64>(0, now - m_last - periodMs);
    const double busy = threadBusyMs();
    m_last = now;
    // How much of the stall the thread itself worked; the rest it waited (for the render thread, or for
    // a processor the other threads held).
    if (stall >= notedMs)
        std::fprintf(stderr, "stall probe: %.2f s: stall of %lld ms (UI thread busy %.0f ms)\n", double(now) / 1000.0,
            static_cast<long long>(stall), std::min(busy - m_lastBusy, double(stall + periodMs)));
    m_lastBusy = busy;
    m_windowLongest = std::max(m_windowLongest, stall);
    m_longest = std::max(m_longest, stall);
    if (now - m_windowStart < windowMs)
        return;
    std::fprintf(stderr, "stall probe: %.0f s: longest UI-thread stall of the last %.1f s: %lld ms\n",
        double(now) / 1000.0, double(now - m_windowStart) / 1000.0, static_cast<long long>(m_windowLongest));
    m_windowStart = now;
    m_windowLongest = 0;
}

void StallProbe::report() const
{
    std::fprintf(stderr, "stall probe: longest UI-thread stall %lld ms\n", static_cast<long long>(m_longest));
}

} // namespace vesk::ui
