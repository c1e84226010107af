#pragma once
// The platform services the application code relies on, readied before the entry point runs. Each
// step is tried by itself: a failure is written to the debug log and the remaining steps still run.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vesk
{
class AppState;
}

namespace vesk::ui
{

struct PlatformService {
    QString name;
    // Readies the service; throws when it cannot.
    std::function<void()> ready;
};

// Runs the steps in order; returns the names of those that succeeded.
QStringList registerPlatformServices(const QList<PlatformService> &services);

// The application's services, in this order: device information, application package information,
// standard directories and the key-value preference store (handed to `state`). The URL opener
// (QDesktopServices) and the keep-screen-awake service (the player's KeepAwake) need no set-up here.
QList<PlatformService> platformServices(AppState *state);

} // namespace vesk::ui
