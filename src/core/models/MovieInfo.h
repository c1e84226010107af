#pragma once

#include "models/Json.h"
#include "models/Shared.h"

#include <QString>

namespace vesk
{

// The details of one movie.
struct MovieInfo {
    QString plot;
    QString genre;
    QString cast;
    QString director;
    QString releaseDate;
    QString duration;
    QString backdrop;

    static MovieInfo fromJson(const JsonObject &json);
};

} // namespace vesk
