/*
 * Builds fixed sample records for the details screens: a movie, its details, a series and its
 * seasons. Each call makes new records, so a caller may change what it gets without affecting the
 * next one. The functions do not call each other; the previews combine them, handing the details
 * and seasons to the scenario and the movie or series to the page they open.
 */
#include "DetailsSamples.h"

namespace vesk::preview
{

Shared<Movie> movie()
{
    Movie movie;
    // A preview stores a resume position under "movie:7", so this id and that key must change
    // together.
    movie.id = 7;
    movie.name = QStringLiteral("The Long Night Shift");
    movie.extension = QStringLiteral("mkv");
    movie.rating = 7.8;
    return share(std::move(movie));
}

MovieInfo movieInfo()
{
    MovieInfo info;
    info.plot = QStringLiteral(
        "A night nurse at a city hospital finds that the patients on her ward remember a night that has "
        "not happened yet. As the hours pass she has until dawn to work out who is writing the charts.");
    info.genre = QStringLiteral("Drama, Mystery");
    info.cast = QStringLiteral("Mara Linde, Tomas Brenner, Ilse Varga");
    info.director = QStringLiteral("Jonas Ekholm");
    info.releaseDate = QStringLiteral("2021-10-14");
    info.duration = QStringLiteral("01:52:00");
    return info;
}

Shared<Series> series()
{
    Series series;
    series.id = 40;
    series.name = QStringLiteral("Harbour Lights");
    series.plot
        = QStringLiteral("In a fishing town on the northern coast, a harbour master keeps the lights burning and the "
                         "town's secrets buried, until a storm washes an unmarked boat onto the rocks.");
    series.genre = QStringLiteral("Crime, Drama");
    series.rating = 8.4;
    series.releaseDate = QStringLiteral("2019-03-02");
    return share(std::move(series));
}

Seasons seasons()
{
    // The inner loop takes one title per episode with at(), so there must be at least as many
    // titles as episodes in a season.
    static const QStringList titles { QStringLiteral("The Storm"), QStringLiteral("Low Tide"), QStringLiteral("Salt"),
        QStringLiteral("The Keeper") };
    Seasons seasons;
    for (qint64 season = 1; season <= 3; ++season) {
        SharedList<Episode> episodes;
        for (qint64 number = 1; number <= 4; ++number) {
            Episode episode;
            // Season 1, episode 2 gives 1000 + 100 + 2 = 1102, an id that a preview uses in its
            // resume key. Ids stay distinct up to 100 episodes a season.
            episode.id = QString::number(1000 + season * 100 + number);
            episode.season = season;
            episode.episodeNum = number;
            episode.title = titles.at(number - 1);
            episode.extension = QStringLiteral("mp4");
            episode.plot = QStringLiteral("The town counts its losses after the storm, and the boat's log "
                                          "names someone who left the harbour twenty years ago.");
            episode.duration = QStringLiteral("48:00");
            episodes.append(share(std::move(episode)));
        }
        // The key is the season's number, starting at 1, not a position in a list.
        seasons.insert(season, episodes);
    }
    return seasons;
}

} // namespace vesk::preview
