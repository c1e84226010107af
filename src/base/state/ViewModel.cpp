/*
 * Moves a view model from one AppState to another: the old connections are cut first, and the
 * hook, the refresh and the notification then run with the new state already in place.
 */
#include "base/state/ViewModel.h"

namespace vesk::ui
{

ViewModel::ViewModel(QObject *parent)
    : QObject(parent)
{
}

void ViewModel::setAppState(AppState *state)
{
    if (m_appState == state)
        return;
    AppState *previous = m_appState;
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    m_appState = state;
    if (state)
        connect(state, &AppState::changed, this, &ViewModel::refresh);
    appStateReplaced(previous);
    refresh();
    emit appStateChanged();
}

void ViewModel::appStateReplaced(AppState *)
{
}

void ViewModel::refresh()
{
}

} // namespace vesk::ui
