/*
 * Connects a list screen's kind, category and filter to the sidebar and grid models. refresh() is
 * the centre: it adopts a newly derived catalogue and rebuilds both models, or else applies what
 * changed in the favourites, recent channels and resume marks. Rows flow from entryRows() through
 * filterRows() into the grid, with m_entryRows keeping the unfiltered list. m_shownFavourites and
 * m_shownRecent are copies of what the models were built from, and the state is compared with
 * them. Between classBegin() and componentComplete() the setters only store their values.
 */
#include "screens/list/ListState.h"

#include "base/logic/AfterNextFrame.h"
#include "base/navigation/Navigation.h"
#include "player/PlayItems.h"
#include "player/PlayerScreen.h"
#include "screens/details/DetailsRoute.h"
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
    // Going from the ids 1, 2 to 2, 3 gives 1 and then 3: first what left, then what came.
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
    : ViewModel(parent)
    , m_sidebar(new ListSidebarModel(this))
    , m_grid(new ListGridModel(this))
{
    connect(m_grid, &ListGridModel::refilled, this, &ListState::cardsRefilled);
    // The marks ask the state each time a card is read, not the copies kept here, and answer false
    // without a state.
    m_grid->setMarks([this](qint64 id) { return favourites().contains(id); },
        [this](qint64 id) { return appState() && appState()->resumeOf(movieResumeKey(id)) > 0; });
}

void ListState::classBegin()
{
    m_building = true;
}

void ListState::componentComplete()
{
    m_building = false;
    refresh();
}

void ListState::appStateReplaced(AppState *previous)
{
    if (previous)
        disconnect(&previous->catalogues().derivations(), nullptr, this, nullptr);
    // Without this, refresh() would go on working with the previous state's catalogue until the
    // new state had one of its own.
    m_catalogue.reset();
}

void ListState::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    m_catalogue.reset();
    refresh();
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
    // The function returns a reference, so the empty set has to outlive the call.
    static const IdSet none;
    return appState() ? appState()->catalogues().favourites(m_kind) : none;
}

void ListState::refresh()
{
    if (m_building || !appState())
        return;
    m_grid->setGuide(appState()->guide());
    m_grid->setShortGuides(appState()->sessionGuide().shortGuides());
    const CatalogueDerivations &catalogues = appState()->catalogues().derivations();
    // refresh() runs many times on the same state; the unique connection keeps onDerived() from
    // being called once for each of them.
    connect(&catalogues, &CatalogueDerivations::derived, this, &ListState::onDerived, Qt::UniqueConnection);
    // Until the lists of a load are derived, the screen shows the catalogue before them, or its loading
    // state when there was none.
    const std::shared_ptr<const DerivedCatalogue> current = catalogues.current(m_kind);
    if (current && current != m_catalogue) {
        m_catalogue = current;
        // showEntry() builds its rows from these copies, so they are taken before it runs.
        m_shownFavourites = favourites();
        m_shownRecent = appState()->recentLive();
        rebuildSidebar();
        showEntry();
        // Read last, because loaded depends on m_catalogue and the signals make the screen read
        // texts that depend on the grid's rows.
        readCatalogueFlags();
        return;
    }
    readCatalogueFlags();
    if (!m_catalogue)
        return;
    applyFavourites();
    refreshUnnotified();
}

void ListState::onDerived(Kind kind)
{
    if (kind == m_kind)
        refresh();
}

void ListState::readCatalogueFlags()
{
    const Catalogues::Status status = appState()->catalogues().statusOf(m_kind);
    // Loaded lists count only once there is a catalogue to show, so the screen stays in its
    // loading state during the first derivation.
    const bool loaded = status.loaded && m_catalogue;
    // An error with lists still loaded, as after a failed reload, sets the error text but not the
    // failed state.
    const bool failed = !status.loaded && !status.loading && status.error.has_value();
    const QString error = status.error.value_or(QString());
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
    m_sidebar->setEntries(list::sidebarEntries(*m_catalogue, favourites().size(), appState()->recentLive().size()));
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
    // The difference has to be taken before the copy is overwritten.
    const QList<qint64> ids = changedIds(m_shownFavourites, now);
    m_shownFavourites = now;
    rebuildSidebar();
    // Under "fav" a changed mark adds or removes cards, and update() applies because that entry is
    // in catalogue order. Under any other entry the cards stay and only their marks are drawn
    // again.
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
    if (!appState() || !m_catalogue)
        return;
    if (m_kind == Kind::Movies)
        m_grid->resumeChanged();
    if (m_kind != Kind::Live || appState()->recentLive() == m_shownRecent)
        return;
    // Stored before the rebuild, since showEntry() reads it; the cards are built again only when
    // the recent entry is the one shown.
    m_shownRecent = appState()->recentLive();
    rebuildSidebar();
    if (m_category == QLatin1String("recent"))
        showEntry();
}

void ListState::selectCategory(const QString &id)
{
    if (id == m_category)
        return;
    // Kept even when there is no catalogue yet: the first refresh() that finds one selects and
    // shows this entry. The filter stays in force across the change.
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
    // Compared before m_lowerQuery is replaced. Every name that contains the new text also
    // contains the old one wherever it stands inside it, so going from "ne" to "news" or to "one"
    // searches only the shown rows, while going back to "ne" needs the entry's full list.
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
    if (!appState() || !m_catalogue || row < 0 || row >= m_grid->rowCount())
        return;
    const int position = m_grid->positionAt(row);
    if (const auto *channels = std::get_if<SharedList<LiveChannel>>(&m_catalogue->items())) {
        SharedList<LiveChannel> shown;
        // The player gets the channels in the grid's order, filter included, so that row names the
        // same channel in this list as on the screen.
        shown.reserve(m_grid->rows().size());
        for (int at : m_grid->rows())
            shown.append(channels->at(at));
        PlayerScreen::open(liveItems(*appState(), shown), row);
    } else if (const auto *movies = std::get_if<SharedList<Movie>>(&m_catalogue->items())) {
        openMovieDetails(movies->at(position));
    } else if (const auto *series = std::get_if<SharedList<Series>>(&m_catalogue->items())) {
        openSeriesDetails(series->at(position));
    }
}

bool ListState::openGuide()
{
    if (m_kind != Kind::Live)
        return false;
    Navigation::instance().push(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/GuideScreen.qml")),
        { { QStringLiteral("category"), m_category } }, Navigation::Fade);
    return true;
}

void ListState::toggleFav(int row)
{
    if (!appState() || !m_catalogue || row < 0 || row >= m_grid->rowCount())
        return;
    // The grid is not touched here; applyFavourites() finds the difference at the next refresh()
    // and updates the cards.
    appState()->catalogues().toggleFavourite(m_kind, m_catalogue->idAt(m_grid->positionAt(row)));
}

void ListState::load(bool force)
{
    if (!appState())
        return;
    appState()->requestLoad(m_kind, force);
}

void ListState::startAfterFirstFrame(QQuickItem *screen)
{
    if (m_started || !screen)
        return;
    // Set before any waiting, so a second call cannot schedule another load.
    m_started = true;
    const auto loadAfterFrame = [this, screen] {
        QQuickWindow *window = screen->window();
        if (!window) {
            load(false);
            return;
        }
        afterNextFrame(window, this, [this] { load(false); });
    };
    // A screen without a window waits for its first windowChanged, once. If there is still no
    // window then, the load starts directly, as there is no frame to wait for.
    if (screen->window())
        loadAfterFrame();
    else
        connect(screen, &QQuickItem::windowChanged, this, loadAfterFrame, Qt::SingleShotConnection);
}

} // namespace vesk::ui
