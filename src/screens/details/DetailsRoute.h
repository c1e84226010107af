#pragma once
// The one way into the details screens, for every screen that lists movies and series: the movie's or
// series' details screen goes on top of the navigation stack with the standard page transition. The
// record travels to the page in its `movie` or `series` property.

#include "models/Movie.h"
#include "models/Series.h"
#include "models/Shared.h"

#include <QMetaType>

namespace vesk::ui
{

void openMovieDetails(const Shared<Movie> &movie);
void openSeriesDetails(const Shared<Series> &series);

} // namespace vesk::ui

Q_DECLARE_METATYPE(vesk::Shared<vesk::Movie>)
Q_DECLARE_METATYPE(vesk::Shared<vesk::Series>)
