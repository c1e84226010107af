/*
 * Holds the loading state of a series' seasons and keeps the episode rows in step with the chosen
 * one. load or retry leads to _load, which starts the coroutine _request; its answer fills
 * m_seasons, picks the first season and passes that season's episodes to the row model through
 * _showSeason. Whether the page shows a failure, loading or an empty series is derived from
 * m_loadError and m_seasons, not stored separately. A generation number ties each answer to the
 * request that asked for it.
 */
#include "screens/details/SeriesDetailsState.h"

#include "base/navigation/Navigation.h"
#include "logging/Logging.h"
#include "player/PlayItems.h"
#include "player/PlayerScreen.h"
#include "screens/details/DetailsRoute.h"
#include "screens/details/DetailsTexts.h"

#include <QPointer>

namespace vesk::ui
{

namespace
{

const QString noSource = QStringLiteral("No TV service is open. Sign in and try again.");

} // namespace

SeriesDetailsState::SeriesDetailsState(QObject *parent)
    : ViewModel(parent)
    , m_episodes(new EpisodeListModel(this))
{
    // Coming back from the player: the positions it stored show at once.
    connect(&Navigation::instance(), &Navigation::depthChanged, this, &SeriesDetailsState::refresh);
}

void SeriesDetailsState::setSeries(const QVariant &series)
{
    const auto record = series.value<Shared<Series>>();
    if (record == m_series)
        return;
    m_series = record;
    emit seriesChanged();
    refresh();
}

QString SeriesDetailsState::title() const
{
    return m_series ? m_series->name.toString() : QString();
}

QString SeriesDetailsState::cover() const
{
    return m_series ? m_series->cover.toString() : QString();
}

QString SeriesDetailsState::plot() const
{
    return m_series ? m_series->plot.toString() : QString();
}

QStringList SeriesDetailsState::chips() const
{
    if (!m_series)
        return {};
    // No value means the seasons are not known yet, which differs from an answer with 0 seasons.
    return details::seriesChips(*m_series, m_seasons ? std::optional<qsizetype>(m_seasons->size()) : std::nullopt);
}

QString SeriesDetailsState::favoriteLabel() const
{
    return details::favoriteLabel(m_favorite);
}

QString SeriesDetailsState::favoriteIcon() const
{
    return details::favoriteIcon(m_favorite);
}

QString SeriesDetailsState::playLabel() const
{
    const SharedList<Episode> episodes = _episodes();
    if (episodes.isEmpty())
        return details::seriesPlayLabel(0, std::nullopt);
    // m_season has a value here, because _episodes returns an empty list without one.
    return details::seriesPlayLabel(*m_season, episodes.first()->episodeNum);
}

QVariantList SeriesDetailsState::seasons() const
{
    QVariantList numbers;
    if (m_seasons) {
        for (const qint64 season : m_seasons->keys())
            numbers.append(QVariantMap {
                { QStringLiteral("number"), season }, { QStringLiteral("label"), details::seasonLabel(season) } });
    }
    return numbers;
}

SharedList<Episode> SeriesDetailsState::_episodes() const
{
    if (!m_seasons || !m_season)
        return {};
    return m_seasons->value(*m_season);
}

void SeriesDetailsState::refresh()
{
    if (!appState() || !m_series)
        return;
    m_favorite = appState()->catalogues().isFavourite(Kind::Series, m_series->id);
    m_episodes->updateResume(appState()->resume());
    emit changed();
}

void SeriesDetailsState::load()
{
    if (m_started || !appState() || !m_series)
        return;
    m_started = true;
    _load();
}

void SeriesDetailsState::retry()
{
    // Does nothing before load has passed its checks, so m_series is set whenever _load runs.
    if (m_started)
        _load();
}

void SeriesDetailsState::_load()
{
    m_loadError.reset();
    // Counted up even when no source is open, so a late answer cannot replace the error set below.
    // Example: a retry during request 1 makes this 2; when answer 1 arrives, 2 != 1 and it is
    // dropped.
    const quint64 generation = ++m_generation;
    const std::shared_ptr<ContentSource> source = appState() ? appState()->source() : nullptr;
    if (!source)
        m_loadError = noSource;
    // Sent before the request, so the cleared error is announced first: the coroutine starts
    // running within the call to _request.
    emit changed();
    if (source)
        _request(source, m_series->id, generation);
}

QCoro::Task<> SeriesDetailsState::_request(std::shared_ptr<ContentSource> source, qint64 seriesId, quint64 generation)
{
    // Becomes null if the object is destroyed during the wait, so it must be tested before
    // m_generation is read through it.
    QPointer<SeriesDetailsState> self(this);
    std::optional<Seasons> answer;
    QString failure;
    try {
        answer = co_await source->seriesEpisodes(seriesId);
    } catch (...) {
        failure = describeCurrentFailure();
        qCDebug(lcUi) << "episodes request failed:" << failure;
    }
    // Dropped when the screen has closed meanwhile, or when a newer request has been made.
    if (!self || self->m_generation != generation)
        co_return;
    // Seasons from an earlier answer stay as they were; only the error is added.
    if (!answer) {
        self->m_loadError = failure;
        emit self->changed();
        co_return;
    }
    self->m_seasons = std::move(answer);
    // firstKey needs a map that is not empty. A new answer also moves the choice back to the first
    // season.
    self->m_season = self->m_seasons->isEmpty() ? std::nullopt : std::optional(self->m_seasons->firstKey());
    emit self->seasonsChanged();
    self->_showSeason();
}

void SeriesDetailsState::_showSeason()
{
    // Replaces all rows, so it is called only for a new answer or another season; changed
    // positions go through updateResume in refresh.
    if (appState() && m_series)
        m_episodes->setEpisodes(_episodes(), m_series->name.toString(), appState()->resume());
    emit changed();
}

void SeriesDetailsState::selectSeason(qint64 season)
{
    // Choosing the current season again stops here, which spares the rows a reset.
    if (!m_seasons || !m_seasons->contains(season) || m_season == season)
        return;
    m_season = season;
    _showSeason();
}

void SeriesDetailsState::playEpisode(int index)
{
    const SharedList<Episode> episodes = _episodes();
    // Also covers play() on a season without episodes: index 0 is not below size 0.
    if (!appState() || !m_series || index < 0 || index >= episodes.size())
        return;
    // The player gets the whole season, with `index` as the place to start.
    PlayerScreen::open(seasonItems(*appState(), *m_series, episodes), index);
}

void SeriesDetailsState::play()
{
    playEpisode(0);
}

void SeriesDetailsState::toggleFavorite()
{
    if (appState() && m_series)
        appState()->toggleFavSeries(m_series->id);
}

} // namespace vesk::ui
