#include "screens/browse/SearchState.h"

#include "base/state/CatalogueLoading.h"
#include "search/NameSearch.h"

namespace vesk::ui
{

namespace
{

CatalogueItems matchesIn(const std::shared_ptr<const DerivedCatalogue> &catalogue, Kind kind, QStringView needle)
{
    if (!catalogue)
        return noItems(kind);
    return std::visit(
        [&catalogue, needle](
            const auto &list) { return CatalogueItems(search::firstMatches(list, catalogue->lowerNames(), needle)); },
        catalogue->items());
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
        for (Kind kind : allKinds)
            m_rows->row(kind).show(matchesIn(catalogues.latest(kind), kind, needle));
    } else {
        // Nothing is searched; the rows are hidden and let go of what they held.
        for (Kind kind : allKinds)
            m_rows->row(kind).show(noItems(kind));
    }
    if (active != m_active) {
        m_active = active;
        emit activeChanged();
    }
}

} // namespace vesk::ui
