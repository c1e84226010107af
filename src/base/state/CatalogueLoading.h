#pragma once
// The screens that show the catalogues load them in one order: live channels, then movies, then
// series, each after the one before has finished (a catalogue already loaded or loading is left alone,
// unless forced). The loads stop when their owner or the state is gone: at sign-out the source closes
// with the screens, and nothing more may be asked of it.

#include "state/AppState.h"

#include <QObject>
#include <QQuickItem>

namespace vesk::ui
{

// Starts the three loads now.
void loadAllInOrder(QObject *owner, AppState *state, bool force);
// Starts the three loads (not forced) once `screen`'s window has drawn its next frame, so the screen
// shows at once.
void loadAllAfterFirstFrame(QObject *owner, QQuickItem *screen, AppState *state);

} // namespace vesk::ui
