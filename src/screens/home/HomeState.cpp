#include "screens/home/HomeState.h"

#include "base/navigation/Navigation.h"
#include "base/state/AppStateWatch.h"
#include "base/state/CatalogueLoading.h"
#include "screens/list/ListKind.h"

#include <QQuickItem>

namespace vesk::ui
{

namespace
{

template <class Item> home::CatalogueFacts factsOf(const Catalogue<Item> &catalogue)
{
    return { catalogue.loading, catalogue.loaded, catalogue.error.has_value(), catalogue.loadedAt,
        catalogue.items.size() };
}

} // namespace

HomeState::HomeState(QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_live(new HomeTile(QStringLiteral("channel"), QStringLiteral("channels"), this))
    , m_movies(new HomeTile(QStringLiteral("movie"), QStringLiteral("movies"), this))
    , m_series(new HomeTile(QStringLiteral("series"), QStringLiteral("series"), this))
{
    m_refreshTimer.setInterval(std::chrono::seconds(30));
    connect(&m_refreshTimer, &QTimer::timeout, this, &HomeState::refresh);
    m_refreshTimer.start();
    refresh();
}

void HomeState::setAppState(AppState *state)
{
    if (!watchAppState(m_appState, state, this, &HomeState::refresh))
        return;
    refresh();
    emit appStateChanged();
}

void HomeState::setClock(Clock clock)
{
    m_clock = std::move(clock);
    refresh();
}

void HomeState::setRefreshInterval(std::chrono::milliseconds interval)
{
    m_refreshTimer.start(interval);
}

void HomeState::refresh()
{
    const QDateTime now = m_clock();
    const QString dateLine = home::dateLine(now.date());
    const QString greeting = home::greeting(now.time().hour());
    if (dateLine != m_dateLine || greeting != m_greeting) {
        m_dateLine = dateLine;
        m_greeting = greeting;
        emit textsChanged();
    }
    if (!m_appState)
        return;
    const qint64 nowMs = now.toMSecsSinceEpoch();
    m_live->update(factsOf(m_appState->live()), nowMs);
    m_movies->update(factsOf(m_appState->movies()), nowMs);
    m_series->update(factsOf(m_appState->series()), nowMs);
}

void HomeState::startAfterFirstFrame(QQuickItem *screen)
{
    if (m_started || !screen)
        return;
    m_started = true;
    loadAllAfterFirstFrame(this, screen, m_appState);
}

void HomeState::loadAll(bool force)
{
    loadAllInOrder(this, m_appState, force);
}

HomeState::Route HomeState::routeTo(Destination destination)
{
    // The list screens ({kind, initialCategory "all"}), the favourites, the search and the settings
    // screen ("Account" and "Settings" both open the latter).
    const auto list = [](ListKind::Kind kind) {
        return Route { QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/ListScreen.qml")),
            { { QStringLiteral("kind"), int(kind) }, { QStringLiteral("initialCategory"), QStringLiteral("all") } } };
    };
    switch (destination) {
    case LiveTv:
        return list(ListKind::Live);
    case Movies:
        return list(ListKind::Movies);
    case Series:
        return list(ListKind::Series);
    case Favorites:
        return { QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/FavoritesScreen.qml")), {} };
    case Search:
        return { QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/SearchScreen.qml")), {} };
    case Settings:
        return { QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/SettingsScreen.qml")), {} };
    }
    return {};
}

void HomeState::open(Destination destination)
{
    const Route route = routeTo(destination);
    if (route.page.isEmpty())
        return;
    Navigation::instance().push(route.page, route.properties, Navigation::Fade);
}

} // namespace vesk::ui
