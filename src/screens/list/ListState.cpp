#include "screens/list/ListState.h"

#include "base/logic/AfterNextFrame.h"
#include "base/state/AppStateWatch.h"
#include "player/PlayItems.h"
#include "player/PlayerScreen.h"
#include "screens/details/DetailsRoute.h"
#include "screens/list/ListCatalogues.h"
#include "screens/list/ListRows.h"
#include "screens/list/ListTexts.h"

#include <QQuickWindow>

namespace vesk::ui
{

namespace
{

// The favourites and ids that differ between two sets.
QList<qint64> changedIds(const IdSet &before, const IdSet &after)
{
    QList<qint64> ids;
    for (qint64 id : before) {
        if (!after.contains(id))
            ids.append(id);
    }
    for (qint64 id : after) {
        if (!before.contains(id))
            ids.append(id);
    }
    return ids;
}

} // namespace

ListState::ListState(QObject *parent)
    : QObject(parent)
    , m_sidebar(new ListSidebarModel(this))
    , m_grid(new ListGridModel(this))
{
    connect(m_grid, &ListGridModel::refilled, this, &ListState::cardsRefilled);
    m_grid->setMarks([this](qint64 id) { return favourites().contains(id); },
        [this](qint64 id) { return m_appState && m_appState->resumeOf(movieResumeKey(id)) > 0; });
}

void ListState::classBegin()
{
    m_building = true;
}

void ListState::componentComplete()
{
    m_building = false;
    onStateChanged();
}

void ListState::setAppState(AppState *state)
{
    if (m_appState && m_appState != state)
        disconnect(&ListCatalogues::of(*m_appState), nullptr, this, nullptr);
    if (!watchAppState(m_appState, state, this, &ListState::onStateChanged))
        return;
    m_catalogue.reset();
    onStateChanged();
    emit appStateChanged();
}

void ListState::setKind(ListKind::Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    m_catalogue.reset();
    onStateChanged();
    emit kindChanged();
}

void ListState::setInitialCategory(const QString &category)
{
    selectCategory(category);
}

QString ListState::title() const
{
    return list::titleOf(m_kind);
}

QString ListState::icon() const
{
    return list::iconOf(m_kind);
}

double ListState::maxCellWidth() const
{
    return list::maxCellWidth(m_kind);
}

double ListState::cellRatio() const
{
    return list::cellRatio(m_kind);
}

int ListState::columnCount(double width) const
{
    return list::columnCount(width, m_kind);
}

QString ListState::emptyText() const
{
    return m_loaded && m_grid->rowCount() == 0 ? list::emptyText(m_category) : QString();
}

QString ListState::footerCount() const
{
    return m_loaded ? list::footerCount(m_grid->rowCount(), m_kind) : QString();
}

const IdSet &ListState::favourites() const
{
    static const IdSet none;
    if (!m_appState)
        return none;
    switch (m_kind) {
    case ListKind::Movies:
        return m_appState->favMovies();
    case ListKind::Series:
        return m_appState->favSeries();
    case ListKind::Live:
        break;
    }
    return m_appState->favLive();
}

void ListState::onStateChanged()
{
    if (m_building || !m_appState)
        return;
    ListCatalogues &catalogues = ListCatalogues::of(*m_appState);
    connect(&catalogues, &ListCatalogues::derived, this, &ListState::onDerived, Qt::UniqueConnection);
    // Until the lists of a load are derived, the screen shows the catalogue before them, or its loading
    // state when there was none.
    const std::shared_ptr<const ListCatalogue> current = catalogues.current(m_kind);
    if (current && current != m_catalogue) {
        m_catalogue = current;
        m_shownFavourites = favourites();
        m_shownRecent = m_appState->recentLive();
        rebuildSidebar();
        showEntry();
        readCatalogueFlags();
        return;
    }
    readCatalogueFlags();
    if (!m_catalogue)
        return;
    applyFavourites();
    refreshUnnotified();
}

void ListState::onDerived(ListKind::Kind kind)
{
    if (kind == m_kind)
        onStateChanged();
}

void ListState::readCatalogueFlags()
{
    const auto flags = [](const auto &catalogue) {
        return std::tuple(catalogue.loaded, !catalogue.loaded && !catalogue.loading && catalogue.error.has_value(),
            catalogue.error.value_or(QString()));
    };
    const auto [catalogueLoaded, failed, error] = m_kind == ListKind::Movies ? flags(m_appState->movies())
        : m_kind == ListKind::Series                                         ? flags(m_appState->series())
                                                                             : flags(m_appState->live());
    const bool loaded = catalogueLoaded && m_catalogue;
    if (loaded == m_loaded && failed == m_failed && error == m_errorText)
        return;
    m_loaded = loaded;
    m_failed = failed;
    m_errorText = error;
    emit catalogueChanged();
    emit shownChanged();
}

void ListState::rebuildSidebar()
{
    m_sidebar->setEntries(list::sidebarEntries(*m_catalogue, favourites().size(), m_appState->recentLive().size()));
    m_sidebar->select(m_category);
}

QList<int> ListState::filtered() const
{
    return list::filterRows(*m_catalogue, m_entryRows, m_lowerQuery);
}

void ListState::showEntry()
{
    m_entryRows = list::entryRows(*m_catalogue, m_category, m_shownFavourites, m_shownRecent);
    m_grid->show(m_catalogue, filtered(), list::inCatalogueOrder(m_kind, m_category));
    emit shownChanged();
}

void ListState::applyFavourites()
{
    const IdSet &now = favourites();
    if (now.toList() == m_shownFavourites.toList())
        return;
    const QList<qint64> ids = changedIds(m_shownFavourites, now);
    m_shownFavourites = now;
    rebuildSidebar();
    if (m_category == QLatin1String("fav")) {
        m_entryRows = list::entryRows(*m_catalogue, m_category, m_shownFavourites, m_shownRecent);
        m_grid->update(filtered());
        emit shownChanged();
    } else {
        m_grid->favouritesChanged(ids);
    }
}

void ListState::refreshUnnotified()
{
    if (!m_appState || !m_catalogue)
        return;
    if (m_kind == ListKind::Movies)
        m_grid->resumeChanged();
    if (m_kind != ListKind::Live || m_appState->recentLive() == m_shownRecent)
        return;
    m_shownRecent = m_appState->recentLive();
    rebuildSidebar();
    if (m_category == QLatin1String("recent"))
        showEntry();
}

void ListState::selectCategory(const QString &id)
{
    if (id == m_category)
        return;
    m_category = id;
    if (m_catalogue && !m_building) {
        m_sidebar->select(id);
        showEntry();
    }
    emit categoryChanged();
}

void ListState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    const QString lower = query.toLower();
    const bool narrows = lower.contains(m_lowerQuery);
    m_query = query;
    m_lowerQuery = lower;
    if (m_catalogue && !m_building) {
        // A longer filter only narrows what is shown; any other starts again from the entry.
        const QList<int> rows = list::filterRows(*m_catalogue, narrows ? m_grid->rows() : m_entryRows, m_lowerQuery);
        m_grid->show(m_catalogue, rows, list::inCatalogueOrder(m_kind, m_category));
        emit shownChanged();
    }
    emit queryChanged();
}

