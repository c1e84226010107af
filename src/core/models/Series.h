#pragma once

#include "models/Json.h"
#include "models/Shared.h"
#include "models/TextPool.h"

#include <QString>

namespace vesk
{

// One series of a catalogue; its episodes are fetched separately.
struct Series {
    qint64 id = 0;
    QString name;
    QString cover;
    QString categoryId;
    QString plot;
    QString genre;
    double rating = 0;
    QString releaseDate;

    // Repeated texts come from `pool` when given (see TextPool).
    static Series fromJson(const JsonObject &json, TextPool *pool = nullptr);
};

} // namespace vesk
