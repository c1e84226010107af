/*
 * Opens the details page of a movie or series by pushing its QML page with the record as an
 * initial property.
 */
#include "screens/details/DetailsRoute.h"

#include "base/navigation/Navigation.h"

#include <QUrl>
#include <QVariant>

namespace vesk::ui
{

void openMovieDetails(const Shared<Movie> &movie)
{
    // A null record pushes nothing, so the current screen stays.
    if (!movie)
        return;
    Navigation::instance().push(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/MovieDetails.qml")),
        { { QStringLiteral("movie"), QVariant::fromValue(movie) } }, Navigation::Standard);
}

void openSeriesDetails(const Shared<Series> &series)
{
    if (!series)
        return;
    // The property key must match the page's own property name.
    Navigation::instance().push(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/SeriesDetails.qml")),
        { { QStringLiteral("series"), QVariant::fromValue(series) } }, Navigation::Standard);
}

} // namespace vesk::ui
