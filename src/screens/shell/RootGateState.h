#pragma once
// The state of RootGate, the navigation root: it starts AppState.init() once, remembers when it has
// completed (m_ready) and, on every change of AppState, chooses the screen to show by RootRules.

#include "base/state/ViewModel.h"
#include "screens/shell/RootRules.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vesk::ui
{

class RootGateState : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(vesk::ui::RootRules::Screen screen READ screen NOTIFY screenChanged)

public:
    explicit RootGateState(QObject *parent = nullptr);

    bool ready() const { return m_ready; }
    RootRules::Screen screen() const { return m_screen; }

    // Runs AppState.init() (once); when it completes the gate is ready and follows the rules.
    Q_INVOKABLE void start();

signals:
    void readyChanged();
    void screenChanged();
    // The update screen is shown: every page above the root is to be closed.
    void closePagesRequested();
    // A sentence the user should read once, over whatever screen shows (stored settings set aside).
    void noticeRequested(const QString &text);

private:
    void refresh() override;
    void setReady();

    bool m_started = false;
    bool m_ready = false;
    RootRules::Screen m_screen = RootRules::Startup;
};

} // namespace vesk::ui
