#pragma once
// A movie and a series with their details, seasons and episodes, as a TV service would send them, for
// the previews of the details screens.

#include "models/Movie.h"
#include "models/MovieInfo.h"
#include "models/Series.h"
#include "sources/ContentSource.h"

namespace vesk::preview
{

Shared<Movie> movie();
MovieInfo movieInfo();
Shared<Series> series();
// Seasons 1 to 3; season 1 has four episodes with the ids 1101 to 1104.
Seasons seasons();

} // namespace vesk::preview
