/*
 * Keeps the engine's AppState in a dynamic property of that engine, so each engine can have its
 * own. provide() writes the property, and create(), which QML calls for the singleton, reads it
 * back through of().
 */
#include "base/AppStateSingleton.h"

namespace vesk::ui
{

namespace
{

constexpr const char *engineProperty = "veskAppState";

} // namespace

void AppStateSingleton::provide(QQmlEngine *engine, AppState *state)
{
    // Stored as a QObject pointer, the type that of() asks the variant for before casting back.
    engine->setProperty(engineProperty, QVariant::fromValue(static_cast<QObject *>(state)));
}

AppState *AppStateSingleton::of(QQmlEngine *engine)
{
    return engine ? qobject_cast<AppState *>(engine->property(engineProperty).value<QObject *>()) : nullptr;
}

AppState *AppStateSingleton::create(QQmlEngine *engine, QJSEngine *)
{
    AppState *state = of(engine);
    Q_ASSERT_X(state, "AppState", "provide() the engine's AppState before loading QML that uses it");
    // The state outlives the engine; QML must never delete it.
    if (state)
        QJSEngine::setObjectOwnership(state, QJSEngine::CppOwnership);
    return state;
}

} // namespace vesk::ui
