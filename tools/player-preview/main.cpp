// player-preview: the Vesk TV app with its stored session (the demo account, see scripts/player-preview)
// and a page that opens the player on the live channels or on a movie.
//   player-preview [--open live|movie] [--channel N]

#include "AppShell.h"
#include "PreviewLauncher.h"
#include "state/AppState.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQuickWindow>
#include <clocale>

int main(int argc, char *argv[])
{
    // The video view draws with OpenGL; the choice must come before any window exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    // libmpv needs a "." decimal point; QGuiApplication has just set the locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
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
    vesk::ui::AppShell shell({}, std::move(state));
    QQuickWindow *window = shell.createWindow();
    if (!window)
        return 1;
    shell.showWindow();
    vesk::PreviewLauncher launcher(appState, window, parser.value(open), parser.value(channel).toInt());
    return app.exec();
}
