/*
 * Chains the three catalogue loads in one coroutine, each awaited before the next is asked for.
 * The loads start at once, or after a frame of the screen's window; a screen not yet in a window
 * first waits to be given one. Owner and state are held weakly and looked at again before each
 * load.
 */
#include "base/state/CatalogueLoading.h"

#include "base/logic/AfterNextFrame.h"
#include "base/logic/StartupTrace.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickWindow>
#include <array>

namespace vesk::ui
{

namespace
{

// What the start-up trace notes when each kind has loaded.
constexpr std::array<const char *, 3> loadedMarks = { "live channels loaded", "movies loaded", "series loaded" };

QCoro::Task<> loadInOrder(QPointer<QObject> owner, QPointer<AppState> state, bool force)
{
    // Checked on every round, since either may go while a load is awaited. If the owner goes
    // during the movies, the series are never asked for.
    for (Kind kind : allKinds) {
        if (!owner || !state)
            co_return;
        co_await state->load(kind, force);
        startup::mark(loadedMarks.at(kind));
    }
}

void loadAfterFrameOf(QObject *owner, QQuickWindow *window, QPointer<AppState> state)
{
    // With no window there is no frame to wait for, so the loads start now.
    if (!window) {
        loadInOrder(owner, state, false);
        return;
    }
    afterNextFrame(window, owner, [owner, state] { loadInOrder(owner, state, false); });
}

} // namespace

void loadAllInOrder(QObject *owner, AppState *state, bool force)
{
    loadInOrder(owner, state, force);
}

void loadAllAfterFirstFrame(QObject *owner, QQuickItem *screen, AppState *state)
{
    if (!owner || !screen || !state)
        return;
    QPointer<AppState> kept(state);
    if (screen->window()) {
        loadAfterFrameOf(owner, screen->window(), kept);
        return;
    }
    // Single shot, so a later move to another window starts no second round. With the owner as
    // context the connection ends with it, which keeps the captured pointer valid whenever this
    // runs.
    QObject::connect(
        screen, &QQuickItem::windowChanged, owner,
        [owner, kept](QQuickWindow *window) { loadAfterFrameOf(owner, window, kept); }, Qt::SingleShotConnection);
}

} // namespace vesk::ui
