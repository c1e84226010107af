/*
 * Starts the live, movie and series loads one after another once a window has presented a frame. A
 * screen without a window is first waited on until it gets one.
 */
#include "CatalogueLoading.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickWindow>

namespace vesk::ui
{

namespace
{

QCoro::Task<> loadInOrder(QPointer<QObject> owner, QPointer<AppState> state)
{
    if (!owner || !state)
        co_return;
    co_await state->loadLive();
    if (!owner || !state)
        co_return;
    co_await state->loadMovies();
    if (!owner || !state)
        co_return;
    co_await state->loadSeries();
}

void loadAfterFrameOf(QObject *owner, QQuickWindow *window, QPointer<AppState> state)
{
    if (!window) {
        loadInOrder(owner, state);
        return;
    }
    // The signal comes with each presented frame, hence the single shot. It can be emitted on the
    // render thread; with the owner as context, the loads start on the owner's thread, and not at
    // all once it is destroyed.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, owner, [owner, state] { loadInOrder(owner, state); },
        Qt::SingleShotConnection);
    // An idle window may draw nothing, so a frame is requested, after connecting so that its
    // signal is not missed.
    window->update();
}

} // namespace

void loadAllAfterFirstFrame(QObject *owner, QQuickItem *screen, AppState *state)
{
    if (!owner || !screen || !state)
        return;
    QPointer<AppState> kept(state);
    if (screen->window()) {
        loadAfterFrameOf(owner, screen->window(), kept);
        return;
    }
    QObject::connect(
        screen, &QQuickItem::windowChanged, owner,
        [owner, kept](QQuickWindow *window) { loadAfterFrameOf(owner, window, kept); }, Qt::SingleShotConnection);
}

} // namespace vesk::ui
