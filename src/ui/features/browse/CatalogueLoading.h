#pragma once
// Both screens that look across the three catalogues load them once their first frame is out: live
// channels, then movies, then series, each after the one before has finished (a catalogue already
// loaded or loading is left alone).

#include "state/AppState.h"

#include <QObject>
#include <QQuickItem>

namespace vesk::ui
{

// Starts the loads after `screen`'s window has drawn its next frame; stops when `owner` or the state is
// gone.
void loadAllAfterFirstFrame(QObject *owner, QQuickItem *screen, AppState *state);

} // namespace vesk::ui
