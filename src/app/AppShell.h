#pragma once
// The application code's side of start-up: it makes the one AppState, prepares the QML engine (theme
// fonts, icon and shadow images, the network image cache) and creates the root view, VeskApp, whose
// window it then places and shows. The VeskTV program drives it; the UI tests and the preview tool
// drive it the same way with an AppState of their own.

#include "state/AppState.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <memory>

class QQmlApplicationEngine;

namespace vesk::ui
{

class ImageNetworkFactory;

class AppShell : public QObject
{
    Q_OBJECT

public:
    // arguments: the program's command-line arguments without the program name, in order.
    // state: the application's state; makeAppState() when none is given.
    // imageCache: the folder of the network image cache; the per-user cache folder when empty.
    explicit AppShell(QStringList arguments = {}, std::unique_ptr<AppState> state = nullptr, QString imageCache = {},
        QObject *parent = nullptr);
    ~AppShell() override;

    // The application's own state: the stored data in the per-user folder, updates and maintenance from
    // the account server.
    static std::unique_ptr<AppState> makeAppState();

    const QStringList &arguments() const { return m_arguments; }
    AppState *appState() const { return m_state.get(); }
    QQmlApplicationEngine *engine() const { return m_engine.get(); }

    // Creates the root view and its (hidden) window with the navigation stack, RootGate at its bottom;
    // null when they cannot be created.
    QQuickWindow *createWindow();
    QQuickWindow *window() const { return m_window; }

    // The entry point's last steps: applies the window options, then shows the window and gives it the
    // keyboard focus.
    void showWindow();

private:
    QStringList m_arguments;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<ImageNetworkFactory> m_imageNetwork;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
};

} // namespace vesk::ui
