#pragma once
// Every view model follows the one AppState it is given: it redraws on each change notification.

#include "state/AppState.h"

#include <QObject>
#include <QPointer>

namespace vesk::ui
{

// Points `current` at `state` and has `redraw` run on each of its change notifications, leaving the
// state watched before. False when `current` pointed there already.
template <class Watcher>
bool watchAppState(QPointer<AppState> &current, AppState *state, Watcher *watcher, void (Watcher::*redraw)())
{
    if (current == state)
        return false;
    if (current)
        QObject::disconnect(current, nullptr, watcher, nullptr);
    current = state;
    if (state)
        QObject::connect(state, &AppState::changed, watcher, redraw);
    return true;
}

} // namespace vesk::ui
