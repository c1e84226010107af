#pragma once
// Starts the application's real root view with canned state and drives it as a user would. Every list
// model of ours the view shows runs under QAbstractItemModelTester.

#include "CannedState.h"
#include "app/AppShell.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace vesk::test
{

class UiDriver
{
public:
    enum class Window {
        // The screens are tested in the window's first size on a screen that holds it (1360 by 820);
        // the offscreen screen is smaller, and the window made to fit it.
        Tested,
        AsPlaced, // as the app placed it on the test's screen
    };

    // imageCache: the network image cache's folder; one of the driver's own when empty.
    explicit UiDriver(
        const preview::Scenario &scenario = {}, const QString &imageCache = {}, Window window = Window::Tested);
    ~UiDriver();

    ui::AppShell &shell() { return *m_shell; }
    AppState &state() { return *m_shell->appState(); }
    QQuickWindow *window() { return m_shell->window(); }
    const preview::SignInLog &signIns() const { return *m_log; }
    QString folder() const { return m_folder.path(); }

    // The item of that objectName anywhere in the window; null when there is none.
    QQuickItem *find(const QString &objectName) const;
    // The item's text property, or "<no NAME>" when there is no such item.
    QString text(const QString &objectName) const;
    // Whether the item exists and is visible.
    bool shown(const QString &objectName) const;
    // The objectName of the screen RootGate shows.
    QString rootScreen() const;
    int depth() const;
    // Opens one of the test's pages (tests/ui/pages) through the app's navigation, with `properties`
    // set on it, and waits until it has come in; returns it.
    QQuickItem *pushPage(const QString &name, const QVariantMap &properties = {});
    static QUrl pageUrl(const QString &name);
    // Waits until no page is coming in or going out.
    static bool settled();
    // Clicks the middle of an item (or another point in its own coordinates).
    void click(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton);
    QString focusedName() const;
    // Types ASCII text into whatever holds the keyboard focus.
    void type(const QString &text);

private:
    QTemporaryDir m_folder;
    std::shared_ptr<preview::SignInLog> m_log;
    std::unique_ptr<ui::AppShell> m_shell;
};

} // namespace vesk::test
