#include "screens/browse/SearchState.h"

#include "base/state/CatalogueLoading.h"
#include "search/NameSearch.h"

namespace vesk::ui
{

namespace
{

template <class Item>
SharedList<Item> matchesIn(const std::shared_ptr<const DerivedCatalogue> &catalogue, QStringView needle)
{
    if (!catalogue)
        return {};
    return search::firstMatches(std::get<SharedList<Item>>(catalogue->items()), catalogue->lowerNames(), needle);
}

} // namespace

SearchState::SearchState(QObject *parent)
    : ViewModel(parent)
    , m_rows(new BrowseRowsModel(this))
{
}

void SearchState::appStateReplaced(AppState *)
{
    m_rows->setAppState(appState());
    // The lower-case names the search compares with are made off this thread with each load's
    // catalogue; until a load's are ready, the search goes on in the catalogue before it.
    if (appState())
        connect(&appState()->catalogues().derivations(), &CatalogueDerivations::derived, this, &SearchState::refresh,
            Qt::UniqueConnection);
}

void SearchState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    refresh();
    emit queryChanged();
}

void SearchState::startAfterFirstFrame(QQuickItem *screen)
{
    if (m_started || !appState())
        return;
    m_started = true;
    loadAllAfterFirstFrame(this, screen, appState());
}

void SearchState::refresh()
{
    const QString needle = search::needleOf(m_query);
    const bool active = appState() && search::isActive(needle);
    if (active) {
        const CatalogueDerivations &catalogues = appState()->catalogues().derivations();
        m_rows->live().show(matchesIn<LiveChannel>(catalogues.latest(Kind::Live), needle));
        m_rows->movies().show(matchesIn<Movie>(catalogues.latest(Kind::Movies), needle));
        m_rows->series().show(matchesIn<Series>(catalogues.latest(Kind::Series), needle));
    } else {
        // Nothing is searched; the rows are hidden and let go of what they held.
        m_rows->live().show(SharedList<LiveChannel> {});
        m_rows->movies().show(SharedList<Movie> {});
        m_rows->series().show(SharedList<Series> {});
    }
    if (active != m_active) {
        m_active = active;
        emit activeChanged();
    }
}

} // namespace vesk::ui
