#pragma once
// What the update screen does to the world: which addresses install by themselves, where and how the
// installer is downloaded, how it is started, how the application ends after it, and the browser.
// The application uses the defaults; tests put in a local server's host, a fake installer and an exit
// that does not end the test.

#include "screens/update/BrowserAddress.h"
#include "services/Updater.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>

class QQuickWindow;

namespace vesk::ui
{

struct UpdateHooks {
    std::function<bool(const QString &url)> canAutoInstall = &Updater::canAutoInstall;
    UpdateDownloadSettings download;
    std::function<QCoro::Task<>(QString file)> install = &Updater::install;
    // From the installer's start to the end of the application.
    std::chrono::milliseconds handOverDelay = std::chrono::milliseconds(800);
    // Destroys the window and ends the process with exit code 0.
    std::function<void(QQuickWindow *window)> exit = &endApplication;
    Browser browser = &openWithDesktop;
    // The maker's page for downloading by hand.
    QString webPage = defaultWebPage();

    // The hooks every update screen uses.
    static UpdateHooks &current();

    static void endApplication(QQuickWindow *window);
    static bool openWithDesktop(const QUrl &url);
    static QString defaultWebPage();
};

} // namespace vesk::ui
