/*
 * Filters each catalogue down to the marked items and passes the results to the row models.
 * refresh() rebuilds the three rows and the loading flag together from the current AppState, and
 * falls back to empty rows when there is none.
 */
#include "screens/browse/FavoritesState.h"

#include "base/state/CatalogueLoading.h"

namespace vesk::ui
{

namespace
{

// The marked items in catalogue order.
CatalogueItems favourites(const CatalogueItems &items, const IdSet &marked)
{
    return std::visit(
        [&marked](const auto &list) {
            // The same list type as the one visited, so the result keeps its kind even when
            // nothing is marked.
            std::decay_t<decltype(list)> picked;
            if (marked.isEmpty())
                return CatalogueItems(picked);
            for (const auto &item : list) {
                if (marked.contains(item->id))
                    picked.append(item);
            }
            return CatalogueItems(picked);
        },
        items);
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
    // A call without an AppState leaves m_started false, so a later call can still start the
    // loading.
    if (m_started || !appState())
        return;
    m_started = true;
    loadAllAfterFirstFrame(this, screen, appState());
}

void FavoritesState::refresh()
{
    const Catalogues *catalogues = appState() ? &appState()->catalogues() : nullptr;
    bool loading = false;
    for (Kind kind : allKinds) {
        // Called on each refresh, though show() ignores a list equal to the one it holds.
        m_rows->row(kind).show(
            catalogues ? favourites(catalogues->itemsOf(kind), catalogues->favourites(kind)) : noItems(kind));
        loading = loading || (catalogues && catalogues->statusOf(kind).loading);
    }
    if (loading != m_loading) {
        m_loading = loading;
        emit loadingChanged();
    }
}

} // namespace vesk::ui
