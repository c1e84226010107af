#pragma once
// The state of RootGate, the navigation root: it starts AppState.init() once, remembers when it has
// completed (m_ready) and, on every change of AppState, chooses the screen to show by RootRules.

#include "screens/shell/RootRules.h"
#include "state/AppState.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration>

namespace vesk::ui
{

class RootGateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(vesk::ui::RootRules::Screen screen READ screen NOTIFY screenChanged)

public:
    explicit RootGateState(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    bool ready() const { return m_ready; }
    RootRules::Screen screen() const { return m_screen; }

    // Runs AppState.init() (once); when it completes the gate is ready and follows the rules.
    Q_INVOKABLE void start();

signals:
    void appStateChanged();
    void readyChanged();
    void screenChanged();
    // The update screen is shown: every page above the root is to be closed.
    void closePagesRequested();
    // A sentence the user should read once, over whatever screen shows (stored settings set aside).
    void noticeRequested(const QString &text);

private:
    void evaluate();
    void setReady();

    QPointer<AppState> m_appState;
    bool m_started = false;
    bool m_ready = false;
    RootRules::Screen m_screen = RootRules::Startup;
};

} // namespace vesk::ui
