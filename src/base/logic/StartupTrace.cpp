/*
 * Writes start-up steps to standard error, timed by one shared clock that the first timed step
 * starts. mark() reports at once, while the other two functions hook signals and report later,
 * each at most once per signal hooked or guide awaited. The environment is checked first, so an
 * untraced run neither starts the clock nor connects anything.
 */
#include "base/logic/StartupTrace.h"

#include "state/AppState.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <chrono>
#include <cstdio>

namespace vesk::ui::startup
{

namespace
{

bool asked()
{
    static const bool on = qEnvironmentVariableIntValue("VESK_STARTUP_TRACE") == 1;
    return on;
}

QElapsedTimer &clock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}

double elapsedMs()
{
    return double(clock().nsecsElapsed()) / 1e6;
}

} // namespace

void mark(const char *step)
{
    if (!asked())
        return;
    std::fprintf(stderr, "startup trace: %7.1f ms  %s\n", elapsedMs(), step);
}

void markFirstFrame(QQuickWindow *window)
{
    if (!asked() || !window)
        return;
    QObject::connect(
        window, &QWindow::visibleChanged, window, [] { mark("window mapped"); }, Qt::SingleShotConnection);
    // Qt may emit this on the render thread; the direct connection notes the time there, not when
    // the window's thread gets round to it.
    QObject::connect(
        window, &QQuickWindow::sceneGraphInitialized, window, [] { mark("scene graph ready"); },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            std::fprintf(stderr, "startup trace: %7.1f ms  first frame (wall clock %.6f s)\n", elapsedMs(),
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
        },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
}

void markFirstGuide(vesk::AppState *state)
{
    if (!asked() || !state)
        return;
    // Serves as the connection's context: deleting it ends the connection. A single-shot one would
    // be used up by an earlier change that came while no channel was covered.
    auto *noted = new QObject(state);
    QObject::connect(state, &vesk::AppState::changed, noted, [state, noted] {
        if (state->guide()->coveredChannels() == 0)
            return;
        mark("programme guide in");
        noted->deleteLater();
    });
}

} // namespace vesk::ui::startup
