/*
 * Builds the QML engine around an AppState and opens the main window from it. The constructor
 * prepares the process, registers the image providers and the network factory and hands the state
 * to the QML singleton, all before any QML is loaded. createWindow() then loads the root file, and
 * showWindow() does nothing until that has given a window.
 */
#include "AppShell.h"

#include "AppStateSingleton.h"
#include "FontChoice.h"
#include "IconProvider.h"
#include "ImageNetworkFactory.h"
#include "ShadowProvider.h"
#include "WindowOptions.h"
#include "services/PanelApi.h"
#include "services/PanelUpdateCheck.h"
#include "state/AppState.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Vesk_UiPlugin)

namespace vesk::ui
{

namespace
{

// Fonts and locale are process-wide: set once.
void prepareProcess()
{
    // The initialiser of a static local runs once, on the first call, so further shells in the
    // same process skip this work.
    static const bool done = [] {
        QFontDatabase::addApplicationFont(QStringLiteral(":/vesk/assets/fonts/MaterialIcons-Regular.ttf"));
        const QString family = chooseFontFamily(QFontDatabase::families());
        // With no family chosen, the application font stays as Qt set it.
        if (!family.isEmpty()) {
            QFont font(family);
            font.setPixelSize(15);
            QGuiApplication::setFont(font);
        }
        // The app speaks English (United States) only.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

std::unique_ptr<AppState> AppShell::makeAppState()
{
    auto state = std::make_unique<AppState>();
    state->setUpdateCheck(panelUpdateCheck(std::make_shared<PanelApi>()));
    return state;
}

AppShell::AppShell(QStringList arguments, std::unique_ptr<AppState> state, QString imageCache, QObject *parent)
    : QObject(parent)
    , _arguments(std::move(arguments))
    , _state(state ? std::move(state) : makeAppState())
    , _engine(std::make_unique<QQmlApplicationEngine>())
{
    prepareProcess();
    // Where the modules compiled into the program keep their files (searched by default only from Qt 6.5).
    _engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (imageCache.isEmpty())
        imageCache = ImageNetworkFactory::defaultCacheDirectory();
    // The engine takes ownership of image providers but not of the network factory, which is
    // therefore a member and is destroyed after the engine.
    _engine->addImageProvider(QLatin1String(IconProvider::providerId), new IconProvider);
    _engine->addImageProvider(QLatin1String(ShadowProvider::providerId), new ShadowProvider);
    _imageNetwork = std::make_unique<ImageNetworkFactory>(imageCache);
    _engine->setNetworkAccessManagerFactory(_imageNetwork.get());
    AppStateSingleton::provide(_engine.get(), _state.get());
}

// The engine goes first (with the window, its root object): no QML may outlive the state it is bound to.
AppShell::~AppShell()
{
    _engine.reset();
    _imageNetwork.reset();
    _state.reset();
}

QQuickWindow *AppShell::createWindow()
{
    // Once there is a window, further calls return it instead of loading the root file again.
    if (_window)
        return _window;
    _engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Ui/VeskApp.qml")));
    const QList<QObject *> roots = _engine->rootObjects();
    // A failed load leaves no root objects, and a root that is not a QQuickWindow also gives null.
    _window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    return _window;
}

void AppShell::showWindow()
{
    if (!_window)
        return;
    applyWindowOptions(_window);
    _window->show();
    _window->requestActivate();
}

} // namespace vesk::ui
