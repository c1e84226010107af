#include "screens/shell/RootGateState.h"

#include "logging/Logging.h"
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
        qCDebug(lcUi) << "start-up step failed:" << describeCurrentFailure();
    }
}

} // namespace

RootGateState::RootGateState(QObject *parent)
    : QObject(parent)
{
}

void RootGateState::setAppState(AppState *state)
{
    if (m_appState == state)
        return;
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = state;
    if (m_appState)
        connect(m_appState, &AppState::changed, this, &RootGateState::evaluate);
    emit appStateChanged();
    evaluate();
}

void RootGateState::start()
{
    if (m_started || !m_appState)
        return;
    m_started = true;
    QCoro::connect(initialise(m_appState), this, [this] { setReady(); });
}

void RootGateState::setReady()
{
    m_ready = true;
    emit readyChanged();
    evaluate();
}

void RootGateState::evaluate()
{
    RootRules::Facts facts;
    facts.ready = m_ready;
    if (m_appState) {
        facts.maintenance = m_appState->maintenance();
        facts.hasUpdate = m_appState->hasUpdate();
        facts.updateForced = m_appState->updateForced();
        facts.updateDismissed = m_appState->updateDismissed();
        facts.disclaimerAccepted = m_appState->disclaimerAccepted();
        facts.hasSession = m_appState->session().has_value();
        facts.hasSource = m_appState->source() != nullptr;
    }
    const RootRules::Screen screen = RootRules::choose(facts);
    if (screen != m_screen) {
        m_screen = screen;
        emit screenChanged();
    }
    if (RootRules::closesPages(screen))
        emit closePagesRequested();
    // Told once the first real screen is up; acknowledging it ends the notice for this run.
    if (m_ready && m_appState && !m_appState->storedDataProblem().isEmpty()) {
        const QString text = m_appState->storedDataProblem();
        m_appState->acknowledgeStoredDataProblem();
        emit noticeRequested(text);
    }
}

} // namespace vesk::ui
