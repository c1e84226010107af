#pragma once

#include "models/Json.h"
#include "models/Shared.h"
#include "models/TextPool.h"

#include <QString>

namespace vesk
{

// One movie of a catalogue.
struct Movie {
    qint64 id = 0;
    QString name;
    QString icon;
    QString categoryId;
    QString extension;
    double rating = 0;
    qint64 added = 0;

    // Repeated texts come from `pool` when given (see TextPool).
    static Movie fromJson(const JsonObject &json, TextPool *pool = nullptr);
};

} // namespace vesk
