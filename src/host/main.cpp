// The VeskTV program: readies the process, creates the window with the application's root view,
// registers the platform services and hands over to the application's entry point. Ends with 0 when
// the window is closed or when the profile's running copy took this start's arguments, with 1 when the
// root view cannot be made or the running copy does not answer.

#include "app/AppShell.h"
#include "app/PlatformServices.h"
#include "base/logic/StartupTrace.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/FirstFrameReveal.h"
#include "host/desktop/ProcessSetup.h"
#include "host/desktop/SessionBus.h"
#include "host/desktop/ThemeWatcher.h"
#include "host/desktop/WindowIcon.h"
#include "instance/SingleInstance.h"
#include "net/HttpClient.h"
#include "player/VideoEngine.h"
#include "state/PreferenceStore.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdio>

namespace
{

QStringList applicationArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (const std::string &argument : vesk::host::commandLineArguments(argc, argv))
        arguments.append(QString::fromStdString(argument));
    return arguments;
}

// The program from its application object on; everything it makes is gone when this returns.
int runProgram(int argc, char *argv[])
{
    vesk::VideoEngine::prepareProcess();
    QGuiApplication app(argc, argv);
    vesk::ui::startup::mark("application");
    // The preference store's folder: "Vesk TV" inside "Vesk TV" in the user's application data.
    QCoreApplication::setOrganizationName(QStringLiteral("Vesk TV"));
    QCoreApplication::setApplicationName(QStringLiteral("Vesk TV"));

    // One running copy per profile: a later start hands its arguments to the running copy and ends.
    const QStringList arguments = applicationArguments(argc, argv);
    vesk::SingleInstance instance(vesk::PreferenceStore::defaultFolder());
    switch (instance.claim(arguments)) {
    case vesk::SingleInstance::Claim::First:
        break;
    case vesk::SingleInstance::Claim::HandedOver:
        return 0;
    case vesk::SingleInstance::Claim::Unanswered:
        std::fputs("Vesk TV is already running but does not answer.\n", stderr);
        return 1;
    }
    vesk::ui::startup::mark("single instance");
    vesk::HttpClient::prepareTls();
    vesk::host::connectSessionBusAhead();
    // The video engine, before anything else of the application. libmpv itself is loaded when a screen
    // that can play opens; without it the app still runs and each player screen says that the video
    // player could not be started.
    vesk::VideoEngine::initialise();

    vesk::ui::AppShell shell(arguments);
    vesk::ui::registerPlatformServices(vesk::ui::platformServices(shell.appState()));
    vesk::ui::startup::mark("state and engine");

    QQuickWindow *window = shell.createWindow();
    if (!window) {
        std::fputs("Failed to create view controller.\n", stderr);
        return 1;
    }
    vesk::ui::startup::mark("root view");
    // The host's window until the entry point places it; painted in the page colour from the start.
    window->setColor(QColor::fromRgba(0xFF05061A));
    window->setPosition(10, 10);
    window->resize(1280, 720);
    vesk::host::applyWindowIcon(window->winId());
    vesk::host::installThemeWatcher(window);

    vesk::ui::startup::markFirstFrame(window);
    vesk::ui::startup::markFirstGuide(shell.appState());
    vesk::host::revealWithFirstFrame(window);
    shell.showWindow();
    vesk::ui::startup::mark("window shown");
    QObject::connect(&instance, &vesk::SingleInstance::activated, &shell, [&shell] {
        if (QQuickWindow *window = shell.window()) {
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
            window->raise();
            window->requestActivate();
        }
    });
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    vesk::ui::startup::mark("main");
    vesk::host::ProcessSetup processSetup;
    return processSetup.end(runProgram(argc, argv));
}
