/*
 * Combines the movie record given to setMovie, the stored position and favourite mark from the app
 * state, and the details fetched once through a coroutine. refresh copies position and mark into
 * members, which the labels are then built from; load starts _loadInfo, whose answer fills m_info.
 * Without a movie and an app state, refresh, load and the actions do nothing.
 */
#include "screens/details/MovieDetailsState.h"

#include "base/navigation/Navigation.h"
#include "logging/Logging.h"
#include "player/PlayItems.h"
#include "player/PlayerScreen.h"
#include "screens/details/DetailsRoute.h"
#include "screens/details/DetailsTexts.h"

#include <QPointer>

namespace vesk::ui
{

MovieDetailsState::MovieDetailsState(QObject *parent)
    : ViewModel(parent)
{
    // Coming back from the player: the position it stored on closing shows at once.
    connect(&Navigation::instance(), &Navigation::depthChanged, this, &MovieDetailsState::refresh);
}

void MovieDetailsState::setMovie(const QVariant &movie)
{
    const auto record = movie.value<Shared<Movie>>();
    if (record == m_movie)
        return;
    m_movie = record;
    // Runs before movieChanged, so with an app state present its listeners already find this
    // movie's position and mark.
    refresh();
    emit movieChanged();
}

QString MovieDetailsState::title() const
{
    return m_movie ? m_movie->name.toString() : QString();
}

QString MovieDetailsState::poster() const
{
    return m_movie ? m_movie->icon.toString() : QString();
}

QString MovieDetailsState::backdrop() const
{
    // The poster stands in until the details arrive, and afterwards if they bring no backdrop.
    if (m_info && !m_info->backdrop.isEmpty())
        return m_info->backdrop;
    return poster();
}

QStringList MovieDetailsState::chips() const
{
    return m_movie ? details::movieChips(*m_movie, m_info) : QStringList();
}

QString MovieDetailsState::playLabel() const
{
    return details::moviePlayLabel(m_stored);
}

QString MovieDetailsState::favoriteLabel() const
{
    return details::favoriteLabel(m_favorite);
}

QString MovieDetailsState::favoriteIcon() const
{
    return details::favoriteIcon(m_favorite);
}

void MovieDetailsState::refresh()
{
    if (!appState() || !m_movie)
        return;
    m_stored = appState()->resumeOf(movieResumeKey(m_movie->id));
    m_favorite = appState()->catalogues().isFavourite(Kind::Movies, m_movie->id);
    emit changed();
}

void MovieDetailsState::load()
{
    if (m_started || !appState() || !m_movie)
        return;
    // Set only past the checks above, so a call made before the movie is set does not use up the
    // single request.
    m_started = true;
    const std::shared_ptr<ContentSource> source = appState()->source();
    if (!source) {
        // m_loading starts as true and no request will end it here, so it is cleared by hand.
        m_loading = false;
        emit changed();
        return;
    }
    _loadInfo(source, m_movie->id);
}

QCoro::Task<> MovieDetailsState::_loadInfo(std::shared_ptr<ContentSource> source, qint64 movieId)
{
    // Taken before the wait, since the object may be destroyed during it; afterwards members are
    // reached only through self. `source` is held by value, so it lives as long as the coroutine.
    QPointer<MovieDetailsState> self(this);
    std::optional<MovieInfo> info;
    try {
        info = co_await source->vodInfo(movieId);
    } catch (...) {
        // The screen stays usable without the details.
        qCDebug(lcUi) << "movie details request failed:" << describeCurrentFailure();
    }
    // The screen may have closed meanwhile; then the answer is dropped.
    if (!self)
        co_return;
    // After a failure `info` is empty, yet loading still ends.
    self->m_info = std::move(info);
    self->m_loading = false;
    emit self->changed();
}

void MovieDetailsState::play()
{
    _play(false);
}

void MovieDetailsState::playFromStart()
{
    _play(true);
}

void MovieDetailsState::_play(bool fromStart)
{
    if (!appState() || !m_movie)
        return;
    PlayerScreen::open(movieItems(*appState(), *m_movie, fromStart ? MovieStart::beginning : MovieStart::resume), 0);
}

void MovieDetailsState::toggleFavorite()
{
    // The shown mark is not changed here: m_favorite is written only in refresh.
    if (appState() && m_movie)
        appState()->toggleFavMovie(m_movie->id);
}

} // namespace vesk::ui
