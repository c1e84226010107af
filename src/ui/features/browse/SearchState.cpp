#include "SearchState.h"

#include "AppStateWatch.h"
#include "CatalogueLoading.h"
#include "ListCatalogues.h"
#include "search/NameSearch.h"

namespace vesk::ui
{

SearchState::SearchState(QObject *parent)
    : QObject(parent)
    , m_rows(new BrowseRowsModel(this))
{
}

void SearchState::setAppState(AppState *state)
{
    if (!watchAppState(m_appState, state, this, &SearchState::refresh))
        return;
    m_rows->setAppState(state);
    // The lower-case names the search compares with are made off this thread with each load's catalogue.
    if (state)
        ListCatalogues::of(*state);
    refresh();
    emit appStateChanged();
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
    if (m_started || !m_appState)
        return;
    m_started = true;
    loadAllAfterFirstFrame(this, screen, m_appState);
}

void SearchState::refresh()
{
    const QString needle = search::needleOf(m_query);
    const bool active = m_appState && search::isActive(needle);
    if (active) {
        m_rows->live().show(search::firstMatches(m_appState->live().items, needle));
        m_rows->movies().show(search::firstMatches(m_appState->movies().items, needle));
        m_rows->series().show(search::firstMatches(m_appState->series().items, needle));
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
