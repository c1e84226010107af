#include "screens/browse/FavoritesState.h"

#include "base/state/CatalogueLoading.h"

#include <algorithm>

namespace vesk::ui
{

namespace
{

template <class Item> SharedList<Item> favourites(const SharedList<Item> &items, const IdSet &marked)
{
    SharedList<Item> picked;
    if (marked.isEmpty())
        return picked;
    for (const auto &item : items) {
        if (marked.contains(item->id))
            picked.append(item);
    }
    return picked;
}

} // namespace

FavoritesState::FavoritesState(QObject *parent)
    : ViewModel(parent)
    , m_rows(new BrowseRowsModel(this))
{
}

void FavoritesState::appStateReplaced(AppState *)
{
    m_rows->setAppState(appState());
}

void FavoritesState::startAfterFirstFrame(QQuickItem *screen)
{
    if (m_started || !appState())
        return;
    m_started = true;
    loadAllAfterFirstFrame(this, screen, appState());
}

void FavoritesState::refresh()
{
    const AppState *state = appState();
    m_rows->live().show(state ? favourites(state->live().items, state->favLive()) : SharedList<LiveChannel> {});
    m_rows->movies().show(state ? favourites(state->movies().items, state->favMovies()) : SharedList<Movie> {});
    m_rows->series().show(state ? favourites(state->series().items, state->favSeries()) : SharedList<Series> {});
    const bool loading = state
        && std::ranges::any_of(allKinds, [state](Kind kind) { return state->catalogues().statusOf(kind).loading; });
    if (loading != m_loading) {
        m_loading = loading;
        emit loadingChanged();
    }
}

} // namespace vesk::ui
