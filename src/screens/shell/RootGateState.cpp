#include "screens/shell/RootGateState.h"

#include "logging/Logging.h"
#include "state/AppState.h"

#include <QCoroTask>
#include <QPointer>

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
    : ViewModel(parent)
{
}

void RootGateState::start()
{
    if (m_started || !appState())
        return;
    m_started = true;
    QCoro::connect(initialise(appState()), this, [this] { setReady(); });
}

void RootGateState::setReady()
{
    m_ready = true;
    emit readyChanged();
    refresh();
}

void RootGateState::refresh()
{
    RootRules::Facts facts;
    facts.ready = m_ready;
    if (appState()) {
        facts.maintenance = appState()->maintenance();
        facts.hasUpdate = appState()->hasUpdate();
        facts.updateForced = appState()->updateForced();
        facts.updateDismissed = appState()->updateDismissed();
        facts.disclaimerAccepted = appState()->disclaimerAccepted();
        facts.hasSession = appState()->session().has_value();
        facts.hasSource = appState()->source() != nullptr;
    }
    const RootRules::Screen screen = RootRules::choose(facts);
    if (screen != m_screen) {
        qCDebug(lcUi) << "the root shows" << screen;
        m_screen = screen;
        emit screenChanged();
    }
    if (RootRules::closesPages(screen))
        emit closePagesRequested();
    // Each problem is told once the first real screen is up, those found together in one notice;
    // acknowledging them ends the notice for this run.
    if (m_ready && appState()) {
        AppState *state = appState();
        QStringList texts;
        if (const QString text = state->storedDataProblem(); !text.isEmpty()) {
            texts.append(text);
            state->acknowledgeStoredDataProblem();
        }
        if (const QString text = state->credentialStoreProblem(); !text.isEmpty()) {
            texts.append(text);
            state->acknowledgeCredentialStoreProblem();
        }
        if (const QString text = state->saveProblem(); !text.isEmpty()) {
            texts.append(text);
            state->acknowledgeSaveProblem();
        }
        if (!texts.isEmpty())
            emit noticeRequested(texts.join(u' '));
    }
}

} // namespace vesk::ui
