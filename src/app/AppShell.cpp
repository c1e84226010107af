#include "app/AppShell.h"

#include "app/WindowOptions.h"
#include "base/AppStateSingleton.h"
#include "base/images/CornerMaskProvider.h"
#include "base/images/IconProvider.h"
#include "base/images/ImageNetworkFactory.h"
#include "base/images/ShadowProvider.h"
#include "base/logic/FontChoice.h"
#include "base/logic/StallProbe.h"
#include "base/navigation/Navigation.h"
#include "services/PanelApi.h"
#include "services/PanelUpdateCheck.h"
#include "state/AppState.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Vesk_ScreensPlugin)

namespace vesk::ui
{

namespace
{

// The most the end waits for QML objects still being made; they take a few milliseconds.
constexpr int incubationFlushMs = 1000;

// Fonts and locale are process-wide: set once.
void prepareProcess()
{
    static const bool done = [] {
        QFontDatabase::addApplicationFont(QStringLiteral(":/vesk/assets/fonts/MaterialIcons-Regular.ttf"));
        const QString family = chooseFontFamily(QFontDatabase::families());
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
    state->setGuideFolder(GuideService::defaultCacheFolder());
    return state;
}

AppShell::AppShell(QStringList arguments, std::unique_ptr<AppState> state, QString imageCache, QObject *parent)
    : QObject(parent)
    , m_arguments(std::move(arguments))
    , m_state(state ? std::move(state) : makeAppState())
    , m_engine(std::make_unique<QQmlApplicationEngine>())
{
    prepareProcess();
    // Where the modules compiled into the program keep their files (searched by default only from Qt 6.5).
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (imageCache.isEmpty())
        imageCache = ImageNetworkFactory::defaultCacheDirectory();
    m_engine->addImageProvider(QLatin1String(IconProvider::providerId), new IconProvider);
    m_engine->addImageProvider(QLatin1String(ShadowProvider::providerId), new ShadowProvider);
    m_engine->addImageProvider(QLatin1String(CornerMaskProvider::providerId), new CornerMaskProvider);
    m_imageNetwork = std::make_unique<ImageNetworkFactory>(imageCache);
    m_engine->setNetworkAccessManagerFactory(m_imageNetwork.get());
    AppStateSingleton::provide(m_engine.get(), m_state.get());
}

// The engine goes first (with the window, its root object): no QML may outlive the state it is bound to.
AppShell::~AppShell()
{
    // Cards still being made in the background would be left half made when the engine goes: finish
    // them while the window is still there (a few milliseconds at most).
    if (QQmlIncubationController *incubation = m_engine->incubationController())
        incubation->incubateFor(incubationFlushMs);
    m_engine.reset();
    m_imageNetwork.reset();
    m_state.reset();
}

QQuickWindow *AppShell::createWindow()
{
    if (m_window)
        return m_window;
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/VeskApp.qml")));
    const QList<QObject *> roots = m_engine->rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    auto *content = window ? window->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content
        || !Navigation::instance().install(content, QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/RootGate.qml"))))
        return nullptr;
    m_window = window;
    return m_window;
}

void AppShell::showWindow()
{
    if (!m_window)
        return;
    StallProbe::startIfAsked();
    applyWindowOptions(m_window);
    keepFrameOnScreen(m_window);
    m_window->show();
    m_window->requestActivate();
}

} // namespace vesk::ui
