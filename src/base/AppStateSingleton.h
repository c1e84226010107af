#pragma once
// Hands the application's one AppState, owned by C++, to QML as the singleton `AppState`. Each engine
// is given its state before the first QML file that uses it is loaded (the app's own, or a test's).

#include "state/AppState.h"

#include <QQmlEngine>
#include <QtQmlIntegration>

namespace vesk::ui
{

struct AppStateSingleton {
    Q_GADGET
    QML_FOREIGN(vesk::AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_SINGLETON

public:
    static void provide(QQmlEngine *engine, AppState *state);
    // The state given to `engine`; null when none was.
    static AppState *of(QQmlEngine *engine);
    static AppState *create(QQmlEngine *engine, QJSEngine *);
};

} // namespace vesk::ui
