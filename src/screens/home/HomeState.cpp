/*
 * Feeds the home screen's texts and tiles from a clock and the catalogues' status, and maps each
 * destination to a page to push. refresh() is the single update path: the constructor, the timer
 * and a replaced clock all lead to it, and it can run before there is an AppState. Loading is
 * handed to shared helpers, once after the first frame or on request through loadAll().
 */
#include "screens/home/HomeState.h"

#include "base/navigation/Navigation.h"
#include "base/state/CatalogueLoading.h"
#include "catalogue/Kind.h"
#include "player/VideoEngine.h"

#include <QQuickItem>

namespace vesk::ui
{

namespace
{

// What the badges count, by kind.
// A tile's unit for one item and for any other number.
const std::array<QString, 3> unitsOfOne
    = { QStringLiteral("channel"), QStringLiteral("movie"), QStringLiteral("series") };
// Indexed by kind, as is unitsOfOne, so both must follow the order of the Kind values.
const std::array<QString, 3> units = { QStringLiteral("channels"), QStringLiteral("movies"), QStringLiteral("series") };

home::CatalogueFacts factsOf(const Catalogues::Status &status)
{
    // Filled by position, so the order must match the fields of CatalogueFacts; swapping two of
    // the flags would still compile.
    return { status.loading, status.loaded, status.error.has_value(), status.loadedAt, status.count };
}

} // namespace

HomeState::HomeState(QObject *parent)
    : ViewModel(parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    // The tiles must exist before refresh() below, which calls them through m_tiles as soon as
    // there is an AppState. This object is their parent and deletes them.
    for (Kind kind : allKinds)
        m_tiles[kind] = new HomeTile(unitsOfOne.at(kind), units.at(kind), this);
    m_refreshTimer.setInterval(std::chrono::seconds(30));
    connect(&m_refreshTimer, &QTimer::timeout, this, &HomeState::refresh);
    m_refreshTimer.start();
    refresh();
}

void HomeState::setClock(Clock clock)
{
    m_clock = std::move(clock);
    refresh();
}

void HomeState::setRefreshInterval(std::chrono::milliseconds interval)
{
    // start() also restarts the running period, so the next refresh comes one full interval from
    // now.
    m_refreshTimer.start(interval);
}

void HomeState::refresh()
{
    // One reading of the clock serves the texts and all tiles, so they cannot disagree around
    // midnight or a full minute.
    const QDateTime now = m_clock();
    const QString dateLine = home::dateLine(now.date());
    const QString greeting = home::greeting(now.time().hour());
    // Most ticks change neither text, and then no signal is sent.
    if (dateLine != m_dateLine || greeting != m_greeting) {
        m_dateLine = dateLine;
        m_greeting = greeting;
        emit textsChanged();
    }
    // The date and greeting need no AppState, so they are set before this return.
    if (!appState())
        return;
    const qint64 nowMs = now.toMSecsSinceEpoch();
    for (Kind kind : allKinds)
        m_tiles.at(kind)->update(factsOf(appState()->catalogues().statusOf(kind)), nowMs);
}

void HomeState::startAfterFirstFrame(QQuickItem *screen)
{
    // A null screen does not use up the one start; a later call with a real one still works.
    if (m_started || !screen)
        return;
    m_started = true;
    loadAllAfterFirstFrame(this, screen, appState());
}

void HomeState::loadAll(bool force)
{
    loadAllInOrder(this, appState(), force);
}

HomeState::Route HomeState::routeTo(Destination destination)
{
    // The list screens ({kind, initialCategory "all"}), the favourites, the search and the settings
    // screen ("Account" and "Settings" both open the latter).
    const auto list = [](Kind kind) {
        return Route { QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/ListScreen.qml")),
            { { QStringLiteral("kind"), int(kind) }, { QStringLiteral("initialCategory"), QStringLiteral("all") } } };
    };
    switch (destination) {
    case LiveTv:
        return list(Kind::Live);
    case Movies:
        return list(Kind::Movies);
    case Series:
        return list(Kind::Series);
    case Favorites:
        return { QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/FavoritesScreen.qml")), {} };
    case Search:
        return { QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/SearchScreen.qml")), {} };
    case Settings:
        return { QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/SettingsScreen.qml")), {} };
    case Guide:
        return { QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/GuideScreen.qml")),
            { { QStringLiteral("category"), QStringLiteral("all") } } };
    }
    // A value outside the enum gives an empty page, which open() takes as nothing to open.
    return {};
}

void HomeState::open(Destination destination)
{
    const Route route = routeTo(destination);
    if (route.page.isEmpty())
        return;
    // Every destination but the settings can play, and its first play should not wait for libmpv.
    if (destination != Settings)
        VideoEngine::loadInBackground();
    Navigation::instance().push(route.page, route.properties, Navigation::Fade);
}

} // namespace vesk::ui
