#pragma once
// The base of every screen's view model: the AppState it is given from QML (`appState`), followed on
// each of its change notifications. A view model reads the state again in refresh(), which runs when
// the state is set and whenever it notifies.

#include "state/AppState.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration>

namespace vesk::ui
{

class ViewModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(vesk::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)

public:
    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);

signals:
    void appStateChanged();

protected:
    explicit ViewModel(QObject *parent = nullptr);

    // The state was replaced; `previous` is the one before (null when none or gone). Runs before refresh().
    virtual void appStateReplaced(AppState *previous);
    // Reads the state again. Nothing unless the view model shows something of it.
    virtual void refresh();

private:
    QPointer<AppState> m_appState;
};

} // namespace vesk::ui
