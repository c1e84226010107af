#pragma once
// Brings a new version onto the machine: decides whether an update address may be installed without
// the user, downloads the installer into the temporary folder, checks it, and starts it silently.

#include "net/HttpRequest.h"

#include <BuildSettings.h>

#include <QCoroTask>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace vesk
{

// Where an installer download goes and how long it may stall; tests use their own folder and limit.
struct UpdateDownloadSettings {
    QString folder = QDir::tempPath();
    // Longest wait for the answer to begin and, after that, for each further piece of the body.
    // A stalled download fails after this long instead of hanging the update screen.
    std::chrono::milliseconds inactivityLimit = std::chrono::seconds(30);
    // The hosts a redirect may lead to; a redirect elsewhere is not followed.
    std::span<const std::string_view> hosts = build::downloadHosts;
    // The slowest pace a download may keep; a slower one fails like a stalled one.
    MinimumPace pace {};
};

class Updater
{
public:
    // Only Windows can run a Windows installer; elsewhere every update is downloaded by hand.
#ifdef Q_OS_WIN
    static constexpr bool installersCanRun = true;
#else
    static constexpr bool installersCanRun = false;
#endif

    // Receives the fraction downloaded, or nothing while the size is not known.
    using Progress = std::function<void(std::optional<double>)>;

    // Silent-install switches of the installer: no wizard, no message boxes, no restart of Windows,
    // close the running application, no first confirmation.
    static QStringList installerArguments();

    // True when this system runs installers and `url` is an installer address on the maker's hosts.
    static bool canAutoInstall(const QString &url);
    // An absolute https address on one of `hosts` (lower case) whose path ends in ".exe".
    static bool isInstallerAddress(const QString &url, std::span<const std::string_view> hosts = build::downloadHosts);

    // True when `url`'s host, in lower case, is one of `hosts`.
    static bool isDownloadHost(const QUrl &url, std::span<const std::string_view> hosts = build::downloadHosts);

    // Where the installer of build `version` is saved.
    static QString installerPath(qint64 version, const QString &folder = QDir::tempPath());

    // Downloads the installer of build `version` and checks it; completes with its path. Fails with
    // UpdateHttpException, UpdateFileException or the client's HttpError; no partial file remains.
    // Redirects are followed only to the allowed hosts and never from https to http: any other redirect
    // fails as the answer it is ("The update server answered 302.").
    static QCoro::Task<QString> download(
        QString url, qint64 version, Progress onProgress, UpdateDownloadSettings settings = {});

    // Fails with UpdateFileException unless the file is at least 1 MiB and starts like a Windows program.
    static void _checkInstaller(const QString &file);

    // Verifies the installer's code signature (it must be trusted and carry the maker's name), then
    // starts it with the silent-install switches and completes once it has started. A refused file is
    // deleted. Fails with UpdateFileException.
    static QCoro::Task<> install(QString file);
};

} // namespace vesk
