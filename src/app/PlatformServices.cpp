/*
 * Runs named start-up steps, each of which fails by throwing, and returns the names of those that
 * succeeded. platformServices only builds the list of lambdas; nothing takes effect until
 * registerPlatformServices calls them in list order.
 */
#include "app/PlatformServices.h"

#include "base/images/ImageNetworkFactory.h"
#include "logging/Logging.h"
#include "state/AppState.h"
#include "state/FilePreferenceStore.h"
#include "system/DeviceRecord.h"

#include <BuildSettings.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QPointer>
#include <stdexcept>

namespace vesk::ui
{

namespace
{

void makeFolder(const QString &path)
{
    // mkpath also succeeds when the folder already exists, so later starts pass.
    if (path.isEmpty() || !QDir().mkpath(path))
        throw std::runtime_error("cannot create the folder " + path.toStdString());
}

} // namespace

QStringList registerPlatformServices(const QList<PlatformService> &services)
{
    QStringList registered;
    for (const PlatformService &service : services) {
        // Caught per step, so one failure is logged and the later steps still run.
        try {
            service.ready();
            registered.append(service.name);
        } catch (...) {
            qCDebug(lcUi).noquote() << "Could not register" << service.name + QStringLiteral(":")
                                    << describeCurrentFailure();
        }
    }
    return registered;
}

QList<PlatformService> platformServices(AppState *state)
{
    // If the state is destroyed before the steps run, this pointer reads null and the last step
    // throws instead of using a dangling pointer.
    QPointer<AppState> target(state);
    return {
        { QStringLiteral("device information"),
            [] {
                if (!readDeviceRecord())
                    throw std::runtime_error("neither a machine id nor a computer name can be read");
            } },
        { QStringLiteral("application package information"),
            [] {
                QCoreApplication::setApplicationVersion(
                    QString::fromUtf8(build::versionName.data(), qsizetype(build::versionName.size())));
            } },
        { QStringLiteral("standard directories"),
            [] {
                // A failure here skips the image cache folder too; a failure there leaves this
                // folder made, yet the step's name is missing from the result.
                makeFolder(PreferenceStore::defaultFolder());
                makeFolder(ImageNetworkFactory::defaultCacheDirectory());
            } },
        { QStringLiteral("key-value preference store"),
            [target] {
                if (!target)
                    throw std::runtime_error("there is no application state to hand the store to");
                target->setPreferenceStore(std::make_shared<FilePreferenceStore>(PreferenceStore::defaultFolder()));
            } },
    };
}

} // namespace vesk::ui
