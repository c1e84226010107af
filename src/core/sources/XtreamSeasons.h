#pragma once
// The episodes of a get_series_info answer, grouped by season. Servers key "episodes" by season
// number or send one array per season; an episode naming a season of its own lands there.

#include "models/Json.h"
#include "sources/ContentSource.h"

namespace vesk
{

class XtreamSeasons
{
public:
    // Seasons ascending, each season's episodes by episode number.
    static Seasons fromAnswer(const JsonValue &answer);
};

} // namespace vesk
