#pragma once

#include "models/Json.h"
#include "models/Shared.h"

#include <QString>

namespace vesk
{

// One episode of a series.
struct Episode {
    QString id;
    qint64 season = 0;
    qint64 episodeNum = 0;
    QString title;
    QString extension;
    QString plot;
    QString image;
    QString duration;

    // `listedSeason` is the season under which the server listed the episode; it counts when the
    // episode names none of its own.
    static Episode fromJson(const JsonObject &json, qint64 listedSeason);
};

} // namespace vesk
