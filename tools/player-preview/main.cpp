// player-preview: the Vesk TV app with its stored session (the demo account, see scripts/player-preview)
// and a page that opens the player on the live channels or on a movie.
//   player-preview [--open live|movie] [--channel N]

#include "PreviewLauncher.h"
#include "app/AppShell.h"
#include "player/VideoEngine.h"
#include "state/AppState.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQuickWindow>
#include <memory>

int main(int argc, char *argv[])
{
    vesk::VideoEngine::prepareProcess();
    QGuiApplication app(argc, argv);
    vesk::VideoEngine::initialise();
    // The same preference folder as the app, so a profile made for the app serves the preview.
    QCoreApplication::setOrganizationName(QStringLiteral("Vesk TV"));
    QCoreApplication::setApplicationName(QStringLiteral("Vesk TV"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption open(
        QStringLiteral("open"), QStringLiteral("Open the player at once: live or movie."), QStringLiteral("what"));
    const QCommandLineOption channel(QStringLiteral("channel"), QStringLiteral("Live channel to start at (index)."),
        QStringLiteral("index"), QStringLiteral("0"));
    parser.addOptions({ open, channel });
    parser.process(app);

    auto state = std::make_unique<vesk::AppState>();
    // The preview never asks the maker's account server about updates.
    state->setUpdateCheck([](vesk::AppState &, bool) -> QCoro::Task<> { co_return; });
    vesk::AppState *appState = state.get();
    // The launcher outlives the app's window: its page reads it until the page is gone.
    std::unique_ptr<vesk::PreviewLauncher> launcher;
    vesk::ui::AppShell shell({}, std::move(state));
    QQuickWindow *window = shell.createWindow();
    if (!window)
        return 1;
    shell.showWindow();
    launcher
        = std::make_unique<vesk::PreviewLauncher>(appState, window, parser.value(open), parser.value(channel).toInt());
    return app.exec();
}
