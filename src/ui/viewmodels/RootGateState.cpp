/*
 * Chooses the root screen from the facts AppState holds. A new state, each change of it and the
 * end of init() lead to evaluate(), which gathers the facts, lets RootRules choose and signals the
 * screen only when the choice differs.
 */
#include "RootGateState.h"

#include "state/AppState.h"

#include <QCoroTask>

namespace vesk::ui
{

namespace
{

QCoro::Task<> initialise(QPointer<AppState> state)
{
    try {
        co_await state->init();
    } catch (...) {
        // init() handles its own failures; should one escape, the app still goes on from what is known.
    }
}

} // namespace

RootGateState::RootGateState(QObject *parent)
    : QObject(parent)
{
}

void RootGateState::setAppState(AppState *state)
{
    if (_appState == state)
        return;
    if (_appState)
        disconnect(_appState, nullptr, this, nullptr);
    _appState = state;
    if (_appState)
        connect(_appState, &AppState::changed, this, &RootGateState::evaluate);
    emit appStateChanged();
    evaluate();
}

void RootGateState::start()
{
    // Without a state, _started stays false, so a call after setAppState() can still start.
    if (_started || !_appState)
        return;
    _started = true;
    // initialise() catches every exception, so setReady() also follows an init() that failed.
    QCoro::connect(initialise(_appState), this, [this] { setReady(); });
}

void RootGateState::setReady()
{
    _ready = true;
    emit readyChanged();
    evaluate();
}

void RootGateState::evaluate()
{
    RootRules::Facts facts;
    facts.ready = _ready;
    if (_appState) {
        facts.maintenance = _appState->maintenance();
        facts.hasUpdate = _appState->hasUpdate();
        facts.updateForced = _appState->updateForced();
        facts.updateDismissed = _appState->updateDismissed();
        facts.disclaimerAccepted = _appState->disclaimerAccepted();
        facts.hasSession = _appState->session().has_value();
        facts.hasSource = _appState->source() != nullptr;
    }
    const RootRules::Screen screen = RootRules::choose(facts);
    if (screen != _screen) {
        _screen = screen;
        emit screenChanged();
    }
    // Asked for at each evaluation that gives such a screen, not only when the screen changes.
    if (RootRules::closesPages(screen))
        emit closePagesRequested();
}

} // namespace vesk::ui
