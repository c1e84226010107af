/*
 * Measures how long the UI thread is kept from its event loop, by running a short timer there and
 * looking at how late each tick comes. The probe starts once per process, on request through an
 * environment variable, and writes to stderr: long stalls at once, the longest of each window, and
 * the longest of all on quitting.
 */
#include "StallProbe.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace vesk::ui
{

namespace
{

constexpr int periodMs = 5;
constexpr qint64 windowMs = 5000;
// A stall this long is written at once, so a script driving the app can tell which action caused it.
constexpr qint64 notedMs = 16;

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
    m_timer.start();
}

void StallProbe::tick()
{
    const qint64 now = m_clock.elapsed();
    // With the last tick at 100 ms and this one at 125, the stall is 125 - 100 - 5 = 20 ms. An
    // early tick would give a negative number and counts as 0.
    const qint64 stall = std::max<qint64>(0, now - m_last - periodMs);
    m_last = now;
    if (stall >= notedMs)
        std::fprintf(
            stderr, "stall probe: %.2f s: stall of %lld ms\n", double(now) / 1000.0, static_cast<long long>(stall));
    m_windowLongest = std::max(m_windowLongest, stall);
    m_longest = std::max(m_longest, stall);
    if (now - m_windowStart < windowMs)
        return;
    // A stall can carry the window past its nominal length, so the real length is printed.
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
