/*
 * Times one switch at a time with two clocks. The member clock runs from the first asked() to
 * shown() and gives the summary line; the shared Steps clock runs from opened() until the window
 * shows the picture and gives the line of steps. The expected order is asked(), opened(), shown(),
 * then a windowShown mark. Since marks come from several threads, the steps sit behind a mutex in
 * one process-wide object. Without the environment variable no clock starts and nothing is
 * printed.
 */
#include "player/SwitchTrace.h"

#include <QDateTime>
#include <QtGlobal>
#include <array>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

namespace vesk
{

namespace
{

using Step = SwitchTrace::Step;
// Sizes the array of times and bounds the printing loop, so windowShown has to stay the last step.
constexpr int stepCount = int(Step::windowShown) + 1;

const char *stepName(Step step)
{
    switch (step) {
    case Step::loadReturned:
        return "load returned";
    case Step::fileStarted:
        return "file started";
    case Step::fileLoaded:
        return "file loaded";
    case Step::frameReady:
        return "frame ready";
    case Step::frameDrawn:
        return "frame drawn";
    case Step::playbackRestarted:
        return "playback restarted";
    case Step::cacheWaitStarted:
        return "cache wait started";
    case Step::cacheWaitEnded:
        return "cache wait ended";
    case Step::bufferingEnded:
        return "buffering ended";
    case Step::windowShown:
        return "window shown";
    }
    return "?";
}

// The step that must have been recorded in this switch before the given one counts; none means it
// counts at once. The rule chains: frameDrawn needs frameReady, which needs fileLoaded.
std::optional<Step> stepBefore(Step step)
{
    switch (step) {
    case Step::frameReady:
        return Step::fileLoaded;
    case Step::frameDrawn:
        return Step::frameReady;
    case Step::cacheWaitEnded:
        return Step::cacheWaitStarted;
    case Step::windowShown:
        return Step::bufferingEnded;
    default:
        return std::nullopt;
    }
}

bool traceEnabled()
{
    // Read once, on first use; changing the variable later in the run has no effect.
    static const bool enabled = qEnvironmentVariableIsSet("VESK_SWITCH_TRACE");
    return enabled;
}

// The steps of the switch under way, marked from the UI thread, libmpv's threads and the render thread.
class Steps
{
public:
    void begin()
    {
        std::lock_guard lock(m_mutex);
        m_open.start();
        // -1 marks a step that has not come, because 0 is a real time: a step in the same
        // millisecond as the open.
        m_atMs.fill(-1);
    }

    void mark(Step step)
    {
        std::lock_guard lock(m_mutex);
        qint64 &at = m_atMs[std::size_t(step)];
        if (!m_open.isValid() || at >= 0)
            return;
        // Until the step before has come, a step belongs to the item left: its frames are redrawn,
        // its cache wait is ended with the open, the window goes on showing it.
        if (const std::optional<Step> before = stepBefore(step); before && m_atMs[std::size_t(*before)] < 0)
            return;
        at = m_open.elapsed();
        if (step == Step::windowShown)
            printAndEnd();
    }

private:
    void printAndEnd()
    {
        std::string line = "switch steps after the open call:";
        for (int i = 0; i < stepCount; ++i) {
            if (m_atMs[std::size_t(i)] >= 0)
                line += std::string(" ") + stepName(Step(i)) + " " + std::to_string(m_atMs[std::size_t(i)]) + ",";
        }
        // Replaces the comma after the last step. There is at least one, as windowShown has just
        // been stored.
        line.back() = '\n';
        std::fputs(line.c_str(), stderr);
        // Ends the switch: mark() ignores further steps until begin() starts the clock again.
        m_open.invalidate();
    }

    std::mutex m_mutex;
    QElapsedTimer m_open;
    std::array<qint64, stepCount> m_atMs {};
};

Steps &steps()
{
    static Steps steps;
    return steps;
}

} // namespace

SwitchTrace::SwitchTrace()
    : m_enabled(traceEnabled())
{
}

void SwitchTrace::mark(Step step)
{
    if (traceEnabled())
        steps().mark(step);
}

void SwitchTrace::asked()
{
    if (m_enabled && !m_asked.isValid())
        m_asked.start();
}

void SwitchTrace::opened()
{
    if (!m_enabled)
        return;
    // A switch no key asked for counts from the open call itself, so its time to open is about 0
    // ms.
    if (!m_asked.isValid())
        m_asked.start();
    m_openedAfterMs = m_asked.elapsed();
    steps().begin();
}

void SwitchTrace::shown()
{
    // A negative value means no open is waiting for its picture, so a repeated call prints
    // nothing.
    if (!m_enabled || m_openedAfterMs < 0)
        return;
    // Marked first, since windowShown is accepted only after it.
    mark(Step::bufferingEnded);
    // With the open at 550 ms and the picture at 1750 ms after the key, the line reads 550 ms to
    // open, 1200 ms to first picture and 1750 ms in all.
    const qint64 total = m_asked.elapsed();
    // The wall clock lets a script measure from a key it sent itself (the first play's).
    std::fprintf(stderr, "switch: %lld ms to open, %lld ms to first picture, %lld ms in all (wall clock %.6f s)\n",
        static_cast<long long>(m_openedAfterMs), static_cast<long long>(total - m_openedAfterMs),
        static_cast<long long>(total), double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    m_asked.invalidate();
    m_openedAfterMs = -1;
}

} // namespace vesk