void ListState::open(int row)
{
    if (!m_appState || !m_catalogue || row < 0 || row >= m_grid->rowCount())
        return;
    const int position = m_grid->positionAt(row);
    if (const auto *channels = std::get_if<SharedList<LiveChannel>>(&m_catalogue->items())) {
        SharedList<LiveChannel> shown;
        shown.reserve(m_grid->rows().size());
        for (int at : m_grid->rows())
            shown.append(channels->at(at));
        PlayerScreen::open(liveItems(*m_appState, shown), row);
    } else if (const auto *movies = std::get_if<SharedList<Movie>>(&m_catalogue->items())) {
        openMovieDetails(movies->at(position));
    } else if (const auto *series = std::get_if<SharedList<Series>>(&m_catalogue->items())) {
        openSeriesDetails(series->at(position));
    }
}

void ListState::toggleFav(int row)
{
    if (!m_appState || !m_catalogue || row < 0 || row >= m_grid->rowCount())
        return;
    const qint64 id = m_catalogue->idAt(m_grid->positionAt(row));
    switch (m_kind) {
    case ListKind::Live:
        m_appState->toggleFavLive(id);
        break;
    case ListKind::Movies:
        m_appState->toggleFavMovie(id);
        break;
    case ListKind::Series:
        m_appState->toggleFavSeries(id);
        break;
    }
}

void ListState::load(bool force)
{
    if (!m_appState)
        return;
    static const char *const kinds[] = { "live", "movies", "series" };
    m_appState->requestLoad(QString::fromLatin1(kinds[m_kind]), force);
}

void ListState::startAfterFirstFrame(QQuickItem *screen)
{
    if (m_started || !screen)
        return;
    m_started = true;
    const auto loadAfterFrame = [this, screen] {
        QQuickWindow *window = screen->window();
        if (!window) {
            load(false);
            return;
        }
        afterNextFrame(window, this, [this] { load(false); });
    };
    if (screen->window())
        loadAfterFrame();
    else
        connect(screen, &QQuickItem::windowChanged, this, loadAfterFrame, Qt::SingleShotConnection);
}

} // namespace vesk::ui
